/*
 * Tests the nodes under TcProfileModel directly, without loading a catalogue. TcProfileGroup
 * gathers its own members and those of its child groups into one shown list on finalize.
 * TcProfileRecentGroup keeps a short list of group and profile id pairs, TcProfileAllGroup follows
 * the model's profiles, and TcProfileUserGroup hands out user ids. TcProfileItem is checked for
 * its hardware tests, copying, icon scaling, row heights and translated names. makeProfile
 * registers each profile with a model so that the groups can resolve ids, and cleanup restores DPI
 * scale 1.0 after each test because one test sets 1.5.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofilegroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofileusergroup.h"
#include "tests/profiles/profilefixture.h"

#include <QStyleOptionViewItem>
#include <QTranslator>

namespace {
// Answers every source text of the profile context with a marked form, so a test can see
// whether a name went through translation.
class MarkingTranslator : public QTranslator
{
public:
    // Wraps the source text in brackets for context TcProfile_Profile. Any other context gets an
    // empty string, which QTranslator treats as no translation.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "TcProfile_Profile") == 0)
            return QStringLiteral("[%1]").arg(QString::fromLatin1(sourceText));
        return QString();
    }
    bool isEmpty() const override { return false; }
};
} // namespace

class TestTcProfileNodes : public QObject
{
    Q_OBJECT

private:
    // Names default to P followed by the id. addProfile makes the profile visible to groups tied
    // to this model.
    static TcProfileItem* makeProfile(TcProfileModel* model, int id, const QString& name = {})
    {
        auto* profile = new TcProfileItem(model);
        profile->setId(id);
        profile->setName(name.isEmpty() ? QStringLiteral("P%1").arg(id) : name);
        profile->setModel(model);
        model->addProfile(profile);
        return profile;
    }
    // Lists shown item ids in order, with -1 standing for a null item.
    static QList<int> itemIds(const TcProfileGroup* group)
    {
        QList<int> ids;
        for (int i = 0; i < group->itemCount(); ++i)
            ids.append(group->itemAt(i) ? group->itemAt(i)->id() : -1);
        return ids;
    }

private slots:
    void cleanup() { kxSrcMgr::setDpiScaleForTest(1.0); }

    void collectMergesMembersAndChildGroupsBySequence()
    {
        TcProfileModel model;
        TcProfileGroup top(1, QStringLiteral("Top"));
        TcProfileGroup child(2, QStringLiteral("Child"));
        TcProfileGroup grandChild(3, QStringLiteral("Grandchild"));
        TcProfileItem* a = makeProfile(&model, 1);
        TcProfileItem* b = makeProfile(&model, 2);
        TcProfileItem* c = makeProfile(&model, 3);
        TcProfileItem* d = makeProfile(&model, 4);
        // Top holds a at 0, child at 1, b at 2 and d at 9. Child holds c at 0, b at 1 and
        // grandChild at 2, and grandChild holds d at 0.
        QVERIFY(top.addMember(a, 0));
        QVERIFY(top.addChildGroup(&child, 1));
        QVERIFY(top.addMember(b, 2));
        QVERIFY(top.addMember(d, 9)); // after a gap
        QVERIFY(child.addMember(c, 0));
        QVERIFY(child.addMember(b, 1)); // shown once, at its first place
        QVERIFY(child.addChildGroup(&grandChild, 2));
        QVERIFY(grandChild.addMember(d, 0));
        QVERIFY(top.finalize());
        // Traced by sequence: a, then child's c and b, then grandChild's d. Top's own b and d are
        // then already shown, giving 1, 3, 2, 4.
        QCOMPARE(itemIds(&top), QList<int>({1, 3, 2, 4}));
        // Only the group that was finalized gets the gathered list.
        QCOMPARE(child.itemCount(), 0);
        QCOMPARE(top.indexOfItem(b), 2);
        QCOMPARE(top.indexOfItem(nullptr), -1);
        QCOMPARE(top.itemAt(-1), nullptr);
        QCOMPARE(top.itemAt(4), nullptr);
        QCOMPARE(top.itemByName(QStringLiteral("P3")), c);
        QCOMPARE(top.itemByName(QStringLiteral("none")), nullptr);
    }

    void collectFinishesOnBrokenCatalogues()
    {
        // Equal sequences, members added out of order and a nesting cycle still end.
        TcProfileModel model;
        TcProfileGroup first(1, QStringLiteral("First"));
        TcProfileGroup second(2, QStringLiteral("Second"));
        TcProfileItem* a = makeProfile(&model, 1);
        TcProfileItem* b = makeProfile(&model, 2);
        TcProfileItem* c = makeProfile(&model, 3);
        // first holds c at 7, then a, b and second all at 0, and second points back to first.
        first.addMember(c, 7);
        first.addMember(a, 0);
        first.addMember(b, 0);
        first.addChildGroup(&second, 0);
        second.addChildGroup(&first, 0);
        second.addMember(b, 1);
        QVERIFY(first.finalize());
        // Result b, a, c: with equal sequences here, second is expanded ahead of a and b, and the
        // cycle back to first adds nothing.
        QCOMPARE(itemIds(&first), QList<int>({2, 1, 3}));
    }

    void nullArgumentsChangeNothing()
    {
        TcProfileGroup group(1, QStringLiteral("G"));
        QVERIFY(!group.addChildGroup(nullptr, 0));
        QVERIFY(!group.addMember(nullptr, 0));
        QVERIFY(!group.removeMember(nullptr));
        TcProfileItem other;
        // A profile that was never added cannot be removed.
        QVERIFY(!group.removeMember(&other));
        QCOMPARE(group.memberCount(), 0);
        QCOMPARE(group.childGroupCount(), 0);
        QCOMPARE(group.childGroupAt(0), nullptr);
        QCOMPARE(group.indexOfChildGroup(&group), -1);
        TcProfileItem profile;
        QVERIFY(!profile.copySettings(nullptr));
    }

    void recentListKeepsFiveDistinctNewestFirst()
    {
        TcProfileModel model;
        TcProfileRecentGroup recent(2, QStringLiteral("Recent Used"), &model);
        recent.setModel(&model);
        for (int id = 1; id <= 6; ++id)
            makeProfile(&model, id);
        // (10,1), then (10,2), then (11,1) leaves [(11,1), (10,2)]: a profile gets one entry,
        // moved to the front under its latest group.
        recent.add(10, 1);
        recent.add(10, 2);
        recent.add(11, 1); // the same profile again: one entry, in front
        QCOMPARE(recent.entryCount(), 2);
        QCOMPARE(recent.entryAt(0), qMakePair(11, 1));
        QCOMPARE(recent.entryAt(1), qMakePair(10, 2));
        for (int id = 3; id <= 6; ++id)
            recent.add(10, id);
        QCOMPARE(recent.entryCount(), 5);
        // Adding 3 to 6 grows the list to [6, 5, 4, 3, 1, 2], and the oldest entry, 2, is dropped
        // to keep five.
        QCOMPARE(itemIds(&recent), QList<int>({6, 5, 4, 3, 1}));
        QCOMPARE(recent.groupIdOf(1), 11);
        // Profile 2 was dropped, so it has no group.
        QCOMPARE(recent.groupIdOf(2), -1);
        // Removing needs both ids to match: profile 1 is held under group 11, so (10, 1) removes
        // nothing.
        QCOMPARE(recent.remove(10, 1), 0);
        QCOMPARE(recent.remove(11, 1), 1);
        QCOMPARE(recent.entryCount(), 4);
    }

    void recentEntriesWithoutProfileAreNotShown()
    {
        TcProfileModel model;
        TcProfileRecentGroup recent(2, QStringLiteral("Recent Used"), &model);
        recent.setModel(&model);
        TcProfileItem* kept = makeProfile(&model, 1);
        recent.add(10, 1);
        // Profile 99 does not exist; its entry is kept but gets no shown item.
        recent.add(10, 99);
        QCOMPARE(recent.entryCount(), 2);
        QCOMPARE(recent.itemCount(), 1);
        QCOMPARE(recent.itemAt(0), kept);
        QCOMPARE(recent.indexOfItem(kept), 0);
        QCOMPARE(recent.removeProfile(1), 1);
        QCOMPARE(recent.itemCount(), 0);
        // An entry index out of range gives (-1, -1).
        QCOMPARE(recent.entryAt(5), qMakePair(-1, -1));
    }

    void allProfilesFollowsTheModel()
    {
        // Without a model, the group has nothing to list.
        TcProfileAllGroup detached(1, QStringLiteral("All Profiles"));
        QCOMPARE(detached.itemCount(), 0);
        QCOMPARE(detached.itemAt(0), nullptr);
        QCOMPARE(detached.indexOfItem(nullptr), -1);

        TcProfileModel model;
        TcProfileAllGroup all(1, QStringLiteral("All Profiles"), &model);
        all.setModel(&model);
        TcProfileItem* a = makeProfile(&model, 5);
        TcProfileItem* b = makeProfile(&model, 3);
        QCOMPARE(all.itemCount(), 2);
        // Items follow the order profiles were added to the model (5, then 3), not the order of
        // their ids.
        QCOMPARE(all.itemAt(1), b);
        QCOMPARE(all.indexOfItem(a), 0);
    }

    void userIdsStartAt10000AndSkipUsedIds()
    {
        TcProfileModel model;
        TcProfileUserGroup user(3, QStringLiteral("User Defined"), &model);
        user.setModel(&model);
        // Ids start at 10000 and each call advances by one.
        QCOMPARE(user.takeNextId(), 10000);
        QCOMPARE(user.takeNextId(), 10001);
        // Noting 10004 moves the next id to 10005, while lower ids and 70000 leave it there.
        user.noteId(10004);
        user.noteId(10002); // lower ids do not move the counter back
        user.noteId(70000); // outside the range: ignored
        QCOMPARE(user.takeNextId(), 10005);
        // Profile 10006 is already in the model, so the next call skips it and gives 10007.
        makeProfile(&model, 10006);
        QCOMPARE(user.takeNextId(), 10007);
        // With the counter at the top of the range, the lowest id that no profile uses comes back,
        // here 10000.
        user.noteId(TcProfileUserGroup::LastId);
        // The top of the range is used up: the lowest free id comes back.
        QCOMPARE(user.takeNextId(), 10000);
    }

    void gpuTests_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<bool>("cuda");
        QTest::addColumn<bool>("ati");
        // Surrounding spaces in the codec are accepted, capitals and other codecs are refused, and
        // 1920 x 1080 is the largest size that passes. A zero size passes; ids 213 and 37 fail
        // only the AMD APP test.
        QTest::newRow("full hd") << 1 << 1920 << 1080 << " libx264 " << true << true;
        QTest::newRow("too tall") << 1 << 1920 << 1088 << "libx264" << false << false;
        QTest::newRow("too wide") << 1 << 1921 << 720 << "libx264" << false << false;
        QTest::newRow("capitals") << 1 << 640 << 480 << "LIBX264" << false << false;
        QTest::newRow("other codec") << 1 << 640 << 480 << "libx265" << false << false;
        QTest::newRow("no size") << 1 << 0 << 0 << "libx264" << true << true;
        QTest::newRow("refused id") << 213 << 640 << 480 << "libx264" << true << false;
        QTest::newRow("refused id 37") << 37 << 640 << 480 << "libx264" << true << false;
    }

    void gpuTests()
    {
        QFETCH(int, id);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, codec);
        TcProfileItem profile;
        profile.setId(id);
        profile.width = width;
        profile.height = height;
        QTEST(profile.supportsCuda(codec), "cuda");
        QTEST(profile.supportsAti(codec), "ati");
    }

    void copyKeepsValuesButNotIdentity()
    {
        TcProfileModel model;
        TcProfileItem original(&model);
        original.setId(42);
        original.setName(QStringLiteral("Original"));
        original.setModel(&model);
        original.setDescription(QStringLiteral("Description"));
        original.setFlags(3);
        original.setIconFile(ProfileFixture::iconRoot() + QStringLiteral("/p.png"));
        original.setLargeIconFile(ProfileFixture::iconRoot() + QStringLiteral("/p_large.png"));
        original.icon = QStringLiteral("p.png");
        original.format_name = QStringLiteral("mp4");
        original.a3d_switch_LR = true;
        original.width = 640;
        original.display_ratio_height = 9;
        original.audio_bitrates = QStringLiteral("1$a");
        original.channels = QStringLiteral("2$b");

        // Copying from a pointer takes settings and icons, but not the id, name, model or parent.
        const TcProfileItem copy(&original);
        QCOMPARE(copy.id(), -1);
        QVERIFY(copy.name().isEmpty());
        QCOMPARE(copy.model(), nullptr);
        QCOMPARE(copy.parent(), nullptr);
        QCOMPARE(copy.description(), original.description());
        QCOMPARE(copy.flags(), 3);
        QCOMPARE(copy.smallIcon().size(), QSize(16, 16));
        QCOMPARE(copy.largeIcon().size(), QSize(32, 32));
        QCOMPARE(copy.icon, original.icon);
        QCOMPARE(copy.format_name, original.format_name);
        QVERIFY(copy.a3d_switch_LR);
        QCOMPARE(copy.width, 640);
        QCOMPARE(copy.display_ratio_height, 9);
        QCOMPARE(copy.audio_bitrates, original.audio_bitrates);
        QCOMPARE(copy.channels, original.channels);
    }

    void iconsAreScaledAndRowHeightsFollowThem()
    {
        kxSrcMgr::setDpiScaleForTest(1.5);
        TcProfileItem profile;
        QStyleOptionViewItem option;
        // With no icon at scale 1.5 the height is 60, the same as the 12 + 48 below.
        QCOMPARE(profile.rowHeight(option, QModelIndex()), 60);
        profile.setLargeIconFile(ProfileFixture::iconRoot() + QStringLiteral("/missing.png"));
        // A missing file leaves the icon null.
        QVERIFY(profile.largeIcon().isNull());
        profile.setLargeIconFile(ProfileFixture::iconRoot() + QStringLiteral("/p_large.png"));
        // The 32-pixel file is scaled to 48 at 1.5.
        QCOMPARE(profile.largeIcon().size(), QSize(48, 48));
        QCOMPARE(profile.rowHeight(option, QModelIndex()), 12 + 48);

        kxSrcMgr::setDpiScaleForTest(1.0);
        // The file is set again so the icon loads at scale 1.0, and the height becomes 8 + 32.
        profile.setLargeIconFile(ProfileFixture::iconRoot() + QStringLiteral("/p_large.png"));
        QCOMPARE(profile.rowHeight(option, QModelIndex()), 40);
        TcProfileGroup group(1, QStringLiteral("G"));
        // A group without an icon is 20 high, the same as with a 16-pixel icon.
        QCOMPARE(group.rowHeight(option, QModelIndex()), 20);
        group.setIconFile(ProfileFixture::iconRoot() + QStringLiteral("/g.png"));
        QCOMPARE(group.rowHeight(option, QModelIndex()), 4 + 16);
        QCOMPARE(group.decoration().size(), QSize(16, 16));
        QCOMPARE(profile.decoration().size(), QSize(32, 32));
    }

    void namesAreTranslatedUnlessUserDefined()
    {
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        TcProfileModel model;
        auto* user = new TcProfileUserGroup(3, QStringLiteral("User Defined"), &model);
        user->setModel(&model);
        model.addGroup(user);
        const QString cyrillic = QStringLiteral("Профиль");
        // Both profiles share one non-Latin name. Only the second belongs to User Defined.
        TcProfileItem* catalogue = makeProfile(&model, 1, cyrillic);
        TcProfileItem* mine = makeProfile(&model, 10000, cyrillic);
        user->addMember(mine, 0);
        mine->setDescription(QStringLiteral("Mine"));

        // A user profile's name is shown as it is, bypassing translation.
        QCOMPARE(mine->displayName(), cyrillic);
        // A catalogue name passes through the translator as Latin-1, so the expected text goes
        // through the same lossy conversion.
        QCOMPARE(catalogue->displayName(),
                 QStringLiteral("[%1]").arg(QString::fromLatin1(cyrillic.toLatin1())));
        // A user profile's description is still translated, and so is the group name.
        QCOMPARE(mine->displayDescription(), QStringLiteral("[Mine]"));
        QCOMPARE(user->displayName(), QStringLiteral("[User Defined]"));
        QCoreApplication::removeTranslator(&translator);
        // Without the translator, the name still comes back through Latin-1.
        QCOMPARE(catalogue->displayName(), QString::fromLatin1(cyrillic.toLatin1()));
    }

    void newMarkShortensTheGroupName()
    {
        TcProfileGroup plain(1, QStringLiteral("G"));
        TcProfileGroup marked(2, QStringLiteral("G"));
        // Flag 1 on a group leaves less width for its name.
        marked.setFlags(1);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 300, 24);
        QFont bold;
        bold.setBold(true);
        QVERIFY(marked.nameRect(option, bold).width() < plain.nameRect(option, bold).width());
        // The name starts 10 pixels in and reaches 299, the last column of the 300-pixel row.
        QCOMPARE(plain.nameRect(option, bold).left(), 10);
        QCOMPARE(plain.nameRect(option, bold).right(), 299);
    }
};

KX_TEST_MAIN(TestTcProfileNodes)
#include "tst_tcprofilenodes.moc"
