/*
 * Tests the row scheduler. Rows are handed over with setVideoModel, setMaxParallel and setItems,
 * and only rows still in the model become entries. start then runs at most the limit of them at
 * once, and each time a row ends it pulls in the earliest waiting row in run-list order. Pause,
 * continue and cancel act on the whole run. The KxRunTestBase fixtures build scripted rows, hold
 * each converter open behind a gate file and release it with open, so every test drives the run
 * step by step and reads states, percents and the converters' event logs.
 */
#include "tests/support/kxtestharness.h"

#include "conversion/qtcconverterwrapper.h"
#include "conversion/tcclipwright.h"
#include "conversion/tcclipwrightmanger.h"
#include "model/tcmediaitem.h"
#include "records/tceditsettings.h"
#include "tests/conversion/runfixtures.h"

// The scheduler with real rows of a list model, each converted by the scripted converter: the
// scripts of the outputs decide how long each row runs (a gate file holds it open) and how it
// ends, and the converters' shared log tells in which order they started and ended.
class TestTcClipwrightManger : public KxRunTestBase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void limitOfThreeStartsThreeThenTheRestInOrder();
    void smallLimitsConvertOneAfterAnother_data();
    void smallLimitsConvertOneAfterAnother();
    void outputsOfARowConvertOnOnePage_data();
    void outputsOfARowConvertOnOnePage();
    void pauseHoldsWaitingRowsUntilContinue();
    void runEndingDuringAPauseIsFinished_data();
    void runEndingDuringAPauseIsFinished();
    void cancelEndsWaitingRowsAtOnceAndRunningRowsWhenStopped();
    void rowThatCannotStartFailsAndFreesItsSlot();
    void rowsOutsideTheModelGetNoEntry();
    void mergedRunAnswersForEveryIndex();
    void progressBecomesPercentAndSeconds_data();
    void progressBecomesPercentAndSeconds();
    void durationOfTheRecords_data();
    void durationOfTheRecords();

private:
    // Hands the rows to the scheduler with the limit (nothing starts yet).
    void handOver(TcClipwrightManger& scheduler, const QList<QModelIndex>& run, int limit) const
    {
        scheduler.setVideoModel(m_model.get());
        scheduler.setMaxParallel(limit);
        scheduler.setItems(run);
    }
    // Rows whose converters are held open by their gates, handed over and started; returns when
    // the converters of the first limit rows run.
    QList<TcVideoItem*> startHeldRows(TcClipwrightManger& scheduler, const QString& prefix,
                                      int count, int limit);
    QList<int> states(const TcClipwrightManger& scheduler, const QList<QModelIndex>& indexes) const;
    // The script of a converter held open by its gate.
    static QString held() { return QStringLiteral("conv steps=2 gate=%GATE%"); }
};

void TestTcClipwrightManger::init()
{
    kxTestResetFramework();
    QVERIFY(setUpRun());
}

void TestTcClipwrightManger::cleanup()
{
    // tearDownModel must answer 0 after every test; any other value fails the test that just ran.
    QCOMPARE(tearDownModel(), 0);
}

void TestTcClipwrightManger::cleanupTestCase()
{
    // The wrapper's timings are set through a static call, so they are cleared with an empty set
    // once the whole case has ended.
    QTCConverterWrapper::setTimingsForTest({});
}

QList<TcVideoItem*> TestTcClipwrightManger::startHeldRows(TcClipwrightManger& scheduler,
                                                          const QString& prefix, int count,
                                                          int limit)
{
    QList<TcVideoItem*> rows;
    for (int i = 0; i < count; ++i)
        rows << addScriptedRow(prefix + QString::number(i), {held()});
    handOver(scheduler, indexes(rows), limit);
    scheduler.start();
    // Waits only for the first limit rows, or for all of them when there are fewer. An empty list
    // tells the caller that one of them did not start within 10 s.
    for (int i = 0; i < limit && i < count; ++i) {
        if (!QTest::qWaitFor([&] { return events(rows[i]).contains("start"); }, 10000))
            return {};
    }
    return rows;
}

QList<int> TestTcClipwrightManger::states(const TcClipwrightManger& scheduler,
                                          const QList<QModelIndex>& indexes) const
{
    QList<int> list;
    for (const QModelIndex& index : indexes)
        list << scheduler.stateOf(index);
    return list;
}

void TestTcClipwrightManger::limitOfThreeStartsThreeThenTheRestInOrder()
{
    QList<TcVideoItem*> rows;
    for (int i = 0; i < 5; ++i)
        rows << addScriptedRow(QStringLiteral("clip%1").arg(i), {held()});
    QVERIFY(!rows.contains(nullptr));
    const QList<QModelIndex> run = indexes(rows);
    TcClipwrightManger scheduler;
    handOver(scheduler, run, 3);
    QCOMPARE(scheduler.entryCount(), 5);
    // Handing over makes one entry per row, and every entry is waiting (state 0) until start.
    QCOMPARE(states(scheduler, run), (QList<int>{0, 0, 0, 0, 0}));
    scheduler.start();
    // start fills the three slots synchronously: the states read 1 (running) straight after it,
    // before any converter has logged its start.
    QCOMPARE(states(scheduler, run), (QList<int>{1, 1, 1, 0, 0}));
    QCOMPARE(scheduler.runningCount(), 3);
    for (int i = 0; i < 3; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(events(rows[i]).contains("start"), 10000);
    // The second row ends: the fourth starts, the fifth still waits.
    open(rows[1]);
    // State 3 marks a row that ended well. The freed slot goes to the fourth row, the earliest one
    // waiting.
    QTRY_COMPARE_WITH_TIMEOUT(states(scheduler, run), (QList<int>{1, 3, 1, 1, 0}), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(events(rows[3]).contains("start"), 10000);
    QCOMPARE(events(rows[4]), QStringList());
    open(rows[0]);
    // The first row ending frees one more slot, and the last waiting row takes it, so every row
    // has now started.
    QTRY_COMPARE_WITH_TIMEOUT(states(scheduler, run), (QList<int>{3, 3, 1, 1, 1}), 10000);
    QVERIFY(!scheduler.allFinished());
    for (TcVideoItem* row : rows)
        open(row);
    QTRY_COMPARE_WITH_TIMEOUT(states(scheduler, run), (QList<int>{3, 3, 3, 3, 3}), 10000);
    QVERIFY(scheduler.allFinished());
    QCOMPARE(scheduler.finishedCount(), 5);
    QCOMPARE(scheduler.runningCount(), 0);
    // Every row converted exactly once.
    for (TcVideoItem* row : rows)
        QCOMPARE(events(row), (QStringList{"start", "exit 0"}));
}

void TestTcClipwrightManger::smallLimitsConvertOneAfterAnother_data()
{
    // Any limit below 1 is raised to 1, so maxParallel reads 1 for each of these rows.
    QTest::addColumn<int>("limit");
    QTest::newRow("limit 1") << 1;
    QTest::newRow("limit 0 counts as 1") << 0;
    QTest::newRow("a negative limit counts as 1") << -3;
}

void TestTcClipwrightManger::smallLimitsConvertOneAfterAnother()
{
    QFETCH(int, limit);
    QList<TcVideoItem*> rows;
    for (int i = 0; i < 3; ++i)
        rows << addScriptedRow(QStringLiteral("one%1").arg(i), {"conv steps=2"});
    const QList<QModelIndex> run = indexes(rows);
    TcClipwrightManger scheduler;
    handOver(scheduler, run, limit);
    QCOMPARE(scheduler.maxParallel(), 1);
    scheduler.start();
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.allFinished(), 20000);
    QCOMPARE(states(scheduler, run), (QList<int>{3, 3, 3}));
    // Strictly one after another, in run-list order.
    QStringList expected;
    for (TcVideoItem* row : rows)
        expected << outputOf(row) + " start" << outputOf(row) + " exit 0";
    // The shared log is the only record of order across rows. Each row's exit coming before the
    // next row's start shows that no two converters overlapped.
    QCOMPARE(kxcFakeLog(m_log), expected);
}

void TestTcClipwrightManger::outputsOfARowConvertOnOnePage_data()
{
    // Each exit code becomes the script of one output of the same row, in order.
    QTest::addColumn<QStringList>("exitCodes");
    QTest::addColumn<int>("finalState");
    // Only the last output decides: a failed first output is no failed row.
    QTest::newRow("first of two fails, second succeeds") << QStringList{"1", "0"} << 3;
    QTest::newRow("first of two succeeds, second fails") << QStringList{"0", "1"} << 5;
    QTest::newRow("first fails, last succeeds") << QStringList{"1", "0", "0"} << 3;
    QTest::newRow("last fails") << QStringList{"0", "0", "1"} << 5;
}

void TestTcClipwrightManger::outputsOfARowConvertOnOnePage()
{
    QFETCH(QStringList, exitCodes);
    QFETCH(int, finalState);
    QStringList scripts;
    for (const QString& code : exitCodes)
        scripts << QStringLiteral("conv steps=4 gate=%GATE% exit=") + code;
    TcVideoItem* row = addScriptedRow(QStringLiteral("multi"), scripts);
    QVERIFY(row);
    const int count = exitCodes.size();
    QCOMPARE(row->outputCount(true), count);
    const QModelIndex index = m_model->indexFromItem(row);
    TcClipwrightManger scheduler;
    handOver(scheduler, {index}, 2);
    QCOMPARE(scheduler.entryCount(), 1);
    scheduler.start();
    // A single page converts all outputs of the row in turn, and its outputIndex and the entry's
    // outputIndex step from 0 to count - 1.
    TcClipwright* page = scheduler.entryAt(0)->page;
    for (int output = 0; output < count; ++output) {
        // 4 of the record's 5 seconds: 80 %; each output starts again from 0.
        QTRY_COMPARE_WITH_TIMEOUT(scheduler.percentOf(index), 80, 10000);
        QCOMPARE(scheduler.stateOf(index), 1);
        QCOMPARE(page->outputIndex(), output);
        // Only one slot is used although the limit is 2, because the outputs of a row never run
        // side by side.
        QCOMPARE(scheduler.runningCount(), 1);
        open(row, output);
        // The test waits for the next output before checking progress again, so the 80 % it reads
        // belongs to the new output and not to the one that just ended.
        if (output < count - 1)
            QTRY_VERIFY_WITH_TIMEOUT(scheduler.entryAt(0)->outputIndex == output + 1, 10000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(scheduler.stateOf(index), finalState, 10000);
    // The row counts once in finishedCount, however many outputs it had.
    QCOMPARE(scheduler.finishedCount(), 1);
    QVERIFY(scheduler.allFinished());
    for (int output = 0; output < count; ++output)
        QCOMPARE(events(row, output), (QStringList{"start", "exit " + exitCodes[output]}));
}

void TestTcClipwrightManger::pauseHoldsWaitingRowsUntilContinue()
{
    TcClipwrightManger scheduler;
    const QList<TcVideoItem*> rows = startHeldRows(scheduler, QStringLiteral("pause"), 4, 2);
    QVERIFY(!rows.isEmpty());
    const QList<QModelIndex> run = indexes(rows);
    scheduler.pauseAll();
    QVERIFY(scheduler.isPaused());
    // pauseAll marks the running rows 2 (paused) at once and leaves the waiting rows at 0.
    QCOMPARE(states(scheduler, run), (QList<int>{2, 2, 0, 0}));
    for (int i = 0; i < 2; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(events(rows[i]).contains("pause"), 10000);
    // A paused converter does not end, even with its gate open, and nothing new starts.
    open(rows[0]);
    // The three values are taken together after the run has settled, so a late end of the first
    // row or a late start of the third would show up in them.
    const auto held = kxTestSettled(
        [&] { return std::make_tuple(states(scheduler, run), events(rows[0]), events(rows[2])); });
    QCOMPARE(std::get<0>(held), (QList<int>{2, 2, 0, 0}));
    QCOMPARE(std::get<1>(held), (QStringList{"start", "pause"}));
    QCOMPARE(std::get<2>(held), QStringList());
    scheduler.continueAll();
    QVERIFY(!scheduler.isPaused());
    QCOMPARE(scheduler.runningCount(), 2);
    // The first row is left out because its gate is already open, so it may have ended by the time
    // this is read.
    QCOMPARE(states(scheduler, run).mid(1), (QList<int>{1, 0, 0}));
    // The first row ends now; the third takes its slot, the fourth still waits.
    QTRY_COMPARE_WITH_TIMEOUT(states(scheduler, run), (QList<int>{3, 1, 1, 0}), 10000);
    // The converter logs its pause and its resume before it gets past the open gate and exits.
    QCOMPARE(events(rows[0]), (QStringList{"start", "pause", "resume", "exit 0"}));
    for (TcVideoItem* row : rows)
        open(row);
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.allFinished(), 10000);
    QCOMPARE(states(scheduler, run), (QList<int>{3, 3, 3, 3}));
}

void TestTcClipwrightManger::runEndingDuringAPauseIsFinished_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("finalState");
    // A converter that ends without reading its input: the pause cannot hold it.
    QTest::newRow("ends well") << "exit 0" << 3;
    QTest::newRow("fails") << "exit 1" << 5;
}

void TestTcClipwrightManger::runEndingDuringAPauseIsFinished()
{
    QFETCH(QString, script);
    QFETCH(int, finalState);
    TcVideoItem* row = addScriptedRow(QStringLiteral("lastduringpause"), {script});
    QVERIFY(row);
    const QModelIndex index = m_model->indexFromItem(row);
    TcClipwrightManger scheduler;
    handOver(scheduler, {index}, 2);
    scheduler.start();
    // No event runs between the start and the pause: the end arrives while paused.
    scheduler.pauseAll();
    QVERIFY(scheduler.isPaused());
    // The end is accepted while paused: the row reaches its final state and its slot is freed, yet
    // the scheduler stays paused.
    QTRY_COMPARE_WITH_TIMEOUT(scheduler.stateOf(index), finalState, 10000);
    QCOMPARE(scheduler.runningCount(), 0);
    QVERIFY(scheduler.isPaused());
    QVERIFY(scheduler.allFinished());
}

void TestTcClipwrightManger::cancelEndsWaitingRowsAtOnceAndRunningRowsWhenStopped()
{
    TcClipwrightManger scheduler;
    const QList<TcVideoItem*> rows = startHeldRows(scheduler, QStringLiteral("stop"), 5, 2);
    QVERIFY(!rows.isEmpty());
    const QList<QModelIndex> run = indexes(rows);
    // cancelAll marks every waiting row 4 at once and the run already counts as finished, while
    // the two running rows stay at 1 until their converters stop.
    scheduler.cancelAll();
    QVERIFY(scheduler.isCancelling());
    QVERIFY(scheduler.allFinished());
    QCOMPARE(states(scheduler, run), (QList<int>{1, 1, 4, 4, 4}));
    QTRY_COMPARE_WITH_TIMEOUT(states(scheduler, run), (QList<int>{4, 4, 4, 4, 4}), 10000);
    // Each running converter gets a stop and never logs an exit.
    QCOMPARE(events(rows[0]), (QStringList{"start", "stop"}));
    QCOMPARE(events(rows[1]), (QStringList{"start", "stop"}));
    // No row starts after the cancel, not even when slots free up.
    const auto after = kxTestSettled([&] {
        QList<QStringList> waiting;
        for (int i = 2; i < 5; ++i)
            waiting << events(rows[i]);
        return std::make_pair(waiting, scheduler.runningCount());
    });
    for (const QStringList& waiting : after.first)
        QCOMPARE(waiting, QStringList());
    QCOMPARE(after.second, 0);
}

void TestTcClipwrightManger::rowThatCannotStartFailsAndFreesItsSlot()
{
    QList<TcVideoItem*> rows;
    for (int i = 0; i < 3; ++i)
        rows << addScriptedRow(QStringLiteral("broken%1").arg(i), {"conv steps=1"});
    // The first row's output block is gone by the time it starts (an unchecked output).
    const QList<QModelIndex> run = indexes(rows);
    TcClipwrightManger scheduler;
    handOver(scheduler, run, 1);
    // This happens after setItems, so the row already has an entry when its only output is
    // unchecked.
    rows[0]->outputsItem()->child(0)->setCheckState(TcVideoModelItem::Unchecked);
    scheduler.start();
    // The failure (5) is set inside start itself, and the single slot goes straight to the next
    // row, which is already running when start returns.
    QCOMPARE(scheduler.stateOf(run[0]), 5);
    QCOMPARE(scheduler.stateOf(run[1]), 1);
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.allFinished(), 10000);
    QCOMPARE(states(scheduler, run), (QList<int>{5, 3, 3}));
    QCOMPARE(scheduler.finishedCount(), 3);
    // The broken row never launched a converter.
    QCOMPARE(events(rows[0]), QStringList());
}

void TestTcClipwrightManger::rowsOutsideTheModelGetNoEntry()
{
    TcVideoItem* kept = addScriptedRow(QStringLiteral("kept"), {"conv steps=1"});
    TcVideoItem* gone = addScriptedRow(QStringLiteral("gone"), {"conv steps=1"});
    const QList<QModelIndex> run = indexes({kept, gone});
    // The index of the removed row stays in run, so the hand-over below still receives it.
    QVERIFY(m_model->rootItem()->removeChildNotify(gone));
    // Taken out of the tree as a whole (the container keeps no claim on it).
    gone->setParentItem(nullptr);
    TcClipwrightManger scheduler;
    handOver(scheduler, run, 2);
    // Only the row still in the model gets an entry, and every query on the other one answers -1.
    QCOMPARE(scheduler.entryCount(), 1);
    QCOMPARE(scheduler.stateOf(run[1]), -1);
    QCOMPARE(scheduler.percentOf(run[1]), -1);
    QCOMPARE(scheduler.convertedOf(run[1]), -1.0);
    scheduler.start();
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.allFinished(), 10000);
    QCOMPARE(scheduler.stateOf(run[0]), 3);
    QCOMPARE(events(gone), QStringList());
    // Nothing owns the detached row any more, so the test frees it itself.
    delete gone;
    // An empty run builds nothing and starts nothing.
    TcClipwrightManger empty;
    handOver(empty, {}, 1);
    QCOMPARE(empty.entryCount(), 0);
    empty.start();
    // With no entries, allFinished stays false, so an empty run never reports itself as done.
    QVERIFY(!empty.allFinished());
}

void TestTcClipwrightManger::mergedRunAnswersForEveryIndex()
{
    TcVideoItem* merged = addScriptedRow(QStringLiteral("merged"), {held()});
    TcVideoItem* other = addScriptedRow(QStringLiteral("other"), {"conv steps=1"});
    TcClipwrightManger scheduler;
    scheduler.setVideoModel(m_model.get());
    scheduler.setMaxParallel(3);
    // A null item makes no entry (0), and the merged row makes exactly one.
    QCOMPARE(scheduler.setMergedItem(nullptr), 0);
    QCOMPARE(scheduler.setMergedItem(merged), 1);
    scheduler.start();
    // In a merged run every index, whether invalid or another row's, answers for the single merged
    // entry.
    QCOMPARE(scheduler.stateOf(QModelIndex()), 1);
    QCOMPARE(scheduler.stateOf(m_model->indexFromItem(other)), 1);
    // 2 of the record's 5 seconds give 40 %, and convertedOf reports the same 2 s through the
    // other row's index.
    QTRY_COMPARE_WITH_TIMEOUT(scheduler.percentOf(QModelIndex()), 40, 10000);
    QCOMPARE(scheduler.convertedOf(m_model->indexFromItem(other)), 2.0);
    open(merged);
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.allFinished(), 10000);
    QCOMPARE(scheduler.stateOf(QModelIndex()), 3);
    // The other row is never converted on its own.
    QCOMPARE(events(other), QStringList());
}

void TestTcClipwrightManger::progressBecomesPercentAndSeconds_data()
{
    // Percent is seconds / duration * 100, cut to an integer and capped at 99; for example 4.99 /
    // 5 gives 99.8, which becomes 99. The converted seconds are passed through but never fall
    // below 1.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("converted");
    // The row's records cover 5 seconds.
    QTest::newRow("0 s counts as 1 s converted") << 0.0 << 0 << 1.0;
    QTest::newRow("2 s") << 2.0 << 40 << 2.0;
    QTest::newRow("truncated") << 4.99 << 99 << 4.99;
    QTest::newRow("the whole duration stays at 99") << 5.0 << 99 << 5.0;
    QTest::newRow("past the duration") << 12.0 << 99 << 12.0;
}

void TestTcClipwrightManger::progressBecomesPercentAndSeconds()
{
    QFETCH(double, seconds);
    QFETCH(int, percent);
    QFETCH(double, converted);
    TcVideoItem* row = addScriptedRow(QStringLiteral("progress"), {held()});
    const QModelIndex index = m_model->indexFromItem(row);
    TcClipwrightManger scheduler;
    handOver(scheduler, {index}, 1);
    scheduler.start();
    TcClipwright* page = scheduler.entryAt(0)->page;
    QCOMPARE(page->duration(), 5.0);
    // The signal is emitted by hand, so the numbers come from this value and not from the held
    // converter.
    emit page->progressChanged(seconds);
    QCOMPARE(scheduler.percentOf(index), percent);
    QCOMPARE(scheduler.convertedOf(index), converted);
    // Opening the gate lets the run end before the scheduler goes out of scope.
    open(row);
    QTRY_VERIFY_WITH_TIMEOUT(scheduler.allFinished(), 10000);
}

void TestTcClipwrightManger::durationOfTheRecords_data()
{
    // A positive length under a second rounds up to 1 s, while 0 stays 0.
    QTest::addColumn<double>("trimLength");
    QTest::addColumn<double>("duration");
    QTest::newRow("under a second counts as one") << 0.4 << 1.0;
    QTest::newRow("nothing stays nothing") << 0.0 << 0.0;
    QTest::newRow("whole seconds") << 7.0 << 7.0;
}

void TestTcClipwrightManger::durationOfTheRecords()
{
    QFETCH(double, trimLength);
    QFETCH(double, duration);
    TcVideoItem* row = addScriptedRow(QStringLiteral("duration"), {"conv steps=1"});
    row->editSettings()->trim.trimLength = trimLength;
    QCOMPARE(TcClipwright::computeDuration(row), duration);
    TcClipwright page;
    // An invalid index and a null item are both refused. A page set from a valid index gets the
    // same duration as computeDuration.
    QVERIFY(!page.setSource(QModelIndex(), 0));
    QVERIFY(!page.setSourceItem(nullptr, 0));
    QVERIFY(page.setSource(m_model->indexFromItem(row), 0));
    QCOMPARE(page.duration(), duration);
    // The copies the converter gets are the row's record, deep.
    const std::vector<TcEditSettings> copies = TcClipwright::collectEditSettings(row);
    QCOMPARE(int(copies.size()), 1);
    QCOMPARE(copies[0].trim.trimLength, trimLength);
    // The copy's first input is a different object from the row's, so changing the copy leaves the
    // row untouched.
    QVERIFY(copies[0].firstInput() != row->editSettings()->firstInput());
}

KX_TEST_MAIN(TestTcClipwrightManger)
#include "tst_tcclipwrightmanger.moc"
