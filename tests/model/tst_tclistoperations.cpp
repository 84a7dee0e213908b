/*
 * Drives the list model through removal, moving, merging, trimming, output, profile, effect and
 * watermark operations, then checks the rows, pointers and signals each leaves behind. init calls
 * setUpList and installs a counting hook for the model's Blu-ray cache reset; cleanup removes the
 * hook and expects tearDownList to return 0, so every test runs on its own list. Rows are built
 * with the fixture helpers addRow, addDvd, addMerged, addTrim and makeBd and are located with
 * indexOf. QPointer and QSignalSpy show what the model deleted or announced. FakeDvdReader stands
 * in for the model's DVD reader so tests can see when it is unloaded and deleted, relative to its
 * loader thread.
 */
#include "tests/support/kxtestharness.h"

#include "model/tccolumnkey.h"
#include "model/tccueitem.h"
#include "model/tcdvdstructurereader.h"
#include "model/tcmediainputitem.h"
#include "model/tcvideoitem.h"
#include "records/tceditsettings.h"
#include "tests/model/listfixtures.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

namespace {

const QString kFileName = QLatin1String(TcColumnKey::FileName);

// A DVD reader that records when it was let go, and whether its loader had ended by then.
class FakeDvdReader : public TcDvdStructureReader
{
public:
    // Shared with the test, which owns it on its stack, so the counts stay readable after the
    // model has deleted the reader.
    struct Log
    {
        int unloaded = 0;
        int deleted = 0;
        bool loaderFinished = false;
    };
    // Neither pointer is owned; the loader may be null when a test has no loader thread.
    FakeDvdReader(Log* log, QThread* loader) : m_log(log), m_loader(loader) {}
    // Counting deletion separately from unloading lets a test tell that the model both unloaded
    // and destroyed the reader.
    ~FakeDvdReader() override { ++m_log->deleted; }
    void unloadDVD() override
    {
        ++m_log->unloaded;
        // A null loader counts as finished, so readers built without a thread always record true
        // here.
        m_log->loaderFinished = !m_loader || m_loader->isFinished();
    }

private:
    Log* m_log;
    QThread* m_loader;
};

} // namespace

// Each slot gets a fresh list from init. Slots ending in _data feed rows to the slot of the same
// name.
class TestTcListOperations : public KxListTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nextRowAfterRemoval_data();
    void nextRowAfterRemoval();
    void removalCollapsesFullySelectedParents();
    void removalKeepsWhatMustStay();
    void dvdReaderGoesWithTheLastDvdRow();
    void dvdReaderWaitsForItsLoader();
    void bluRayItems();
    void removeDiscRows();
    void removeAll();
    void moves();
    void canMerge_data();
    void canMerge();
    void failedMergeChangesNothing();
    void uniqueMergeName();
    void canTrim_data();
    void canTrim();
    void addOutput();
    void profileSource();
    void applyProfileToAll();
    void deletedUserProfile();
    void canEditVideo();
    void effectsToAll();
    void watermarkToAll();
    void neighbours();

private:
    // Counts calls of the static Blu-ray cache reset hook; tests zero it again when only the calls
    // of a later step matter.
    int m_bdResets = 0;
};

void TestTcListOperations::init()
{
    setUpList();
    m_bdResets = 0;
    // The hook is static on TcVideoModel and captures this, so cleanup must clear it before the
    // test object is gone.
    TcVideoModel::setBdCacheReset([this]() { ++m_bdResets; });
}

void TestTcListOperations::cleanup()
{
    TcVideoModel::setBdCacheReset({});
    // Restores the hook first, then requires the fixture's teardown to report 0.
    QCOMPARE(tearDownList(), 0);
}

void TestTcListOperations::nextRowAfterRemoval_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("next"); // row before the removal, -1: none

    // With rows 0..2, removing rows 2 and 1 leaves only row 0 above, so 0 is expected; removing
    // only the middle row gives the row after it, 2; removing the last row gives 1, the nearest
    // row above it.
    QTest::newRow("last, with the second") << QList<int>{2, 1} << 0;
    QTest::newRow("middle") << QList<int>{1} << 2;
    QTest::newRow("first") << QList<int>{0} << 1;
    QTest::newRow("last") << QList<int>{2} << 1;
    QTest::newRow("first and last") << QList<int>{0, 2} << 1;
    // Removing every row leaves nothing to select, so the expected row is none, -1.
    QTest::newRow("all") << QList<int>{0, 1, 2} << -1;
    // The duplicate index removes row 1 once, and the row after it, 2, comes next.
    QTest::newRow("twice the same") << QList<int>{1, 1} << 2;
}

void TestTcListOperations::nextRowAfterRemoval()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, next);
    QList<TcVideoModelItem*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.append(addRow(QStringLiteral("/v/%1.mp4").arg(i)));
    }
    QModelIndexList indexes;
    for (int row : selected) {
        indexes.append(indexOf(rows.at(row)));
    }
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    // A non-null marker that is never dereferenced; it lets the test see that removeItems
    // overwrote the pointer, including with nullptr in the "all" case.
    TcVideoModelItem* after = reinterpret_cast<TcVideoModelItem*>(1);
    QVERIFY(m_model->canRemoveIndexes(indexes));
    QVERIFY(m_model->removeItems(indexes, &after));
    QCOMPARE(after, next < 0 ? nullptr : rows.at(next));
    // Duplicates are counted once: {1, 1} removes one row and emits one rowsRemoved.
    const int gone = int(QSet<int>(selected.begin(), selected.end()).size());
    // One rowsRemoved signal per removed top-level row is expected, not one per batch.
    QCOMPARE(removed.count(), gone);
    QCOMPARE(m_model->rowCount(), 3 - gone);
}

void TestTcListOperations::removalCollapsesFullySelectedParents()
{
    TcDVDItem* dvd = addDvd({100, 200});
    TcVideoItem* a = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* b = addRow(QStringLiteral("/v/b.mp4"));
    TcMergedItem* single = addMerged({a, b});
    TcMergedItem* twoOutputs = addMerged({a, b});
    twoOutputs->addOutput();
    // Splits a into two segments, kept separate rather than joined.
    TcTrimItem* trim = addTrim(a, {{0, 5}, {5, 10}}, false);
    QPointer<TcVideoModelItem> dvdAlive = dvd;
    QPointer<TcVideoModelItem> singleAlive = single;
    QPointer<TcVideoModelItem> trimAlive = trim;
    // Top-level rows: dvd, a, b, single, twoOutputs, trim.
    QCOMPARE(m_model->rowCount(), 6);

    // Every child of each parent is selected, in mixed order (dvd 1 before 0, trim 1 before 0), so
    // the result cannot depend on selection order.
    const QModelIndexList indexes{indexOf(dvd->child(1)),        indexOf(dvd->child(0)),
                                  indexOf(single->child(0)),     indexOf(single->child(1)),
                                  indexOf(twoOutputs->child(0)), indexOf(twoOutputs->child(1)),
                                  indexOf(trim->child(1)),       indexOf(trim->child(0))};
    TcVideoModelItem* next = nullptr;
    QVERIFY(m_model->removeItems(indexes, &next));
    // A parent whose children were all selected is removed with them rather than left empty.
    QVERIFY(!dvdAlive);
    QVERIFY(!singleAlive);
    QVERIFY(!trimAlive);
    // With two outputs the outputs node is a child too: the merged row stays, empty.
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(twoOutputs->memberCount(), 0);
    QCOMPARE(twoOutputs->childCount(), 1);
    QCOMPARE(twoOutputs->child(0), twoOutputs->outputsItem());
    QCOMPARE(next, twoOutputs); // the trim row was the last: the nearest row above that stays
}

void TestTcListOperations::removalKeepsWhatMustStay()
{
    // The title's chapter container is used below.
    TcDVDItem* dvd = addDvd({100}, 3);
    auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    row->addOutput();
    const QModelIndexList chapters{indexOf(title->chapterContainer()),
                                   indexOf(title->chapterContainer()->child(1))};
    // Selecting the container together with one of its chapters is refused as a whole.
    QVERIFY(!m_model->canRemoveIndexes(chapters));
    // Preset to a real row so the check below shows that a refused removal still resets the
    // next-row result to null.
    TcVideoModelItem* next = row;
    QVERIFY(!m_model->removeItems(chapters, &next));
    QVERIFY(!next);
    // The outputs node itself is never removable.
    QVERIFY(!m_model->canRemoveIndexes({indexOf(row->outputsItem())}));
    // A list holding only the outputs node and an invalid index fails too.
    QVERIFY(!m_model->removeItems({indexOf(row->outputsItem()), QModelIndex()}, &next));
    // The invalid index does not spoil the check when a removable output is also selected.
    QVERIFY(m_model->canRemoveIndexes({QModelIndex(), indexOf(row->outputsItem()->child(1))}));

    // Both outputs selected: one goes, the row keeps its last one.
    QPointer<TcMediaOutputItem> first = row->outputsItem()->output(0);
    QPointer<TcMediaOutputItem> second = row->outputsItem()->output(1);
    QVERIFY(m_model->removeItems(
        {indexOf(row->outputsItem()->child(0)), indexOf(row->outputsItem()->child(1))}, &next));
    // Of the two selected outputs one is removed, since a row must keep one output.
    QCOMPARE(row->outputCount(false), 1);
    QVERIFY(!first);
    QVERIFY(second);
    // With one output left the outputs node is no longer a child of the row.
    QCOMPARE(row->childCount(), 0);
    QCOMPARE(row->singleOutput(), second.data());
    // The last remaining output cannot be removed.
    QVERIFY(!m_model->canRemoveIndexes({indexOf(second)}));
}

void TestTcListOperations::dvdReaderGoesWithTheLastDvdRow()
{
    FakeDvdReader::Log log;
    TcDVDItem* dvd = addDvd({100, 200});
    TcVideoItem* file = addRow(QStringLiteral("/v/a.mp4"));
    // The merged row's second member is the DVD's first title, which keeps a DVD source alive
    // after the DVD row goes.
    TcMergedItem* merged = addMerged({file, dvd->child(0)});
    // The model takes the reader; the Log counts below show it is both unloaded and deleted when
    // no DVD row is left.
    m_model->setDvdReader(new FakeDvdReader(&log, nullptr), nullptr);
    QVERIFY(m_model->hasDvdSource());
    TcVideoModelItem* next = nullptr;
    // Removing both titles removes the DVD row as well; the file row that followed it becomes
    // next.
    QVERIFY(m_model->removeItems({indexOf(dvd->child(0)), indexOf(dvd->child(1))}, &next));
    QCOMPARE(next, file);
    QCOMPARE(log.unloaded, 0); // the merged row still holds a DVD member
    QVERIFY(m_model->hasDvdSource());
    // Removes the merged row's DVD member, the last DVD item in the list.
    QVERIFY(m_model->removeItems({indexOf(merged->child(1))}, &next));
    QVERIFY(!m_model->hasDvdSource());
    QCOMPARE(log.unloaded, 1);
    QCOMPARE(log.deleted, 1);
    // The model drops its reader pointer once it has released the reader.
    QVERIFY(!m_model->dvdReader());
    // A later DVD load brings a reader of its own.
    FakeDvdReader::Log second;
    m_model->setDvdReader(new FakeDvdReader(&second, nullptr), nullptr);
    QVERIFY(m_model->dvdReader());
    // Returns true because the file and merged rows were still there.
    QVERIFY(m_model->removeAll());
    QCOMPARE(second.unloaded, 1);
    QCOMPARE(second.deleted, 1);
}

void TestTcListOperations::dvdReaderWaitsForItsLoader()
{
    FakeDvdReader::Log log;
    QThread loader;
    loader.start();
    addDvd({100});
    // The reader's loader is a running thread, which decides when the reader may be unloaded.
    m_model->setDvdReader(new FakeDvdReader(&log, &loader), &loader);
    TcVideoModelItem* next = nullptr;
    QVERIFY(m_model->removeDvdItems(&next));
    QCOMPARE(m_model->rowCount(), 0);
    // The model forgets the reader at once, even though the unload itself is deferred.
    QVERIFY(!m_model->dvdReader());
    QCOMPARE(log.unloaded, 0); // the loader still runs
    loader.quit();
    // QTRY_COMPARE runs the event loop until the unload happens, which it does only after the
    // loader thread has finished.
    QTRY_COMPARE(log.unloaded, 1);
    // Shows that unloadDVD ran after the loader ended, not before.
    QVERIFY(log.loaderFinished);
    QCOMPARE(log.deleted, 1);

    // A reader whose loader is still running when the model goes is let go after it.
    FakeDvdReader::Log last;
    QThread running;
    running.start();
    addDvd({100});
    m_model->setDvdReader(new FakeDvdReader(&last, &running), &running);
    m_model->removeAll();
    // removeAll also defers the unload while the loader runs.
    QCOMPARE(last.unloaded, 0);
    running.quit();
    // Destroying the list is the point where this reader is finally let go, after the thread has
    // been asked to quit.
    tearDownList();
    QCOMPARE(last.unloaded, 1);
    QVERIFY(last.loaderFinished);
    // Rebuilds the list so cleanup has one to tear down.
    setUpList();
}

void TestTcListOperations::bluRayItems()
{
    // Only the playlist item is inserted into the root; the second item is kept by the model
    // without being a row.
    TcBDItem* playlists = makeBd(2);
    QPointer<TcBDItem> files = makeBd(1, QStringLiteral("ubf:/b/"));
    m_model->rootItem()->insertChildAt(playlists, -1);
    TcVideoItem* file = addRow(QStringLiteral("/v/a.mp4"));
    // The mode argument 1 is read back later through bdMode, which becomes -1 once the Blu-ray is
    // forgotten.
    m_model->setBdItems(playlists, files, 1, QStringLiteral("/b"));
    QVERIFY(m_model->hasBdSource());

    // Removing the listed item: its member is cleared, the waiting item stays.
    TcVideoModelItem* next = nullptr;
    // Removing the inserted row clears the model's playlist pointer, calls the cache reset hook
    // once and keeps the other item alive.
    QVERIFY(m_model->removeItems({indexOf(playlists)}, &next));
    QCOMPARE(next, file);
    QVERIFY(!m_model->bdPlaylistItem());
    QCOMPARE(m_model->bdFileItem(), files.data());
    QVERIFY(files);
    QCOMPARE(m_bdResets, 1);

    // Forgetting the Blu-ray: the waiting item, the Blu-ray members and trim rows go.
    m_model->rootItem()->insertChildAt(files, 0);
    m_model->setBdItems(nullptr, files, 0, QStringLiteral("/b"));
    TcMergedItem* mixed = addMerged({file, files->child(0)});
    TcMergedItem* bdOnly = addMerged({files->child(0), files->child(0)});
    TcTrimItem* trim = addTrim(files->child(0), {{0, 5}}, true);
    QPointer<TcVideoModelItem> bdOnlyAlive = bdOnly;
    QPointer<TcVideoModelItem> trimAlive = trim;
    QPointer<TcBDItem> waiting = makeBd(1);
    // A fresh item takes the playlist slot without being inserted, so removeBdItems must delete a
    // non-row item too.
    m_model->setBdItems(waiting, files, 0, QStringLiteral("/b"));
    // Counts only the resets caused by removeBdItems.
    m_bdResets = 0;
    QVERIFY(m_model->removeBdItems(&next));
    QVERIFY(!files);
    QVERIFY(!waiting);
    QVERIFY(!bdOnlyAlive);
    QVERIFY(!trimAlive);
    // The mixed merged row loses its Blu-ray member and keeps the file.
    QCOMPARE(mixed->memberCount(), 1);
    QVERIFY(!m_model->hasBdSource());
    QCOMPARE(m_model->bdMode(), -1);
    QVERIFY(m_model->bdPath().isEmpty());
    QVERIFY(!m_model->bdPlaylistItem() && !m_model->bdFileItem());
    // At least one reset is required; more are accepted.
    QVERIFY(m_bdResets >= 1);
    // Of files, file, mixed, bdOnly and trim, only file and mixed are left.
    QCOMPARE(m_model->rowCount(), 2);
}

void TestTcListOperations::removeDiscRows()
{
    TcVideoItem* before = addRow(QStringLiteral("/v/a.mp4"));
    TcDVDItem* dvd = addDvd({100, 200});
    TcMergedItem* dvdOnly = addMerged({dvd->child(0), dvd->child(1)});
    // Mixes a plain file with the DVD's second title.
    TcMergedItem* mixed = addMerged({before, dvd->child(1)});
    TcTrimItem* trim = addTrim(dvd->child(0), {{0, 5}}, false);
    TcVideoItem* after = addRow(QStringLiteral("/v/b.mp4"));
    QPointer<TcVideoModelItem> dvdOnlyAlive = dvdOnly;
    QPointer<TcVideoModelItem> trimAlive = trim;
    TcVideoModelItem* next = nullptr;
    QVERIFY(m_model->removeDvdItems(&next));
    QVERIFY(!dvdOnlyAlive);
    QVERIFY(!trimAlive);
    QCOMPARE(mixed->memberCount(), 1);
    QCOMPARE(mixed->member(0)->sourceUri(), QStringLiteral("/v/a.mp4"));
    // Before, mixed and after remain of the six rows; the DVD row, dvdOnly and trim are gone.
    QCOMPARE(m_model->rowCount(), 3);
    // After is the row that followed the last removed row, trim.
    QCOMPARE(next, after);
    QVERIFY(!m_model->hasDvdSource());
    // Nothing left to remove: still true, no next row.
    QVERIFY(m_model->removeDvdItems(&next));
    QVERIFY(!next);
    QCOMPARE(m_model->rowCount(), 3);
}

void TestTcListOperations::removeAll()
{
    // An empty list reports nothing removed.
    QVERIFY(!m_model->removeAll());
    TcBDItem* listed = makeBd(1);
    m_model->rootItem()->insertChildAt(listed, -1);
    // Kept as the model's waiting item, not inserted as a row.
    QPointer<TcBDItem> waiting = makeBd(1, QStringLiteral("ubf:/b/"));
    m_model->setBdItems(listed, waiting, 1, QStringLiteral("/b"));
    addRow(QStringLiteral("/v/a.mp4"));
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QVERIFY(m_model->removeAll());
    // A single rowsRemoved signal covers both rows: its third argument, the last removed row, is
    // 1, so rows 0 to 1 went at once.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(2).toInt(), 1);
    QCOMPARE(m_model->rowCount(), 0);
    // The waiting item is deleted along with the rows.
    QVERIFY(!waiting);
    QVERIFY(!m_model->bdPlaylistItem() && !m_model->bdFileItem());
    QCOMPARE(m_model->bdMode(), -1);
    QCOMPARE(m_bdResets, 1);
}

void TestTcListOperations::moves()
{
    QList<TcVideoModelItem*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.append(addRow(QStringLiteral("/v/%1.mp4").arg(i)));
    }
    QSignalSpy moved(m_model.get(), &QAbstractItemModel::rowsMoved);
    // Each move returns the row the item lands on, or -1 when it does not move. Tracing 0,1,2,3:
    // moveTop gives 3,0,1,2 and 0; again at the top gives -1; moveBottom gives 0,1,2,3 and 3;
    // moveDown at the bottom gives -1; moveUp gives 0,1,3,2 and 2; moving row 0 down gives 1.
    QCOMPARE(m_model->moveTop(indexOf(rows.at(3))), 0);
    QCOMPARE(m_model->moveTop(indexOf(rows.at(3))), -1);
    QCOMPARE(m_model->moveBottom(indexOf(rows.at(3))), 3);
    QCOMPARE(m_model->moveDown(indexOf(rows.at(3))), -1);
    QCOMPARE(m_model->moveUp(indexOf(rows.at(3))), 2);
    QCOMPARE(m_model->moveDown(indexOf(rows.at(0))), 1);
    // Only the four moves that returned a row emit rowsMoved.
    QCOMPARE(moved.count(), 4);
    QCOMPARE(m_model->moveUp(QModelIndex()), -1);
    // A row whose parent is no container does not move.
    TcDVDItem* dvd = addDvd({100}, 2);
    auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
    QCOMPARE(m_model->moveTop(indexOf(title->chapterContainer())), -1);
    // A chapter inside the container does move; the bottom is row 1 there.
    QCOMPARE(m_model->moveBottom(indexOf(title->chapterContainer()->child(0))), 1);
}

void TestTcListOperations::canMerge_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("reason");

    // reason is the code canMerge writes through its out-parameter; 0 goes with success.
    QTest::newRow("two rows") << QStringList{"video", "video"} << true << 0;
    QTest::newRow("one row") << QStringList{"video"} << false << 1;
    QTest::newRow("video and DVD node") << QStringList{"video", "dvd"} << false << 1;
    QTest::newRow("video and CUE node") << QStringList{"video", "cue"} << false << 1;
    QTest::newRow("video and outputs") << QStringList{"video", "outputs"} << false << 1;
    QTest::newRow("second is 3D") << QStringList{"video", "3d"} << false << 2;
    // The 3D item comes first, and with three items the result is still reason 2.
    QTest::newRow("3D before the count") << QStringList{"3d", "video", "video"} << false << 2;
    // A DVD title and an existing merged row can be merged together.
    QTest::newRow("title and merged row") << QStringList{"title", "merged"} << true << 0;
}

void TestTcListOperations::canMerge()
{
    QFETCH(QStringList, kinds);
    QFETCH(bool, result);
    QFETCH(int, reason);
    // Every row starts with an invalid index, so each case also shows that an invalid entry is
    // tolerated.
    QModelIndexList indexes{QModelIndex()};
    for (const QString& kind : kinds) {
        TcVideoModelItem* item = nullptr;
        if (kind == QLatin1String("video")) {
            // The list size gives each plain row a distinct file name.
            item = addRow(QStringLiteral("/v/%1.mp4").arg(indexes.size()));
        } else if (kind == QLatin1String("3d")) {
            item = addRow(QStringLiteral("/v/3d.mkv"), KxProfileFixture::Mp4,
                          kxMediaInfo(2, 1, 0, 60, TcMediaInfo::MultiStream3D));
        } else if (kind == QLatin1String("dvd")) {
            item = addDvd({100});
        } else if (kind == QLatin1String("title")) {
            item = addDvd({100})->child(0);
        } else if (kind == QLatin1String("cue")) {
            // A CUE item is made directly, with the model as owner, and appended to the root.
            item = new TcCUEItem(m_model.get());
            m_model->rootItem()->insertChildAt(item, -1);
        } else if (kind == QLatin1String("outputs")) {
            auto* row = new TcVideoItem(m_model.get());
            row->addOutput();
            m_model->rootItem()->insertChildAt(row, -1);
            // The outputs node of a row with two outputs is the item under test, not the row.
            item = row->outputsItem();
        } else if (kind == QLatin1String("merged")) {
            item = addMerged(
                {addRow(QStringLiteral("/v/m1.mp4")), addRow(QStringLiteral("/v/m2.mp4"))});
        }
        indexes.append(indexOf(item));
    }
    int why = 0;
    QCOMPARE(m_model->canMerge(indexes, &why), result);
    QCOMPARE(why, reason);
    const int rows = m_model->rowCount();
    // Reason 2 cases are refused by canMerge yet mergeItems still merges them; reason 1 cases are
    // not merged.
    QCOMPARE(m_model->mergeItems(indexes), result || reason == 2);
    // A merge adds exactly one row; a refused merge adds none.
    QCOMPARE(m_model->rowCount(), rows + ((result || reason == 2) ? 1 : 0));
}

void TestTcListOperations::failedMergeChangesNothing()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // One row and an empty list both fail without inserting any row.
    QVERIFY(!m_model->mergeItems({indexOf(row)}));
    QVERIFY(!m_model->mergeItems({}));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(m_model->rowCount(), 1);
}

void TestTcListOperations::uniqueMergeName()
{
    // With no merged rows the base name is free.
    QCOMPARE(m_model->uniqueMergeName(), QStringLiteral("Merge"));
    TcVideoItem* a = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* b = addRow(QStringLiteral("/v/b.mp4"));
    addMerged({a, b});
    // One merged row at the top takes the base name, so the next free one carries the suffix (1).
    QCOMPARE(m_model->uniqueMergeName(), QStringLiteral("Merge(1)"));
    addMerged({a, b});
    // A merged row of the next name below another row does not count.
    TcDVDItem* dvd = addDvd({100});
    // A merged item placed under the DVD row, not at the top level.
    auto* nested = new TcMergedItem(m_model.get(), m_model.get());
    nested->setName(QStringLiteral("Merge(2)"));
    dvd->insertChildAt(nested, -1);
    // The nested item's name does not block Merge(2), since only top-level rows count.
    QCOMPARE(m_model->uniqueMergeName(), QStringLiteral("Merge(2)"));
    // Names are compared exactly; a merged row renamed elsewhere frees its name.
    m_model->rootItem()->child(2)->setName(QStringLiteral("merge"));
    QCOMPARE(m_model->uniqueMergeName(), QStringLiteral("Merge"));
    QString decorated;
    QCOMPARE(m_model->uniqueClipName(QStringLiteral("movie"), &decorated),
             QStringLiteral("Clip-movie"));
    // The out-parameter receives the name without the Clip- prefix.
    QCOMPARE(decorated, QStringLiteral("movie"));
    addTrim(addRow(QStringLiteral("/v/movie.mkv")), {{0, 5}}, false);
    // Once a trim row exists for movie.mkv, the clip name takes the suffix (1), both with and
    // without the prefix.
    QCOMPARE(m_model->uniqueClipName(QStringLiteral("movie"), &decorated),
             QStringLiteral("Clip-movie(1)"));
    QCOMPARE(decorated, QStringLiteral("movie(1)"));
}

void TestTcListOperations::canTrim_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("result");

    // Exactly one second is refused while 1.5 s is allowed, so a source must be longer than one
    // second to trim.
    QTest::newRow("one second") << "video" << 1.0 << false;
    QTest::newRow("a bit more") << "video" << 1.5 << true;
    QTest::newRow("audio") << "audio" << 5.0 << true;
    // A 3D input cannot be trimmed, however long.
    QTest::newRow("3D input") << "3d" << 60.0 << false;
    QTest::newRow("chapter") << "chapter" << 20.0 << true;
    QTest::newRow("title") << "title" << 20.0 << true;
    QTest::newRow("dvd node") << "dvd" << 20.0 << false;
    // Neither merged rows nor the DVD node nor outputs can be trimmed, while titles, chapters,
    // trim rows and their segments can.
    QTest::newRow("merged") << "merged" << 20.0 << false;
    QTest::newRow("trim row") << "trim" << 20.0 << true;
    QTest::newRow("segment") << "segment" << 20.0 << true;
    QTest::newRow("output") << "output" << 20.0 << false;
}

void TestTcListOperations::canTrim()
{
    QFETCH(QString, kind);
    QFETCH(double, seconds);
    QFETCH(bool, result);
    // The first argument of kxMediaInfo is 0 only for the audio case, and the 3D case sets the
    // multi-stream flag.
    const TcMediaInfo info =
        kxMediaInfo(kind == QLatin1String("audio") ? 0 : 1, 1, 0, seconds,
                    kind == QLatin1String("3d") ? uint32_t(TcMediaInfo::MultiStream3D) : 0u);
    // The plain row is the item unless a branch below picks another one built around it.
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"), KxProfileFixture::Mp4, info);
    TcVideoModelItem* item = row;
    if (kind == QLatin1String("chapter") || kind == QLatin1String("title") ||
        kind == QLatin1String("dvd")) {
        TcDVDItem* dvd = addDvd({seconds * 10}, 2);
        auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
        item = kind == QLatin1String("dvd")     ? static_cast<TcVideoModelItem*>(dvd)
               : kind == QLatin1String("title") ? static_cast<TcVideoModelItem*>(title)
                                                : title->chapterContainer()->child(0);
    } else if (kind == QLatin1String("merged")) {
        item = addMerged({row, row});
    } else if (kind == QLatin1String("trim") || kind == QLatin1String("segment")) {
        TcTrimItem* trim = addTrim(row, {{0, 5}}, false);
        item =
            kind == QLatin1String("trim") ? static_cast<TcVideoModelItem*>(trim) : trim->child(0);
    } else if (kind == QLatin1String("output")) {
        row->addOutput();
        item = row->outputsItem()->child(0);
    }
    QCOMPARE(m_model->canTrim(indexOf(item)), result);
    // An invalid index is never trimmable.
    QVERIFY(!m_model->canTrim(QModelIndex()));
}

void TestTcListOperations::addOutput()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    // A new row has one output; adding one brings it to two.
    QVERIFY(m_model->addOutput(indexOf(row)));
    QCOMPARE(row->outputCount(false), 2);
    TcMergedItem* merged = addMerged({row, row});
    QVERIFY(m_model->addOutput(indexOf(merged)));
    QCOMPARE(merged->outputCount(false), 2);
    TcDVDItem* dvd = addDvd({100});
    // The DVD node takes no output, while its title does.
    QVERIFY(!m_model->addOutput(indexOf(dvd)));
    QVERIFY(m_model->addOutput(indexOf(dvd->child(0))));
    // The outputs node and an invalid index are refused.
    QVERIFY(!m_model->addOutput(indexOf(row->outputsItem())));
    QVERIFY(!m_model->addOutput(QModelIndex()));
}

void TestTcListOperations::profileSource()
{
    TcEditSettings* edit = nullptr;
    TcOutputSettings* output = nullptr;
    // A null item gives no source and returns false.
    QVERIFY(!TcVideoModel::profileSource(nullptr, &edit, &output));
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    QVERIFY(TcVideoModel::profileSource(row, &edit, &output));
    QCOMPARE(edit, row->editSettings());
    // For a plain row the edit settings are its own and the output settings are those of its first
    // output.
    QCOMPARE(output, row->outputSettings(0, false));

    TcVideoItem* left = addRow(QStringLiteral("/v/l.mkv"), KxProfileFixture::Mp4,
                               kxMediaInfo(2, 1, 0, 60, TcMediaInfo::MultiStream3D));
    // A merged row whose members are all 3D takes its edit settings from member 0.
    TcMergedItem* all3D = addMerged({left, left});
    QVERIFY(TcVideoModel::profileSource(all3D, &edit, &output));
    QCOMPARE(edit, all3D->member(0)->editSettings());
    QCOMPARE(output, all3D->outputSettings(0, false));
    TcMergedItem* mixed = addMerged({left, row});
    QVERIFY(TcVideoModel::profileSource(mixed, &edit, &output));
    // In a mixed merged row the edit settings come from member 1, the one that is not 3D.
    QCOMPARE(edit, mixed->member(1)->editSettings());
    mixed->addOutput();
    // Once the merged row has two outputs it no longer serves as a profile source.
    QVERIFY(!TcVideoModel::profileSource(mixed, &edit, &output));

    // Joined segments give the trim row's first segment as the edit source; separate segments, a
    // DVD row and a row with two outputs give none.
    TcTrimItem* merged = addTrim(row, {{0, 5}, {5, 9}}, true);
    QVERIFY(TcVideoModel::profileSource(merged, &edit, &output));
    QCOMPARE(edit, merged->child(0)->editSettings());
    QVERIFY(!TcVideoModel::profileSource(addTrim(row, {{0, 5}}, false), &edit, &output));
    QVERIFY(!TcVideoModel::profileSource(addDvd({100}), &edit, &output));
    row->addOutput();
    QVERIFY(!TcVideoModel::profileSource(row, &edit, &output));
}

void TestTcListOperations::applyProfileToAll()
{
    TcVideoItem* source = addRow(QStringLiteral("/v/source.mp4"));
    TcVideoItem* song =
        addRow(QStringLiteral("/v/song.mp3"), KxProfileFixture::Mp3, kxMediaInfo(0, 1));
    TcVideoItem* silent =
        addRow(QStringLiteral("/v/silent.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 0));
    TcVideoItem* video = addRow(QStringLiteral("/v/video.mp4"));
    TcVideoItem* twoOutputs = addRow(QStringLiteral("/v/two.mp4"));
    twoOutputs->addOutput();
    TcDVDItem* dvd = addDvd({100}, 1);
    const QModelIndex psp = m_profiles->index(KxProfileFixture::Psp);
    // The source row's current output: its values go to every row.
    source->outputSettings(0, false)->videoBitRate = 4321;
    source->outputSettings(0, false)->audioBitRate = 96000;
    // Counts emissions of the model's connotmerge signal, one per call that refuses rows.
    QSignalSpy refused(m_model.get(), &TcVideoModel::connotmerge);

    // Applies the PSP profile using the source row's current output values, with no extra
    // argument.
    m_model->applyProfileToAll(psp, source, nullptr);
    QCOMPARE(m_list->refused.size(), 1);
    const KxListInteraction::Refused& shown = m_list->refused.first();
    QCOMPARE(shown.title, QStringLiteral("Profile"));
    QCOMPARE(shown.message, QStringLiteral("Failed to set profile for the following file(s):"));
    // PSP files need both a video and an audio stream; the row with two outputs is asked
    // through its outputs and is not listed.
    QCOMPARE(shown.names, QStringList({"song.mp3", "silent.mp4"}));
    QCOMPARE(shown.reasons.size(), 2);
    QVERIFY2(shown.reasons.at(0).contains(QStringLiteral("PSP")), qPrintable(shown.reasons.at(0)));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(m_list->messages.size(), 1); // the list only: the rows were asked quietly

    QCOMPARE(song->profileIndex(), m_profiles->index(KxProfileFixture::Mp3));
    QCOMPARE(silent->profileIndex(), mp4());
    QCOMPARE(video->profileIndex(), psp);
    QCOMPARE(video->outputSettings(0, false)->videoBitRate, 4321);
    QCOMPARE(video->outputSettings(0, false)->audioBitRate, 96000);
    // Width 1280 comes from the source row's output, not from the PSP catalogue entry.
    QCOMPARE(video->outputSettings(0, false)->width, 1280); // the source row's size
    QCOMPARE(video->outputSettings(0, false)->formatText(), QStringLiteral("psp"));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(twoOutputs->outputsItem()->output(i)->profileIndex(), psp);
    }
    auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
    QCOMPARE(title->profileIndex(), psp);
    QCOMPARE(title->chapterContainer()->child(0)->profileIndex(), psp);
    // Applying to all leaves the source row's own profile unchanged.
    QCOMPARE(source->profileIndex(), mp4()); // the source row keeps its own

    // Without a source row the catalogue's values are used.
    m_model->applyProfileToAll(m_profiles->index(KxProfileFixture::Mp3), nullptr, nullptr);
    QCOMPARE(m_list->refused.size(), 2);
    // MP3 needs audio, so only the silent row is refused this time.
    QCOMPARE(m_list->refused.last().names, QStringList{QStringLiteral("silent.mp4")});
    QCOMPARE(source->profileIndex(), m_profiles->index(KxProfileFixture::Mp3));
    // Without a source row the audio bit rate comes from the catalogue, 128000, not the source's
    // 96000.
    QCOMPARE(source->outputSettings(0, false)->audioBitRate, 128000);
    // No profile at that index: nothing happens.
    m_model->applyProfileToAll(m_profiles->groupIndex(), nullptr, nullptr);
    QCOMPARE(m_list->refused.size(), 2);
    QCOMPARE(refused.count(), 2);
}

void TestTcListOperations::deletedUserProfile()
{
    // A user profile with id 50, which the rows below use by several paths.
    TcProfileItem* mine = m_profiles->add(50, QStringLiteral("Mine"), QStringLiteral(".mkv"),
                                          QStringLiteral("matroska"), QStringLiteral("libx264"),
                                          640, 480, QStringLiteral("aac"), 2);
    // A second group that also holds profile 50, so a row can refer to it through another index.
    auto* other = new TcProfileGroup(2, QStringLiteral("Recent"), &m_profiles->model);
    other->setModel(&m_profiles->model);
    m_profiles->model.rootGroup()->addChildGroup(other, 2);
    m_profiles->model.addGroup(other);
    other->addMember(mine, 1);
    other->finalize();
    const QModelIndex inOther = m_profiles->model.indexOf(2, 50);
    QVERIFY(inOther.isValid());

    // Rows reach profile 50 directly, through the other group, through a second output and through
    // a DVD title's output.
    TcVideoItem* plain = addRow(QStringLiteral("/v/a.mp4"), 50);
    TcVideoItem* viaOther = addRow(QStringLiteral("/v/b.mp4"));
    QVERIFY(viaOther->setProfile(inOther, nullptr, true, true, nullptr));
    TcVideoItem* twoOutputs = addRow(QStringLiteral("/v/c.mp4"));
    twoOutputs->addOutput();
    QVERIFY(twoOutputs->outputsItem()->output(1)->setProfile(m_profiles->index(50), nullptr, true,
                                                             true, nullptr));
    TcDVDItem* dvd = addDvd({100});
    auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(0));
    title->addOutput();
    QVERIFY(title->outputsItem()->output(0)->setProfile(m_profiles->index(50), nullptr, true, true,
                                                        nullptr));
    TcVideoItem* untouched = addRow(QStringLiteral("/v/d.mp4"), KxProfileFixture::Dv);
    // The current profile is MP4, which every user of the deleted profile ends on.
    m_profiles->model.setCurrentIndex(mp4());

    // Simulates the profile model announcing the deletion of profile 50.
    emit m_profiles->model.userprofileDelete(m_profiles->index(50));
    QCOMPARE(plain->profileIndex(), mp4());
    // The output name keeps the file's own name after the change.
    QCOMPARE(plain->data(QLatin1String(TcColumnKey::OutputName), Qt::DisplayRole).toString(),
             QStringLiteral("a.mp4"));
    QCOMPARE(viaOther->profileIndex(), mp4());
    QCOMPARE(twoOutputs->outputsItem()->output(1)->profileIndex(), mp4());
    // Both outputs of the two-output row end on MP4, including the first one, which was not set to
    // profile 50 here.
    QCOMPARE(twoOutputs->outputsItem()->output(0)->profileIndex(), mp4());
    QCOMPARE(title->outputsItem()->output(0)->profileIndex(), mp4());
    // A row using another profile is left alone.
    QCOMPARE(untouched->profileIndex(), m_profiles->index(KxProfileFixture::Dv));

    // Once the list model has another profile model, the old one speaks to it no more.
    KxProfileFixture second;
    second.addStandard();
    // After switching, setProfile with an index from the old model fails, and the old model's
    // delete signal no longer reaches the rows.
    m_model->setProfileModel(&second.model);
    QVERIFY(untouched->setProfile(m_profiles->index(50), nullptr, true, true, nullptr) == false);
    emit m_profiles->model.userprofileDelete(m_profiles->index(KxProfileFixture::Dv));
    QCOMPARE(untouched->profileIndex(), m_profiles->index(KxProfileFixture::Dv));
    // Restores the fixture's model so the rest of the test and cleanup use it.
    m_model->setProfileModel(&m_profiles->model);
}

void TestTcListOperations::canEditVideo()
{
    TcVideoItem* video = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* song =
        addRow(QStringLiteral("/v/song.mp3"), KxProfileFixture::Mp3, kxMediaInfo(0, 1));
    TcVideoItem* toAudio = addRow(QStringLiteral("/v/b.mp4"), KxProfileFixture::Mp3);
    // A row needs a video stream in both its input and its output for video editing.
    QVERIFY(TcVideoModel::canEditVideo(video));
    QVERIFY(!TcVideoModel::canEditVideo(song));
    QVERIFY(!TcVideoModel::canEditVideo(toAudio)); // the output has no video
    QVERIFY(!TcVideoModel::canEditVideo(nullptr));

    TcMergedItem* merged = addMerged({song, video});
    QVERIFY(TcVideoModel::canEditVideo(merged));
    // A merged row with a video member is editable as a whole, but its members are not edited one
    // by one.
    QVERIFY(!TcVideoModel::canEditVideo(merged->member(1)));
    TcMergedItem* songs = addMerged({song, song});
    songs->setProfile(mp4(), nullptr, true, true, nullptr);
    // Two audio-only members are not editable even with a video profile on the merged row.
    QVERIFY(!TcVideoModel::canEditVideo(songs));

    TcTrimItem* joined = addTrim(video, {{0, 5}, {5, 9}}, true);
    TcTrimItem* separate = addTrim(video, {{0, 5}, {5, 9}}, false);
    // With joined segments the trim row is edited; with separate segments each segment is.
    QVERIFY(TcVideoModel::canEditVideo(joined));
    QVERIFY(!TcVideoModel::canEditVideo(joined->child(0)));
    QVERIFY(!TcVideoModel::canEditVideo(separate));
    QVERIFY(TcVideoModel::canEditVideo(separate->child(0)));
    QVERIFY(!TcVideoModel::canEditVideo(addDvd({100})));
}

void TestTcListOperations::effectsToAll()
{
    TcVideoItem* source = addRow(QStringLiteral("/v/source.mp4"));
    TcVideoItem* video = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* song =
        addRow(QStringLiteral("/v/song.mp3"), KxProfileFixture::Mp3, kxMediaInfo(0, 1));
    TcDVDItem* dvd = addDvd({100});
    TcMergedItem* merged = addMerged({video, video});
    TcTrimItem* trim = addTrim(video, {{0, 5}}, true);
    TcEditSettings* given = source->editSettings();
    given->effect.brightness = 0.25;
    given->effect.deinterlace = 1;
    given->volume = 512;
    // Recorded to show that applying effects leaves the flags untouched.
    const uint32_t flagsBefore = video->editSettings()->flags;

    m_model->applyEffectSettingsToAll(given, true);
    QCOMPARE(video->editSettings()->effect.brightness, 0.25);
    QCOMPARE(video->editSettings()->effect.deinterlace, 1);
    QCOMPARE(video->editSettings()->volume, 512);
    QCOMPARE(video->editSettings()->flags, flagsBefore);
    // The audio-only song gets the volume but not the video effects.
    QCOMPARE(song->editSettings()->effect.brightness, 0.0);
    QCOMPARE(song->editSettings()->volume, 512);
    const TcEditSettings* title = dvd->child(0)->editSettings();
    QCOMPARE(title->effect.brightness, 0.25);
    // DVD titles, merged members and trim segments take the effects but keep full volume; the trim
    // row's source settings take both.
    QCOMPARE(title->volume, int(TcEditSettings::FullVolume));
    QCOMPARE(merged->member(0)->editSettings()->effect.brightness, 0.25);
    QCOMPARE(merged->member(0)->editSettings()->volume, int(TcEditSettings::FullVolume));
    QCOMPARE(trim->sourceEditSettings()->effect.brightness, 0.25);
    QCOMPARE(trim->sourceEditSettings()->volume, 512);
    QCOMPARE(trim->child(0)->editSettings()->volume, int(TcEditSettings::FullVolume));

    // Without the volume only the effects travel.
    given->effect.brightness = 0.5;
    given->volume = 100;
    m_model->applyEffectSettingsToAll(given, false);
    QCOMPARE(video->editSettings()->effect.brightness, 0.5);
    // With the flag false the volume set earlier, 512, stays.
    QCOMPARE(video->editSettings()->volume, 512);
    // With null settings the test only needs the call to return.
    m_model->applyEffectSettingsToAll(nullptr, true);
}

void TestTcListOperations::watermarkToAll()
{
    TcVideoItem* a = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* b = addRow(QStringLiteral("/v/b.mp4"), KxProfileFixture::Psp);
    TcWatermarkInfo mark;
    mark.enabled = false;
    mark.x = 0.5;
    mark.y = 0.25;
    mark.w = 0.25;
    mark.h = 0.5;
    TcEditSettings settings = *a->editSettings();
    settings.mark.transparency = 70;
    // The watermark is applied only when both settings and mark are given.
    m_model->applyWatermarkToAll(&settings, nullptr); // nothing without both
    QVERIFY(b->editSettings()->mark.transparency != 70);
    m_model->applyWatermarkToAll(&settings, &mark);
    // Each row scales the mark to its own output: 1280x720 and 320x240.
    QCOMPARE(a->editSettings()->mark.x, 640);
    QCOMPARE(a->editSettings()->mark.h, 360);
    QCOMPARE(b->editSettings()->mark.x, 160);
    QCOMPARE(b->editSettings()->mark.h, 120);
    // The transparency comes from the given settings, not from the mark.
    QCOMPARE(b->editSettings()->mark.transparency, 70);
}

void TestTcListOperations::neighbours()
{
    TcDVDItem* dvd = addDvd({100, 200, 300});
    TcVideoItem* middle = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* last = addRow(QStringLiteral("/v/b.mp4"));
    // Both are preset to a non-null item so the checks below show they were overwritten.
    TcVideoModelItem* previous = middle;
    TcVideoModelItem* next = middle;
    TcVideoModel::neighbourItems(middle, &previous, &next);
    QVERIFY(!previous); // the DVD row has no edit record
    QCOMPARE(next, last);
    // Inside a DVD row the neighbours are the sibling titles.
    TcVideoModel::neighbourItems(dvd->child(1), &previous, &next);
    QCOMPARE(previous, dvd->child(0));
    QCOMPARE(next, dvd->child(2));
    // The first top-level row has no previous item; its next is the following row.
    TcVideoModel::neighbourItems(dvd, &previous, &next);
    QVERIFY(!previous);
    QCOMPARE(next, middle);
    // A null item clears both results.
    TcVideoModel::neighbourItems(nullptr, &previous, &next);
    QVERIFY(!previous && !next);
}

KX_TEST_MAIN(TestTcListOperations)
#include "tst_tclistoperations.moc"
