#include "tests/support/kxtestharness.h"

#include "platform/convertor/convrunner.h"
#include "tests/conversion/convfixtures.h"
#include "tests/support/kxbdfixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

// The converter program on Blu-ray sources of a generated folder: a playlist is read through its
// clips, a stream file is its M2TS file; the chosen audio track and the playing time arrive in
// the output.
class TestConvBluray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void converts_data();
    void converts();
    void missingPlaylistFails();

private:
    static QByteArray firstFrame(const QString& path, double at);
    int runConverter(const QString& spec, const QStringList& maps, const QString& output,
                     QByteArray* log);

    QString m_root;
    QTemporaryDir m_out;
};

void TestConvBluray::initTestCase()
{
    m_root = KxTestEnvironment::root() + QStringLiteral("/disc");
    const QString error = KxBdFixtures::writeStandardFolder(m_root);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_out.isValid());
}

int TestConvBluray::runConverter(const QString& spec, const QStringList& maps,
                                 const QString& output, QByteArray* log)
{
    QStringList lines{QStringLiteral("-logdir ") + m_out.path() + QStringLiteral("/logs"),
                      QStringLiteral("-i ") + spec};
    for (const QString& map : maps)
        lines << QStringLiteral("-map ") + map;
    lines << QStringLiteral("-codec:v mpeg4") << QStringLiteral("-codec:a libfaac")
          << QStringLiteral("-f mp4") << QStringLiteral("-y ") + output;
    QFile file(m_out.path() + QStringLiteral("/args.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.close();
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KX_CONVERTOR), {file.fileName()});
    if (!program.waitForFinished(300000))
        return -1;
    *log = program.readAll();
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

// The picture at the time, as 64x48 grey bytes.
QByteArray TestConvBluray::firstFrame(const QString& path, double at)
{
    QByteArray bytes;
    kxcRun(QStringLiteral("ffmpeg"),
           {"-v", "error", "-ss", QString::number(at), "-i", path, "-frames:v", "1", "-s", "64x48",
            "-pix_fmt", "gray", "-f", "rawvideo", "-"},
           &bytes);
    return bytes;
}

namespace {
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
    const QString spec = QStringLiteral("normal=raw:ffmpeg,sts:0:%1,%2fn:%3")
                             .arg(audioStream)
                             .arg(trim, source.arg(m_root));
    QByteArray log;
    QCOMPARE(runConverter(spec, {QStringLiteral("0:0"), QStringLiteral("0:1")}, output, &log), 0);
    const QJsonObject probe = kxcProbe(output);
    const QJsonObject video = kxcStream(probe, QStringLiteral("video"));
    const QJsonObject audio = kxcStream(probe, QStringLiteral("audio"));
    QVERIFY2(!video.isEmpty() && !audio.isEmpty(), log.constData());
    const double duration = video.value(QStringLiteral("duration")).toString().toDouble();
    // Within one frame interval (25 frames a second).
    QVERIFY2(std::abs(duration - seconds) <= 0.04 + 1e-9,
             qPrintable(QStringLiteral("%1 s").arg(duration)));
    QCOMPARE(audio.value(QStringLiteral("channels")).toInt(), channels);
    // The progress reached the end of the source.
    QVERIFY(log.contains("<CONV-INFO>1:"));
    // A part begins with the picture of its start, not with the source's first one.
    if (!trim.isEmpty()) {
        const double start = trim.section(QLatin1Char(':'), 1, 1).toDouble() / 1000;
        // The part is of clip 1 (playlist 800 plays it whole).
        const QString clip = m_root + QStringLiteral("/BDMV/STREAM/00001.m2ts");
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
    const int code =
        runConverter(QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ubd:%1/999").arg(m_root),
                     {QStringLiteral("0:0"), QStringLiteral("0:1")}, output, &log);
    QCOMPARE(code, int(ConvRunner::ExitFailed));
    QVERIFY(!QFile::exists(output));
}

KX_TEST_MAIN(TestConvBluray)
#include "tst_convbluray.moc"
