/*
 * Tests TcProfileFile, which reads and writes the user-profile and recent-use XML files, against a
 * small model built by Groups. init gives every test function its own empty folder, so files left
 * by one test or run do not reach another. The tests cover a round trip of every profile field,
 * the rules for keeping or reassigning ids on read, lenient parsing of odd values, files that
 * cannot be read, setting a malformed file aside before writing over it, a path that cannot be
 * written, and the limit and duplicate handling of the recent list.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "profiles/tcprofilefile.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofileusergroup.h"
#include "tests/profiles/profilefixture.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

namespace {
// A model holding only a user group with id 3 and a recent group with id 2, each registered with
// the model; both are inserted at position 0 of the root, so the user group ends up first.
struct Groups
{
    TcProfileModel model;
    TcProfileUserGroup* user = nullptr;
    TcProfileRecentGroup* recent = nullptr;
    Groups()
    {
        user = new TcProfileUserGroup(3, QStringLiteral("User Defined"), &model);
        user->setModel(&model);
        model.addGroup(user);
        recent = new TcProfileRecentGroup(2, QStringLiteral("Recent Used"), &model);
        recent->setModel(&model);
        model.addGroup(recent);
        model.rootGroup()->addChildGroup(recent, 0);
        model.rootGroup()->addChildGroup(user, 0);
    }
    // Registers a profile with the given id as the catalogue would, so the id is already taken
    // when user profiles are read.
    TcProfileItem* addCatalogueProfile(int id)
    {
        auto* profile = new TcProfileItem(&model);
        profile->setId(id);
        profile->setModel(&model);
        model.addProfile(profile);
        return profile;
    }
};

// Returns an empty array when the file cannot be opened, so callers compare contents without
// checking for the file first.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Wraps each fragment in a Profile element under UserProfileSet, behind the XML declaration the
// writer also emits.
QByteArray userFile(const QList<QByteArray>& profiles)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n";
    for (const QByteArray& profile : profiles)
        text += "<Profile>" + profile + "</Profile>\n";
    return text + "</UserProfileSet>\n";
}

// Builds a recent file with no XML declaration, all on one line, one Profile element per pair of
// group id and profile id.
QByteArray recentFile(const QList<QPair<int, int>>& entries)
{
    QByteArray text = "<RecentUsedProfileSet>";
    for (const auto& entry : entries)
        text +=
            QStringLiteral("<Profile><GroupID value=\"%1\"/><ProfileID value=\"%2\"/></Profile>")
                .arg(entry.first)
                .arg(entry.second)
                .toUtf8();
    return text + "</RecentUsedProfileSet>";
}

// Ids of the group's members in member order.
QList<int> memberIds(const TcProfileGroup* group)
{
    QList<int> ids;
    for (int i = 0; i < group->itemCount(); ++i)
        ids.append(group->itemAt(i)->id());
    return ids;
}
} // namespace

class TestTcProfileFile : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    QString path(const QString& name) const { return m_dir + QLatin1Char('/') + name; }

private slots:
    void init()
    {
        kxSrcMgr::setDpiScaleForTest(1.0);
        // The folder is named after the running test function and is emptied before every test.
        m_dir = KxTestEnvironment::root() + QStringLiteral("/files/") +
                QString::fromLatin1(QTest::currentTestFunction());
        QDir(m_dir).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir));
    }

    void userProfilesRoundTrip()
    {
        Groups groups;
        auto* profile = new TcProfileItem(&groups.model);
        profile->setModel(&groups.model);
        // The first id the empty user group hands out is 10000, as checked once the profile is
        // added.
        profile->setId(groups.user->takeNextId());
        profile->setName(QStringLiteral("Mein Profil – 日本"));
        // Non-ASCII text, blanks at both ends and XML special characters check escaping and that
        // whitespace is kept.
        profile->setDescription(QStringLiteral(" spaced <&> "));
        profile->setFlags(6);
        profile->icon = QStringLiteral("p.png");
        profile->icon_large = QStringLiteral("p_large.png");
        profile->format_ext = QStringLiteral("mkv");
        profile->format_name = QStringLiteral("matroska");
        profile->audio_format = 0;
        profile->a3d_output = 12;
        profile->a3d_depth = -3;
        profile->a3d_switch_LR = true;
        profile->video_codec_name = QStringLiteral("libx264");
        profile->width = 1280;
        profile->height = 720;
        profile->keep_ori_frame_rate = 1;
        profile->frame_rate = 29970;
        profile->video_bitrate = 2500000;
        profile->display_ratio_width = 16;
        profile->display_ratio_height = 9;
        profile->audio_codec_name = QStringLiteral("libfaac");
        profile->sample_rate = 48000;
        profile->audio_bitrate = 160000;
        profile->channel = 6;
        profile->extra_param = QStringLiteral("-tune film");
        profile->video_codecs = QStringLiteral("libx264$H.264");
        profile->resolutions = QStringLiteral("1280*720,640*480");
        profile->frame_rates = QStringLiteral("0$Keep Original");
        profile->video_bitrates = QStringLiteral("2500000$2500 kbps");
        profile->audio_codecs = QStringLiteral("libfaac$AAC");
        profile->sample_rates = QStringLiteral("48000$48000 Hz");
        profile->channels = QStringLiteral("6$5.1");
        profile->audio_bitrates = QStringLiteral("160000$160 kbps");
        // Adding returns a valid index and puts the profile into the user group.
        QVERIFY(groups.model.addUserProfile(profile).isValid());
        QCOMPARE(profile->id(), 10000);
        QCOMPARE(groups.user->itemCount(), 1);

        TcProfileFile().writeUserProfiles(groups.user, path("user_profile.data"));
        const QByteArray text = readAll(path("user_profile.data"));
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>"));
        // The writer indents by four spaces per level and writes every value as a value attribute.
        QVERIFY(text.contains("\n    <Profile>\n        <Id value=\"10000\"/>"));
        // A true flag is written as 1.
        QVERIFY(text.contains("<A3DSwitchLR value=\"1\"/>"));
        QVERIFY(text.contains("<A3DDepth value=\"-3\"/>"));

        Groups reread;
        // The icon folder is needed to turn the stored icon names into pictures of 16 and 32
        // pixels.
        QVERIFY(TcProfileFile().readUserProfiles(reread.user, path("user_profile.data"),
                                                 ProfileFixture::iconRoot()));
        QCOMPARE(reread.user->itemCount(), 1);
        const TcProfileItem* back = reread.user->itemAt(0);
        QCOMPARE(back->id(), 10000);
        // The reread profile belongs to the new model and is registered there under its id.
        QCOMPARE(back->model(), &reread.model);
        QCOMPARE(reread.model.profileById(10000), back);
        QCOMPARE(back->name(), profile->name());
        QCOMPARE(back->description(), profile->description());
        QCOMPARE(back->flags(), 6);
        QCOMPARE(back->largeIcon().size(), QSize(32, 32));
        QCOMPARE(back->smallIcon().size(), QSize(16, 16));
        QCOMPARE(back->a3d_output, 12);
        QCOMPARE(back->a3d_depth, -3);
        QVERIFY(back->a3d_switch_LR);
        TcProfileItem expected(profile);
        TcProfileItem actual(back);
        // Every value survives: compare field by field through the copies.
        QCOMPARE(actual.format_ext, expected.format_ext);
        QCOMPARE(actual.format_name, expected.format_name);
        QCOMPARE(actual.video_codec_name, expected.video_codec_name);
        QCOMPARE(actual.width, expected.width);
        QCOMPARE(actual.height, expected.height);
        QCOMPARE(actual.keep_ori_frame_rate, expected.keep_ori_frame_rate);
        QCOMPARE(actual.frame_rate, expected.frame_rate);
        QCOMPARE(actual.video_bitrate, expected.video_bitrate);
        QCOMPARE(actual.display_ratio_width, expected.display_ratio_width);
        QCOMPARE(actual.display_ratio_height, expected.display_ratio_height);
        QCOMPARE(actual.audio_codec_name, expected.audio_codec_name);
        QCOMPARE(actual.sample_rate, expected.sample_rate);
        QCOMPARE(actual.audio_bitrate, expected.audio_bitrate);
        QCOMPARE(actual.channel, expected.channel);
        QCOMPARE(actual.extra_param, expected.extra_param);
        QCOMPARE(actual.video_codecs, expected.video_codecs);
        QCOMPARE(actual.resolutions, expected.resolutions);
        QCOMPARE(actual.frame_rates, expected.frame_rates);
        QCOMPARE(actual.video_bitrates, expected.video_bitrates);
        QCOMPARE(actual.audio_codecs, expected.audio_codecs);
        QCOMPARE(actual.sample_rates, expected.sample_rates);
        QCOMPARE(actual.channels, expected.channels);
        QCOMPARE(actual.audio_bitrates, expected.audio_bitrates);
        // After reading, the next id is one above the highest kept id.
        QCOMPARE(reread.user->takeNextId(), 10001);
    }

    // Ids are kept when in range and unused; the rest are renumbered after the whole file is read.
    // In "below range", 10003 is kept, so 7 becomes 10004 and the next id is 10005. 65535 and
    // 70000 both count as out of range, a repeated id is renumbered, and an id taken by the
    // catalogue still raises the counter, so 12000 becomes 12001 and the next id 12002.
    void idsAreKeptOrReassigned_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("nextId");
        QTest::newRow("file order") << userFile({"<Id value=\"10004\"/>", "<Id value=\"10002\"/>"})
                                    << QList<int>({10004, 10002}) << 10005;
        QTest::newRow("no id") << userFile({"<ProfileName value=\"x\"/>"}) << QList<int>({10000})
                               << 10001;
        QTest::newRow("below range") << userFile({"<Id value=\"7\"/>", "<Id value=\"10003\"/>"})
                                     << QList<int>({10004, 10003}) << 10005;
        QTest::newRow("above range") << userFile({"<Id value=\"65535\"/>", "<Id value=\"70000\"/>"})
                                     << QList<int>({10000, 10001}) << 10002;
        QTest::newRow("duplicate") << userFile({"<Id value=\"10001\"/>", "<Id value=\"10001\"/>"})
                                   << QList<int>({10001, 10002}) << 10003;
        QTest::newRow("catalogue id")
            << userFile({"<Id value=\"12000\"/>"}) << QList<int>({12001}) << 12002;
        QTest::newRow("not a number")
            << userFile({"<Id value=\"abc\"/>"}) << QList<int>({10000}) << 10001;
    }

    void idsAreKeptOrReassigned()
    {
        QFETCH(QByteArray, file);
        Groups groups;
        groups.addCatalogueProfile(12000); // a catalogue profile that took a user-range id
        writeAll(path("user_profile.data"), file);
        QVERIFY(TcProfileFile().readUserProfiles(groups.user, path("user_profile.data"),
                                                 ProfileFixture::iconRoot()));
        QTEST(memberIds(groups.user), "ids");
        QTEST(groups.user->takeNextId(), "nextId");
        // Every member, including the renumbered ones, is registered in the model under its final
        // id.
        for (int i = 0; i < groups.user->itemCount(); ++i)
            QCOMPARE(groups.model.profileById(groups.user->itemAt(i)->id()),
                     groups.user->itemAt(i));
    }

    void fileValuesAreReadAsWritten()
    {
        Groups groups;
        writeAll(path("user_profile.data"),
                 userFile({"<Id value=\"10000\"/><A3DSwitchLR value=\"2\"/><Width value=\"x\"/>"
                           "<ProfileName value=\" padded \"/><Unknown value=\"1\"/>"}));
        QVERIFY(TcProfileFile().readUserProfiles(groups.user, path("user_profile.data"),
                                                 ProfileFixture::iconRoot()));
        const TcProfileItem* profile = groups.user->itemAt(0);
        QVERIFY(!profile->a3d_switch_LR);
        QCOMPARE(profile->width, 0);
        QCOMPARE(profile->name(), QStringLiteral(" padded "));
        QVERIFY(profile->largeIcon().isNull());
    }

    void unreadableFilesReadNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("exists");
        // A file that does not exist, one that is cut off mid-element and one with no bytes.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("malformed") << QByteArray("<UserProfileSet><Profile>") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }

    void unreadableFilesReadNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, exists);
        if (exists)
            writeAll(path("profile.data"), file);
        Groups groups;
        QVERIFY(!TcProfileFile().readUserProfiles(groups.user, path("profile.data"),
                                                  ProfileFixture::iconRoot()));
        // The same file is given to both readers, and neither may add anything to the model or the
        // recent list.
        QVERIFY(!TcProfileFile().readRecentProfiles(groups.recent, path("profile.data")));
        QCOMPARE(groups.model.profileCount(), 0);
        QCOMPARE(groups.recent->entryCount(), 0);
    }

    void malformedFileIsSetAsideBeforeWriting()
    {
        Groups groups;
        const QByteArray broken = "<UserProfileSet><Profile><Id value=\"10000\"/>";
        writeAll(path("user_profile.data"), broken);
        writeAll(path("user_profile.data.bad"), "older");
        QVERIFY(!TcProfileFile().readUserProfiles(groups.user, path("user_profile.data"),
                                                  ProfileFixture::iconRoot()));
        TcProfileFile().writeUserProfiles(groups.user, path("user_profile.data"));
        // The older copy already named .bad is kept, and the broken file is moved to the next free
        // name, .bad1.
        QCOMPARE(readAll(path("user_profile.data.bad")), QByteArray("older"));
        QCOMPARE(readAll(path("user_profile.data.bad1")), broken);
        QDomDocument written;
        // What is written after the failed read is a well-formed, empty UserProfileSet.
        QVERIFY(written.setContent(readAll(path("user_profile.data"))));
        QCOMPARE(written.documentElement().tagName(), QStringLiteral("UserProfileSet"));
        QVERIFY(!written.documentElement().hasChildNodes());

        // A well-formed file is simply replaced.
        TcProfileFile().writeRecentProfiles(groups.recent, path("recent_profile.data"));
        // Writing twice over a well-formed file sets nothing aside.
        TcProfileFile().writeRecentProfiles(groups.recent, path("recent_profile.data"));
        QVERIFY(!QFile::exists(path("recent_profile.data.bad")));
    }

    void unwritableFileIsLeftAlone()
    {
        Groups groups;
        const QString target = path("missing-folder/user_profile.data");
        // The folder does not exist, and writing creates neither the folder nor the file.
        TcProfileFile().writeUserProfiles(groups.user, target);
        QVERIFY(!QFile::exists(target));
    }

    void recentListRoundTrip()
    {
        Groups groups;
        writeAll(
            path("recent_profile.data"),
            recentFile({{10, 1}, {11, 2}, {10, 1}, {0, 3}, {12, 4}, {12, 5}, {12, 6}, {12, 7}}));
        QVERIFY(TcProfileFile().readRecentProfiles(groups.recent, path("recent_profile.data")));
        // The first five distinct profiles, in file order; GroupID 0 is read.
        QCOMPARE(groups.recent->entryCount(), 5);
        QCOMPARE(groups.recent->entryAt(0), qMakePair(10, 1));
        QCOMPARE(groups.recent->entryAt(1), qMakePair(11, 2));
        QCOMPARE(groups.recent->entryAt(2), qMakePair(0, 3));
        QCOMPARE(groups.recent->entryAt(4), qMakePair(12, 5));

        TcProfileFile().writeRecentProfiles(groups.recent, path("recent_profile.data"));
        const QByteArray text = readAll(path("recent_profile.data"));
        QVERIFY(
            text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecentUsedProfileSet>"));
        QVERIFY(text.contains("<GroupID value=\"10\"/>\n        <ProfileID value=\"1\"/>"));
        // The entry with group 0 is read but not written back, so rereading gives four entries.
        QVERIFY(!text.contains("<ProfileID value=\"3\"/>"));

        Groups reread;
        QVERIFY(TcProfileFile().readRecentProfiles(reread.recent, path("recent_profile.data")));
        QCOMPARE(reread.recent->entryCount(), 4);
        QCOMPARE(reread.recent->entryAt(0), qMakePair(10, 1));
        QCOMPARE(reread.recent->entryAt(2), qMakePair(12, 4));
        QCOMPARE(reread.recent->entryAt(3), qMakePair(12, 5));
    }
};

KX_TEST_MAIN(TestTcProfileFile)
#include "tst_tcprofilefile.moc"
