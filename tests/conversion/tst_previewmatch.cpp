// A preview and its conversion look alike: for the same source and edit, the player's snapshot
// at output size and the converted file's frame at the same time differ by little.

#include "tests/conversion/convfixtures.h"
#include "tests/support/kxtestharness.h"

#include "platform/inputspec/kxinputspec.h"
#include "platform/player/iplaycontroller.h"
#include "platform/player/yqplayer.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

namespace {
// Mean difference of two RGB pictures, per channel value (0 .. 255), and the share of pixels
// that differ by more than 40 in a channel.
struct Difference
{
    double mean = 255;
    double farShare = 1;
};

Difference difference(const QByteArray& a, const QByteArray& b)
{
    Difference d;
    if (a.size() != b.size() || a.isEmpty())
        return d;
    double sum = 0;
    int far = 0;
    for (int i = 0; i + 2 < a.size(); i += 3) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) {
            const int delta = qAbs(quint8(a[i + k]) - quint8(b[i + k]));
            sum += delta;
            worst = qMax(worst, delta);
        }
        far += worst > 40;
    }
    d.mean = sum / a.size();
    d.farShare = double(far) / (a.size() / 3);
    return d;
}

// The snapshot of a preview, kept as RGB.
class Snapshot : public IPlayEventListener
{
public:
    void onPlayEvent(int) override {}
    void onOutputPicture(const uint8_t* pixels, int width, int height, int lineSize, int,
                         double) override
    {
        QByteArray rgb(width * height * 3, Qt::Uninitialized);
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = pixels + y * lineSize;
            for (int x = 0; x < width; ++x) {
                rgb[(y * width + x) * 3] = char(row[x * 3 + 2]);
                rgb[(y * width + x) * 3 + 1] = char(row[x * 3 + 1]);
                rgb[(y * width + x) * 3 + 2] = char(row[x * 3]);
            }
        }
        QMutexLocker lock(&mutex);
        picture = rgb;
        size = QSize(width, height);
    }
    void onOutputOriginal(const uint8_t*, int, int, int, double) override {}
    void onOutputRender(const uint8_t*, int, int, int, double) override {}
    void onSeekDone(void*) override {}

    QByteArray taken(QSize* at)
    {
        QMutexLocker lock(&mutex);
        *at = size;
        return picture;
    }

private:
    QMutex mutex;
    QByteArray picture;
    QSize size;
};

// The largest mean difference a match may have (measured: about 0.02); the mark of 80 x 60
// pixels left out differs by about 5 on average (the test checks that the edit shows).
constexpr double kMaxMean = 1.0;
// The largest share of pixels far apart (rounding at sharp edges; measured: none); a mark in
// the wrong place makes most of its own pixels, 6 % of the frame, far apart.
constexpr double kMaxFarShare = 0.002;
} // namespace

class TestPreviewMatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewLooksLikeOutput_data();
    void previewLooksLikeOutput();

private:
    QTemporaryDir m_dir;
    QString m_clip, m_mark;
    YqPlayer* m_player = nullptr;
    int m_run = 0;
};

void TestPreviewMatch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A still picture of colour bars: the frames of both sides show the same whatever their
    // exact time.
    m_clip = m_dir.filePath(QStringLiteral("bars.mp4"));
    QVERIFY(kxcMakeClip(m_clip, QStringLiteral("320x240"), QStringLiteral("2"),
                        QStringLiteral("smptebars")));
    m_mark = m_dir.filePath(QStringLiteral("mark.png"));
    QVERIFY(kxcRun(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=64x48", "-frames:v", "1",
                    "-update", "1", m_mark}));
    m_player = new YqPlayer(this);
}

void TestPreviewMatch::cleanupTestCase()
{
    delete m_player;
    m_player = nullptr;
}

void TestPreviewMatch::previewLooksLikeOutput_data()
{
    QTest::addColumn<int>("flags");       // the edit record's feature flags
    QTest::addColumn<QString>("wrapper"); // the converter's wrapper, "%1" the part
    QTest::addColumn<QString>("components");
    QTest::addColumn<QSize>("size"); // the converted file's
    QTest::newRow("watermark") << 0x10 << "waterm=wf:%MARK%,wopt:200:150:80:60:30,%1"
                               << "" << QSize(320, 240);
    QTest::newRow("crop with effect")
        << (0x8 | 0x2) << "%1"
        << ",crop:40:30:200:150:320:240:320:240:1,effect:20:10:0:-30:0" << QSize(320, 240);
    QTest::newRow("3D side by side") << 0x20 << "3do=3d:0:1:30:0,vst:0,%1"
                                     << "" << QSize(640, 240);
}

void TestPreviewMatch::previewLooksLikeOutput()
{
    QFETCH(int, flags);
    QFETCH(QString, wrapper);
    QFETCH(QString, components);
    QFETCH(QSize, size);

    // The preview: paused at 1 s, a snapshot at output size.
    AVPreviewContext c{};
    c.widthOutput = 320;
    c.heightOutput = 240;
    c.outputDprNum = 320;
    c.outputDprDen = 240;
    c.widthRender = 160;
    c.heightRender = 120;
    c.flags = flags;
    c.volume = 256;
    c.videoStream = 0;
    c.audioStream = -1;
    c.subtitleStream = -1;
    c.crop = AVPreviewCrop{40, 30, 200, 150, 1};
    c.effect.brightness = 20;
    c.effect.contrast = 10;
    c.effect.saturation = -30;
    std::strncpy(c.mark.mark_file, m_mark.toUtf8().constData(), sizeof c.mark.mark_file - 1);
    c.mark.x = 200, c.mark.y = 150, c.mark.w = 80, c.mark.h = 60, c.mark.transparency = 30;
    c.stereo.outputType = 1;
    c.stereo.depth = 30;
    const std::string uri = "ufile:" + m_clip.toStdString();
    const QStringList arguments{QStringLiteral("dummy"), QStringLiteral("-report"),
                                QStringLiteral("-i"),
                                QStringLiteral("normal=raw:ffmpeg,fn:") +
                                    QString::fromStdString(kxInputSpec::escapeCommas(uri))};
    Snapshot snapshot;
    IPlayController* controller = m_player->playFnInputEx(arguments, &c);
    QVERIFY(controller);
    QVERIFY(controller->setListener(&snapshot, 1));
    QVERIFY(controller->start(1, 1));
    QVERIFY(controller->seek(1.0, nullptr, 0));
    QSize previewSize;
    QTRY_VERIFY_WITH_TIMEOUT(controller->snapshot(0) && !snapshot.taken(&previewSize).isEmpty(),
                             20000);
    const QByteArray preview = snapshot.taken(&previewSize);
    m_player->closePlayer(&controller);
    QCOMPARE(previewSize, size);

    // The conversion of the same edit.
    const QString part = QStringLiteral("normal=raw:ffmpeg,sts:0") + components +
                         QStringLiteral(",fn:") +
                         QString::fromStdString(kxInputSpec::escapeCommas(uri));
    QString spec = wrapper;
    spec.replace(QStringLiteral("%MARK%"),
                 QString::fromStdString(kxInputSpec::escapeCommas(m_mark.toStdString())));
    spec =
        spec.arg(wrapper == QStringLiteral("%1")
                     ? part
                     : QStringLiteral("fn:") +
                           QString::fromStdString(kxInputSpec::escapeCommas(part.toStdString())));
    const QString output = m_dir.filePath(QStringLiteral("out%1.mp4").arg(++m_run));
    const QStringList lines{QStringLiteral("-logdir ") + m_dir.filePath(QStringLiteral("logs")),
                            QStringLiteral("-i ") + spec,
                            QStringLiteral("-map 0:0"),
                            QStringLiteral("-codec:v libx264"),
                            QStringLiteral("-s %1x%2").arg(size.width()).arg(size.height()),
                            QStringLiteral("-aspect 320:240"),
                            QStringLiteral("-crf"),
                            QStringLiteral("4"),
                            QStringLiteral("-y ") + output};
    const QString argumentFile = m_dir.filePath(QStringLiteral("args%1.txt").arg(m_run));
    QVERIFY(kxTestWriteFile(argumentFile, lines.join(QLatin1Char('\n')).toUtf8()));
    QProcess program;
    program.start(QStringLiteral(KX_CONVERTOR), {argumentFile});
    QVERIFY(program.waitForFinished(300000));
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().right(2000).constData());
    QByteArray converted;
    QVERIFY(kxcRun(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-ss", "1", "-i", output, "-frames:v", "1", "-f", "rawvideo",
                    "-pix_fmt", "rgb24", "-"},
                   &converted));
    QCOMPARE(converted.size(), preview.size());

    const Difference d = difference(preview, converted);
    qInfo("%s: mean difference %.2f, far pixels %.3f %%", QTest::currentDataTag(), d.mean,
          d.farShare * 100);
    QVERIFY2(d.mean < kMaxMean, qPrintable(QString::number(d.mean)));
    QVERIFY2(d.farShare < kMaxFarShare, qPrintable(QString::number(d.farShare)));
    // The edit is there: the untouched source at that size is far from both.
    QByteArray plain;
    QVERIFY(kxcRun(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-ss", "1", "-i", m_clip, "-frames:v", "1", "-vf",
                    QStringLiteral("scale=%1:%2").arg(size.width()).arg(size.height()), "-f",
                    "rawvideo", "-pix_fmt", "rgb24", "-"},
                   &plain));
    QVERIFY2(difference(preview, plain).mean > 3 * kMaxMean,
             qPrintable(QString::number(difference(preview, plain).mean)));
}

KX_TEST_MAIN(TestPreviewMatch)
#include "tst_previewmatch.moc"
