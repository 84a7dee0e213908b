/*
 * Runs the converter program end to end on Blu-ray folders that initTestCase generates, and checks
 * the files it writes. initTestCase must run first: it writes the standard folder and a subtitled
 * one, sets the source manager's application folder and calls YqPlayer::init, which
 * cleanupTestCase undoes. The command-line cases go through runConverter, which writes an argument
 * file and starts the converter as a separate process. The subtitle and merge cases drive a
 * TcConverter inside this process instead. Results are judged from kxcProbe data and from raw grey
 * or RGB frames that ffmpeg extracts from the output.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "loading/tcmediaprobe.h"
#include "platform/convertor/convrunner.h"
#include "platform/player/yqplayer.h"
#include "tests/conversion/convfixtures.h"
#include "tests/conversion/convtone.h"
#include "tests/support/kxbdfixtures.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <cmath>

// The converter program on Blu-ray sources of a generated folder: a playlist is read through its
// clips, a stream file is its M2TS file; the chosen audio track and the playing time arrive in
// the output, and a chosen subtitle stream is drawn into the picture.
class TestConvBluray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void converts_data();
    void converts();
    void missingPlaylistFails();
    void burnsInTheChosenSubtitle_data();
    void burnsInTheChosenSubtitle();
    void mergesAPlaylistWithAFile();

private:
    // Static because it only runs ffmpeg and needs no member state; the lambdas inside
    // burnsInTheChosenSubtitle and mergesAPlaylistWithAFile extract frames the same way, but by
    // frame number.
    static QByteArray firstFrame(const QString& path, double at);
    int runConverter(const QString& spec, const QStringList& maps, const QString& output,
                     QByteArray* log);

    // Both folders lie under the test environment root and are shared by every case. m_out is a
    // QTemporaryDir, so the argument file, logs and outputs it holds are removed with the test
    // object.
    QString m_root, m_subtitled;
    QTemporaryDir m_out;
};

void TestConvBluray::initTestCase()
{
    m_root = KxTestEnvironment::root() + QStringLiteral("/disc");
    QString error = KxBdFixtures::writeStandardFolder(m_root);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_out.isValid());
    // A blue picture, so that the white subtitle box stands out.
    m_subtitled = KxTestEnvironment::root() + QStringLiteral("/subtitled");
    error = KxBdFixtures::writeFolder(m_subtitled, {{1, 6, false, true, QStringLiteral("blue")}},
                                      {{800, {1}, 0}});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // These two steps run once for all cases and must precede any getMediaFileInfo or TcConverter
    // use below; cleanupTestCase undoes only the player part.
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    YqPlayer::init();
}

void TestConvBluray::cleanupTestCase()
{
    YqPlayer::uninit();
}

int TestConvBluray::runConverter(const QString& spec, const QStringList& maps,
                                 const QString& output, QByteArray* log)
{
    // One option per line, which is the layout the converter reads; the log folder is inside
    // m_out, so each run's log stays with its outputs.
    QStringList lines{QStringLiteral("-logdir ") + m_out.path() + QStringLiteral("/logs"),
                      QStringLiteral("-i ") + spec};
    for (const QString& map : maps)
        lines << QStringLiteral("-map ") + map;
    lines << QStringLiteral("-codec:v mpeg4") << QStringLiteral("-codec:a libfaac")
          << QStringLiteral("-f mp4") << QStringLiteral("-y ") + output;
    // Every call rewrites the same args.txt, so calls must not overlap.
    QFile file(m_out.path() + QStringLiteral("/args.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.close();
    QProcess program;
    // Merged channels put the program's standard error into log as well, which is where converts()
    // looks for the progress line.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KX_CONVERTOR), {file.fileName()});
    // 300000 ms is five minutes; on a timeout the function returns -1 before log is written, so
    // log keeps whatever the caller passed in.
    if (!program.waitForFinished(300000))
        return -1;
    *log = program.readAll();
    // A crash gives -1 rather than a meaningless exit code, so a crash never matches 0 or
    // ConvRunner::ExitFailed.
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

// The picture at the time, as 64x48 grey bytes.
QByteArray TestConvBluray::firstFrame(const QString& path, double at)
{
    QByteArray bytes;
    // -ss placed before -i seeks the input. A 64x48 grey frame has one byte per pixel, so a good
    // result is 3072 bytes; a failed run leaves the array short or empty.
    kxcRun(QStringLiteral("ffmpeg"),
           {"-v", "error", "-ss", QString::number(at), "-i", path, "-frames:v", "1", "-s", "64x48",
            "-pix_fmt", "gray", "-f", "rawvideo", "-"},
           &bytes);
    return bytes;
}

namespace {
// Mean absolute difference per pixel, from 0 to 255. A missing or mis-sized frame gives 1e9, so a
// comparison built on a failed extraction cannot pass by accident.
double difference(const QByteArray& a, const QByteArray& b)
{
    if (a.isEmpty() || a.size() != b.size())
        return 1e9;
    double sum = 0;
    for (int i = 0; i < a.size(); ++i)
        sum += std::abs(int(uchar(a[i])) - int(uchar(b[i])));
    return sum / a.size();
}
} // namespace

void TestConvBluray::converts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("trim");
    QTest::addColumn<int>("audioStream");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("channels");
    // Audio stream 1 is the stereo track (PID 0x1100), 2 the mono one (PID 0x1101).
    QTest::newRow("playlist, first track") << "ubd:%1/800"
                                           << "" << 1 << 12.0 << 2;
    QTest::newRow("playlist, second track") << "ubd:%1/801"
                                            << "" << 2 << 12.0 << 1;
    // trim:2000:7000 keeps 2 s to 7 s of the playlist, hence 5.0 s; its trailing comma lets it sit
    // directly before "fn:" in the spec.
    QTest::newRow("playlist, a part") << "ubd:%1/800"
                                      << "trim:2000:7000," << 2 << 5.0 << 1;
    QTest::newRow("playlist cut inside its clip") << "ubd:%1/802"
                                                  << "" << 2 << 9.9 << 1;
    QTest::newRow("3D playlist gives the base view") << "ubd3d:%1/800"
                                                     << "" << 1 << 12.0 << 2;
    QTest::newRow("stream file, second track") << "ubf:%1/1"
                                               << "" << 2 << 12.0 << 1;
    QTest::newRow("3D stream file gives the base view") << "ubf3d:%1/2"
                                                        << "" << 1 << 10.0 << 2;
}

void TestConvBluray::converts()
{
    QFETCH(QString, source);
    QFETCH(QString, trim);
    QFETCH(int, audioStream);
    QFETCH(double, seconds);
    QFETCH(int, channels);
    const QString output = m_out.path() + QStringLiteral("/%1.mp4").arg(QTest::currentDataTag());
    // For the "a part" row the spec becomes
    // "normal=raw:ffmpeg,sts:0:2,trim:2000:7000,fn:ubd:<root>/800". With an empty trim, "%2"
    // vanishes and "fn:" follows the stream list directly.
    const QString spec = QStringLiteral("normal=raw:ffmpeg,sts:0:%1,%2fn:%3")
                             .arg(audioStream)
                             .arg(trim, source.arg(m_root));
    QByteArray log;
    // The two maps take the first two streams chosen by sts, which here are the video and the
    // chosen audio track.
    QCOMPARE(runConverter(spec, {QStringLiteral("0:0"), QStringLiteral("0:1")}, output, &log), 0);
    const QJsonObject probe = kxcProbe(output);
    const QJsonObject video = kxcStream(probe, QStringLiteral("video"));
    const QJsonObject audio = kxcStream(probe, QStringLiteral("audio"));
    QVERIFY2(!video.isEmpty() && !audio.isEmpty(), log.constData());
    // The probe gives the duration as a string, so it is converted twice.
    const double duration = video.value(QStringLiteral("duration")).toString().toDouble();
    // Within one frame interval (25 frames a second).
    QVERIFY2(std::abs(duration - seconds) <= 0.04 + 1e-9,
             qPrintable(QStringLiteral("%1 s").arg(duration)));
    QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), channels);
    // The progress reached the end of the source.
    QVERIFY(log.contains("<CONV-INFO>1:"));
    // A part begins with the picture of its start, not with the source's first one.
    if (!trim.isEmpty()) {
        // Section 1 of "trim:2000:7000," is "2000", so start is 2.0 s.
        const double start = trim.section(QLatin1Char(':'), 1, 1).toDouble() / 1000;
        // The part is of clip 1 (playlist 800 plays it whole).
        const QString clip = m_root + QStringLiteral("/BDMV/STREAM/00001.m2ts");
        // The output's first picture must look more like the clip at the trim start than at its
        // beginning; if either extraction fails, both differences are 1e9 and the check fails.
        const QByteArray first = firstFrame(output, 0);
        const double atStart = difference(first, firstFrame(clip, start));
        const double atZero = difference(first, firstFrame(clip, 0));
        QVERIFY2(atStart < atZero, qPrintable(QStringLiteral("%1 %2").arg(atStart).arg(atZero)));
    }
}

void TestConvBluray::missingPlaylistFails()
{
    QByteArray log;
    const QString output = m_out.path() + QStringLiteral("/missing.mp4");
    // No playlist 999 is written into the folder, so the converter must fail on it.
    const int code =
        runConverter(QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ubd:%1/999").arg(m_root),
                     {QStringLiteral("0:0"), QStringLiteral("0:1")}, output, &log);
    QCOMPARE(code, int(ConvRunner::ExitFailed));
    // A failed run must not leave a partial output behind.
    QVERIFY(!QFile::exists(output));
}

void TestConvBluray::burnsInTheChosenSubtitle_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("playlist, subtitle chosen") << "ubd:%1/800" << true;
    QTest::newRow("stream file, subtitle chosen") << "ubf:%1/1" << true;
    QTest::newRow("playlist, no subtitle") << "ubd:%1/800" << false;
}

// The source as the list reads it: the probe lists the subtitle stream by its PID; choosing it
// makes the converter draw the box into the frames of its display time only.
void TestConvBluray::burnsInTheChosenSubtitle()
{
    QFETCH(QString, source);
    QFETCH(bool, chosen);
    // The same template fills in the subtitled folder rather than the standard one.
    const QString uri = source.arg(m_subtitled);
    TcMediaInfo info;
    QVERIFY(getMediaFileInfo(uri, &info));
    QCOMPARE(info.subtitleCount, 1);
    // The probe reports the subtitle stream by its PID, which must equal the fixture's.
    QCOMPARE(info.subtitleStreams[0].id, int(KxBdFixtures::kSubtitlePid));
    TcEditSettings record;
    kxcAddInput(record, info, uri);
    // kxcAddInput offers the one subtitle stream for selection; only the rows with chosen set turn
    // it on.
    QCOMPARE(record.subtitleSelectionCount, 1);
    if (chosen)
        record.selectSubtitle(0, true);
    KxcOutput output;
    // 128x96 is twice the 64x48 measured in the other cases, so the subtitle box also doubles.
    output.width = 128, output.height = 96;
    const QString name =
        m_out.path() + QStringLiteral("/subtitle-%1.mp4").arg(QTest::currentDataTag());
    output.path = QStringLiteral("ufile:") + name;
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_SUCCESS));

    // The mean brightness inside the box (twice its size in the output), a little inside its
    // edges, in frames before, during and after its display time.
    const QRect box = KxBdFixtures::subtitleBox();
    // The box doubled, then shrunk by 4 pixels on every side so that blurred edges do not lower
    // the mean; a box 20 wide becomes 40 - 8 = 32 columns.
    const QRect inside(box.x() * 2 + 4, box.y() * 2 + 4, box.width() * 2 - 8, box.height() * 2 - 8);
    auto brightness = [&](double seconds) {
        QByteArray frame;
        kxcRun(QStringLiteral("ffmpeg"),
               {"-v", "error", "-i", name, "-vf",
                QStringLiteral("select=eq(n\\,%1)").arg(qRound(seconds * 25)), "-frames:v", "1",
                "-pix_fmt", "gray", "-f", "rawvideo", "-"},
               &frame);
        // A missing or wrongly sized frame gives -1, which fails every range check below.
        if (frame.size() != 128 * 96)
            return -1.0;
        double sum = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                sum += uchar(frame[y * 128 + x]);
        return sum / (inside.width() * inside.height());
    };
    // The before and after times lie 0.6 s and 0.8 s outside the display window, far enough that
    // no frame of the subtitle is sampled.
    const double before = brightness(KxBdFixtures::kSubtitleFrom - 0.6);
    const double during =
        brightness((KxBdFixtures::kSubtitleFrom + KxBdFixtures::kSubtitleUntil) / 2);
    const double after = brightness(KxBdFixtures::kSubtitleUntil + 0.8);
    const QByteArray values =
        QStringLiteral("%1 %2 %3").arg(before).arg(during).arg(after).toUtf8();
    // Blue is dark in grey (about 40), the box white (235).
    QVERIFY2(before >= 0 && before < 80, values.constData());
    QVERIFY2(after >= 0 && after < 80, values.constData());
    if (chosen)
        QVERIFY2(during > 180, values.constData());
    else
        QVERIFY2(during >= 0 && during < 80, values.constData());
}

// A playlist joined with a file: the playlist is fed through its pipe while the file is read,
// and the output plays the playlist's picture and chosen sound, then the file's.
void TestConvBluray::mergesAPlaylistWithAFile()
{
    const QString file = m_out.path() + QStringLiteral("/red.mp4");
    // A red clip with a 660 Hz tone, joined after the playlist below.
    QVERIFY(kxcMakeToneClip(file, QStringLiteral("color=c=red:size=64x48:rate=25"), 660, 2));
    TcEditSettings records[2];
    const QString playlist = QStringLiteral("ubd:%1/800").arg(m_subtitled);
    TcMediaInfo info;
    QVERIFY(getMediaFileInfo(playlist, &info));
    kxcAddInput(records[0], info, playlist);
    // The second track (PID 0x1101, 880 Hz).
    QCOMPARE(records[0].audioSelectionCount, 2);
    QCOMPARE(records[0].audioStream(1)->id, 0x1101);
    // Only the second track is left selected, so the output must carry 880 Hz, not the first
    // track.
    records[0].audioSelection(0)->selected = 0;
    records[0].audioSelection(1)->selected = 1;
    QVERIFY(getMediaFileInfo(file, &info));
    kxcAddInput(records[1], info, QStringLiteral("ufile:") + file);

    KxcOutput output;
    output.width = 128, output.height = 96;
    const QString name = m_out.path() + QStringLiteral("/merged.mp4");
    output.path = QStringLiteral("ufile:") + name;
    const TcOutputSettings block = output.block();
    TcConverter driver;
    // AddMergeTask takes both records as one task, so the output plays them in array order.
    driver.AddMergeTask(&block, 2, records);
    QVERIFY(driver.Start());
    QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_SUCCESS));

    const QJsonObject probe = kxcProbe(name);
    // The whole output is expected at 8 s, within 0.12 s, covering both parts.
    const double whole = probe.value("format").toObject().value("duration").toString().toDouble();
    QVERIFY2(std::abs(whole - 8.0) <= 0.12, qPrintable(QString::number(whole)));
    // Blue, then red: the picture's mean colour, as 8 x 8 RGB.
    auto colourAt = [&](double seconds) {
        QByteArray rgb;
        kxcRun(QStringLiteral("ffmpeg"),
               {"-v", "error", "-i", name, "-vf",
                QStringLiteral("select=eq(n\\,%1),scale=8:8").arg(qRound(seconds * 25)),
                "-frames:v", "1", "-pix_fmt", "rgb24", "-f", "rawvideo", "-"},
               &rgb);
        long sum[3] = {0, 0, 0};
        // The i + 2 bound stops a short array from being read past its end.
        for (int i = 0; i + 2 < rgb.size(); i += 3)
            for (int c = 0; c < 3; ++c)
                sum[c] += uchar(rgb[i + c]);
        // qMax keeps n at least 1, so an empty frame cannot divide by zero.
        const int n = qMax(1, int(rgb.size() / 3));
        // 8 x 8 RGB is 192 bytes; any other size gives an invalid QColor, which the checks below
        // reject.
        return rgb.size() == 8 * 8 * 3 ? QColor(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n))
                                       : QColor();
    };
    // At 3 s the playlist's blue picture plays, and at 7 s the red file.
    const QColor first = colourAt(3), second = colourAt(7);
    QVERIFY2(first.isValid() && first.blue() > 180 && first.red() < 60, qPrintable(first.name()));
    QVERIFY2(second.isValid() && second.red() > 180 && second.blue() < 60,
             qPrintable(second.name()));
    // The tone of each part is measured apart, expected within 20 Hz: 880 Hz for the playlist's
    // chosen track, then 660 Hz for the file.
    const double tones[2] = {kxcToneOf(name, 0.3, 5.4), kxcToneOf(name, 6.3, 1.4)};
    QVERIFY2(std::abs(tones[0] - 880) <= 20 && std::abs(tones[1] - 660) <= 20,
             qPrintable(QStringLiteral("%1 %2").arg(tones[0]).arg(tones[1])));
}

KX_TEST_MAIN(TestConvBluray)
#include "tst_convbluray.moc"
