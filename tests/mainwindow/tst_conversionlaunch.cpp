/*
 * Checks what MainWindow does between the Convert button and the start of a run: the refusal
 * boxes, merged and 3D rows, path length, the overwrite question, the folder probe, the size
 * estimate, the FAT 4 GiB rule, the free-space margin and a few state hooks. FakeStorage is
 * installed with setStorageService to set the file system, free bytes and volume root. BoxAnswerer
 * clicks framework message boxes by button text while their modal loops spin, and
 * kxTestOnNextModal handles the other dialogs. addRow builds rows from a RowSpec, and
 * createdDuring watches a folder with inotify.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxmounttable.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"
#include "conversion/tcconvertfileoverwritedlg.h"
#include "conversion/tcfilecannotconvertdlg.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcstorageservice.h"
#include "model/tcmergeditem.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "tests/model/modelfixtures.h"
#include "widgets/kxmessagebox.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace {
// New rows take the product's default, the shipped catalogue's MP4 profile.
void useProduct()
{
    kxUseMainProduct(QStringLiteral("enableVideoInput"));
}

// A volume the test decides about.
class FakeStorage : public TcStorageService
{
public:
    // Defaults are ext4, 2^40 bytes (1 TiB) free, and /media/stick as the root, which is the path
    // the free-space question quotes.
    QString name = QStringLiteral("ext4");
    qint64 free = Q_INT64_C(1) << 40;
    QString root = QStringLiteral("/media/stick");

    // The path is ignored, so every folder gets the same three answers.
    QString fileSystemName(const QString&) const override { return name; }
    qint64 bytesAvailable(const QString&) const override { return free; }
    QString volumeRoot(const QString&) const override { return root; }
};

// What a framework message box showed, and the button that answered it.
struct Shown
{
    QString title;
    QString text;
    // Button texts with '&' removed, in the box's order.
    QStringList buttons;
};

// Answers the framework message boxes that come, in turn, with the buttons of the given texts
// and records each; it stops answering when it goes, so that a box a test waited for in vain
// harms no later test.
class BoxAnswerer : public QObject
{
public:
    // The timer only fires while an event loop runs, which is the case while a modal box waits.
    explicit BoxAnswerer(const QStringList& answers) : m_answers(answers)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
        m_timer.start(5);
    }

    // The n-th box seen (empty when there was none).
    Shown box(int n) const { return m_shown.value(n); }
    QStringList texts() const
    {
        QStringList all;
        for (const Shown& shown : m_shown)
            all << shown.text;
        return all;
    }

private:
    // Only a visible kxMessageBox that is the active modal widget counts; other dialogs are left
    // to kxTestOnNextModal handlers. Once the answers run out, boxes are no longer touched.
    void poll()
    {
        auto* box = qobject_cast<kxMessageBox*>(QApplication::activeModalWidget());
        if (m_answers.isEmpty() || !box || !box->isVisible())
            return;
        // Each box uses up one answer, whether or not a button matches it.
        const QString answer = m_answers.takeFirst();
        Shown shown;
        shown.title = box->windowTitle();
        // The text comes from the box's label named labelinfo, which is the text the cases
        // compare.
        shown.text = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
        QAbstractButton* chosen = nullptr;
        const auto buttons = box->buttonBox()->buttons();
        for (QAbstractButton* candidate : buttons) {
            // Mnemonic ampersands are dropped so that "&Yes" matches the answer "Yes".
            const QString text = candidate->text().remove(QLatin1Char('&'));
            shown.buttons << text;
            if (text == answer)
                chosen = candidate;
        }
        m_shown << shown;
        // A box with no button of the answer's text is rejected, but it is still recorded.
        if (chosen)
            chosen->click();
        else
            box->reject();
    }

    QStringList m_answers;
    QList<Shown> m_shown;
    QTimer m_timer;
};

// A row of the given length whose first output has the given bit rates (bits per second) and
// output control; the source's streams report the given rates.
struct RowSpec
{
    // Probed duration in seconds. trim is the trim length, which the estimate uses instead when it
    // is at least half a second.
    double duration = 60;
    double trim = 0;
    int outVideo = 2500000;
    int outAudio = 160000;
    // By the size rows, 0 keeps both streams, 1 leaves the video out and 2 leaves the audio out.
    int control = 0;
    // The value is written into every probed video stream; 0 leaves no rate there, and the
    // estimate then falls back as sizeEstimate shows.
    int sourceVideo = 0;
    int sourceAudio = 128000;
    bool sourceHasVideo = true;
    bool sourceHasAudio = true;
    // Sets the MultiStream3D flag on the probed media, which makes isInput3D true.
    bool threeD = false;
};

// The source path is /v/<name>.mkv, and the name carries into the output: row "a" is asked about
// a.mp4 in existingOutputAsksFirst. A row that setSource refuses is deleted and null is returned,
// which the callers' QVERIFY catches. The rates, control and trim are written after the row joins
// the model, on its first output.
TcVideoItem* addRow(MainWindow& window, const RowSpec& spec, const QString& name = "a")
{
    TcMediaInfo info =
        kxMediaInfo(spec.sourceHasVideo ? 1 : 0, spec.sourceHasAudio ? 1 : 0, 0, spec.duration,
                    spec.threeD ? uint32_t(TcMediaInfo::MultiStream3D) : 0u);
    for (int i = 0; i < info.videoCount; ++i)
        info.videoStreams[i].bitRate = spec.sourceVideo;
    for (int i = 0; i < info.audioCount; ++i)
        info.audioStreams[i].bitRate = spec.sourceAudio;

    auto* row = new TcVideoItem(window.listModel());
    if (!row->setSource(QStringLiteral("/v/%1.mkv").arg(name), window.currentProfileIndex(), &info,
                        QImage(), false)) {
        delete row;
        return nullptr;
    }
    window.listModel()->rootItem()->insertChildAt(row, -1);
    TcOutputSettings* out = row->outputSettings(0, true);
    out->videoBitRate = spec.outVideo;
    out->audioBitRate = spec.outAudio;
    out->outputControl = spec.control;
    row->editSettings()->trim.trimLength = spec.trim;
    return row;
}

// The names of the files created in a folder while the action runs.
QStringList createdDuring(const QString& folder, const std::function<void()>& action)
{
    // The watch is set before the action, so every creation during it is queued. The descriptor is
    // non-blocking, so after the action the read loop drains the queue and stops when read finds
    // nothing more. If inotify cannot be set up, the list is empty and the caller's comparison
    // fails.
    QStringList names;
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return names;
    if (inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_CREATE) < 0) {
        ::close(fd);
        return names;
    }
    action();
    // Aligned for inotify_event so the casts below read whole headers.
    alignas(inotify_event) char buffer[4096];
    ssize_t length;
    while ((length = ::read(fd, buffer, sizeof buffer)) > 0) {
        for (char* p = buffer; p < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            // Each event is its header plus len bytes of name padded with zeros, and decodeName
            // stops at the first zero.
            if (event->len)
                names << QFile::decodeName(event->name);
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(fd);
    return names;
}
} // namespace

class TestConversionLaunch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void convertInfoShortcutRunsTheSameChecks();
    void mergeWithA3DRow_data();
    void mergeWithA3DRow();
    void mergedOutputPathTooLong();
    void refusedRowsAreListed();
    void existingOutputAsksFirst_data();
    void existingOutputAsksFirst();
    void probeNameSkipsExistingFiles();
    void sizeEstimate_data();
    void sizeEstimate();
    void mergedEstimateSumsItsMembers();
    void largeFileRule_data();
    void largeFileRule();
    void fatVolumeFromTheMountTable();
    void fatLimit_data();
    void fatLimit();
    void estimateKeepsTheOverwriteAnswers();
    void margin_data();
    void margin();
    void freeSpaceAgainstTheMargin_data();
    void freeSpaceAgainstTheMargin();
    void preferencesFollowTheRun();
    void discsEjectedWhileIdleGoAtOnce();

private:
    QTemporaryDir m_dir;
    FakeStorage m_storage;
};

// Every case starts from the shipped catalogue's product with its output folder under the
// temporary directory. m_storage is reset because cases change its fields.
void TestConversionLaunch::init()
{
    kxTestResetFramework();
    kxTestClearStores();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    useProduct();
    kxSettings::instance()->setOutputFolder(m_dir.path() + QStringLiteral("/out"));
    m_storage = FakeStorage();
}

void TestConversionLaunch::cleanup()
{
    // Undoes the mount sources that fatVolumeFromTheMountTable sets.
    kxMountTable::setSourcesForTest({});
    kxSingleInstance::deleteInstance();
}

void TestConversionLaunch::refusals_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("answer");

    // refusals places this relative destination under the temporary folder.
    const QString out = QStringLiteral("out");
    const qint64 plenty = Q_INT64_C(1) << 40;
    // Boxes titled with the product's title.
    const QString product = QStringLiteral("<product>");
    const QStringList yesNo{"Yes", "No"};
    // Quotes FakeStorage's root.
    const QString space =
        QStringLiteral("/media/stick may have no enough space, are you sure to continue?");
    QTest::newRow("empty list") << 0 << true << out << "ext4" << plenty << 60.0 << "Conversion"
                                << "Please add file(s)." << QStringList{"OK"} << "OK";
    QTest::newRow("nothing checked")
        << 2 << false << out << "ext4" << plenty << 60.0 << "Conversion"
        << "Please check file(s) to convert." << QStringList{"OK"} << "OK";
    // The kernel's own folder cannot take a file, whoever asks.
    QTest::newRow("read-only destination")
        << 1 << true << "/proc/self"
        << "ext4" << plenty << 60.0 << product
        << "/proc/self is not available, please select another one." << QStringList{"Yes"} << "Yes";
    // 20000 s at 2.66 Mbit/s: about 6.6 GB.
    QTest::newRow("4 GiB on FAT")
        << 1 << true << out << "FAT" << plenty << 20000.0 << product
        << "The size of output file may larger than 4GB and the target disc which you have "
           "chosen is FAT32, please choose the other disc."
        << QStringList{"OK"} << "OK";
    // The 20000 s rows write 332500 bytes a second, 6650000000 bytes in all, which is above 4 GiB.
    // FAT refuses them, while exFAT passes on to the free-space check, where 1 free byte makes it
    // ask.
    QTest::newRow("exFAT holds it, the space does not")
        << 1 << true << out << "exfat" << Q_INT64_C(1) << 20000.0 << product << space << yesNo
        << "No";
    // Two 60 s rows at 332500 bytes a second come to about 38 MiB, far more than the 1 MiB free.
    QTest::newRow("not enough free space, No") << 2 << true << out << "ext4" << qint64(1 << 20)
                                               << 60.0 << product << space << yesNo << "No";
    // An unknown free amount (-1) asks the same question.
    QTest::newRow("free space unknown, No")
        << 1 << true << out << "ext4" << qint64(-1) << 60.0 << product << space << yesNo << "No";
}

// Each row expects exactly one box. After it no run starts, the window stays shown and no modal
// widget is left open.
void TestConversionLaunch::refusals()
{
    QFETCH(int, rows);
    QFETCH(bool, checked);
    QFETCH(QString, destination);
    QFETCH(QString, fileSystem);
    QFETCH(qint64, freeBytes);
    QFETCH(double, duration);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(QString, answer);

    MainWindow window;
    m_storage.name = fileSystem;
    m_storage.free = freeBytes;
    window.setStorageService(&m_storage);
    // Absolute destinations such as /proc/self are kept as given.
    if (!destination.startsWith(QLatin1Char('/')))
        destination = m_dir.path() + QLatin1Char('/') + destination;
    window.findChild<QLineEdit*>(QStringLiteral("editDestination"))->setText(destination);
    RowSpec spec;
    spec.duration = duration;
    for (int i = 0; i < rows; ++i) {
        TcVideoItem* row = addRow(window, spec, QString::number(i));
        QVERIFY(row);
        // Check state 0 unchecks every row.
        if (!checked)
            row->setCheckState(0);
    }
    window.show();
    QSignalSpy state(&window, &MainWindow::stateConvertChanged);

    // The answerer must exist before the click: the checks run inside click, and each box waits in
    // its own modal loop, where the timer answers it.
    BoxAnswerer boxes({answer});
    window.findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();
    if (title == QLatin1String("<product>"))
        title = kxProductInfo::instance()->productTitle();
    QCOMPARE(boxes.box(0).title, title);
    QCOMPARE(boxes.box(0).text, text);
    QCOMPARE(boxes.box(0).buttons, buttons);
    // No run: the window stays, no conversion dialog opened.
    QCOMPARE(state.count(), 0);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isConverting());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestConversionLaunch::convertInfoShortcutRunsTheSameChecks()
{
    MainWindow window;
    window.show();
    QSignalSpy state(&window, &MainWindow::stateConvertChanged);
    BoxAnswerer boxes({QStringLiteral("OK")});
    // On an empty list the shortcut's first check gives the same box and starts nothing.
    window.convertInfoAction()->trigger();
    QCOMPARE(boxes.box(0).text, QStringLiteral("Please add file(s)."));
    QCOMPARE(state.count(), 0);
}

void TestConversionLaunch::mergeWithA3DRow_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("texts");
    const QString question = QStringLiteral(
        "The merged file contains 3D item, which can only be converted separately not with merged "
        "way. Are you sure to continue?");
    // No ends with the question alone.
    QTest::newRow("No stops") << "No" << QStringList{question};
    // Yes converts the rows one by one: their checks run, up to the free space (answered No).
    QTest::newRow("Yes: rows one by one")
        << "Yes"
        << QStringList{question, "/media/stick may have no enough space, are you sure to "
                                 "continue?"};
}

void TestConversionLaunch::mergeWithA3DRow()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, texts);
    MainWindow window;
    // With 1 free byte the free-space check asks whenever it is reached.
    m_storage.free = 1;
    window.setStorageService(&m_storage);
    RowSpec threeD;
    threeD.threeD = true;
    QVERIFY(addRow(window, RowSpec(), "plain"));
    TcVideoItem* row = addRow(window, threeD, "stereo");
    QVERIFY(row && row->isInput3D());
    window.findChild<QCheckBox*>(QStringLiteral("chkmerge"))->setChecked(true);
    window.show();
    QSignalSpy state(&window, &MainWindow::stateConvertChanged);
    // The second answer is for the free-space question that is reached after a Yes.
    BoxAnswerer boxes({answer, QStringLiteral("No")});
    window.findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();
    QCOMPARE(boxes.texts(), texts);
    QCOMPARE(boxes.box(0).buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(state.count(), 0);
}

void TestConversionLaunch::mergedOutputPathTooLong()
{
    MainWindow window;
    // A folder that exists but leaves no room for the output's path in the converter's record:
    // the merged row's own preparation refuses it, with the same words.
    QString folder = m_dir.path();
    // Three components of 200 characters make the folder more than 600 characters long. It exists,
    // so it is refused for its length, not for being unavailable.
    for (int i = 0; i < 3; ++i)
        folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    QVERIFY(QDir().mkpath(folder));
    window.findChild<QLineEdit*>(QStringLiteral("editDestination"))->setText(folder);
    QVERIFY(addRow(window, RowSpec(), "a"));
    QVERIFY(addRow(window, RowSpec(), "b"));
    window.findChild<QCheckBox*>(QStringLiteral("chkmerge"))->setChecked(true);
    QSignalSpy state(&window, &MainWindow::stateConvertChanged);
    BoxAnswerer boxes({QStringLiteral("OK")});
    window.findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();
    QCOMPARE(boxes.box(0).title, QStringLiteral("Warning"));
    // The expected text goes through kxMessageBox::fromPlainText, as the box shows it.
    QCOMPARE(boxes.box(0).text, kxMessageBox::fromPlainText(
                                    QStringLiteral("File path surpass the limitation of system.")));
    QCOMPARE(state.count(), 0);
}

void TestConversionLaunch::refusedRowsAreListed()
{
    MainWindow window;
    QString folder = m_dir.path();
    for (int i = 0; i < 3; ++i)
        folder += QLatin1Char('/') + QString(200, QLatin1Char('e'));
    QVERIFY(QDir().mkpath(folder));
    window.findChild<QLineEdit*>(QStringLiteral("editDestination"))->setText(folder);
    QVERIFY(addRow(window, RowSpec(), "a"));
    QVERIFY(addRow(window, RowSpec(), "b"));
    QSignalSpy state(&window, &MainWindow::stateConvertChanged);
    // Shared with the handler: a list that never came harms no later test.
    auto listed = std::make_shared<int>(-1);
    // Without merge each row is refused on its own, so the list dialog holds both rows; -1 means
    // the dialog never came.
    kxTestOnNextModal<TcFileCannotConvertDlg>([listed](TcFileCannotConvertDlg* dialog) {
        *listed = dialog->findChild<QTableWidget*>(QStringLiteral("tableErrorFiles"))->rowCount();
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    window.findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();
    QCOMPARE(*listed, 2);
    QCOMPARE(state.count(), 0);
    QVERIFY(!window.isConverting());
}

void TestConversionLaunch::existingOutputAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("texts");
    // Cancel ends the launch before any further box, so no text is expected.
    QTest::newRow("Cancel stops") << int(QDialogButtonBox::Cancel) << QStringList{};
    // No keeps the file and names the output anew; the launch goes on to the free space.
    QTest::newRow("No goes on")
        << int(QDialogButtonBox::No)
        << QStringList{"/media/stick may have no enough space, are you sure to continue?"};
}

void TestConversionLaunch::existingOutputAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, texts);
    MainWindow window;
    m_storage.free = 1;
    window.setStorageService(&m_storage);
    // A folder "asks" holding a.mp4, the file row "a" would write.
    const QString out = m_dir.path() + QStringLiteral("/asks");
    window.findChild<QLineEdit*>(QStringLiteral("editDestination"))->setText(out);
    QVERIFY(kxTestWriteFile(out + QStringLiteral("/a.mp4"), "the user's"));
    QVERIFY(addRow(window, RowSpec(), "a"));
    QSignalSpy state(&window, &MainWindow::stateConvertChanged);
    auto asked = std::make_shared<QString>();
    kxTestOnNextModal<TcConvertFileOverwriteDlg>(
        [asked, answer](TcConvertFileOverwriteDlg* dialog) {
            *asked = dialog->findChild<QLabel*>(QStringLiteral("labelMessage"))->text();
            dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::StandardButton(answer))
                ->click();
        });
    BoxAnswerer boxes({QStringLiteral("No")});
    window.findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();
    // The question must name the file.
    QVERIFY2(asked->contains(QStringLiteral("a.mp4")), qPrintable(*asked));
    QCOMPARE(boxes.texts(), texts);
    QCOMPARE(state.count(), 0);
    // Whichever answer is given, the user's file keeps its content.
    QFile kept(out + QStringLiteral("/a.mp4"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the user's"));
}

void TestConversionLaunch::probeNameSkipsExistingFiles()
{
    MainWindow window;
    const QString folder = m_dir.path() + QStringLiteral("/probe");
    // With 1.temp and 1(0).temp taken, the probe's only new file is 1(1).temp, so it steps past
    // taken names instead of writing over them.
    QVERIFY(kxTestWriteFile(folder + QStringLiteral("/1.temp"), "mine"));
    QVERIFY(kxTestWriteFile(folder + QStringLiteral("/1(0).temp"), "mine too"));
    bool writable = false;
    const QStringList created =
        createdDuring(folder, [&] { writable = window.isFolderWritable(folder); });
    QVERIFY(writable);
    QCOMPARE(created, QStringList{QStringLiteral("1(1).temp")});
    // The probe is gone, the user's files are as they were.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"1(0).temp", "1.temp"}));
    QFile mine(folder + QStringLiteral("/1.temp"));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    // The kernel's folder fails the probe.
    QVERIFY(!window.isFolderWritable(QStringLiteral("/proc/self")));
}

void TestConversionLaunch::sizeEstimate_data()
{
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("trim");
    QTest::addColumn<int>("outVideo");
    QTest::addColumn<int>("outAudio");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("sourceVideo");
    QTest::addColumn<int>("sourceAudio");
    QTest::addColumn<bool>("sourceHasVideo");
    QTest::addColumn<qint64>("bytes");

    // (800000 + 128000) bit/s over whole seconds, in bytes.
    QTest::newRow("trim length, truncated")
        << 60.0 << 10.9 << 800000 << 128000 << 0 << 0 << 0 << true << qint64(1160000);
    // At (800000 + 128000) / 8 = 116000 bytes a second, a 10.9 s trim counts 10 whole seconds
    // (1160000), and a 60.7 s duration counts 60 (6960000). A 0.4 s trim is below half a second,
    // so the 60 s duration counts.
    QTest::newRow("trim 0: the probed duration")
        << 60.7 << 0.0 << 800000 << 128000 << 0 << 0 << 0 << true << qint64(6960000);
    QTest::newRow("trim below half a second: the probed duration")
        << 60.0 << 0.4 << 800000 << 128000 << 0 << 0 << 0 << true << qint64(6960000);
    // Half a second is a trim of its own, and 0 whole seconds.
    QTest::newRow("trim of half a second counts")
        << 60.0 << 0.5 << 800000 << 128000 << 0 << 0 << 0 << true << qint64(0);
    // Output rates of 0 take the source's: (1000000 + 96000) / 8 x 8 s = 1096000.
    QTest::newRow("the source's rates")
        << 8.0 << 0.0 << 0 << 0 << 0 << 1000000 << 96000 << true << qint64(1096000);
    // With no rate on either side, audio counts as 192000 bit/s: 24000 bytes x 8 s.
    QTest::newRow("no audio rate anywhere: 192 kbit/s")
        << 8.0 << 0.0 << 0 << 0 << 0 << 0 << 0 << true << qint64(192000);
    // Control 1 keeps only the 128000 audio: 16000 x 10.
    QTest::newRow("no video output")
        << 10.0 << 0.0 << 800000 << 128000 << 1 << 0 << 0 << true << qint64(160000);
    // Control 2 keeps only the 800000 video: 100000 x 10.
    QTest::newRow("no audio output")
        << 10.0 << 0.0 << 800000 << 128000 << 2 << 0 << 0 << true << qint64(1000000);
    // Without a video stream only the source's 64000 audio counts: 8000 x 10.
    QTest::newRow("audio-only source keeping the source's rates")
        << 10.0 << 0.0 << 0 << 0 << 0 << 0 << 64000 << false << qint64(80000);
    QTest::newRow("negative length counts as 0")
        << -5.0 << 0.0 << 800000 << 128000 << 0 << 0 << 0 << true << qint64(0);
    // 250000000 bytes a second x 100000 s = 2.5 x 10^13, which needs 64 bits.
    QTest::newRow("64-bit: 2 Gbit/s for 100000 s")
        << 100000.0 << 0.0 << 2000000000 << 0 << 2 << 0 << 0 << true << Q_INT64_C(25000000000000);
}

void TestConversionLaunch::sizeEstimate()
{
    QFETCH(double, duration);
    QFETCH(double, trim);
    QFETCH(int, outVideo);
    QFETCH(int, outAudio);
    QFETCH(int, control);
    QFETCH(int, sourceVideo);
    QFETCH(int, sourceAudio);
    QFETCH(bool, sourceHasVideo);
    QFETCH(qint64, bytes);
    MainWindow window;
    RowSpec spec;
    spec.duration = duration;
    spec.trim = trim;
    spec.outVideo = outVideo;
    spec.outAudio = outAudio;
    spec.control = control;
    spec.sourceVideo = sourceVideo;
    spec.sourceAudio = sourceAudio;
    spec.sourceHasVideo = sourceHasVideo;
    TcVideoItem* row = addRow(window, spec);
    QVERIFY(row);
    QCOMPARE(MainWindow::estimateOutputSize(row), bytes);
    // A null row estimates 0.
    QCOMPARE(MainWindow::estimateOutputSize(nullptr), qint64(0));
}

void TestConversionLaunch::mergedEstimateSumsItsMembers()
{
    MainWindow window;
    RowSpec first;
    first.duration = 10;
    RowSpec second;
    second.duration = 25;
    QVERIFY(addRow(window, first, "a"));
    QVERIFY(addRow(window, second, "b"));
    int reason = 0;
    QVERIFY(window.listModel()->buildMergedOutputItem(&reason));
    TcMergedItem* merged = window.listModel()->mergedOutputItem(nullptr);
    TcOutputSettings* out = merged->outputSettings(0, true);
    QVERIFY(out);
    // The merged item's own rates, in bytes a second, times 10 + 25 = 35 s.
    const qint64 perSecond = (qint64(out->videoBitRate) + out->audioBitRate) / 8;
    QVERIFY(perSecond > 0);
    QCOMPARE(MainWindow::estimateOutputSize(merged), perSecond * 35);
}

void TestConversionLaunch::largeFileRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("large");
    // FAT and FAT32, in any case, refuse large files; exFAT, the ext names, ntfs and an empty name
    // allow them.
    QTest::newRow("FAT") << "FAT" << false;
    QTest::newRow("FAT32") << "FAT32" << false;
    QTest::newRow("fat, any case") << "fat" << false;
    QTest::newRow("exfat") << "exfat" << true;
    QTest::newRow("exFAT, any case") << "exFAT" << true;
    QTest::newRow("ext2") << "ext2" << true;
    QTest::newRow("ext3") << "ext3" << true;
    QTest::newRow("ext4") << "ext4" << true;
    QTest::newRow("ntfs") << "ntfs" << true;
    QTest::newRow("unknown") << "" << true;
}

void TestConversionLaunch::largeFileRule()
{
    QFETCH(QString, name);
    QFETCH(bool, large);
    MainWindow window;
    m_storage.name = name;
    window.setStorageService(&m_storage);
    QCOMPARE(window.fileSystemName(QStringLiteral("/media/stick/Video")), name);
    QCOMPARE(window.supportsLargeFiles(QStringLiteral("/media/stick/Video")), large);
    // An empty path gives an empty name, whatever the service would say.
    QCOMPARE(window.fileSystemName(QString()), QString());
}

void TestConversionLaunch::fatVolumeFromTheMountTable()
{
    // A vfat stick mounted below the test folder, as the system service reads the table.
    const QString stick = m_dir.path() + QStringLiteral("/stick");
    QVERIFY(QDir().mkpath(stick + QStringLiteral("/Video")));
    const QByteArray table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                             "31 22 8:17 / " +
                             QFile::encodeName(stick) + " rw - vfat /dev/sdb1 rw\n";
    const QString info = m_dir.path() + QStringLiteral("/mountinfo");
    QVERIFY(kxTestWriteFile(info, table));
    // No storage service is installed, so the window reads this mount table; only the mountinfo
    // source is given, and the other sources are empty.
    kxMountTable::setSourcesForTest({info, QString(), QString(), QString(), QString()});
    MainWindow window;
    // The stick's folder lies under both / and the stick's mount point. The deeper mount wins, and
    // vfat is reported as FAT.
    QCOMPARE(window.fileSystemName(stick + QStringLiteral("/Video")), QStringLiteral("FAT"));
    QVERIFY(!window.supportsLargeFiles(stick + QStringLiteral("/Video")));
    // The temporary folder falls under / on ext4.
    QCOMPARE(window.fileSystemName(m_dir.path()), QStringLiteral("ext4"));
    QVERIFY(window.supportsLargeFiles(m_dir.path()));
}

void TestConversionLaunch::fatLimit_data()
{
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("videoRate");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("passes");
    // 1024 s x 2^25 bit/s = 2^32 bytes; 641 s x 53603336 bit/s = 2^32 + 1 bytes.
    const qint64 limit = Q_INT64_C(4294967296);
    // Exactly 2^32 bytes passes, and one byte more fails only on FAT: 33554432 / 8 = 4194304 x
    // 1024 s = 2^32, while 53603336 / 8 = 6700417 x 641 s = 4294967297.
    QTest::newRow("exactly 4 GiB on FAT") << "FAT" << 1024.0 << 33554432 << limit << true;
    QTest::newRow("one byte more on FAT") << "FAT" << 641.0 << 53603336 << limit + 1 << false;
    QTest::newRow("one byte more on exFAT") << "exfat" << 641.0 << 53603336 << limit + 1 << true;
    QTest::newRow("one byte more on ext3") << "ext3" << 641.0 << 53603336 << limit + 1 << true;
}

void TestConversionLaunch::fatLimit()
{
    QFETCH(QString, fileSystem);
    QFETCH(double, seconds);
    QFETCH(int, videoRate);
    QFETCH(qint64, bytes);
    QFETCH(bool, passes);
    MainWindow window;
    m_storage.name = fileSystem;
    window.setStorageService(&m_storage);
    RowSpec spec;
    spec.duration = seconds;
    spec.outVideo = videoRate;
    // The audio is left out, so the size is the video alone.
    spec.control = 2;
    // The small row (60 s at the default rates, 19950000 bytes) is listed too. Because the exact 4
    // GiB case still passes, the limit applies to each row, not to the sum.
    TcVideoItem* small = addRow(window, RowSpec(), "small");
    TcVideoItem* big = addRow(window, spec, "big");
    QVERIFY(small && big);
    QCOMPARE(MainWindow::estimateOutputSize(big), bytes);
    BoxAnswerer boxes({QStringLiteral("OK")});
    const QModelIndexList rows{window.listModel()->indexFromItem(small),
                               window.listModel()->indexFromItem(big)};
    // The 1 TiB free in m_storage keeps the space question away, so the only possible box is the
    // FAT refusal.
    QCOMPARE(window.outputDiskSpace(m_dir.path(), rows), passes);
    QCOMPARE(boxes.box(0).text.isEmpty(), passes);
}

void TestConversionLaunch::estimateKeepsTheOverwriteAnswers()
{
    // Merge asked for but run one row at a time (as after a refused merge): the estimate sums
    // the rows and neither builds a merged item nor forgets the answers given for the run.
    MainWindow window;
    window.setStorageService(&m_storage);
    TcVideoItem* first = addRow(window, RowSpec(), "first");
    TcVideoItem* second = addRow(window, RowSpec(), "second");
    QVERIFY(first && second);
    window.findChild<QCheckBox*>(QStringLiteral("chkmerge"))->setChecked(true);
    TcVideoModel* model = window.listModel();
    // Sets replace-all as the run's overwrite answer before the check.
    model->setOverwriteAnswerForAll(true, true);
    BoxAnswerer boxes({QStringLiteral("OK")});
    QVERIFY(window.outputDiskSpace(m_dir.path(),
                                   {model->indexFromItem(first), model->indexFromItem(second)}));
    bool replace = false;
    QVERIFY(model->overwriteAnswerForAll(&replace));
    QVERIFY(replace);
    // The estimate builds no merged item.
    QCOMPARE(model->builtMergedOutputItem(), nullptr);
    QVERIFY(boxes.box(0).text.isEmpty());
}

void TestConversionLaunch::margin_data()
{
    QTest::addColumn<qint64>("sizeMB");
    QTest::addColumn<qint64>("requiredMB");
    // Required space is the size plus a margin set by band, truncated to whole MiB. Below 100 MiB
    // the margin is 50 % (99 gives 148.5, so 148), below 500 it is 40 % (499 gives 698), below
    // 1000 it is 30 % (999 gives 1298), and from 1000 it is 20 % (1200 gives 1440); 0 stays 0.
    QTest::newRow("0") << qint64(0) << qint64(0);
    QTest::newRow("99: 50 %") << qint64(99) << qint64(148);
    QTest::newRow("100: 40 %") << qint64(100) << qint64(140);
    QTest::newRow("150") << qint64(150) << qint64(210);
    QTest::newRow("499") << qint64(499) << qint64(698);
    QTest::newRow("500: 30 %") << qint64(500) << qint64(650);
    QTest::newRow("999") << qint64(999) << qint64(1298);
    QTest::newRow("1000: 20 %") << qint64(1000) << qint64(1200);
    QTest::newRow("1200") << qint64(1200) << qint64(1440);
    // 2^32 x 1.2 = 5153960755.2, truncated, which needs 64-bit arithmetic.
    QTest::newRow("above 2^31 MiB") << (Q_INT64_C(1) << 32) << Q_INT64_C(5153960755);
}

void TestConversionLaunch::margin()
{
    QFETCH(qint64, sizeMB);
    QFETCH(qint64, requiredMB);
    QCOMPARE(MainWindow::requiredSpaceMB(sizeMB), requiredMB);
}

void TestConversionLaunch::freeSpaceAgainstTheMargin_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("freeMB");
    QTest::addColumn<bool>("asked");
    // 12582912 bit/s is 1.5 MiB a second: 100 s make 150 MiB, 800 s 1200 MiB.
    QTest::newRow("150 MiB, 210 free") << 100.0 << qint64(210) << false;
    // 150 MiB needs 150 x 1.4 = 210 MiB free and 1200 MiB needs 1200 x 1.2 = 1440 MiB, so one MiB
    // less makes it ask.
    QTest::newRow("150 MiB, 209 free") << 100.0 << qint64(209) << true;
    QTest::newRow("1200 MiB, 1440 free") << 800.0 << qint64(1440) << false;
    QTest::newRow("1200 MiB, 1439 free") << 800.0 << qint64(1439) << true;
}

void TestConversionLaunch::freeSpaceAgainstTheMargin()
{
    QFETCH(double, seconds);
    QFETCH(qint64, freeMB);
    QFETCH(bool, asked);
    MainWindow window;
    // A little more than freeMB: only whole mebibytes count.
    m_storage.free = (freeMB << 20) + 1000;
    // The extra 1000 bytes above freeMB MiB do not reach another MiB, so the free space counts as
    // exactly freeMB.
    window.setStorageService(&m_storage);
    RowSpec spec;
    spec.duration = seconds;
    spec.outVideo = 12582912;
    spec.control = 2;
    TcVideoItem* row = addRow(window, spec);
    QVERIFY(row);
    BoxAnswerer boxes({QStringLiteral("Yes")});
    // Yes goes on as well as enough space does.
    QVERIFY(window.outputDiskSpace(m_dir.path(), {window.listModel()->indexFromItem(row)}));
    // Answered Yes, the check returns true whether it asked or not.
    QCOMPARE(!boxes.box(0).text.isEmpty(), asked);
    if (asked)
        QCOMPARE(boxes.box(0).buttons, (QStringList{"Yes", "No"}));
}

void TestConversionLaunch::preferencesFollowTheRun()
{
    MainWindow window;
    QAction* preferences = window.findChild<QAction*>(QStringLiteral("actionOptions"));
    QVERIFY(preferences->isEnabled());
    // The signal is emitted directly: the Preferences action turns off while a run is on and back
    // on after it.
    emit window.stateConvertChanged(true);
    QVERIFY(!preferences->isEnabled());
    emit window.stateConvertChanged(false);
    QVERIFY(preferences->isEnabled());
}

void TestConversionLaunch::discsEjectedWhileIdleGoAtOnce()
{
    MainWindow window;
    QSignalSpy removed(&window, &MainWindow::discRemoved);
    // When not converting, the disc's removal is signalled at once and nothing is queued.
    window.onDiscMoveComplete(QStringLiteral("/media/disc"));
    QCOMPARE(removed.count(), 1);
    QVERIFY(window.queuedDiscRemovals().isEmpty());
    // Nothing queued: the post-run removal removes nothing.
    window.postConvertRemoveDiscItems();
    // The count stays 1.
    QCOMPARE(removed.count(), 1);
}

KX_TEST_MAIN(TestConversionLaunch)
#include "tst_conversionlaunch.moc"
