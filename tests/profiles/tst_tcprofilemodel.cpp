/*
 * Exercises TcProfileModel, the tree of profile groups and profiles, against the standard
 * catalogue fixture plus a user file and a recent file that init rewrites before every test. Each
 * test builds a fresh model through loadStandard, so saving or removing in one test cannot change
 * what the next one loads. The checks cover the packed internal id of each index, lookups by group
 * and profile id, adding and removing user profiles with their signals, and writing and rereading
 * both files. They also cover TcProfileItemModel, a flat list over one root of the model, and
 * TcProfileItemDelegate, which paints rows and sizes them from the node behind an index.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofilefile.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofileitemdelegate.h"
#include "profiles/tcprofileitemmodel.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofileusergroup.h"
#include "tests/profiles/profilefixture.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTreeView>

namespace {
// Builds the internal id the tests expect an index to carry: group id in the upper 16 bits,
// profile id in the lower 16. For example, packed(10, 101) is 0x000A0065. Group rows are expected
// to carry 0xFFFF as their profile half.
quint32 packed(int groupId, int profileId)
{
    // The two halves stay apart only for profile ids below 0x10000, and every id used here (at
    // most 10003) fits.
    return (quint32(groupId) << 16) | quint32(profileId);
}
} // namespace

class TestTcProfileModel : public QObject
{
    Q_OBJECT

private:
    // Path of the user profile file, rewritten by init and passed to every load.
    QString m_userPath;
    // Path of the recent profile file, rewritten by init and passed to every load.
    QString m_recentPath;

    // QVERIFY in a void helper returns only from the helper on failure, so the calling test goes
    // on running and its own checks then fail.
    void loadStandard(TcProfileModel& model)
    {
        QVERIFY(model.load(ProfileFixture::standardDatabase(), 7, ProfileFixture::iconRoot(),
                           m_userPath, m_recentPath));
    }
    // Truncate drops whatever an earlier test saved at the same path.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Copies the settings of catalogue profile 101, then gives the copy a model, a name and a
    // fresh user id. The copy does not take 101's identity, as the copy test in the node tests
    // shows. The profile is in no group until the caller passes it to addUserProfile.
    static TcProfileItem* newUserProfile(TcProfileModel& model, const QString& name)
    {
        auto* profile = new TcProfileItem(model.profileById(101), &model);
        profile->setModel(&model);
        profile->setName(name);
        // Each takeNextId call uses up an id. With 10002 loaded from the user file, the first call
        // gives 10003.
        profile->setId(model.userGroup()->takeNextId());
        return profile;
    }

private slots:
    void initTestCase()
    {
        // At scale 1.0 the icon sizes and row heights checked below are plain pixels; at 1.5 a
        // 32-pixel icon becomes 48.
        kxSrcMgr::setDpiScaleForTest(1.0);
        QVERIFY(!ProfileFixture::standardDatabase().isEmpty());
    }

    void init()
    {
        m_userPath = KxTestEnvironment::root() + QStringLiteral("/user_profile.data");
        m_recentPath = KxTestEnvironment::root() + QStringLiteral("/recent_profile.data");
        // One user profile, id 10002, named Mine, with a large icon file.
        writeFile(m_userPath,
                  "<UserProfileSet><Profile><Id value=\"10002\"/><ProfileName value=\"Mine\"/>"
                  "<ProfileIconLarge value=\"p_large.png\"/></Profile></UserProfileSet>");
        // Four recent entries: profile 102 in group 10, the user profile 10002 under groups 3 and
        // 1, and 4242, which names no profile. The two entries for 10002 collapse into one, so
        // three entries are kept and two are shown.
        writeFile(m_recentPath,
                  "<RecentUsedProfileSet>"
                  "<Profile><GroupID value=\"10\"/><ProfileID value=\"102\"/></Profile>"
                  "<Profile><GroupID value=\"3\"/><ProfileID value=\"10002\"/></Profile>"
                  "<Profile><GroupID value=\"1\"/><ProfileID value=\"10002\"/></Profile>"
                  "<Profile><GroupID value=\"1\"/><ProfileID value=\"4242\"/></Profile>"
                  "</RecentUsedProfileSet>");
    }

    void passesTheItemModelTester()
    {
        TcProfileModel model;
        // The tester is attached before loading, so it checks the signals of the load and of every
        // later change.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        loadStandard(model);
        TcProfileItem* added = newUserProfile(model, QStringLiteral("Added"));
        QVERIFY(model.addUserProfile(added).isValid());
        model.addRecent(model.indexOf(10, 101));
        // Removing the user profile also takes its rows under All Profiles and User Defined and
        // its recent entry.
        QVERIFY(model.removeUserProfile(model.profileById(10002)));
        model.removeRecent(model.indexOf(2, 101));
    }

    void loadsGroupsUserAndRecentProfiles()
    {
        TcProfileModel model;
        loadStandard(model);
        // Five top-level groups. Row 1 is Video (group id 10) and row 4 is All Profiles.
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), 1);
        const QModelIndex video = model.index(1, 0);
        QCOMPARE(quint32(video.internalId()), packed(10, 0xFFFF));
        QCOMPARE(model.data(video).toString(), QStringLiteral("Video"));
        // The tooltip keeps the spaces around the group text as they are read.
        QCOMPARE(model.data(video, Qt::ToolTipRole).toString(), QStringLiteral(" Video group "));
        QCOMPARE(model.data(video, Qt::DecorationRole).value<QPixmap>().size(), QSize(16, 16));
        // No EditRole data, so rows offer nothing to edit.
        QVERIFY(!model.data(video, Qt::EditRole).isValid());
        QCOMPARE(model.rowCount(video), 4);

        const QModelIndex first = model.index(0, 0, video);
        QCOMPARE(quint32(first.internalId()), packed(10, 101));
        QCOMPARE(model.parent(first), video);
        QCOMPARE(model.data(first).toString(), QStringLiteral("MP4 Video"));
        QCOMPARE(model.data(first, Qt::ToolTipRole).toString(), QStringLiteral("H.264 video"));
        QCOMPARE(model.rowCount(first), 0);
        // Profile rows are leaves. Rows past the end, and negative rows, give invalid indexes.
        QVERIFY(!model.index(0, 0, first).isValid());
        QVERIFY(!model.index(4, 0, video).isValid());
        QVERIFY(!model.index(-1, 0).isValid());
        QVERIFY(!model.index(5, 0).isValid());

        // The user profile and its place in "All Profiles" (after the catalogue's).
        QVERIFY(model.profileById(10002));
        QVERIFY(model.isUserProfile(model.profileById(10002)));
        QVERIFY(!model.isUserProfile(model.profileById(101)));
        // User profiles come after the catalogue's in the model's profile list.
        QCOMPARE(model.profileAt(model.profileCount() - 1), model.profileById(10002));
        // This call uses up 10003 in this model only; later tests load afresh.
        QCOMPARE(model.userGroup()->takeNextId(), 10003);
        const QModelIndex all = model.indexOfGroup(model.allProfilesGroup());
        QCOMPARE(all.row(), 4);
        // All Profiles lists every profile the model holds.
        QCOMPARE(model.rowCount(all), model.profileCount());

        // Recent: four entries read, the one naming no profile is not shown.
        QCOMPARE(model.recentGroup()->entryCount(), 3);
        const QModelIndex recent = model.indexOfGroup(model.recentGroup());
        QCOMPARE(model.rowCount(recent), 2);
        QCOMPARE(model.profileFromIndex(model.index(0, 0, recent)), model.profileById(102));
        QCOMPARE(model.profileFromIndex(model.index(1, 0, recent)), model.profileById(10002));

        // Pictures of the rows.
        QCOMPARE(model.groupMoreIcon().size(), QSize(8, 12));
        QCOMPARE(model.cudaFlagIcon().size(), QSize(30, 12));
        QCOMPARE(model.atiFlagIcon().size(), QSize(30, 12));
    }

    void lookupsUseTheInternalId()
    {
        TcProfileModel model;
        loadStandard(model);
        // The same profile under Video and under All Profiles gives two distinct indexes that
        // differ only in their group half.
        const QModelIndex inVideo = model.indexOf(10, 101);
        const QModelIndex inAll = model.indexOf(1, 101);
        QVERIFY(inVideo.isValid());
        QVERIFY(inAll.isValid());
        QVERIFY(inVideo != inAll);
        QCOMPARE(inVideo.internalId() & 0xFFFF, inAll.internalId() & 0xFFFF);
        QCOMPARE(model.profileFromIndex(inVideo), model.profileFromIndex(inAll));
        QCOMPARE(model.profileFromIndex(inVideo), model.profileById(101));
        // groupFromIndex answers null for a profile row, and profileFromIndex answers null for a
        // group row.
        QCOMPARE(model.groupFromIndex(inVideo), nullptr);
        QCOMPARE(model.groupFromIndex(model.parent(inVideo)), model.groupById(10));
        QCOMPARE(model.profileFromIndex(model.parent(inVideo)), nullptr);
        QCOMPARE(model.profileFromIndex(QModelIndex()), nullptr);
        QCOMPARE(model.nodeFromInternalId(packed(10, 0xFFFF)), model.groupById(10));
        // A profile node is found by its profile half even though group 77 is unknown, but the
        // group half 77 with 0xFFFF finds nothing.
        QCOMPARE(model.nodeFromInternalId(packed(77, 103)), model.profileById(103));
        QCOMPARE(model.nodeFromInternalId(packed(77, 0xFFFF)), nullptr);
        QCOMPARE(model.groupByName(QStringLiteral("Video")), model.groupById(10));
        QCOMPARE(model.indexOfProfile(nullptr), -1);
        QCOMPARE(model.profileAt(-1), nullptr);

        // A group that does not show the profile, a nested group and unknown ids.
        QVERIFY(!model.indexOf(14, 101).isValid());
        // Group 11 is nested and not top-level, so neither it nor its profiles get an index.
        QVERIFY(!model.indexOf(11, 103).isValid());
        QVERIFY(!model.indexOf(10, 9999).isValid());
        QVERIFY(!model.indexOf(99, 101).isValid());
        QVERIFY(!model.indexOfGroup(model.groupById(11)).isValid());
        // Profile 102 is the third row of Video.
        QCOMPARE(model.indexOf(10, 102).row(), 2);
    }

    void headerAndPresentationSettings()
    {
        TcProfileModel model;
        // A model that was never loaded still reports one header, Profile, for horizontal display
        // only.
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Profile"));
        QVERIFY(!model.headerData(1, Qt::Horizontal).isValid());
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        // Both hardware marks are shown by default, with red as the flag colour.
        QVERIFY(model.showCudaFlags());
        QVERIFY(model.showAtiFlags());
        QCOMPARE(model.flagColor(), QColor(255, 0, 0));
        QVERIFY(!model.currentIndex().isValid());
        // An empty model: no groups, no user or recent operations.
        QCOMPARE(model.rowCount(), 0);
        // A profile belonging to no model is refused by every user-profile operation.
        TcProfileItem stray;
        QVERIFY(!model.addUserProfile(&stray).isValid());
        QVERIFY(!model.removeUserProfile(&stray));
        QVERIFY(!model.isUserProfile(&stray));
        QVERIFY(!model.deleteProfile(&stray));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Even with an invalid index, addRecent and removeRecent each reset the model, and
        // removeRecent reports success.
        model.addRecent(QModelIndex());
        QVERIFY(model.removeRecent(QModelIndex()));
        QCOMPARE(resets.count(), 2);
    }

    // Every combination of the two mark switches.
    void marksAreDrawnAsSwitched_data()
    {
        QTest::addColumn<bool>("cuda");
        QTest::addColumn<bool>("ati");
        QTest::newRow("both marks") << true << true;
        QTest::newRow("NVIDIA mark only") << true << false;
        QTest::newRow("AMD APP mark only") << false << true;
        QTest::newRow("no mark") << false << false;
    }
    void marksAreDrawnAsSwitched()
    {
        // MP4 Video encodes with libx264 at 1280 x 720: both kinds of hardware can take it.
        QFETCH(bool, cuda);
        QFETCH(bool, ati);
        TcProfileModel model;
        loadStandard(model);
        // Solid 10 x 10 marks in colours nothing else uses let a pixel count find each one; a
        // whole mark is 100 pixels.
        QImage mark(10, 10, QImage::Format_ARGB32);
        const QString cudaPath = KxTestEnvironment::root() + QStringLiteral("/cuda_mark.png");
        const QString atiPath = KxTestEnvironment::root() + QStringLiteral("/ati_mark.png");
        mark.fill(Qt::green);
        QVERIFY(mark.save(cudaPath));
        mark.fill(Qt::blue);
        QVERIFY(mark.save(atiPath));
        model.setCudaFlagIcon(cudaPath);
        model.setAtiFlagIcon(atiPath);
        model.setShowCudaFlags(cuda);
        model.setShowAtiFlags(ati);

        TcProfileItemDelegate delegate;
        delegate.setProfileModel(&model);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 300, 40);
        // MP4 Video, the first child of Video (top row 1).
        const QModelIndex mp4 = model.index(0, 0, model.index(1, 0));
        auto paintRow = [&] {
            QImage image(300, 40, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate.paint(&painter, option, mp4);
            painter.end();
            return image;
        };
        // Counts exact colour matches, so a blended or partly covered mark gives fewer than 100.
        auto count = [](const QImage& image, QColor colour) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixelColor(x, y) == colour;
            return n;
        };
        const QImage image = paintRow();
        // Each mark whole at its own size, its right edge 3 pixels in from the row's last
        // column (the NVIDIA one left of the AMD APP one when both show), centred on the name
        // line at y 9: rows 4 to 13.
        QCOMPARE(count(image, Qt::green), cuda ? 100 : 0);
        QCOMPARE(count(image, Qt::blue), ati ? 100 : 0);
        if (ati) {
            // The AMD APP mark spans x 287 to 296, so its right edge is 299 - 3, and y 4 to 13.
            QCOMPARE(image.pixelColor(287, 4), QColor(Qt::blue));
            QCOMPARE(image.pixelColor(296, 13), QColor(Qt::blue));
        }
        if (cuda) {
            // With both marks shown, the NVIDIA mark spans 277 to 286, directly left of the AMD
            // APP mark. Alone, it takes the rightmost place at 287.
            const int left = ati ? 277 : 287;
            QCOMPARE(image.pixelColor(left, 4), QColor(Qt::green));
            QCOMPARE(image.pixelColor(left + 9, 13), QColor(Qt::green));
        }
        // The flag colour is kept for the skin; the row does not draw with it.
        model.setFlagColor(Qt::blue);
        QCOMPARE(model.flagColor(), QColor(Qt::blue));
        // The repainted row must match the first one pixel for pixel.
        QCOMPARE(paintRow(), image);
    }

    void addAndRemoveUserProfiles()
    {
        TcProfileModel model;
        loadStandard(model);
        const QModelIndex userIndex = model.indexOfGroup(model.userGroup());
        const QModelIndex allIndex = model.indexOfGroup(model.allProfilesGroup());
        const int allRows = model.rowCount(allIndex);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        TcProfileItem* added = newUserProfile(model, QStringLiteral("Added"));
        QCOMPARE(added->id(), 10003);
        const QModelIndex index = model.addUserProfile(added);
        // The new profile goes to row 1 of User Defined, after Mine.
        QCOMPARE(index.row(), 1);
        QCOMPARE(model.rowCount(userIndex), 2);
        // The index's lower 16 bits carry the new id.
        QCOMPARE(int(index.internalId() & 0xFFFF), 10003);
        QCOMPARE(model.profileFromIndex(index), added);
        QCOMPARE(model.rowCount(allIndex), allRows + 1);
        QCOMPARE(inserted.count(), 2); // under "All Profiles" and under "User Defined"

        // Picked in "All Profiles" and under "User Defined": both entries go with the profile.
        model.addRecent(model.indexOf(1, 10003));
        model.addRecent(model.indexOf(3, 10002));
        TcProfileItem* mine = model.profileById(10002);
        QSignalSpy deleted(&model, &TcProfileModel::userprofileDelete);
        // The slot checks that the index still resolves to Mine, which shows the signal comes
        // before the rows are taken out.
        QObject::connect(&model, &TcProfileModel::userprofileDelete, this,
                         [&model, mine](const QModelIndex& about) {
                             // The row is still there when the signal arrives.
                             QCOMPARE(model.profileFromIndex(about), mine);
                         });
        // Taken before removal, because the signal is expected to carry this User Defined index.
        const QModelIndex mineIndex = model.indexOf(3, 10002);
        QVERIFY(model.removeUserProfile(mine));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).value<QModelIndex>(), mineIndex);
        QCOMPARE(model.profileById(10002), nullptr);
        QCOMPARE(model.rowCount(userIndex), 1);
        QCOMPARE(model.rowCount(allIndex), allRows);
        const TcProfileRecentGroup* recent = model.recentGroup();
        // No recent entry may still name 10002 once its profile is gone.
        for (int i = 0; i < recent->entryCount(); ++i)
            QVERIFY(recent->entryAt(i).second != 10002);
        // A catalogue profile cannot be removed as a user profile.
        QVERIFY(!model.removeUserProfile(model.profileById(101)));
    }

    void savesBothFiles()
    {
        TcProfileModel model;
        loadStandard(model);
        // This puts (10, 103) in front of the three entries loaded from the file.
        model.addRecent(model.indexOf(10, 103));
        QVERIFY(model.saveUserProfiles(m_userPath));
        QVERIFY(model.saveRecentProfiles(m_recentPath));

        // A second model reads the files just written from the same paths.
        TcProfileModel reread;
        loadStandard(reread);
        QVERIFY(reread.profileById(10002));
        QCOMPARE(reread.recentGroup()->entryAt(0), qMakePair(10, 103));
        // The new entry is first, and the three loaded entries are kept, making four.
        QCOMPARE(reread.recentGroup()->entryCount(), 4);
    }

    void flatListSharesInternalIds()
    {
        TcProfileModel model;
        loadStandard(model);
        TcProfileItemModel list;
        // The tester runs on the list from the start, while it has no source.
        QAbstractItemModelTester tester(&list,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(list.rowCount(), 0);
        list.setSourceModel(&model);
        // Without a root the list shows the top-level groups.
        QCOMPARE(list.rowCount(), model.rowCount());
        QCOMPARE(list.data(list.index(1, 0)).toString(), QStringLiteral("Video"));
        list.setRootIndex(model.index(1, 0));
        QCOMPARE(list.rowCount(), 4);
        QCOMPARE(list.columnCount(), 1);
        // List rows carry the same internal ids as the source rows they show.
        for (int row = 0; row < list.rowCount(); ++row)
            QCOMPARE(list.index(row, 0).internalId(),
                     model.index(row, 0, model.index(1, 0)).internalId());
        // The list is flat: its rows have no children.
        QVERIFY(!list.index(0, 0, list.index(0, 0)).isValid());
        QCOMPARE(list.rowCount(list.index(0, 0)), 0);

        // Changes of the source reach the list.
        list.setRootIndex(model.indexOfGroup(model.userGroup()));
        QCOMPARE(list.rowCount(), 1);
        // Adding under User Defined reaches the list through the source's signals.
        model.addUserProfile(newUserProfile(model, QStringLiteral("Listed")));
        QCOMPARE(list.rowCount(), 2);
        // A change to the recent group leaves the User Defined list as it was.
        model.addRecent(model.indexOf(10, 101));
        QCOMPARE(list.rowCount(), 2);
        // Rooted at a profile, which has no children, the list is empty.
        list.setRootIndex(model.index(1, 0, model.index(1, 0))); // a profile: no rows
        QCOMPARE(list.rowCount(), 0);
    }

    void delegateUsesTheNodesHeight()
    {
        TcProfileModel model;
        loadStandard(model);
        TcProfileItemModel list;
        list.setSourceModel(&model);
        list.setRootIndex(model.index(1, 0));
        // A sort-filter proxy over the list adds a second layer between the view index and the
        // model.
        QSortFilterProxyModel filter;
        filter.setSourceModel(&list);

        TcProfileItemDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 300, 40);
        delegate.setProfileModel(&model);
        // MP4 Video has a 32-pixel large icon: 8 + 32; a group with a 16-pixel icon: 4 + 16.
        QCOMPARE(delegate.sizeHint(option, model.index(0, 0, model.index(1, 0))).height(), 40);
        // The index of the proxy over the list gives the same height, so the delegate reaches the
        // node through both layers.
        QCOMPARE(delegate.sizeHint(option, filter.index(0, 0)).height(), 40);
        QCOMPARE(delegate.sizeHint(option, model.index(1, 0)).height(), 20);
        // A smaller large icon gives a lower row.
        model.profileById(109)->setLargeIcon(QPixmap(10, 10));
        // Filter row 3 is Video row 3, profile 109. A 10-pixel large icon makes its row 8 + 10
        // high.
        QCOMPARE(delegate.sizeHint(option, filter.index(3, 0)).height(), 8 + 10);

        // Painting every row of both lists draws something and does not touch freed memory.
        QImage image(300, 40, QImage::Format_ARGB32);
        for (const QModelIndex& index :
             {model.index(1, 0), model.index(0, 0, model.index(1, 0)), filter.index(0, 0)}) {
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate.paint(&painter, option, index);
            painter.end();
            // Stops at the first pixel that is not white.
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = image.pixel(x, y) != QColor(Qt::white).rgb();
            QVERIFY(drawn);
        }
        // Without a model nothing is drawn.
        TcProfileItemDelegate unbound;
        image.fill(Qt::white);
        QPainter painter(&image);
        unbound.paint(&painter, option, model.index(1, 0));
        painter.end();
        QCOMPARE(image.pixel(5, 5), QColor(Qt::white).rgb());
    }

    void viewShowsTheModel()
    {
        TcProfileModel model;
        loadStandard(model);
        QTreeView view;
        TcProfileItemDelegate delegate;
        delegate.setProfileModel(&model);
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.expandAll();
        view.resize(400, 600);
        view.show();
        // Waits for the window to show so that grab really paints.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.grab();
        // The second grab paints with the user profile's rows gone.
        QVERIFY(model.removeUserProfile(model.profileById(10002)));
        view.grab();
    }
};

KX_TEST_MAIN(TestTcProfileModel)
#include "tst_tcprofilemodel.moc"
