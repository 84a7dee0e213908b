/*
 * Tests TcConverter, the driver that runs one converter process per task. A task is added with
 * AddTask or AddMergeTask, and polling (kxcPoll, kxcPollToEnd) reports progress in seconds and a
 * result: 0 while the task runs, then TC_DONE_SUCCESS, TC_DONE_FAIL or TC_DONE_CANCELED. One group
 * uses the scripted child, chosen by KX_FAKE_MODE, to check endings, cancels, stalls, pauses,
 * kills and teardown. The other converts real clips made with ffmpeg in initTestCase and inspects
 * the results through kxcProbe and raw frames. Every output goes into the out folder of one
 * temporary directory, where no partial file may remain.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "conversion/qconvertprocess.h"
#include "conversion/tcconverter.h"
#include "tests/conversion/convfixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <memory>

namespace {
const QString kFfmpeg = QStringLiteral("ffmpeg");

bool processGone(qint64 pid)
{
    // Signal 0 only checks whether the process exists. ESRCH means no such process is left, and
    // any other error (such as EPERM) does not count as gone.
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// The raw RGB picture of the first frame of a file.
QByteArray firstFrame(const QString& path)
{
    // rgb24 gives three bytes per pixel, row after row, so a 320x180 frame is 172800 bytes.
    QByteArray rgb;
    kxcRun(
        kFfmpeg,
        {"-v", "error", "-i", path, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
        &rgb);
    return rgb;
}

// 'r', 'g', 'b' for a clearly red, green or blue pixel, 'k' for black, '?' otherwise.
char colourAt(const QByteArray& rgb, int width, int x, int y)
{
    // Byte offset of pixel (x, y): for example, (10, 90) in a 320-wide frame starts at (90 * 320 +
    // 10) * 3 = 86430.
    const int at = (y * width + x) * 3;
    // A short or empty picture answers '?' instead of reading past its end.
    if (at + 2 >= rgb.size())
        return '?';
    const int r = uchar(rgb[at]), g = uchar(rgb[at + 1]), b = uchar(rgb[at + 2]);
    // The limits leave room for compression drift: a colour needs its own channel above 150 and
    // the other two below 90, and black needs all three below 40.
    if (r < 40 && g < 40 && b < 40)
        return 'k';
    if (r > 150 && g < 90 && b < 90)
        return 'r';
    if (g > 150 && r < 90 && b < 90)
        return 'g';
    if (b > 150 && r < 90 && g < 90)
        return 'b';
    return '?';
}

// The raw RGB picture of the frame shown at the second of a file.
QByteArray frameAt(const QString& path, double seconds)
{
    // With -ss after -i, ffmpeg decodes up to that time, so the frame is the one shown at that
    // second of the output.
    QByteArray rgb;
    kxcRun(kFfmpeg,
           {"-v", "error", "-i", path, "-ss", QString::number(seconds, 'f', 2), "-frames:v", "1",
            "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
           &rgb);
    return rgb;
}

// Pixels of a picture with much green: the white text of a subtitle on black, red or blue.
int textPixels(const QByteArray& rgb)
{
    int count = 0;
    // Starting at byte 1 and stepping by 3 reads only the green channel. Black, red and blue have
    // little green, while the white text has much, so each text pixel counts once.
    for (int at = 1; at < rgb.size(); at += 3)
        count += uchar(rgb[at]) > 120;
    return count;
}

QStringList leftovers(const QString& folder)
{
    // Matches hidden files whose names start with a dot and contain .part-, the shape a partial
    // output takes in the out folder.
    return QDir(folder).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden);
}
} // namespace

class TestTcConverter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyDriver();
    void endings_data();
    void endings();
    void cancelWinsBeforeAndAfterTheEnd();
    void silentConverterFailsAndIsStopped();
    void pausedSilenceFailsOnTheSecondStalledPollAfterResume();
    void outputAfterResumeKeepsTheTaskRunning();
    void killEndsAStuckConverter();
    void destroyingTheDriverEndsTheConverter();

    void convertsToTheRequestedStreams();
    void trimGivesTheTrimmedDuration();
    void cropZoom_data();
    void cropZoom();
    void mergeJoinsVideoAndSoundRows();
    void pauseResumeAndStop();
    void existingOutputSurvivesAFailure();
    void stalledConverterFailsTheTask();
    void stereoLayoutSizesTheOutput_data();
    void stereoLayoutSizesTheOutput();
    void burntSubtitleKeepsItsStreamPlace_data();
    void burntSubtitleKeepsItsStreamPlace();

private:
    TcEditSettings avRecord(const QString& path, double duration) const;
    std::unique_ptr<TcConverter> startSlowConversion(const QString& name);
    std::unique_ptr<TcConverter> startFake(const QByteArray& mode, int stallSeconds = -1);
    // out(QString()) gives the out folder itself with a trailing slash, which is what leftovers
    // takes.
    QString out(const QString& name) const { return m_dir.path() + QStringLiteral("/out/") + name; }

    QTemporaryDir m_dir;
    QString m_av, m_bands, m_tone, m_long, m_silentWithText, m_viewsWithText;
    // The driver gets pointers to these records and blocks, so they are members that outlive the
    // helpers that fill them.
    TcEditSettings m_slowRecord, m_fakeRecord;
    TcOutputSettings m_fakeBlock = {};
    TcOutputSettings m_slowBlock = {};
};

void TestTcConverter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The out folder has to exist before any conversion writes into it.
    QDir().mkpath(m_dir.path() + QStringLiteral("/out"));
    m_av = m_dir.path() + QStringLiteral("/av.mp4");
    m_bands = m_dir.path() + QStringLiteral("/bands.mp4");
    m_tone = m_dir.path() + QStringLiteral("/tone.wav");
    m_long = m_dir.path() + QStringLiteral("/long.mp4");
    const QStringList quiet{"-v", "error", "-y"};
    // A 2 s, 25 fps, 320x240 test picture with a 440 Hz tone: the main input of most tests.
    QVERIFY(kxcRun(kFfmpeg, quiet + QStringList{"-f", "lavfi", "-i", "testsrc=s=320x240:r=25:d=2",
                                                "-f", "lavfi", "-i", "sine=f=440:r=44100:d=2",
                                                "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset",
                                                "ultrafast", "-c:a", "aac", m_av}));
    // Three stacked bands of 60, 120 and 60 rows (240 in all): red, green and blue from top to
    // bottom. crf 10 keeps the colours close to pure.
    QVERIFY(kxcRun(kFfmpeg, quiet + QStringList{"-filter_complex",
                                                "color=c=red:s=320x60:r=25:d=1[a];"
                                                "color=c=0x00ff00:s=320x120:r=25:d=1[b];"
                                                "color=c=blue:s=320x60:r=25:d=1[c];"
                                                "[a][b][c]vstack=inputs=3,format=yuv420p[v]",
                                                "-map", "[v]", "-c:v", "libx264", "-preset",
                                                "ultrafast", "-crf", "10", m_bands}));
    QVERIFY(kxcRun(kFfmpeg, quiet + QStringList{"-f", "lavfi", "-i", "sine=f=220:r=44100:d=1",
                                                "-c:a", "pcm_s16le", m_tone}));
    // Twelve seconds, long enough for a slow conversion to be caught while it runs.
    QVERIFY(kxcRun(kFfmpeg, quiet + QStringList{"-f", "lavfi", "-i", "testsrc=s=320x240:r=25:d=12",
                                                "-f", "lavfi", "-i", "sine=r=44100:d=12",
                                                "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset",
                                                "ultrafast", "-c:a", "aac", m_long}));
    // A text shown from 0.5 s to 1.5 s, in a silent black clip and in a clip of two views (the
    // left red, the right blue) with sound.
    const QString srt = m_dir.path() + QStringLiteral("/text.srt");
    QVERIFY(kxTestWriteFile(srt, "1\n00:00:00,500 --> 00:00:01,500\nXXXXXXXXXXXX\n"));
    m_silentWithText = m_dir.path() + QStringLiteral("/silent with text.mkv");
    QVERIFY(
        kxcRun(kFfmpeg, quiet + QStringList{"-f", "lavfi", "-i", "color=c=black:s=320x240:r=25:d=2",
                                            "-i", srt, "-map", "0", "-map", "1", "-pix_fmt",
                                            "yuv420p", "-c:v", "libx264", "-preset", "ultrafast",
                                            "-c:s", "srt", m_silentWithText}));
    m_viewsWithText = m_dir.path() + QStringLiteral("/views with text.mkv");
    QVERIFY(kxcRun(
        kFfmpeg,
        quiet +
            QStringList{"-f",       "lavfi",   "-i",           "color=c=red:s=320x240:r=25:d=2",
                        "-f",       "lavfi",   "-i",           "color=c=blue:s=320x240:r=25:d=2",
                        "-f",       "lavfi",   "-i",           "sine=r=44100:d=2",
                        "-i",       srt,       "-map",         "0",
                        "-map",     "1",       "-map",         "2",
                        "-map",     "3",       "-c:v",         "libx264",
                        "-pix_fmt", "yuv420p", "-c:a",         "aac",
                        "-c:s",     "srt",     m_viewsWithText}));
}

void TestTcConverter::init()
{
    kxTestResetFramework();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    qunsetenv("KX_FAKE_MODE");
}

TcEditSettings TestTcConverter::avRecord(const QString& path, double duration) const
{
    TcEditSettings record;
    // Describes the clip by hand: video at stream 0 in 320x240 and audio at stream 1 at 44100 Hz,
    // matching the clips made above.
    kxcAddInput(
        record,
        kxcMedia({kxcVideo(0, 320, 240)}, {kxcAudio(1, 44100, 1, 4, 8, 69000)}, {}, duration),
        QStringLiteral("ufile:") + path);
    return record;
}

// A conversion slow enough to be caught running; null unless it has written some output.
std::unique_ptr<TcConverter> TestTcConverter::startSlowConversion(const QString& name)
{
    m_slowRecord = avRecord(m_long, 12);
    KxcOutput output;
    // Scaling up to 640x480 with the veryslow preset keeps the 12 s conversion busy for a while.
    output.width = 640, output.height = 480;
    output.extra = QStringLiteral("-preset veryslow");
    output.path = QStringLiteral("ufile:") + out(name);
    m_slowBlock = output.block();
    auto driver = std::make_unique<TcConverter>();
    driver->AddTask(&m_slowBlock, &m_slowRecord);
    driver->Start();
    QElapsedTimer clock;
    clock.start();
    int result = 0;
    // Polls for up to 30 s. It returns once more than 0.3 s is converted while the result is still
    // 0, and gives up as soon as any result arrives.
    while (clock.elapsed() < 30000) {
        if (kxcPoll(*driver, &result) > 0.3 && result == 0)
            return driver;
        if (result != 0)
            break;
        QTest::qWait(50);
    }
    return nullptr;
}

// A driver whose converter is the scripted child in the given mode. Its first poll, made before
// Start as the driver allows, has started the child; null when it did not.
std::unique_ptr<TcConverter> TestTcConverter::startFake(const QByteArray& mode, int stallSeconds)
{
    qputenv("KX_FAKE_MODE", mode);
    m_fakeRecord = avRecord(m_av, 2);
    m_fakeBlock = KxcOutput().block();
    auto driver = std::make_unique<TcConverter>();
    driver->setConverterProgram(QStringLiteral(KX_FAKE_CHILD));
    if (stallSeconds >= 0)
        driver->setStallSeconds(stallSeconds);
    driver->AddTask(&m_fakeBlock, &m_fakeRecord);
    // -5 is no result, so only a poll that writes 0 (still running) passes the check below.
    int result = -5;
    kxcPoll(*driver, &result);
    // All three are required: the poll left the task running, the child really started, and Start
    // accepted the task.
    if (result != 0 || !driver->currentTask()->pproc->isStarted() || !driver->Start())
        return nullptr;
    return driver;
}

void TestTcConverter::emptyDriver()
{
    TcConverter driver;
    // With no task, Start fails and GetProgress reports a failure, leaves progress as it was and
    // sets the index to 0.
    QVERIFY(!driver.Start());
    double progress = 42;
    int index = -1;
    QCOMPARE(driver.GetProgress(progress, index), int(TC_DONE_FAIL));
    QCOMPARE(progress, 42.0);
    QCOMPARE(index, 0);
    QVERIFY(!driver.Pause());
    QVERIFY(!driver.Resume());
    // Stop still succeeds with no task, and after it the result reads cancelled, although
    // IsFinished stays false.
    QVERIFY(driver.Stop(true));
    driver.Kill();
    QVERIFY(!driver.IsFinished());
    QCOMPARE(driver.GetProgress(progress, index), int(TC_DONE_CANCELED));
}

void TestTcConverter::endings_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("progress");
    // The printed progress lines set the reported seconds to 4.5 before exit 0. The failing rows
    // report 0.
    QTest::newRow("exit 0 is success") << "print <CONV-INFO>1:4.5\\n<CONV-INFO>2:80\\n"
                                       << int(TC_DONE_SUCCESS) << 4.5;
    QTest::newRow("exit code 3 fails") << "exit 3" << int(TC_DONE_FAIL) << 0.0;
    QTest::newRow("a crash fails") << "crash" << int(TC_DONE_FAIL) << 0.0;
}

void TestTcConverter::endings()
{
    QFETCH(QString, mode);
    QFETCH(int, result);
    QFETCH(double, progress);
    const std::unique_ptr<TcConverter> started = startFake(mode.toUtf8());
    QVERIFY(started);
    TcConverter& driver = *started;
    double seconds = -1;
    QCOMPARE(kxcPollToEnd(driver, &seconds), result);
    QCOMPARE(seconds, progress);
    QVERIFY(driver.IsFinished());
}

void TestTcConverter::cancelWinsBeforeAndAfterTheEnd()
{
    const std::unique_ptr<TcConverter> started = startFake("echo-input 1");
    QVERIFY(started);
    TcConverter& driver = *started;
    int result = -5;
    // Stop comes before any poll sees an end, so the very next poll already reports cancelled.
    QVERIFY(driver.Stop(true));
    kxcPoll(driver, &result);
    QCOMPARE(result, int(TC_DONE_CANCELED));
    // The child reads the stop code and ends cleanly; the task stays cancelled.
    QTRY_VERIFY_WITH_TIMEOUT(driver.currentTask()->pproc->isFinished(), 10000);
    kxcPoll(driver, &result);
    QCOMPARE(result, int(TC_DONE_CANCELED));
    QVERIFY(driver.IsFinished());
    // The echoing child's error text holds 3, the stop code the driver wrote to its input.
    QCOMPARE(driver.currentTask()->pproc->errorText(), QByteArray("3"));
    // A new start clears the cancel flag.
    QVERIFY(driver.Start());
    kxcPoll(driver, &result);
    QCOMPARE(result, int(TC_DONE_SUCCESS));
}

void TestTcConverter::silentConverterFailsAndIsStopped()
{
    // A stall time of 0 makes every silent poll count as stalled. The poll inside startFake was
    // the first one, and this second poll fails the task instead of cancelling it.
    const std::unique_ptr<TcConverter> started = startFake("echo-input 1", 0);
    QVERIFY(started);
    TcConverter& driver = *started;
    int result = -5;
    kxcPoll(driver, &result);
    QCOMPARE(result, int(TC_DONE_FAIL));
    // The stall sent the stop code, and it is not a cancel by the user.
    QTRY_VERIFY_WITH_TIMEOUT(driver.currentTask()->pproc->isFinished(), 10000);
    QCOMPARE(driver.currentTask()->pproc->errorText(), QByteArray("3"));
}

void TestTcConverter::pausedSilenceFailsOnTheSecondStalledPollAfterResume()
{
    const std::unique_ptr<TcConverter> started = startFake("sleep 30", 0);
    QVERIFY(started);
    TcConverter& driver = *started;
    int result = -5;
    QVERIFY(driver.Pause());
    for (int i = 0; i < 3; ++i) { // paused: the counter is held at 1
        kxcPoll(driver, &result);
        QCOMPARE(result, 0);
    }
    // Resume starts the count again: the first stalled poll after it is tolerated, and the second
    // one fails.
    QVERIFY(driver.Resume());
    kxcPoll(driver, &result);
    QCOMPARE(result, 0);
    kxcPoll(driver, &result);
    QCOMPARE(result, int(TC_DONE_FAIL));
}

void TestTcConverter::outputAfterResumeKeepsTheTaskRunning()
{
    // Stall time 1 s. Silence while paused must not fail the task, and output after Resume must
    // keep the next polls running.
    const std::unique_ptr<TcConverter> started = startFake("echo-stdout 5", 1);
    QVERIFY(started);
    TcConverter& driver = *started;
    int result = -5;
    QConvertProcess* process = driver.currentTask()->pproc;
    QVERIFY(driver.Pause());
    // Silent for more than a second while paused.
    QTRY_VERIFY_WITH_TIMEOUT(QConvertProcess::monotonicMs() - process->lastOutputTime(false) > 1100,
                             30000);
    kxcPoll(driver, &result);
    QCOMPARE(result, 0);
    const qint64 before = process->lastOutputTime(false);
    QVERIFY(driver.Resume()); // the child answers on its output at once
    QTRY_VERIFY_WITH_TIMEOUT(process->lastOutputTime(false) > before, 5000);
    for (int i = 0; i < 2; ++i) {
        kxcPoll(driver, &result);
        QCOMPARE(result, 0);
    }
}

void TestTcConverter::killEndsAStuckConverter()
{
    const std::unique_ptr<TcConverter> started = startFake("sleep 30");
    QVERIFY(started);
    TcConverter& driver = *started;
    const qint64 pid = driver.currentTask()->pproc->processId();
    QVERIFY(driver.Stop(true)); // the child does not listen
    kxcPoll(driver);
    // The poll after the stop does not finish the task while the child keeps running.
    QVERIFY(!driver.IsFinished());
    // A 200 ms grace keeps Kill short for a child that ignores the stop code.
    driver.setKillGraceMs(200);
    driver.Kill();
    // IsFinished is already true when Kill returns, before the process is gone.
    QVERIFY(driver.IsFinished());
    // The end does not block the caller: it follows from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 30000);
}

void TestTcConverter::destroyingTheDriverEndsTheConverter()
{
    qint64 pid = 0;
    QString argumentFile;
    {
        const std::unique_ptr<TcConverter> driver = startFake("sleep 30");
        QVERIFY(driver);
        pid = driver->currentTask()->pproc->processId();
        // The argument file exists while the task runs. Both it and the process have to go once
        // the driver is destroyed at the end of this block.
        argumentFile = driver->argumentFilePaths().value(0);
        QVERIFY(QFileInfo::exists(argumentFile));
    }
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 30000);
    QVERIFY(!QFileInfo::exists(argumentFile));
}

void TestTcConverter::convertsToTheRequestedStreams()
{
    TcEditSettings record = avRecord(m_av, 2);
    KxcOutput output;
    output.width = 160, output.height = 120, output.audioBitRate = 96000;
    output.path = QStringLiteral("ufile:") + out(QStringLiteral("plain.mp4"));
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());
    double progress = 0;
    QCOMPARE(kxcPollToEnd(driver, &progress), int(TC_DONE_SUCCESS));
    // At least 1.5 s of the 2 s clip must have been reported by the time of success.
    QVERIFY2(progress >= 1.5, qPrintable(QString::number(progress)));

    const QJsonObject probe = kxcProbe(out(QStringLiteral("plain.mp4")));
    const QJsonObject video = kxcStream(probe, QStringLiteral("video"));
    const QJsonObject audio = kxcStream(probe, QStringLiteral("audio"));
    QCOMPARE(video.value("codec_name").toString(), QStringLiteral("h264"));
    QCOMPARE(video.value("width").toInt(), 160);
    QCOMPARE(video.value("height").toInt(), 120);
    QCOMPARE(video.value("r_frame_rate").toString(), QStringLiteral("25/1"));
    QCOMPARE(audio.value("codec_name").toString(), QStringLiteral("aac"));
    QCOMPARE(audio.value("channels").toInt(), 2);
    QCOMPARE(audio.value("sample_rate").toString(), QStringLiteral("44100"));
    const double duration =
        probe.value("format").toObject().value("duration").toString().toDouble();
    // The output must last 2 s within 0.1 s.
    QVERIFY2(qAbs(duration - 2.0) < 0.1, qPrintable(QString::number(duration)));
    // A successful run leaves no partial file in the out folder.
    QVERIFY(leftovers(out(QString())).isEmpty());
}

void TestTcConverter::trimGivesTheTrimmedDuration()
{
    TcEditSettings record = avRecord(m_av, 2);
    // The trim values apply only with the flag set; the {0.5, 1.0} trim is expected to give a 1 s
    // video stream.
    record.flags |= TcEditSettings::TrimFlag;
    record.trim = {0.5, 1.0};
    KxcOutput output;
    output.control = TcOutputSettings::NoAudio;
    output.path = QStringLiteral("ufile:") + out(QStringLiteral("trim.mp4"));
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_SUCCESS));
    const QJsonObject video = kxcStream(kxcProbe(out(QStringLiteral("trim.mp4"))), "video");
    const double duration = video.value("duration").toString().toDouble();
    // 0.04 s is one frame at 25 fps, and 1e-6 absorbs rounding in the parsed duration.
    QVERIFY2(qAbs(duration - 1.0) <= 0.04 + 1e-6, qPrintable(QString::number(duration)));
}

void TestTcConverter::cropZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("samples"); // colours at the points of the test
    // Points: (10,90) left edge, (310,90) right edge, (160,10) top, (160,90) middle,
    // (160,170) bottom. Letterbox: 240x180 picture between two black bars; the bands are
    // 45, 90 and 45 rows high. Pan and scan: full width, the middle 180 rows of the source.
    QTest::newRow("letterbox") << 1 << "kkrgb";
    QTest::newRow("pan and scan") << 4 << "ggrgb";
}

void TestTcConverter::cropZoom()
{
    QFETCH(int, zoom);
    QFETCH(QString, samples);
    TcEditSettings record;
    kxcAddInput(record, kxcMedia({kxcVideo(0, 320, 240)}, {}, {}, 1),
                QStringLiteral("ufile:") + m_bands);
    record.flags |= TcEditSettings::CropFlag;
    // The crop keeps the whole 320x240 frame, so only the zoom differs between the rows.
    record.crop = {0, 0, 320, 240, zoom};
    KxcOutput output;
    output.control = TcOutputSettings::NoAudio;
    // A 16:9 320x180 output from a 4:3 source makes the zoom choose between black bars and cutting
    // rows.
    output.width = 320, output.height = 180, output.ratioW = 16, output.ratioH = 9;
    output.videoBitRate = 2000000;
    const QString name = QStringLiteral("zoom%1.mp4").arg(zoom);
    output.path = QStringLiteral("ufile:") + out(name);
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_SUCCESS));
    const QByteArray rgb = firstFrame(out(name));
    // 320 * 180 * 3 = 172800 bytes, exactly one full frame.
    QCOMPARE(rgb.size(), 320 * 180 * 3);
    const QString seen = QString(QLatin1Char(colourAt(rgb, 320, 10, 90))) +
                         colourAt(rgb, 320, 310, 90) + colourAt(rgb, 320, 160, 10) +
                         colourAt(rgb, 320, 160, 90) + colourAt(rgb, 320, 160, 170);
    QCOMPARE(seen, samples);
}

void TestTcConverter::mergeJoinsVideoAndSoundRows()
{
    // A 2 s clip with video and sound, then a 1 s sound-only row, which are expected to join into
    // about 3 s.
    TcEditSettings records[2] = {avRecord(m_av, 2), TcEditSettings()};
    kxcAddInput(records[1], kxcMedia({}, {kxcAudio(0, 44100, 1, 4, 1, 705600)}, {}, 1),
                QStringLiteral("ufile:") + m_tone);
    KxcOutput output;
    output.width = 160, output.height = 120;
    output.path = QStringLiteral("ufile:") + out(QStringLiteral("merged.mp4"));
    const TcOutputSettings block = output.block();
    TcConverter driver;
    // AddMergeTask takes a count and an array of records, joined in that order into one output.
    driver.AddMergeTask(&block, 2, records);
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_SUCCESS));
    const QJsonObject probe = kxcProbe(out(QStringLiteral("merged.mp4")));
    QCOMPARE(kxcStream(probe, "video").value("width").toInt(), 160);
    QVERIFY(!kxcStream(probe, "audio").isEmpty());
    const double duration =
        probe.value("format").toObject().value("duration").toString().toDouble();
    QVERIFY2(qAbs(duration - 3.0) < 0.15, qPrintable(QString::number(duration)));
}

void TestTcConverter::pauseResumeAndStop()
{
    const std::unique_ptr<TcConverter> running = startSlowConversion(QStringLiteral("stopped.mp4"));
    QVERIFY(running);
    TcConverter& driver = *running;
    int result = 0;

    QVERIFY(driver.Pause());
    // Progress already on its way may still arrive; then it stands still.
    const double paused = kxTestSettled([&] { return kxcPoll(driver, &result); });
    // A second settled reading equal to the first shows that progress stopped while paused.
    QCOMPARE(kxTestSettled([&] { return kxcPoll(driver, &result); }), paused);
    QCOMPARE(result, 0);

    QVERIFY(driver.Resume());
    QTRY_VERIFY_WITH_TIMEOUT(kxcPoll(driver, &result) > paused, 30000);
    QCOMPARE(result, 0);

    QVERIFY(driver.Stop(true));
    // Polls until the driver finishes after the stop, and the result must then read cancelled.
    QTRY_VERIFY_WITH_TIMEOUT(kxcPoll(driver, &result) >= 0 && driver.IsFinished(), 30000);
    QCOMPARE(result, int(TC_DONE_CANCELED));
    int exitCode = 0;
    // The stopped converter did not exit cleanly, and neither the output nor a partial file is
    // left behind.
    QVERIFY(!driver.currentTask()->pproc->exitedCleanly(exitCode));
    QVERIFY(!QFileInfo::exists(out(QStringLiteral("stopped.mp4"))));
    QVERIFY(leftovers(out(QString())).isEmpty());
}

void TestTcConverter::existingOutputSurvivesAFailure()
{
    const QString path = out(QStringLiteral("precious.mp4"));
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("an earlier result");
    existing.close();
    TcEditSettings record = avRecord(m_av, 2);
    KxcOutput output;
    // An unknown codec makes the conversion fail, and the earlier file at the same path must stay
    // byte for byte.
    output.videoCodec = QStringLiteral("nosuchcodec");
    output.path = QStringLiteral("ufile:") + path;
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_FAIL));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("an earlier result"));
    QVERIFY(leftovers(out(QString())).isEmpty());
}

void TestTcConverter::stalledConverterFailsTheTask()
{
    const std::unique_ptr<TcConverter> running = startSlowConversion(QStringLiteral("stalled.mp4"));
    QVERIFY(running);
    TcConverter& driver = *running;
    // The converter hangs: it says nothing more.
    driver.setStallSeconds(1);
    const qint64 pid = driver.currentTask()->pproc->processId();
    // SIGSTOP freezes the converter, so it writes nothing more and the 1 s stall fails the task
    // within the 20 s of polling.
    QVERIFY(::kill(pid_t(pid), SIGSTOP) == 0);
    QCOMPARE(kxcPollToEnd(driver, nullptr, 20000), int(TC_DONE_FAIL));
    ::kill(pid_t(pid), SIGCONT); // it now reads the stop code the stall sent
    QTRY_VERIFY_WITH_TIMEOUT(driver.currentTask()->pproc->isFinished(), 30000);
    QVERIFY(!QFileInfo::exists(out(QStringLiteral("stalled.mp4"))));
    QVERIFY(leftovers(out(QString())).isEmpty());
}

void TestTcConverter::stereoLayoutSizesTheOutput_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("flag"); // the record's 3D switch
    QTest::addColumn<QSize>("size");
    // The output is 320 x 240; full-size views double one side, whatever the switch says.
    QTest::newRow("side by side, full") << 1 << true << QSize(640, 240);
    QTest::newRow("top and bottom, full") << 3 << true << QSize(320, 480);
    QTest::newRow("side by side, half") << 2 << true << QSize(320, 240);
    // Anaglyph and half-size layouts keep the 320x240 output size.
    QTest::newRow("anaglyph") << 13 << true << QSize(320, 240);
    QTest::newRow("switch off, type kept") << 1 << false << QSize(640, 240);
}

void TestTcConverter::stereoLayoutSizesTheOutput()
{
    QFETCH(int, type);
    QFETCH(bool, flag);
    QFETCH(QSize, size);
    TcEditSettings record = avRecord(m_av, 2);
    if (flag)
        record.flags |= TcEditSettings::Video3DFlag;
    record.video3D.outputType = type;
    record.video3D.depth = 20;
    const QString name = QStringLiteral("3d-%1-%2.mp4").arg(type).arg(flag);
    KxcOutput output;
    output.path = QStringLiteral("ufile:") + out(name);
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_SUCCESS));
    const QJsonObject video = kxcStream(kxcProbe(out(name)), QStringLiteral("video"));
    QCOMPARE(QSize(video.value(QStringLiteral("width")).toInt(),
                   video.value(QStringLiteral("height")).toInt()),
             size);
    QVERIFY(leftovers(out(QString())).isEmpty());
}

void TestTcConverter::burntSubtitleKeepsItsStreamPlace_data()
{
    // The composed specification counts a burnt-in subtitle among the streams of its part
    // (video, then audio, then subtitles); a mix or a 3D layout around it names the streams
    // after it by those places.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");       // of the output's picture
    QTest::addColumn<double>("duration");  // of the output
    QTest::addColumn<double>("textShown"); // a second of the output with the text
    QTest::addColumn<double>("textGone");  // one after it, in the same clip
    QTest::newRow("merged: the silent clip with the text, then a clip with sound")
        << "silent first" << QSize(320, 240) << 4.0 << 1.0 << 1.8;
    // Here the silent clip starts at 2 s, so its text shows from 2.5 s to 3.5 s of the output: 3.0
    // s falls inside that span and 3.8 s after it.
    QTest::newRow("merged: a clip with sound, then the silent clip with the text")
        << "sound first" << QSize(320, 240) << 4.0 << 3.0 << 3.8;
    QTest::newRow("two views side by side") << "two views" << QSize(640, 240) << 2.0 << 1.0 << 1.8;
}

void TestTcConverter::burntSubtitleKeepsItsStreamPlace()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(double, duration);
    QFETCH(double, textShown);
    QFETCH(double, textGone);
    TcEditSettings silent;
    kxcAddInput(silent, kxcMedia({kxcVideo(0, 320, 240)}, {}, {kxcSubtitle(1)}, 2),
                QStringLiteral("ufile:") + m_silentWithText);
    // selectSubtitle must answer 0 for the clip's only subtitle stream.
    QCOMPARE(silent.selectSubtitle(0, true), 0);
    TcEditSettings records[2];
    KxcOutput output;
    int count = 2;
    if (kind == QLatin1String("silent first")) {
        records[0] = silent;
        records[1] = avRecord(m_av, 2);
    } else if (kind == QLatin1String("sound first")) {
        records[0] = avRecord(m_av, 2);
        records[1] = silent;
    } else {
        count = 1;
        // Two 320x240 video streams as the views, sound at index 2 and the subtitle at index 3,
        // matching the four maps used to build the clip.
        kxcAddInput(records[0],
                    kxcMedia({kxcVideo(0, 320, 240, 25, 1, 1), kxcVideo(1, 320, 240, 25, 1, 0)},
                             {kxcAudio(2)}, {kxcSubtitle(3)}, 2),
                    QStringLiteral("ufile:") + m_viewsWithText);
        QCOMPARE(records[0].selectSubtitle(0, true), 0);
        records[0].flags |= TcEditSettings::Video3DFlag;
        // Each view comes from its own video stream, and output type 1 sets them side by side at
        // full size, 640x240.
        records[0].video3D.inputType = TcVideo3DBlock::MultiStreamInput;
        records[0].video3D.outputType = 1;
    }
    // The data tag gives each row's output a file name of its own.
    const QString name = QStringLiteral("text-%1.mp4").arg(QTest::currentDataTag());
    output.path = QStringLiteral("ufile:") + out(name);
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.AddMergeTask(&block, count, records);
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_SUCCESS));

    const QJsonObject probe = kxcProbe(out(name));
    const QJsonObject video = kxcStream(probe, QStringLiteral("video"));
    QCOMPARE(QSize(video.value(QStringLiteral("width")).toInt(),
                   video.value(QStringLiteral("height")).toInt()),
             size);
    QVERIFY(!kxcStream(probe, QStringLiteral("audio")).isEmpty());
    // No subtitle stream remains because the text is burnt into the picture.
    QVERIFY(kxcStream(probe, QStringLiteral("subtitle")).isEmpty());
    const double length = probe.value("format").toObject().value("duration").toString().toDouble();
    QVERIFY2(qAbs(length - duration) < 0.15, qPrintable(QString::number(length)));
    // The text is in the picture while it is shown, and only then.
    const QByteArray shown = frameAt(out(name), textShown);
    QCOMPARE(shown.size(), size.width() * size.height() * 3);
    // More than 50 greenish pixels count as visible text, while the frame after the text must have
    // none.
    QVERIFY2(textPixels(shown) > 50, qPrintable(QString::number(textPixels(shown))));
    QCOMPARE(textPixels(frameAt(out(name), textGone)), 0);
    QVERIFY(leftovers(out(QString())).isEmpty());
}

KX_TEST_MAIN(TestTcConverter)
#include "tst_tcconverter.moc"
