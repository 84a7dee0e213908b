/*
 * Tests DVD titles and chapters in the player library, using a DVD folder authored in
 * initTestCase. Probe wraps the one-shot info-and-thumbnail call and frees what it returns. The
 * thumbnail test compares a title's picture with the authored program stream probed as a plain
 * file, and with another title. Playback attaches Recorder as listener, starts, seeks, and judges
 * the first frame rendered after the seek completes. YqPlayer::init runs before everything and
 * uninit after all tests.
 */
#include "tests/support/kxtestharness.h"

#include "platform/inputspec/kxinputspec.h"
#include "platform/player/iplaycontroller.h"
#include "platform/player/yqplayer.h"
#include "tests/support/kxdvdfixture.h"

#include <QImage>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

using namespace KxDvdFixture;

namespace {

// Keeps the timestamps of rendered frames and the seek cookies.
class Recorder : public IPlayEventListener
{
public:
    // The mutex guards both vectors, because callbacks write them while the test thread reads
    // them.
    std::mutex mutex;
    std::vector<double> frames;
    // This holds the frame count at each seek completion, so frames[framesAtCookie[i]] is the
    // first frame rendered after seek i.
    std::vector<size_t> framesAtCookie;

    void onPlayEvent(int) override {}
    void onOutputPicture(const uint8_t*, int, int, int, int, double) override {}
    void onOutputOriginal(const uint8_t*, int, int, int, double) override {}
    // Only rendered frames are recorded; the other output callbacks are ignored.
    void onOutputRender(const uint8_t*, int, int, int, double timestamp) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        frames.push_back(timestamp);
    }
    void onSeekDone(void*) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        framesAtCookie.push_back(frames.size());
    }
    size_t frameCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames.size();
    }
    size_t cookieCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return framesAtCookie.size();
    }
};

// The URI's commas are escaped, because the input spec uses commas to separate its fields.
QStringList arguments(const QString& uri)
{
    return {QStringLiteral("dummy"), QStringLiteral("-i"),
            QStringLiteral("normal=raw:ffmpeg,fn:") +
                QString::fromStdString(kxInputSpec::escapeCommas(uri.toStdString()))};
}

// The destructor frees the file info and thumbnail even when a QVERIFY returns early.
struct Probe
{
    avMediainputfile* file = nullptr;
    AVFileThumbnail* thumbnail = nullptr;
    bool ok = false;
    ~Probe()
    {
        YqPlayer::freeFileInfo(&file);
        YqPlayer::freeThumbnail(&thumbnail);
    }
    explicit Probe(const QStringList& args)
    {
        // On failure ok is false and file stays null, which refusesWhatIsNoTitle relies on.
        ok = YqPlayer::getFileInfoAndThumbnailEx(args, &file, &thumbnail, nullptr);
    }
    QImage picture() const
    {
        if (!thumbnail || !thumbnail->valid)
            return QImage();
        // Rows are copied one by one because linesize can differ from width × 3.
        QImage image(thumbnail->width, thumbnail->height, QImage::Format_RGB888);
        for (int y = 0; y < thumbnail->height; ++y)
            std::memcpy(image.scanLine(y), thumbnail->data + y * thumbnail->linesize,
                        size_t(thumbnail->width) * 3);
        return image;
    }
    const avMediaStream* byId(int id) const
    {
        // byId and countOf read file without a null check, so callers check ok first.
        for (uint32_t i = 0; i < file->nb_streams; ++i)
            if (file->streams[i]->id == id)
                return file->streams[i];
        return nullptr;
    }
    int countOf(int kind) const
    {
        int count = 0;
        for (uint32_t i = 0; i < file->nb_streams; ++i)
            count += file->streams[i]->codec_type == kind ? 1 : 0;
        return count;
    }
};

// Mean difference of two pictures of the same size, 0 to 255.
double difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue());
        }
    // The sum is divided by three channels times the pixel count; b must be at least as large as
    // a.
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

// DVD titles and chapters in the player library: probe, thumbnail, preview playback and seek,
// on a DVD folder authored at test time.
class TestKsDvdSource : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    QString m_root;
    YqPlayer* m_player = nullptr;

    QString uri(int title, int chapter = 0) const
    {
        // The form is udvd:<root>/<title>, with :<chapter> appended only when chapter is above 0,
        // so 0 means the whole title.
        QString text = QStringLiteral("udvd:%1/%2").arg(m_root).arg(title);
        if (chapter > 0)
            text += QStringLiteral(":%1").arg(chapter);
        return text;
    }

private slots:
    void initTestCase()
    {
        YqPlayer::init();
        m_dir = KxTestEnvironment::root() + QStringLiteral("/dvd");
        m_root = KxDvdFixture::make(m_dir);
        QVERIFY2(!m_root.isEmpty(), "the DVD fixture could not be made");
        // Parented to the test object, the player is deleted with it.
        m_player = new YqPlayer(this);
    }
    void cleanupTestCase() { YqPlayer::uninit(); }

    void probesTitlesAndChapters_data()
    {
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QList<int>>("audioIds");
        QTest::addColumn<int>("subtitles");
        // A subtitles value of -1 skips the subtitle checks for that row.
        QTest::newRow("title 1") << 1 << 0 << kTitleSeconds
                                 << QList<int>{kAudioEnglishId, kAudioGermanId} << 1;
        QTest::newRow("title 1, chapter 2")
            << 1 << 2 << kChapterSeconds << QList<int>{kAudioEnglishId, kAudioGermanId} << -1;
        QTest::newRow("title 1, chapter 3")
            << 1 << 3 << kChapterSeconds << QList<int>{kAudioEnglishId, kAudioGermanId} << -1;
        QTest::newRow("title 3, second title set")
            << 3 << 0 << kSecondSetSeconds << QList<int>{kMpegAudioId} << 0;
    }
    void probesTitlesAndChapters()
    {
        QFETCH(int, title);
        QFETCH(int, chapter);
        QFETCH(double, seconds);
        QFETCH(QList<int>, audioIds);
        QFETCH(int, subtitles);
        Probe p(arguments(uri(title, chapter)));
        QVERIFY(p.ok);
        // The probed duration may differ from the authored one by at most one frame.
        QVERIFY2(std::fabs(p.file->duration - seconds) <= kFrameSeconds,
                 qPrintable(QString::number(p.file->duration)));
        QCOMPARE(p.countOf(AVMEDIA_KIND_VIDEO), 1);
        const avMediaStream* video = p.byId(0x1e0);
        QVERIFY(video);
        QCOMPARE(video->width, 720);
        QCOMPARE(video->height, 576);
        QCOMPARE(p.countOf(AVMEDIA_KIND_AUDIO), audioIds.size());
        for (int id : audioIds) {
            const avMediaStream* audio = p.byId(id);
            QVERIFY2(audio, qPrintable(QString::number(id, 16)));
            QCOMPARE(audio->codec_type, int(AVMEDIA_KIND_AUDIO));
            QCOMPARE(audio->sample_rate, 48000);
        }
        // The subpicture shows from 0.5 s to 2 s: a chapter after it may carry none.
        if (subtitles >= 0)
            QCOMPARE(p.countOf(AVMEDIA_KIND_SUBTITLE), subtitles);
        if (subtitles > 0)
            QVERIFY(p.byId(kSubpictureId));
    }

    void thumbnailIsAPictureOfTheTitle()
    {
        // The same moment of the authored program stream, probed as a plain file.
        Probe source(arguments(QStringLiteral("ufile:") + m_dir + QStringLiteral("/main.mpg")));
        QVERIFY(source.ok);
        Probe title(arguments(uri(1)));
        Probe other(arguments(uri(3)));
        QVERIFY(title.ok && other.ok);
        const QImage expected = source.picture(), picture = title.picture();
        QVERIFY(!picture.isNull() && !other.picture().isNull());
        // The picture must be 160x120 pixels.
        QCOMPARE(picture.size(), QSize(160, 120));
        const double same = difference(picture, expected);
        const double different = difference(picture, other.picture());
        // A match must be close and the other title much further off: with same = 2, different
        // must exceed 16.
        QVERIFY2(same < 8 && different > 3 * same + 10,
                 qPrintable(QStringLiteral("%1 against %2").arg(same).arg(different)));
    }

    void refusesWhatIsNoTitle_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::newRow("no such title") << QStringLiteral("udvd:%1/9");
        QTest::newRow("no such chapter") << QStringLiteral("udvd:%1/1:4");
        QTest::newRow("title 0") << QStringLiteral("udvd:%1/0");
        QTest::newRow("not a number") << QStringLiteral("udvd:%1/x");
        // A path that holds no DVD.
        QTest::newRow("no DVD there") << QStringLiteral("udvd:/nonexistent//1");
    }
    void refusesWhatIsNoTitle()
    {
        QFETCH(QString, uri);
        // Only rows containing %1 get the DVD root inserted.
        Probe p(arguments(uri.contains(QLatin1String("%1")) ? uri.arg(m_root) : uri));
        QVERIFY(!p.ok);
        QVERIFY(!p.file);
    }

    void playsAndSeeksATitle_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("target");
        QTest::newRow("title") << 0 << kTitleSeconds << 4.2;
        QTest::newRow("chapter 2") << 2 << kChapterSeconds << 1.2;
    }
    void playsAndSeeksATitle()
    {
        QFETCH(int, chapter);
        QFETCH(double, seconds);
        QFETCH(double, target);
        AVPreviewContext c{};
        c.widthRender = 160;
        c.heightRender = 120;
        c.widthOutput = 320;
        c.heightOutput = 240;
        c.volume = 256;
        c.videoStream = -1;
        c.audioStream = -1;
        c.subtitleStream = -1;
        Recorder recorder;
        IPlayController* controller = m_player->playFnInputEx(arguments(uri(1, chapter)), &c);
        QVERIFY(controller);
        // Closer closes the controller on every exit path, including a failed check.
        struct Closer
        {
            YqPlayer* player;
            IPlayController** controller;
            ~Closer() { player->closePlayer(controller); }
        } closer{m_player, &controller};
        QVERIFY(controller->setListener(&recorder, 1));
        QVERIFY2(std::fabs(controller->duration() - seconds) <= kFrameSeconds,
                 qPrintable(QString::number(controller->duration())));
        QVERIFY(controller->start(0, 1));
        // The wait is up to 20 s for five rendered frames.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.frameCount() >= 5, 20000);
        {
            // The picture starts at the beginning, a chapter's too.
            std::lock_guard<std::mutex> lock(recorder.mutex);
            QVERIFY2(recorder.frames.front() <= 0.1,
                     qPrintable(QString::number(recorder.frames.front())));
        }

        int cookie = 0;
        // onSeekDone fires once the seek finishes and marks the frame count at that moment.
        QVERIFY(controller->seek(target, &cookie, 0));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.cookieCount(), size_t(1), 20000);
        // The wait lasts until at least one frame has been rendered after the seek completed.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.frameCount() > recorder.framesAtCookie.front(), 20000);
        double after = 0;
        {
            std::lock_guard<std::mutex> lock(recorder.mutex);
            after = recorder.frames[recorder.framesAtCookie.front()];
        }
        // The first frame after the seek must land within 0.5 s of the target.
        QVERIFY2(std::fabs(after - target) <= 0.5, qPrintable(QString::number(after)));
    }
};

KX_TEST_MAIN(TestKsDvdSource)
#include "tst_ksdvdsource.moc"
