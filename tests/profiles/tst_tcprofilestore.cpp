/*
 * Tests that TcProfileStore and TcProfileModel read the fixture profile database into groups,
 * profiles and input-format sets. Most tests load ProfileFixture's standard database with a set
 * id: 7 for the populated profile set, 8 for one without rows, and 5, 6 and 9 for input-filter
 * sets. They then check the model's top-level groups, built-in group kinds, profile field values
 * and flattened item lists. Other tests cover failure paths: a missing file is not created, a file
 * without membership tables still loads, and no "Profile" connection is left registered in
 * QSqlDatabase after a load. The two static helpers turn a group's items or the root's children
 * into lists that QCOMPARE can compare whole.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "profiles/tcinputformatset.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofilestore.h"
#include "profiles/tcprofileusergroup.h"
#include "tests/profiles/profilefixture.h"

#include <QSqlDatabase>

class TestTcProfileStore : public QObject
{
    Q_OBJECT

private:
    // Collects each item's id in display order. A null item slot becomes -1, so a gap still shows
    // as its own entry instead of shortening the list.
    static QList<int> itemIds(const TcProfileGroup* group)
    {
        QList<int> ids;
        for (int i = 0; i < group->itemCount(); ++i)
            ids.append(group->itemAt(i) ? group->itemAt(i)->id() : -1);
        return ids;
    }
    // Reads only the root group's direct children, so a nested group such as 11 under 10 never
    // appears in this list.
    static QStringList topLevelNames(const TcProfileModel& model)
    {
        QStringList names;
        for (int i = 0; i < model.rootGroup()->childGroupCount(); ++i)
            names.append(model.rootGroup()->childGroupAt(i)->name());
        return names;
    }

private slots:
    void initTestCase()
    {
        // Fails the whole run early if the fixture database path is empty. The DPI scale is pinned
        // to 1.0 before any test, and the icon size checks below expect 16x16 and 32x32 under that
        // scale.
        QVERIFY(!ProfileFixture::standardDatabase().isEmpty());
        kxSrcMgr::setDpiScaleForTest(1.0);
    }

    void groupsFollowTheSetInSequenceOrder()
    {
        TcProfileModel model;
        TcProfileStore store;
        QVERIFY(
            store.load(ProfileFixture::standardDatabase(), 7, ProfileFixture::iconRoot(), &model));
        // "Windows Only" (os_restraint 2) is skipped, " Both Systems " (3) kept with its blanks;
        // "Phones" is not visible.
        QCOMPARE(topLevelNames(model), QStringList({"Recent Used", "Video", " Both Systems ",
                                                    "User Defined", "All Profiles"}));
        // groupById also finds nested groups: 11 is reached only as the child of 10, while 13 is
        // not in the model at all.
        QVERIFY(model.groupById(11));
        QVERIFY(!model.groupById(13));
        // The description keeps its surrounding blanks, as the " Both Systems " name does.
        QCOMPARE(model.groupById(10)->description(), QStringLiteral(" Video group "));
        QCOMPARE(model.groupById(10)->flags(), 1);
        QCOMPARE(model.groupById(10)->smallIcon().size(), QSize(16, 16));
        QCOMPARE(model.groupById(10)->childGroupCount(), 1);
        QCOMPARE(model.groupById(10)->childGroupAt(0), model.groupById(11));
    }

    // Groups 1, 2 and 3 are created as their specialised subclasses, and the model's shortcut
    // accessors return those same objects. An ordinary group such as 10 matches none of the three
    // casts.
    void builtInKindsAreChosenByName()
    {
        TcProfileModel model;
        QVERIFY(TcProfileStore().load(ProfileFixture::standardDatabase(), 7,
                                      ProfileFixture::iconRoot(), &model));
        QVERIFY(qobject_cast<TcProfileAllGroup*>(model.groupById(1)));
        QVERIFY(qobject_cast<TcProfileRecentGroup*>(model.groupById(2)));
        QVERIFY(qobject_cast<TcProfileUserGroup*>(model.groupById(3)));
        const QObject* plain = model.groupById(10);
        QVERIFY(!qobject_cast<const TcProfileAllGroup*>(plain));
        QVERIFY(!qobject_cast<const TcProfileRecentGroup*>(plain));
        QVERIFY(!qobject_cast<const TcProfileUserGroup*>(plain));
        QCOMPARE(model.allProfilesGroup(), model.groupById(1));
        QCOMPARE(model.recentGroup(), model.groupById(2));
        QCOMPARE(model.userGroup(), model.groupById(3));
    }

    void profilesAreReadWithTheirValues()
    {
        TcProfileModel model;
        QVERIFY(TcProfileStore().load(ProfileFixture::standardDatabase(), 7,
                                      ProfileFixture::iconRoot(), &model));
        // 106 fails os_restraint; 105 has no membership left after its exclusion; 108 belongs
        // to a skipped group but still reaches the list.
        QVERIFY(!model.profileById(106));
        QVERIFY(!model.profileById(105));
        QVERIFY(model.profileById(107));
        QVERIFY(model.profileById(108));
        // Seven profiles remain after the exclusions above. Group 1's item count is checked
        // against this same number in the next test.
        QCOMPARE(model.profileCount(), 7);

        const TcProfileItem* mp4 = model.profileById(101);
        QCOMPARE(mp4->name(), QStringLiteral("MP4 Video"));
        QCOMPARE(mp4->description(), QStringLiteral("H.264 video"));
        QCOMPARE(mp4->video_codec_name, QStringLiteral("libx264"));
        QCOMPARE(mp4->width, 1280);
        QCOMPARE(mp4->height, 720);
        QCOMPARE(mp4->audio_codec_name, QStringLiteral("libfaac"));
        QVERIFY(mp4->a3d_switch_LR);
        QCOMPARE(mp4->smallIcon().size(), QSize(16, 16));
        QCOMPARE(mp4->largeIcon().size(), QSize(32, 32));
        QCOMPARE(mp4->model(), &model);
        QCOMPARE(mp4->display_ratio_width, 0);

        const TcProfileItem* mkv = model.profileById(102);
        QVERIFY(!mkv->a3d_switch_LR); // the value 2 is not a swap
        QCOMPARE(mkv->flags(), 4);

        // Profile 109 fills every column, so each TcProfileItem field is compared with its stored
        // value. List fields such as video_codecs keep the raw '$'-joined text and are not split.
        const TcProfileItem* full = model.profileById(109);
        QCOMPARE(full->audio_format, 1);
        QCOMPARE(full->video_codecs, QStringLiteral("a$A"));
        QCOMPARE(full->resolutions, QStringLiteral("640*480"));
        QCOMPARE(full->frame_rates, QStringLiteral("25000$25"));
        QCOMPARE(full->video_bitrates, QStringLiteral("1000$1k"));
        QCOMPARE(full->audio_codecs, QStringLiteral("b$B"));
        QCOMPARE(full->sample_rates, QStringLiteral("44100$44k"));
        QCOMPARE(full->channels, QStringLiteral("2$Stereo"));
        QCOMPARE(full->audio_bitrates, QStringLiteral("128000$128k"));
        QCOMPARE(full->a3d_output, 12);
        QCOMPARE(full->a3d_depth, 7);
        QCOMPARE(full->keep_ori_frame_rate, 1);
        QCOMPARE(full->frame_rate, 25000);
        QCOMPARE(full->video_bitrate, 1000);
        QCOMPARE(full->sample_rate, 44100);
        QCOMPARE(full->channel, 2);
        QCOMPARE(full->audio_bitrate, 128000);
        QCOMPARE(full->extra_param, QStringLiteral("-x y"));
        QCOMPARE(full->icon, QStringLiteral("p.png"));
        QCOMPARE(full->icon_large, QStringLiteral("p_large.png"));
    }

    void nestedGroupsAreFlattenedAndExclusionsApplied()
    {
        TcProfileModel model;
        // Goes through TcProfileModel::load, with two empty strings, instead of calling
        // TcProfileStore directly, so the item lists are built as well as the groups.
        QVERIFY(model.load(ProfileFixture::standardDatabase(), 7, ProfileFixture::iconRoot(),
                           QString(), QString()));
        // Video: 101, then Phones' items (103; 101 already shown; 104 excluded for Video even
        // though it comes from Phones; 105 excluded from Phones' members), 102, 109.
        QCOMPARE(itemIds(model.groupById(10)), QList<int>({101, 103, 102, 109}));
        // Phones keeps 104 among its members, but not 105; as a child group its own list is
        // not built.
        QCOMPARE(model.groupById(11)->memberCount(), 3);
        QCOMPARE(model.groupById(11)->itemCount(), 0);
        QCOMPARE(itemIds(model.groupById(14)), QList<int>({107}));
        // The all-profiles group lists every loaded profile, not just those reached through group
        // membership.
        QCOMPARE(model.groupById(1)->itemCount(), model.profileCount());
    }

    // Set 8 has no rows. load still returns true but leaves the model empty, so success does not
    // imply any content.
    void setWithoutRowsGivesNothing()
    {
        TcProfileModel model;
        QVERIFY(TcProfileStore().load(ProfileFixture::standardDatabase(), 8,
                                      ProfileFixture::iconRoot(), &model));
        QCOMPARE(model.groupCount(), 0);
        QCOMPARE(model.profileCount(), 0);
        QCOMPARE(model.rowCount(), 0);
    }

    // A path under a missing directory makes both entry points return false. No file appears on
    // disk, the model stays empty, and no "Profile" connection stays registered.
    void missingDatabaseIsNotCreated()
    {
        const QString path = KxTestEnvironment::root() + QStringLiteral("/missing/profile.data");
        TcProfileModel model;
        QVERIFY(!TcProfileStore().load(path, 7, ProfileFixture::iconRoot(), &model));
        QVERIFY(!model.load(path, 7, ProfileFixture::iconRoot(), QString(), QString()));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(model.groupCount(), 0);
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Profile")));
    }

    void brokenTablesStillFinishLoading()
    {
        // A file without the membership tables: groups load, nothing else, and load succeeds.
        const QString path = KxTestEnvironment::root() + QStringLiteral("/broken.data");
        // The file is removed first so a file left by an earlier run does not carry over into
        // makeDatabase.
        QFile::remove(path);
        QVERIFY(ProfileFixture::makeDatabase(
            path, {"DROP TABLE profile_group_item", "DROP TABLE profile_group_group",
                   "INSERT INTO profile_group (id, name) VALUES (10, 'Video')",
                   "INSERT INTO profile_set_group_inclusive VALUES (1, 10, 1, 0)",
                   // A group whose id does not fit the model's 16-bit packing.
                   "INSERT INTO profile_set_group_inclusive VALUES (1, 70000, 1, 1)",
                   "INSERT INTO profile_group (id, name) VALUES (70000, 'Too Big')"}));
        TcProfileModel model;
        // Set 1 yields one top-level row. The group 70000 exceeds 65535, the largest 16-bit value,
        // and adds no second row. No profiles load because the item membership table is dropped.
        QVERIFY(model.load(path, 1, ProfileFixture::iconRoot(), QString(), QString()));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.profileCount(), 0);
    }

    // The connection name must be gone after both the model load and the input-filter load, so a
    // later load can open it again.
    void connectionIsRemovedAfterEachLoad()
    {
        TcProfileModel model;
        QVERIFY(model.load(ProfileFixture::standardDatabase(), 7, ProfileFixture::iconRoot(),
                           QString(), QString()));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Profile")));
        TcInputFormatSet formats;
        QVERIFY(TcProfileStore().loadInputFilters(ProfileFixture::standardDatabase(), 5, &formats));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Profile")));
    }

    void inputSetIsRead()
    {
        TcInputFormatSet formats;
        // The name "Kept" is added before loading. The result shows loadInputFilters appends to
        // existing names rather than replacing them, while formatCount counts only the two formats
        // it read.
        formats.formatNames.append(QStringLiteral("Kept"));
        QVERIFY(TcProfileStore().loadInputFilters(ProfileFixture::standardDatabase(), 5, &formats));
        QVERIFY(formats.allFilesAllowed);
        QCOMPARE(formats.formatNames, QStringList({"Kept", "AVI", "MP3"}));
        QCOMPARE(formats.patternsByName.value("AVI"), QStringLiteral("*.AVI; *.Divx"));
        QCOMPARE(formats.formatCount, 2);
        QCOMPARE(formats.videoFormatCount, 1);
        QCOMPARE(formats.audioFormatCount, 1);
        // Patterns are joined with "; ", video before audio, matching the order of the names.
        QCOMPARE(formats.allPatterns, QStringLiteral("*.AVI; *.Divx; *.mp3"));
        QCOMPARE(formats.audioPatterns, QStringLiteral("*.mp3"));
        QCOMPARE(formats.videoPatterns, QStringLiteral("*.AVI; *.Divx"));
        // Suffixes are lower-cased and trimmed: "*.Divx" gives "divx", never " divx".
        QVERIFY(formats.suffixes.contains("avi"));
        QVERIFY(formats.suffixes.contains("divx"));
        QVERIFY(formats.suffixes.contains("mp3"));
        QVERIFY(!formats.suffixes.contains(" divx"));
        QVERIFY(!formats.suffixes.contains("xyz"));
    }

    void inputSetWithoutRowKeepsTheAllFilesFlag()
    {
        TcInputFormatSet formats;
        formats.allFilesAllowed = true;
        formats.formatCount = 9;
        // Set 6 resets formatCount from 9 to 1 and yields the single name "Other", while
        // allFilesAllowed stays true.
        QVERIFY(TcProfileStore().loadInputFilters(ProfileFixture::standardDatabase(), 6, &formats));
        QVERIFY(formats.allFilesAllowed);
        QCOMPARE(formats.formatCount, 1);
        QCOMPARE(formats.formatNames, QStringList({"Other"}));

        TcInputFormatSet refused;
        refused.allFilesAllowed = true;
        // Set 9 clears allFilesAllowed and reads no formats, yet load still reports success.
        QVERIFY(TcProfileStore().loadInputFilters(ProfileFixture::standardDatabase(), 9, &refused));
        QVERIFY(!refused.allFilesAllowed);
        QCOMPARE(refused.formatCount, 0);

        TcInputFormatSet untouched;
        untouched.formatCount = 3;
        // A missing file fails the load and leaves the structure untouched: formatCount keeps its
        // 3.
        QVERIFY(!TcProfileStore().loadInputFilters(
            KxTestEnvironment::root() + QStringLiteral("/none.data"), 5, &untouched));
        QCOMPARE(untouched.formatCount, 3);
    }
};

KX_TEST_MAIN(TestTcProfileStore)
#include "tst_tcprofilestore.moc"
