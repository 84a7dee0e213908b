/*
 * Drives the main window end to end: a generated 10-second clip is dropped on the getting-started
 * page, every row gets the FLV profile, and the Clip dialog cuts it into seconds 1–3 and 6–8,
 * merged or not depending on the data row. Reopening the dialog on the selected segment must show
 * the same cut, and Cancel must leave the trim row untouched. Only the trim row is then converted
 * with the real converter. Each output is checked by its probed duration and by matching its first
 * frame against source frames.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsettings.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"
#include "conversion/clipwrightmultidlg.h"
#include "conversion/qtcconverterwrapper.h"
#include "editing/tctrimeditdialog.h"
#include "editing/tctrimpiecelistview.h"
#include "editing/tctrimpiecewidget.h"
#include "mainwindow/gettingstartedfrm.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcvideoview.h"
#include "model/tctrimitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "tests/conversion/convfixtures.h"
#include "tests/mainwindow/mainwindowfixtures.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

using Pieces = QList<std::pair<int, int>>;

namespace {
// FLV with Sorenson video and MP3 sound: quick to encode and unlike the source's H.264/AAC.
const int kFlvProfile = 108;

// Names are sorted, and the test pairs the i-th output with the i-th expected length and start.
QStringList outputsIn(const QString& folder, const QString& suffix)
{
    QStringList paths;
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.") + suffix}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

// A missing or non-numeric duration reads as 0, which fails the length check.
double durationOf(const QString& path)
{
    return kxcProbe(path)
        .value(QStringLiteral("format"))
        .toObject()
        .value(QStringLiteral("duration"))
        .toString()
        .toDouble();
}

// One frame of a file as 80 x 60 grey pixels: the first one, or the one at the given second.
QByteArray frameAt(const QString& path, double seconds = -1)
{
    // With a negative time the seek is left out, so the first frame is taken; otherwise -ss before
    // -i seeks the input to that second.
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("error")};
    if (seconds >= 0)
        arguments << QStringLiteral("-ss") << QString::number(seconds, 'f', 3);
    arguments << QStringLiteral("-i") << path << QStringLiteral("-frames:v") << QStringLiteral("1")
              << QStringLiteral("-vf") << QStringLiteral("scale=80:60") << QStringLiteral("-f")
              << QStringLiteral("rawvideo") << QStringLiteral("-pix_fmt") << QStringLiteral("gray")
              << QStringLiteral("-");
    QByteArray out;
    // A failed run gives an empty frame, which difference() scores as 1e9.
    if (!kxcRun(QStringLiteral("ffmpeg"), arguments, &out))
        return QByteArray();
    return out;
}

// Mean absolute grey difference per pixel, from 0 to 255; two 4800-byte frames that differ by 10
// everywhere score 10.
double difference(const QByteArray& a, const QByteArray& b)
{
    // Mismatched or empty frames get 1e9, so they are never judged nearest.
    if (a.size() != b.size() || a.isEmpty())
        return 1e9;
    double sum = 0;
    for (int i = 0; i < a.size(); ++i)
        sum += qAbs(int(uchar(a.at(i))) - int(uchar(b.at(i))));
    return sum / a.size();
}

// Of the source's frames at start - 1, start and start + 1 seconds, the one nearest to the
// output's first frame must be the one at start.
bool startsAt(const QString& output, const QString& source, int start, QString* why)
{
    const QByteArray first = frameAt(output);
    const double at = difference(first, frameAt(source, start));
    // At start 0 this frame is the same as the one at start, so the before test is skipped below.
    const double before = difference(first, frameAt(source, qMax(0, start - 1)));
    const double after = difference(first, frameAt(source, start + 1));
    *why = QStringLiteral("%1: %2 s before %3, at %4, after %5")
               .arg(output)
               .arg(start)
               .arg(before)
               .arg(at)
               .arg(after);
    // For start 1 the output's first frame must be closer to the source at 1 s than to the frames
    // at 0 s and 2 s.
    return at < after && (start == 0 || at < before);
}

// Runs the action on the next trim dialog once its preview has opened (within a minute; else
// the dialog is closed and the test fails on what it did not see). Nothing waits inside the
// dialog's loop, so the action runs exactly once.
void onTrimDialogOpened(const std::function<void(TcTrimEditDialog*)>& action)
{
    kxTestOnNextModal<TcTrimEditDialog>([action](TcTrimEditDialog* dialog) {
        // Polls every 20 ms; the clock lives on the heap so every copy of the lambda shares it,
        // and it is freed once polling stops.
        auto* timer = new QTimer(dialog);
        timer->setInterval(20);
        auto* clock = new QElapsedTimer;
        clock->start();
        QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, action, clock] {
            const bool opened = dialog->isPreviewOpened();
            // Keeps polling for up to 60000 ms while the preview is still closed.
            if (!opened && clock->elapsed() < 60000)
                return;
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (opened)
                action(dialog);
            else
                dialog->done(QDialog::Rejected);
        });
        timer->start();
    });
}

// Sets the current segment row's start and end through its time fields.
void typeTimes(TcTrimPieceWidget* row, int start, int end)
{
    auto* startField = row->findChild<QTimeEdit*>(QStringLiteral("tmTrimStart"));
    auto* endField = row->findChild<QTimeEdit*>(QStringLiteral("tmTrimEnd"));
    // The end first when it moves earlier, so the start never passes it.
    if (end < row->end()) {
        endField->setTime(QTime(0, 0).addSecs(end));
        startField->setTime(QTime(0, 0).addSecs(start));
    } else {
        startField->setTime(QTime(0, 0).addSecs(start));
        endField->setTime(QTime(0, 0).addSecs(end));
    }
}
} // namespace

// A person cuts a 10-second clip into the seconds 1 to 3 and 6 to 8 in the Clip dialog, opened
// from the toolbar, and converts the trim row with the real converter.
class TestTrimConversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void trimAndConvert_data();
    void trimAndConvert();

private:
    // Holds the source clip and each data row's output folder for the whole test case.
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_out;
    // Created once in initTestCase and released in cleanupTestCase.
    std::unique_ptr<KxUrlRecorder> m_desktop;
};

void TestTrimConversion::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_clip = m_dir.path() + QStringLiteral("/src/clip.mp4");
    QDir().mkpath(QFileInfo(m_clip).path());
    // The 160x120, 10-second source is made only once for all data rows.
    QVERIFY(kxcMakeClip(m_clip, QStringLiteral("160x120"), QStringLiteral("10")));
    m_desktop = std::make_unique<KxUrlRecorder>(QStringList{QStringLiteral("file")});
}

void TestTrimConversion::init()
{
    kxTestResetFramework();
    kxTestClearStores();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    kxUseMainProduct(QStringLiteral("enableVideoInput varelleProduct"));
    QTCConverterWrapper::setTimingsForTest({50, 0, 0});
    // Each data row writes to its own folder, such as out-one-output-per-segment, so the outputs
    // of one row are never counted in another.
    m_out = m_dir.path() + QStringLiteral("/out-") +
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '-');
    kxSettings::instance()->setOutputFolder(m_out);
}

void TestTrimConversion::cleanup()
{
    // Deletes the single instance after each data row, so the next init starts without it.
    kxSingleInstance::deleteInstance();
}

void TestTrimConversion::cleanupTestCase()
{
    QTCConverterWrapper::setTimingsForTest({});
    m_desktop.reset();
}

void TestTrimConversion::trimAndConvert_data()
{
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QList<double>>("seconds");
    QTest::addColumn<QList<int>>("starts");
    // Separate outputs: two 2-second files starting at source seconds 1 and 6. Merged: one
    // 4-second file starting at 1.
    QTest::newRow("one output per segment") << false << QList<double>{2, 2} << QList<int>{1, 6};
    QTest::newRow("merged into one file") << true << QList<double>{4} << QList<int>{1};
}

void TestTrimConversion::trimAndConvert()
{
    QFETCH(bool, merge);
    QFETCH(QList<double>, seconds);
    QFETCH(QList<int>, starts);

    MainWindow window;
    window.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_clip)});
    // The drag-enter is sent before the drop, as a real drag would send them; the row may take up
    // to a minute to load.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.gettingStartedPage(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.gettingStartedPage(), &drop);
    QTRY_COMPARE_WITH_TIMEOUT(window.listRowCount(), 1, 60000);
    QTRY_VERIFY(!window.listModel()->isLoadingFiles());
    auto* box = window.findChild<TcProfileBox*>(QStringLiteral("cmbProfile"));
    const QModelIndex flv = window.profileModel()->indexOf(kxMainGroup, kFlvProfile);
    // The FLV profile must exist in the main group, or the test stops here.
    QVERIFY(flv.isValid());
    box->setCurrentItemIndex(flv);
    window.findChild<QPushButton*>(QStringLiteral("btnProfileApplyToAll"))->click();

    TcVideoModel* model = window.listModel();
    auto* view = kxPart<TcVideoView>(window, "tcVideoView");
    // Selecting the clip row is what lets the Clip button become enabled.
    view->scrollToAndSelect(model->index(0, 0));
    auto* clip = kxPart<QToolButton>(window, "btnTrim");
    QTRY_VERIFY(clip->isEnabled());

    // The person cuts the clip in the dialog the Clip button opens.
    bool dialogSeen = false;
    Pieces shown;
    onTrimDialogOpened([&](TcTrimEditDialog* dialog) {
        dialogSeen = true;
        auto* list = dialog->findChild<TcTrimPieceListView*>(QStringLiteral("frmTrimPieceList"));
        typeTimes(list->pieceAt(0), 1, 3);
        // Adds a second segment and makes it current, so the next typeTimes call edits it.
        dialog->findChild<QToolButton*>(QStringLiteral("btnPieceNew2"))->click();
        typeTimes(list->currentPiece(), 6, 8);
        dialog->findChild<QCheckBox*>(QStringLiteral("chkMerge"))->setChecked(merge);
        for (int i = 0; i < list->count(); ++i)
            shown.append({list->pieceAt(i)->start(), list->pieceAt(i)->end()});
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // The dialog runs modally inside this click, so dialogSeen and shown are filled in before the
    // checks below.
    clip->click();
    QVERIFY(dialogSeen);
    QCOMPARE(shown, (Pieces{{1, 3}, {6, 8}}));

    // The clip stays, the trim row follows it with the second segment selected.
    QCOMPARE(window.listRowCount(), 2);
    // The trim row must sit directly after the source clip, at root child 1.
    auto* trim = qobject_cast<TcTrimItem*>(model->rootItem()->child(1));
    QVERIFY(trim);
    QCOMPARE(trim->childCount(), 2);
    QCOMPARE(trim->mergeIntoOneFile(), merge);
    // The selected row must be the second segment, 6–8.
    QCOMPARE(view->singleSelectedRow(), model->indexFromItem(trim->child(1), 0));

    // Opening the selected segment again shows the cut; nothing changes on Cancel.
    Pieces again;
    onTrimDialogOpened([&](TcTrimEditDialog* dialog) {
        auto* list = dialog->findChild<TcTrimPieceListView*>(QStringLiteral("frmTrimPieceList"));
        for (int i = 0; i < list->count(); ++i)
            again.append({list->pieceAt(i)->start(), list->pieceAt(i)->end()});
        // A {-1, index} entry records the current segment index, so one comparison covers both the
        // pieces and the selection.
        again.append({-1, dialog->currentPieceIndex()});
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    kxPart<QAction>(window, "actionTrim")->trigger();
    QCOMPARE(again, (Pieces{{1, 3}, {6, 8}, {-1, 1}}));
    // After Cancel, root child 1 must still be the same trim item pointer.
    QCOMPARE(model->rootItem()->child(1), trim);

    // Only the trim row is converted.
    model->rootItem()->child(0)->setCheckState(0);
    bool runSeen = false;
    kxTestOnNextModal<ClipwrightMultiDlg>([&runSeen](ClipwrightMultiDlg* dlg) {
        runSeen = true;
        auto* complete = dlg->findChild<QPushButton*>(QStringLiteral("btnComplete"));
        auto* timer = new QTimer(dlg);
        timer->setInterval(20);
        // Polls every 20 ms until the completion button shows, then clicks it once to close the
        // run dialog.
        QObject::connect(timer, &QTimer::timeout, dlg, [complete, timer] {
            if (complete->isVisible()) {
                timer->stop();
                complete->click();
            }
        });
        timer->start();
    });
    window.findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();
    QVERIFY(runSeen);

    const QStringList outputs = outputsIn(m_out, QStringLiteral("flv"));
    // Two outputs when the segments are separate, one when they are merged.
    QCOMPARE(outputs.size(), seconds.size());
    for (int i = 0; i < outputs.size(); ++i) {
        const double length = durationOf(outputs.at(i));
        // A length within 0.3 s of the segment's expected length passes.
        QVERIFY2(qAbs(length - seconds.at(i)) < 0.3,
                 qPrintable(outputs.at(i) + QStringLiteral(": %1 s").arg(length)));
        QString why;
        QVERIFY2(startsAt(outputs.at(i), m_clip, starts.at(i), &why), qPrintable(why));
    }
}

KX_TEST_MAIN(TestTrimConversion)
#include "tst_trimconversion.moc"
