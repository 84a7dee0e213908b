/*
 * Tests a full conversion run from the main window. Three short generated MP4 clips are dropped on
 * the Getting Started page, the FLV profile is applied to every row, and Convert is pressed.
 * closeRunWhenDone arms a handler for the next conversion dialog before each click. The handler
 * records how the window looked, runs an optional action, and presses Complete once that button
 * appears, so each click returns only after the run has ended. The FLV files in a per-test output
 * folder are then probed for duration and codecs. init gives each test fresh stores, product
 * settings and output folder.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"
#include "conversion/clipwrightmultidlg.h"
#include "conversion/qtcconverterwrapper.h"
#include "mainwindow/gettingstartedfrm.h"
#include "mainwindow/mainwindow.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofilemodel.h"
#include "tests/conversion/convfixtures.h"
#include "tests/mainwindow/mainwindowfixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <numeric>

namespace {
// FLV with Sorenson video and MP3 sound: quick to encode and unlike the sources' H.264/AAC.
const int kFlvProfile = 108;

void useProduct()
{
    kxUseMainProduct(QStringLiteral("enableVideoInput"));
}

// What the window looked like while the conversion dialog ran.
struct RunSeen
{
    // Each default is one the tests' checks reject: dialogShown stays false if no dialog came, and
    // tableRows stays -1 also when the dialog had no table model.
    bool dialogShown = false;
    bool windowVisible = true;
    bool converting = false;
    int tableRows = -1;
};

// Closes the next conversion dialog once its run has ended, noting what the run looked like;
// the action runs once while the dialog is up.
void closeRunWhenDone(MainWindow* window, RunSeen* seen,
                      const std::function<void()>& whileRunning = {})
{
    // The lambda keeps raw pointers, so window and seen must outlive the dialog; both tests keep
    // them as locals across the click that opens it.
    kxTestOnNextModal<ClipwrightMultiDlg>([window, seen, whileRunning](ClipwrightMultiDlg* dlg) {
        seen->dialogShown = true;
        seen->windowVisible = window->isVisible();
        seen->converting = window->isConverting();
        seen->tableRows = dlg->tableModel() ? dlg->tableModel()->rowCount() : -1;
        if (whileRunning)
            whileRunning();
        auto* complete = dlg->findChild<QPushButton*>(QStringLiteral("btnComplete"));
        // The timer is a child of the dialog and is deleted with it; it polls every 20 ms for
        // btnComplete to become visible.
        auto* timer = new QTimer(dlg);
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, dlg, [complete, timer] {
            if (complete->isVisible()) {
                // Stopping before the click makes sure the button is pressed once, even if
                // clicking re-enters the event loop.
                timer->stop();
                complete->click();
            }
        });
        timer->start();
    });
}

// The output files of a folder with the suffix, by name.
QStringList outputsIn(const QString& folder, const QString& suffix)
{
    QStringList paths;
    // Sorting by name keeps outputs index-aligned with m_clips and m_seconds, so clip2.flv is
    // compared with 1.5 s.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.") + suffix}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

double durationOf(const QJsonObject& probe)
{
    // The duration is stored as a string under format; if the key is missing, the result is 0.0,
    // which fails every tolerance check below.
    return probe.value(QStringLiteral("format"))
        .toObject()
        .value(QStringLiteral("duration"))
        .toString()
        .toDouble();
}
} // namespace

class TestConversionRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void droppedClipsConvertWithTheProfileAppliedToAll();
    void mergedIntoOneFile();

private:
    // A window whose list holds the three clips, dropped on the Getting Started page, with the
    // FLV profile applied to every row.
    void loadClips(MainWindow& window);

    // Holds the sources under src and one output folder per test function; it is removed when the
    // test object goes.
    QTemporaryDir m_dir;
    QStringList m_clips;
    // Clip durations in seconds, index-aligned with m_clips.
    const QList<double> m_seconds{1.0, 1.5, 2.0};
    QString m_out;
    // Lives for the whole test case and is released in cleanupTestCase.
    std::unique_ptr<KxUrlRecorder> m_desktop;
};

void TestConversionRun::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (int i = 0; i < m_seconds.size(); ++i) {
        const QString clip = m_dir.path() + QStringLiteral("/src/clip%1.mp4").arg(i + 1);
        QDir().mkpath(QFileInfo(clip).path());
        // Each clip is 160x120 and as long as its entry in m_seconds; the path ends in clip1.mp4
        // to clip3.mp4.
        QVERIFY(kxcMakeClip(clip, QStringLiteral("160x120"), QString::number(m_seconds.at(i))));
        m_clips << clip;
    }
    // Opening the output folder at the end goes nowhere.
    m_desktop = std::make_unique<KxUrlRecorder>(QStringList{QStringLiteral("file")});
}

void TestConversionRun::init()
{
    kxTestResetFramework();
    kxTestClearStores();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    useProduct();
    // The converters are polled often, so that the run ends soon after ffmpeg.
    QTCConverterWrapper::setTimingsForTest({50, 0, 0});
    // Named after the running test, such as out-mergedIntoOneFile, so one test's outputs never
    // show up in another's count.
    m_out =
        m_dir.path() + QStringLiteral("/out-") + QString::fromLatin1(QTest::currentTestFunction());
    kxSettings::instance()->setOutputFolder(m_out);
}

void TestConversionRun::cleanup()
{
    // Drops the single-instance object so the next test's window is checked against a fresh one.
    kxSingleInstance::deleteInstance();
}

void TestConversionRun::cleanupTestCase()
{
    // Empty timings undo the fast polling set in init.
    QTCConverterWrapper::setTimingsForTest({});
    m_desktop.reset();
}

void TestConversionRun::loadClips(MainWindow& window)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& clip : qAsConst(m_clips))
        urls << QUrl::fromLocalFile(clip);
    data.setUrls(urls);
    // The drag enter must be accepted before the drop is sent; both events are delivered
    // synchronously to the page.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.gettingStartedPage(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.gettingStartedPage(), &drop);
    QVERIFY(drop.isAccepted());
    // Loading the three files may take up to 60 s; rows appear before loading has finished, hence
    // the second wait.
    QTRY_COMPARE_WITH_TIMEOUT(window.listRowCount(), 3, 60000);
    QTRY_VERIFY(!window.listModel()->isLoadingFiles());

    auto* box = window.findChild<TcProfileBox*>(QStringLiteral("cmbProfile"));
    const QModelIndex flv = window.profileModel()->indexOf(kxMainGroup, kFlvProfile);
    QVERIFY(flv.isValid());
    box->setCurrentItemIndex(flv);
    // Apply-to-all copies the box's current profile to every row, which the loop then checks row
    // by row.
    window.findChild<QPushButton*>(QStringLiteral("btnProfileApplyToAll"))->click();
    for (int row = 0; row < 3; ++row) {
        TcVideoModelItem* item = window.listModel()->rootItem()->child(row);
        QCOMPARE(item->profileIndex(), flv);
    }
}

void TestConversionRun::droppedClipsConvertWithTheProfileAppliedToAll()
{
    MainWindow window;
    window.show();
    loadClips(window);
    // A failed QVERIFY inside loadClips only returns from loadClips, so the test stops here
    // itself.
    if (QTest::currentTestFailed())
        return;

    QSignalSpy state(&window, &MainWindow::stateConvertChanged);
    QSignalSpy removed(&window, &MainWindow::discRemoved);
    auto* preferences = window.findChild<QAction*>(QStringLiteral("actionOptions"));
    bool preferencesDuringRun = true;
    RunSeen seen;
    // A disc leaving its drive during the run keeps its rows until the dialog has closed.
    closeRunWhenDone(&window, &seen, [&] {
        preferencesDuringRun = preferences->isEnabled();
        window.onDiscMoveComplete(QStringLiteral("/media/cdrom0"));
    });
    window.findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();

    // These values were taken while the dialog was up: the window hidden, converting, three rows
    // and Preferences disabled.
    QVERIFY(seen.dialogShown);
    QVERIFY(!seen.windowVisible);
    QVERIFY(seen.converting);
    QCOMPARE(seen.tableRows, 3);
    QVERIFY(!preferencesDuringRun);
    // Exactly one true when the run starts and one false when it ends.
    QCOMPARE(state.count(), 2);
    QCOMPARE(state.at(0).at(0).toBool(), true);
    QCOMPARE(state.at(1).at(0).toBool(), false);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isConverting());
    QVERIFY(preferences->isEnabled());
    QCOMPARE(kxSingleInstance::instance()->activationWindow(), &window);
    // discRemoved has not fired by the time the click returns; QTRY_COMPARE then waits for it to
    // arrive later from the event loop.
    QCOMPARE(removed.count(), 0);
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("/media/cdrom0"));

    const QStringList outputs = outputsIn(m_out, QStringLiteral("flv"));
    QCOMPARE(outputs.size(), 3);
    for (int i = 0; i < outputs.size(); ++i) {
        QCOMPARE(QFileInfo(outputs.at(i)).completeBaseName(), QStringLiteral("clip%1").arg(i + 1));
        const QJsonObject probe = kxcProbe(outputs.at(i));
        const double seconds = durationOf(probe);
        // Each output must be within 0.3 s of its source, for example 1.5 s give or take for
        // clip2.
        QVERIFY2(qAbs(seconds - m_seconds.at(i)) < 0.3,
                 qPrintable(outputs.at(i) + QStringLiteral(": %1 s").arg(seconds)));
        QCOMPARE(kxcStream(probe, "video").value("codec_name").toString(), QStringLiteral("flv1"));
        QCOMPARE(kxcStream(probe, "audio").value("codec_name").toString(), QStringLiteral("mp3"));
    }
}

void TestConversionRun::mergedIntoOneFile()
{
    MainWindow window;
    window.show();
    loadClips(window);
    if (QTest::currentTestFailed())
        return;
    // With merge checked, the three rows become one job, which is why both dialogs below show one
    // table row.
    window.findChild<QCheckBox*>(QStringLiteral("chkmerge"))->click();

    // First the hidden shortcut: the whole launch, then a run that only writes the converter's
    // arguments; nothing is converted.
    RunSeen infoRun;
    closeRunWhenDone(&window, &infoRun);
    window.convertInfoAction()->trigger();
    QVERIFY(infoRun.dialogShown);
    QCOMPARE(infoRun.tableRows, 1);
    // The info run must leave the output folder without FLV files.
    QVERIFY(outputsIn(m_out, QStringLiteral("flv")).isEmpty());

    // Then Convert runs for real again.
    RunSeen seen;
    closeRunWhenDone(&window, &seen);
    window.findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();
    QVERIFY(seen.dialogShown);
    QCOMPARE(seen.tableRows, 1);
    QVERIFY(window.isVisible());
    const QStringList outputs = outputsIn(m_out, QStringLiteral("flv"));
    QCOMPARE(outputs.size(), 1);
    const QJsonObject probe = kxcProbe(outputs.first());
    // 1.0 + 1.5 + 2.0 gives 4.5 s; the tolerance is wider than for single files because three
    // clips are joined.
    const double total = std::accumulate(m_seconds.begin(), m_seconds.end(), 0.0);
    const double seconds = durationOf(probe);
    QVERIFY2(qAbs(seconds - total) < 0.4, qPrintable(QStringLiteral("%1 s").arg(seconds)));
    QCOMPARE(kxcStream(probe, "video").value("codec_name").toString(), QStringLiteral("flv1"));
    QCOMPARE(kxcStream(probe, "audio").value("codec_name").toString(), QStringLiteral("mp3"));
}

KX_TEST_MAIN(TestConversionRun)
#include "tst_conversionrun.moc"
