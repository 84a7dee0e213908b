/*
 * Runs the multi-row conversion dialog end to end against the scripted converter set up by
 * KxRunTestBase. Each test builds rows whose converters follow scripts, hands them to a dialog
 * through startRun, and then watches four things: the dialog's table model, buttons and labels,
 * the shared event log, a fake power service, and a recorded desktop URL handler. init rebuilds
 * the output folder and log before each test, sets a 2 ms countdown tick and allows two converters
 * at a time. A question box is answered through a kxcWhenModal timer that must be armed before the
 * click that opens it. The last test drives the real converter on generated clips.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "conversion/autoshutdowndlg.h"
#include "conversion/clipwrightmultidlg.h"
#include "conversion/convertviewitemdelegate.h"
#include "conversion/qtcconverterwrapper.h"
#include "conversion/tcclipwrightmanger.h"
#include "model/tcdvditem.h"
#include "model/tcmediaitem.h"
#include "tests/conversion/convfixtures.h"
#include "tests/conversion/runfixtures.h"
#include "tests/support/kxfakepower.h"
#include "widgets/kxmessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {
// Answers the next framework message box with a standard button and keeps its text.
void answerMessageBox(QMessageBox::StandardButton button, QString* text = nullptr)
{
    // The box is modal, so the click that opens it returns only after the box closes. The timer
    // therefore has to be armed first. The label text is copied before the button closes the box.
    // The cast works because QMessageBox and QDialogButtonBox share standard button values.
    kxcWhenModal<kxMessageBox>([button, text](kxMessageBox* box) {
        if (text)
            *text = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
        box->buttonBox()->button(QDialogButtonBox::StandardButton(button))->click();
    });
}

// Stands in for the desktop: records the folders the dialog asks to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Q_INVOKABLE because QDesktopServices calls the registered handler's "open" method by name,
    // with the URL.
    Q_INVOKABLE void open(const QUrl& url) { urls << url; }
    QList<QUrl> urls;
};
} // namespace

// Uses the fixture's rows, output folder and log. m_desktop lives for the whole test case because
// the handler is registered only once.
class TestClipwrightMultiDlg : public KxRunTestBase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void runEndsCompletedAndOpensTheFolder();
    void afterDoneAction_data();
    void afterDoneAction();
    void confirmedStopCancelsAndClosesByItself();
    void declinedStop_data();
    void declinedStop();
    void discDriveRunsOneAtATime_data();
    void discDriveRunsOneAtATime();
    void totalProgress_data();
    void totalProgress();
    void elapsedTimeStandsStillWhilePaused();
    void remainingTimeIsZeroOnceNoRowIsActive_data();
    void remainingTimeIsZeroOnceNoRowIsActive();
    void cellValues_data();
    void cellValues();
    void barFillsFromTheLeft_data();
    void barFillsFromTheLeft();
    void tableColumnsFitTheTable();
    void twoDigits_data();
    void twoDigits();
    void convertsGeneratedClipsTwoAtATime();

private:
    // A dialog handed the rows as the main window does, shown and started.
    void startRun(ClipwrightMultiDlg& dialog, const QList<TcVideoItem*>& rows, int totalSeconds);
    QList<int> column(ClipwrightMultiDlg& dialog, int column) const;
    template <typename T> T* child(ClipwrightMultiDlg& dialog, const char* name) const
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }

    UrlRecorder m_desktop;
};

void TestClipwrightMultiDlg::initTestCase()
{
    // Only "file" URLs are redirected, so opening a local folder from the dialog lands in
    // m_desktop.urls instead of on the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");
}

void TestClipwrightMultiDlg::init()
{
    kxTestResetFramework();
    kxTestClearStores();
    QVERIFY(setUpRun());
    // A 2 ms tick lets a countdown that is left unanswered run out at once.
    AutoShutDownDlg::setTickMsForTest(2);
    // Sets the limit the dialog's manager reports as maxParallel. With three rows, two start and
    // one waits.
    kxSettings::instance()->setProcessesCount(2);
    // Each test sees only the folders opened during its own run.
    m_desktop.urls.clear();
}

void TestClipwrightMultiDlg::cleanup()
{
    // Every test must leave tearDownModel returning 0. The DPI scale set by one test is reset here
    // for the next one.
    QCOMPARE(tearDownModel(), 0);
    kxSrcMgr::setDpiScaleForTest(0);
}

void TestClipwrightMultiDlg::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Clears the converter timings and the countdown tick overridden for this test case.
    QTCConverterWrapper::setTimingsForTest({});
    AutoShutDownDlg::setTickMsForTest(0);
}

void TestClipwrightMultiDlg::startRun(ClipwrightMultiDlg& dialog, const QList<TcVideoItem*>& rows,
                                      int totalSeconds)
{
    // Same order as the main window. The model is set before setItems, which takes indexes into
    // it, and the dialog is shown before the run starts.
    dialog.setIntervalsForTest(10, 50);
    dialog.setOutputFolder(m_out);
    dialog.setVideoModel(m_model.get());
    dialog.setTotalDuration(totalSeconds);
    dialog.setItems(indexes(rows));
    dialog.show();
    dialog.startConversion();
}

// The ValueRole ints of one column, one per table row, or an empty list without a table. Column 0
// is the number, 2 the percent and 3 the state code, which runs 0 Waiting, 1 Running, 2 Paused, 3
// Completed, 4 Canceled and 5 Failed.
QList<int> TestClipwrightMultiDlg::column(ClipwrightMultiDlg& dialog, int column) const
{
    QList<int> values;
    QStandardItemModel* table = dialog.tableModel();
    for (int row = 0; table && row < table->rowCount(); ++row)
        values << table->item(row, column)->data(ConvertViewItemDelegate::ValueRole).toInt();
    return values;
}

void TestClipwrightMultiDlg::runEndsCompletedAndOpensTheFolder()
{
    KxFakePower power;
    QList<TcVideoItem*> rows;
    for (int i = 0; i < 3; ++i)
        rows << addScriptedRow(QStringLiteral("clip%1").arg(i), {"conv steps=5"});
    // At scale 1.5 the number column expected below is 60, which is the 40 of
    // tableColumnsFitTheTable times 1.5.
    kxSrcMgr::setDpiScaleForTest(1.5);
    ClipwrightMultiDlg dialog;
    // With the stores cleared in init there is no after-done setting, and the combo starts at
    // index 0.
    QCOMPARE(child<QComboBox>(dialog, "cbbAfteraction")->currentIndex(), 0);
    child<QCheckBox>(dialog, "chkOpenOutput")->setChecked(true);
    startRun(dialog, rows, 15);
    QCOMPARE(dialog.manager()->maxParallel(), 2);
    // The table: number, output file name, percent and state of every row.
    QStandardItemModel* table = dialog.tableModel();
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->headerData(1, Qt::Horizontal).toString(), QStringLiteral("File Name"));
    QCOMPARE(column(dialog, 0), (QList<int>{1, 2, 3}));
    QCOMPARE(table->item(2, 1)->data(ConvertViewItemDelegate::ValueRole).toString(),
             QStringLiteral("clip2.mp4"));
    QCOMPARE(child<QTableView>(dialog, "convertTableView")->columnWidth(0), 60);
    QVERIFY(power.isSleepInhibited());

    // The end of the run is seen as the Complete button becoming visible.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "btnComplete")->isVisible(), 20000);
    QCOMPARE(column(dialog, 3), (QList<int>{3, 3, 3}));
    // A completed row shows 100 whatever its last percent was.
    QCOMPARE(column(dialog, 2), (QList<int>{100, 100, 100}));
    QCOMPARE(child<QProgressBar>(dialog, "progressTotal")->value(), 100);
    // After the run only a disabled Pause button is left, so nothing can be paused, continued or
    // stopped.
    QVERIFY(child<QPushButton>(dialog, "btnConvertStop")->isHidden());
    QVERIFY(child<QPushButton>(dialog, "btnConvertContinue")->isHidden());
    QVERIFY(child<QPushButton>(dialog, "btnConvertPause")->isVisible());
    QVERIFY(!child<QPushButton>(dialog, "btnConvertPause")->isEnabled());
    // Exactly one folder is opened, the output folder, because chkOpenOutput was checked.
    QCOMPARE(m_desktop.urls, QList<QUrl>{QUrl::fromLocalFile(m_out)});
    // Awake while it ran, released at the end, never powered off.
    QVERIFY(power.count("inhibit") >= 1);
    QCOMPARE(power.calls.last(), QStringLiteral("release"));
    QCOMPARE(power.count("poweroff"), 0);
    // Completed closes the window.
    child<QPushButton>(dialog, "btnComplete")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
}

void TestClipwrightMultiDlg::afterDoneAction_data()
{
    // Per row: the script, the row's final state (3 Completed, 5 Failed), how the countdown is
    // handled, the answer passed to KxFakePower, the power calls expected once inhibit and release
    // are removed, and whether the folder is opened.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("rowState");
    QTest::addColumn<QString>("countdown");
    QTest::addColumn<bool>("powerOffAnswer");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("folderOpened");
    QTest::newRow("count runs out, power-off goes ahead")
        << "conv steps=2" << 3 << "runs out" << true << QStringList{"save", "poweroff"} << false;
    QTest::newRow("Shut Down Now, power-off refused")
        << "conv steps=2" << 3 << "shut down now" << false << QStringList{"save", "poweroff"}
        << true;
    QTest::newRow("countdown cancelled")
        << "conv steps=2" << 3 << "cancel" << true << QStringList() << true;
    // A row that fails from its start to its end still ends the run: the after-done action
    // and the folder follow as after a success.
    QTest::newRow("failed row, count runs out")
        << "exit 1" << 5 << "runs out" << true << QStringList{"save", "poweroff"} << false;
    QTest::newRow("failed row, countdown cancelled")
        << "exit 1" << 5 << "cancel" << true << QStringList() << true;
}

namespace {
// Counts the countdown dialogs that show, however short their count.
class CountdownRecorder : public QObject
{
public:
    // Filters every object's events at application level. A countdown that runs out in a 2 ms tick
    // may close before a 5 ms kxcWhenModal poll sees it, but its Show event is still counted.
    CountdownRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~CountdownRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<AutoShutDownDlg*>(watched))
            ++shown;
        // Returns false, so every event still reaches its target.
        return false;
    }
    int shown = 0;
};
} // namespace

void TestClipwrightMultiDlg::afterDoneAction()
{
    QFETCH(QString, script);
    QFETCH(int, rowState);
    QFETCH(QString, countdown);
    QFETCH(bool, powerOffAnswer);
    QFETCH(QStringList, calls);
    QFETCH(bool, folderOpened);
    KxFakePower power(powerOffAnswer);
    CountdownRecorder countdowns;
    kxSettings::instance()->setValue(QStringLiteral("Conversion/DoneAction"),
                                     QStringLiteral("Shut Down"));
    if (countdown != QLatin1String("runs out"))
        AutoShutDownDlg::setTickMsForTest(1000);
    TcVideoItem* row = addScriptedRow(QStringLiteral("after"), {script});
    ClipwrightMultiDlg dialog;
    // The "Shut Down" setting preselects index 1.
    QCOMPARE(child<QComboBox>(dialog, "cbbAfteraction")->currentIndex(), 1);
    child<QCheckBox>(dialog, "chkOpenOutput")->setChecked(true);
    // The shutdown signal is logged into the fake power's own call list, so its order against
    // "poweroff" can be compared.
    connect(&dialog, &ClipwrightMultiDlg::aboutToShutDown, this,
            [&power] { power.calls << QStringLiteral("save"); });
    // A count that runs out needs no answer; the others are answered once the countdown shows.
    if (countdown != QLatin1String("runs out")) {
        kxcWhenModal<AutoShutDownDlg>([countdown](AutoShutDownDlg* shown) {
            const char* button = countdown == QLatin1String("cancel") ? "btnCancel" : "btnOK";
            shown->findChild<QPushButton*>(QLatin1String(button))->click();
        });
    }
    startRun(dialog, {row}, 5);
    // Minimized, so the test can then check whether the window comes back.
    dialog.showMinimized();
    // The run has ended and its after-done action is over.
    QTRY_VERIFY_WITH_TIMEOUT(!child<QPushButton>(dialog, "btnComplete")->isHidden(), 20000);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(countdowns.shown, 1);
    QCOMPARE(column(dialog, 3), QList<int>{rowState});
    // Inhibit and release are removed because how often they occur is not part of this check.
    power.calls.removeAll(QStringLiteral("inhibit"));
    power.calls.removeAll(QStringLiteral("release"));
    QCOMPARE(power.calls, calls);
    QCOMPARE(!m_desktop.urls.isEmpty(), folderOpened);
    // Unless the computer goes down, the window comes back to its normal size.
    QCOMPARE(!(dialog.windowState() & Qt::WindowMinimized), folderOpened);
    QCOMPARE(child<QProgressBar>(dialog, "progressTotal")->value(), 100);
}

void TestClipwrightMultiDlg::confirmedStopCancelsAndClosesByItself()
{
    KxFakePower power;
    kxSettings::instance()->setValue(QStringLiteral("Conversion/DoneAction"),
                                     QStringLiteral("Shut Down"));
    // Converters that ignore the stop keep their rows active until they are killed, 1.5 s
    // after the stop.
    QTCConverterWrapper::setTimingsForTest({10, 1500, 100});
    QList<TcVideoItem*> rows;
    for (int i = 0; i < 3; ++i) {
        // Two "deaf" converters run and ignore the stop, while the third row waits under the limit
        // of two. Each gate stays closed, so none ends on its own.
        rows << addScriptedRow(QStringLiteral("stop%1").arg(i), {"conv steps=2 gate=%GATE% deaf"});
    }
    ClipwrightMultiDlg dialog;
    connect(&dialog, &ClipwrightMultiDlg::aboutToShutDown, this,
            [&power] { power.calls << QStringLiteral("save"); });
    startRun(dialog, rows, 15);
    // Waits for two Running rows and one Waiting row before stopping.
    QTRY_COMPARE_WITH_TIMEOUT(column(dialog, 3), (QList<int>{1, 1, 0}), 10000);
    QString question;
    // Armed before the Stop click, which blocks inside the question box.
    answerMessageBox(QMessageBox::Yes, &question);
    child<QPushButton>(dialog, "btnConvertStop")->click();
    QCOMPARE(question, QStringLiteral("Are you sure to stop conversion?"));
    // A confirmed stop marks the dialog as closing and disables all four buttons.
    QVERIFY(dialog.isCloseRequested());
    for (const char* name :
         {"btnConvertStop", "btnConvertContinue", "btnConvertPause", "btnComplete"})
        QVERIFY(!child<QPushButton>(dialog, name)->isEnabled());
    // The waiting row shows "Canceled" at the next refresh, the running ones stay active.
    QTRY_COMPARE_WITH_TIMEOUT(column(dialog, 3).last(), 4, 10000);
    // The two running rows stay active until the 1.5 s kill.
    QVERIFY(dialog.activeRows() > 0);
    // Further attempts to close are ignored while rows are active.
    dialog.close();
    dialog.reject();
    QVERIFY(dialog.isVisible());
    // Once the killed converters leave no active row, the dialog closes itself with result 0 and
    // every row Canceled.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(column(dialog, 3), (QList<int>{4, 4, 4}));
    // A cancelled run has no after-done action.
    QCOMPARE(power.count("save"), 0);
    QCOMPARE(power.count("poweroff"), 0);
    // The waiting row's converter never started, so it logged nothing.
    QCOMPARE(kxcFakeEvents(m_log, outputOf(rows[2])), QStringList());
}

void TestClipwrightMultiDlg::declinedStop_data()
{
    // Four ways to ask for a stop: the Stop button or Escape while running, the Stop button or
    // closing the window while paused.
    QTest::addColumn<bool>("pausedFirst");
    QTest::addColumn<QString>("how");
    QTest::newRow("Stop while running") << false << "stop";
    QTest::newRow("Escape while running") << false << "escape";
    QTest::newRow("Stop while paused") << true << "stop";
    QTest::newRow("closing the window while paused") << true << "close";
}

void TestClipwrightMultiDlg::declinedStop()
{
    QFETCH(bool, pausedFirst);
    QFETCH(QString, how);
    KxFakePower power;
    TcVideoItem* row = addScriptedRow(QStringLiteral("declined"), {"conv steps=2 gate=%GATE%"});
    ClipwrightMultiDlg dialog;
    startRun(dialog, {row}, 5);
    // Waits for the converter's "start", so a pause reaches a converter that is running.
    QTRY_VERIFY_WITH_TIMEOUT(kxcFakeEvents(m_log, outputOf(row)).contains("start"), 10000);
    if (pausedFirst)
        child<QPushButton>(dialog, "btnConvertPause")->click();
    QString question;
    answerMessageBox(QMessageBox::No, &question);
    if (how == QLatin1String("stop"))
        child<QPushButton>(dialog, "btnConvertStop")->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    QCOMPARE(question, QStringLiteral("Are you sure to stop conversion?"));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isCloseRequested());
    // The run was paused during the question only when it was running before it.
    QCOMPARE(dialog.manager()->isPaused(), pausedFirst);
    QCOMPARE(child<QPushButton>(dialog, "btnConvertContinue")->isVisible(), pausedFirst);
    const QStringList expected =
        pausedFirst ? QStringList{"start", "pause"} : QStringList{"start", "pause", "resume"};
    QTRY_COMPARE_WITH_TIMEOUT(kxcFakeEvents(m_log, outputOf(row)), expected, 10000);
    if (pausedFirst)
        child<QPushButton>(dialog, "btnConvertContinue")->click();
    // Creates the gate file that holds the converter open, letting it finish. The row must end
    // Completed.
    open(row);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "btnComplete")->isVisible(), 10000);
    QCOMPARE(column(dialog, 3), QList<int>{3});
}

void TestClipwrightMultiDlg::discDriveRunsOneAtATime_data()
{
    QTest::addColumn<bool>("fromDrive");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<int>("limit");
    // With four processes allowed, only a checked DVD read from a drive in a run that is not
    // merged cuts the limit to 1.
    QTest::newRow("DVD from a disc drive") << true << true << false << 1;
    QTest::newRow("DVD folder on a disk") << false << true << false << 4;
    QTest::newRow("DVD from a drive, unchecked") << true << false << false << 4;
    QTest::newRow("merged run ignores the rule") << true << true << true << 4;
}

void TestClipwrightMultiDlg::discDriveRunsOneAtATime()
{
    QFETCH(bool, fromDrive);
    QFETCH(bool, checked);
    QFETCH(bool, merged);
    QFETCH(int, limit);
    kxSettings::instance()->setProcessesCount(4);
    // A DVD item holding one title row is built by hand. setDvdFromDisc marks the model's DVD as
    // coming from a drive.
    auto* dvd = new TcDVDItem(m_model.get());
    dvd->setPath(m_dir.path() + QStringLiteral("/disc"));
    auto* title = new TcVideoItem(m_model.get());
    const TcMediaInfo info = kxMediaInfo(1, 1, 0, 5);
    title->setSource(QStringLiteral("/src/title.vob"), m_profiles->index(KxProfileFixture::Mp4),
                     &info, QImage(), false);
    dvd->appendChild(title);
    m_model->rootItem()->insertChildAt(dvd, -1);
    m_model->setDvdFromDisc(fromDrive);
    if (!checked)
        dvd->setCheckState(TcVideoModelItem::Unchecked);
    TcVideoItem* plain = addScriptedRow(QStringLiteral("plain"), {"conv"});
    const QList<QModelIndex> run{m_model->indexFromItem(plain), m_model->indexFromItem(title)};
    // True only when the DVD comes from a drive and is checked.
    QCOMPARE(ClipwrightMultiDlg::readsFromDiscDrive(m_model.get()), fromDrive && checked);
    ClipwrightMultiDlg dialog;
    dialog.setVideoModel(m_model.get());
    // Each setter's return is compared with the number of rows handed to it, one merged title or
    // two rows.
    if (merged)
        QCOMPARE(dialog.setMergedItem(title), 1);
    else
        QCOMPARE(dialog.setItems(run), 2);
    QCOMPARE(dialog.manager()->maxParallel(), limit);
}

void TestClipwrightMultiDlg::totalProgress_data()
{
    // Per row: the total seconds given to the dialog, the seconds the script converts, and the bar
    // value expected. For example, 1.5 of 100 expects 3 and 5 of 10 expects 50. -1 skips the bar
    // check.
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<int>("bar");
    QTest::newRow("1.5 % shows 3") << 100 << "1.5" << 3;
    QTest::newRow("nothing converted shows 0") << 100 << "" << 0;
    QTest::newRow("half") << 10 << "5" << 50;
    QTest::newRow("no total: no bar") << 0 << "2" << -1;
}

void TestClipwrightMultiDlg::totalProgress()
{
    QFETCH(int, total);
    QFETCH(QString, progress);
    QFETCH(int, bar);
    KxFakePower power;
    // With no progress the script reports nothing. Otherwise it reports one step of the given
    // seconds. Either way the gate keeps the converter open.
    const QString script = progress.isEmpty()
                               ? QStringLiteral("conv steps=0 gate=%GATE%")
                               : QStringLiteral("conv steps=1 inc=%1 gate=%GATE%").arg(progress);
    // The row's source lasts 100 s, so no total row converts its whole duration.
    TcVideoItem* row = addScriptedRow(QStringLiteral("total"), {script}, 100);
    ClipwrightMultiDlg dialog;
    startRun(dialog, {row}, total);
    auto* totalBar = child<QProgressBar>(dialog, "progressTotal");
    // Without a total the bar is hidden and the lblprogress label is shown in its place.
    QCOMPARE(totalBar->isVisible(), total != 0);
    QCOMPARE(child<QLabel>(dialog, "lblprogress")->isVisible(), total == 0);
    QTRY_VERIFY_WITH_TIMEOUT(kxcFakeEvents(m_log, outputOf(row)).contains("start"), 10000);
    const QModelIndex index = m_model->indexFromItem(row);
    if (!progress.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(dialog.manager()->convertedOf(index), progress.toDouble(), 10000);
    dialog.getConvertInfos();
    if (bar >= 0)
        QCOMPARE(totalBar->value(), bar);
    // Without a total there is nothing to estimate: the remaining time stays at zero.
    if (total == 0)
        QVERIFY(child<QLabel>(dialog, "lblConvertTime")
                    ->text()
                    .endsWith(QStringLiteral("/ Remaining time: 00:00:00")));
    // Releases the gate so the run ends inside the test.
    open(row);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "btnComplete")->isVisible(), 10000);
}

void TestClipwrightMultiDlg::elapsedTimeStandsStillWhilePaused()
{
    KxFakePower power;
    TcVideoItem* row = addScriptedRow(QStringLiteral("elapsed"), {"conv steps=2 gate=%GATE%"});
    ClipwrightMultiDlg dialog;
    startRun(dialog, {row}, 5);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.elapsedSeconds() > 0, 10000);
    child<QPushButton>(dialog, "btnConvertPause")->click();
    QVERIFY(child<QPushButton>(dialog, "btnConvertContinue")->isVisible());
    QVERIFY(!child<QPushButton>(dialog, "btnConvertPause")->isVisible());
    // After a 120 ms wait and a forced refresh, the elapsed time of a paused run must not have
    // moved.
    const double paused = dialog.elapsedSeconds();
    QTest::qWait(120);
    dialog.getConvertInfos();
    QCOMPARE(dialog.elapsedSeconds(), paused);
    child<QPushButton>(dialog, "btnConvertContinue")->click();
    // Elapsed time grows again once the run continues.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.elapsedSeconds() > paused, 10000);
    open(row);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "btnComplete")->isVisible(), 10000);
}

void TestClipwrightMultiDlg::remainingTimeIsZeroOnceNoRowIsActive_data()
{
    QTest::addColumn<QString>("script");
    // The source's header promised 1000 s, the conversion wrote a hundredth of a second: the
    // estimate from the converted share would be hours.
    QTest::newRow("source shorter than its header") << "conv steps=1 inc=0.01";
    // The same short output, but the converter exits with 1, so the row fails.
    QTest::newRow("conversion failed") << "conv steps=1 inc=0.01 exit=1";
}

void TestClipwrightMultiDlg::remainingTimeIsZeroOnceNoRowIsActive()
{
    QFETCH(QString, script);
    KxFakePower power;
    TcVideoItem* row = addScriptedRow(QStringLiteral("short"), {script}, 1000);
    ClipwrightMultiDlg dialog;
    startRun(dialog, {row}, 1000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "btnComplete")->isVisible(), 20000);
    QCOMPARE(dialog.activeRows(), 0);
    // The converted seconds are above zero, so the zero remaining time does not come from an empty
    // reading.
    QVERIFY(dialog.manager()->convertedOf(m_model->indexFromItem(row)) > 0);
    auto* time = child<QLabel>(dialog, "lblConvertTime");
    QVERIFY2(time->text().endsWith(QStringLiteral("/ Remaining time: 00:00:00")),
             qPrintable(time->text()));
    // Later readings of the ended run keep it there.
    dialog.getConvertInfos();
    QVERIFY2(time->text().endsWith(QStringLiteral("/ Remaining time: 00:00:00")),
             qPrintable(time->text()));
}

void TestClipwrightMultiDlg::cellValues_data()
{
    // One value feeds both helpers. 0 to 5 are state codes with texts, and 1 to 5 give value + 3
    // as the bar. 100 gives 103. 101 and -1 give 0 and no text.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("state");
    QTest::newRow("0") << 0 << 0 << "Waiting";
    QTest::newRow("1") << 1 << 4 << "Running";
    QTest::newRow("2") << 2 << 5 << "Paused";
    QTest::newRow("3") << 3 << 6 << "Completed";
    QTest::newRow("4") << 4 << 7 << "Canceled";
    QTest::newRow("5") << 5 << 8 << "Failed";
    QTest::newRow("100") << 100 << 103 << "";
    QTest::newRow("101") << 101 << 0 << "";
    QTest::newRow("-1") << -1 << 0 << "";
}

void TestClipwrightMultiDlg::cellValues()
{
    QFETCH(int, value);
    QFETCH(int, bar);
    QFETCH(QString, state);
    QCOMPARE(ConvertViewItemDelegate::barProgress(value), bar);
    QCOMPARE(ConvertViewItemDelegate::stateText(value), state);
}

void TestClipwrightMultiDlg::barFillsFromTheLeft_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("leftFilled");
    QTest::addColumn<bool>("rightFilled");
    QTest::newRow("waiting") << 0 << false << false;
    QTest::newRow("half") << 50 << true << false;
    QTest::newRow("done") << 100 << true << true;
}

void TestClipwrightMultiDlg::barFillsFromTheLeft()
{
    QFETCH(int, percent);
    QFETCH(bool, leftFilled);
    QFETCH(bool, rightFilled);
    QStandardItemModel table(1, 4);
    table.setItem(0, 2, new QStandardItem);
    ConvertViewItemDelegate delegate;
    delegate.setTableModel(&table);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 40);
    option.font = QApplication::font();
    // The cell drawn at the percent and at 0: a point is filled where the two differ.
    auto draw = [&](int value) {
        table.item(0, 2)->setData(value, ConvertViewItemDelegate::ValueRole);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, table.index(0, 2));
        return image;
    };
    const QImage empty = draw(0);
    const QImage drawn = draw(percent);
    // Away from the percent text in the middle, above and below the bar's middle line.
    for (int y : {17, 23}) {
        QCOMPARE(drawn.pixel(30, y) != empty.pixel(30, y), leftFilled);
        QCOMPARE(drawn.pixel(270, y) != empty.pixel(270, y), rightFilled);
    }
}

void TestClipwrightMultiDlg::tableColumnsFitTheTable()
{
    QList<TcVideoItem*> rows{
        addScriptedRow(QStringLiteral("a"), {"conv steps=2"}),
        addScriptedRow(QStringLiteral("Interview take 3 final cut"), {"conv steps=2"})};
    ClipwrightMultiDlg dialog;
    startRun(dialog, rows, 10);
    auto* view = child<QTableView>(dialog, "convertTableView");
    QTRY_VERIFY(view->isVisible());
    // True when the four columns fit in the viewport and there is no horizontal scroll range.
    const auto fits = [view] {
        int sum = 0;
        for (int column = 0; column < 4; ++column)
            sum += view->columnWidth(column);
        return sum <= view->viewport()->width() && view->horizontalScrollBar()->maximum() == 0;
    };
    // Every column in sight, the state at its width, the longest name whole.
    QTRY_VERIFY(fits());
    // The number column is 40 at the default scale reset in cleanup. The state column is 103.
    QCOMPARE(view->columnWidth(0), 40);
    QCOMPARE(view->columnWidth(3), 103);
    const int longest =
        view->fontMetrics().horizontalAdvance(QStringLiteral("Interview take 3 final cut.mp4"));
    QVERIFY2(view->columnWidth(1) >= longest, qPrintable(QString::number(view->columnWidth(1))));
    // The name column is capped at 220, so room beyond that goes elsewhere.
    QVERIFY(view->columnWidth(1) <= 220);
    // A wider window gives the room to the bars.
    const int bar = view->columnWidth(2);
    // Given 200 more pixels, the percent column grows and everything still fits.
    dialog.resize(dialog.width() + 200, dialog.height());
    QTRY_VERIFY(view->columnWidth(2) > bar);
    QVERIFY(fits());
    // Waits for the run to end, so cleanup finds no converter still running.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "btnComplete")->isVisible(), 10000);
}

void TestClipwrightMultiDlg::twoDigits_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    // Negatives give "00", single digits get a leading zero, and three-digit hours keep all their
    // digits.
    QTest::newRow("negative") << qint64(-5) << "00";
    QTest::newRow("zero") << qint64(0) << "00";
    QTest::newRow("one digit") << qint64(7) << "07";
    QTest::newRow("two digits") << qint64(10) << "10";
    QTest::newRow("hours above 99") << qint64(123) << "123";
}

void TestClipwrightMultiDlg::twoDigits()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(ClipwrightMultiDlg::twoDigits(value), text);
}

void TestClipwrightMultiDlg::convertsGeneratedClipsTwoAtATime()
{
    KxFakePower power;
    // The real application folder, so the real converter encodes the generated clips.
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    QTCConverterWrapper::setTimingsForTest({50, 0, 0});
    QList<TcVideoItem*> rows;
    // Clips of 2, 1.5 and 1 s, so each output's duration can be told apart and checked.
    const QStringList durations{"2", "1.5", "1"};
    for (int i = 0; i < durations.size(); ++i) {
        const QString source = m_dir.path() + QStringLiteral("/src%1.mp4").arg(i);
        QVERIFY(kxcMakeClip(source, QStringLiteral("160x120"), durations[i]));
        const TcMediaInfo info =
            kxcMedia({kxcVideo(0, 160, 120)}, {kxcAudio(1)}, {}, durations[i].toDouble());
        auto* row = new TcVideoItem(m_model.get());
        // The rows are built directly, not with addScriptedRow, so setSource and prepareConversion
        // are verified here.
        QVERIFY(row->setSource(source, m_profiles->index(KxProfileFixture::Psp), &info, QImage(),
                               false));
        m_model->rootItem()->insertChildAt(row, -1);
        QVERIFY(row->prepareConversion(m_out, nullptr));
        rows << row;
    }
    ClipwrightMultiDlg dialog;
    startRun(dialog, rows, 5);
    QCOMPARE(dialog.manager()->maxParallel(), 2);
    QList<int> started;
    for (const QModelIndex& index : indexes(rows))
        started << dialog.manager()->stateOf(index);
    // With two allowed at a time, the first two rows are Running and the third is Waiting right
    // after the start.
    QCOMPARE(started, (QList<int>{1, 1, 0}));
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(dialog, "btnComplete")->isVisible(), 120000);
    QCOMPARE(column(dialog, 3), (QList<int>{3, 3, 3}));
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject probe = kxcProbe(outputOf(rows[i]));
        const double seconds =
            probe.value("format").toObject().value("duration").toString().toDouble();
        // Each output must last within 0.25 s of its source and carry both a video and an audio
        // stream.
        QVERIFY2(qAbs(seconds - durations[i].toDouble()) < 0.25,
                 qPrintable(outputOf(rows[i]) + QStringLiteral(": %1 s").arg(seconds)));
        QVERIFY(!kxcStream(probe, "video").isEmpty());
        QVERIFY(!kxcStream(probe, "audio").isEmpty());
    }
}

KX_TEST_MAIN(TestClipwrightMultiDlg)
#include "tst_clipwrightmultidlg.moc"
