#include "tests/support/kxtestharness.h"

#include "platform/inputspec/kxinputspec.h"
#include "platform/player/yqplayer.h"
#include "tests/loading/kxmediafixtures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Frame
{
    int kind = 0; // 1 picture, 2 original, 3 render
    int width = 0, height = 0;
    double timestamp = 0;
    qint64 wallMs = 0;
    QByteArray bytes;
};

// Records every callback with the wall time it came at.
class Recorder : public IPlayEventListener
{
public:
    std::mutex mutex;
    std::vector<Frame> frames;
    std::vector<int> events;
    std::vector<void*> cookies;
    std::vector<size_t> framesAtCookie; // how many frames had come when each cookie came
    QElapsedTimer clock;

    Recorder() { clock.start(); }

    void onPlayEvent(int code) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(code);
    }
    void add(int kind, const uint8_t* pixels, int w, int h, int lineSize, double ts)
    {
        QByteArray bytes;
        for (int y = 0; y < h; ++y)
            bytes.append(reinterpret_cast<const char*>(pixels + y * lineSize), w * 3);
        std::lock_guard<std::mutex> lock(mutex);
        frames.push_back({kind, w, h, ts, clock.elapsed(), bytes});
    }
    void onOutputPicture(const uint8_t* p, int w, int h, int l, int, double ts) override
    {
        add(1, p, w, h, l, ts);
    }
    void onOutputOriginal(const uint8_t* p, int w, int h, int l, double ts) override
    {
        add(2, p, w, h, l, ts);
    }
    void onOutputRender(const uint8_t* p, int w, int h, int l, double ts) override
    {
        add(3, p, w, h, l, ts);
    }
    void onSeekDone(void* cookie) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        cookies.push_back(cookie);
        framesAtCookie.push_back(frames.size());
    }

    std::vector<Frame> of(int kind)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Frame> out;
        for (const Frame& f : frames)
            if (f.kind == kind)
                out.push_back(f);
        return out;
    }
    int count(int kind) { return int(of(kind).size()); }
    template <typename T> T locked(T (*read)(Recorder&))
    {
        std::lock_guard<std::mutex> lock(mutex);
        return read(*this);
    }
    size_t eventCount()
    {
        return locked<size_t>([](Recorder& r) { return r.events.size(); });
    }
    size_t cookieCount()
    {
        return locked<size_t>([](Recorder& r) { return r.cookies.size(); });
    }
    size_t frameCount()
    {
        return locked<size_t>([](Recorder& r) { return r.frames.size(); });
    }
};

} // namespace

// Preview playback of the player library on a generated 5 s, 25 fps clip with a tone.
class TestKsPlayback : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_clip;
    YqPlayer* m_player = nullptr;

    QStringList arguments(const QString& path) const
    {
        const std::string uri = "ufile:" + path.toStdString();
        return {QStringLiteral("dummy"), QStringLiteral("-report"), QStringLiteral("-i"),
                QStringLiteral("normal=raw:ffmpeg,fn:") +
                    QString::fromStdString(kxInputSpec::escapeCommas(uri))};
    }

    static AVPreviewContext context(int renderW = 160, int renderH = 120)
    {
        AVPreviewContext c{};
        c.widthRender = renderW;
        c.heightRender = renderH;
        c.widthOutput = 320;
        c.heightOutput = 240;
        c.volume = 256;
        c.videoStream = -1;
        c.audioStream = -1;
        c.subtitleStream = -1;
        c.crop.zoom = 0;
        return c;
    }

    // An open controller closed at the end of the test, whatever happens.
    struct Open
    {
        explicit Open(YqPlayer* owner) : player(owner) {}
        YqPlayer* player;
        IPlayController* controller = nullptr;
        Recorder recorder;
        ~Open() { player->closePlayer(&controller); }
    };

    void open(Open& o, const AVPreviewContext& c)
    {
        o.controller = m_player->playFnInputEx(arguments(m_clip), &c);
        QVERIFY(o.controller);
        QVERIFY(o.controller->setListener(&o.recorder, 1));
    }

private slots:
    void initTestCase()
    {
        if (!KxMediaFixtures::haveFfmpeg())
            QSKIP("ffmpeg is not installed");
        QVERIFY(m_dir.isValid());
        m_clip = KxMediaFixtures::make(
            m_dir.path(), QStringLiteral("clip.mp4"),
            KxMediaFixtures::testVideo(QStringLiteral("160x120"), 5) +
                KxMediaFixtures::testTone(5) +
                QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-g"),
                            QStringLiteral("25"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                            QStringLiteral("-shortest")});
        QVERIFY(!m_clip.isEmpty());
        m_player = new YqPlayer(this);
    }

    void refusesWhatCannotPlay()
    {
        AVPreviewContext c = context();
        QVERIFY(!m_player->playFnInputEx(arguments(m_dir.filePath("missing.mp4")), &c));
        QVERIFY(!m_player->playFnInputEx(arguments(m_clip), nullptr));
        QVERIFY(!m_player->playFnInputEx({QStringLiteral("dummy")}, &c));
        IPlayController* none = nullptr;
        QVERIFY(!m_player->closePlayer(&none));
        QVERIFY(!m_player->closePlayer(nullptr));
    }

    void playsInRealTimeAndPauses()
    {
        Open o(m_player);
        open(o, context());
        QCOMPARE(o.controller->duration(), 5.0);
        QVERIFY(o.controller->start(0, 1));
        QVERIFY(!o.controller->start(0, 1)); // started once only
        QTRY_VERIFY_WITH_TIMEOUT(
            !o.recorder.of(3).empty() && o.recorder.of(3).back().timestamp >= 1.0, 10000);
        const std::vector<Frame> frames = o.recorder.of(3);
        // Paced, not decoded as fast as possible: one second of video took a second or more.
        const Frame& first = frames.front();
        const Frame& last = frames.back();
        QVERIFY2(last.wallMs - first.wallMs >=
                     qint64((last.timestamp - first.timestamp) * 1000) - 60,
                 qPrintable(QStringLiteral("%1 ms for %2 s")
                                .arg(last.wallMs - first.wallMs)
                                .arg(last.timestamp - first.timestamp)));
        for (size_t i = 1; i < frames.size(); ++i)
            QVERIFY(frames[i].timestamp > frames[i - 1].timestamp);
        QCOMPARE(frames.front().width, 160);
        QCOMPARE(frames.front().height, 120);
        QCOMPARE(o.controller->state(), 0);

        QVERIFY(o.controller->pause(1, 1));
        QCOMPARE(o.controller->state(), 1);
        QTest::qWait(100); // a frame already under way may still land
        const int frozen = o.recorder.count(3);
        const double at = o.controller->position();
        QTest::qWait(300);
        QCOMPARE(o.recorder.count(3), frozen);
        QCOMPARE(o.controller->position(), at);

        QVERIFY(o.controller->pause(0, 1));
        QTRY_VERIFY_WITH_TIMEOUT(o.recorder.count(3) > frozen, 5000);
        QVERIFY(o.controller->position() >= at);
        QCOMPARE(o.recorder.eventCount(), size_t(0));
    }

    void seekDeliversCookieThenFrame_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<double>("target");
        QTest::newRow("paused forward") << true << 3.0;
        QTest::newRow("playing back") << false << 0.5;
        QTest::newRow("past the end") << true << 9.0;
    }
    void seekDeliversCookieThenFrame()
    {
        QFETCH(bool, paused);
        QFETCH(double, target);
        Open o(m_player);
        open(o, context());
        QVERIFY(o.controller->start(paused ? 1 : 0, 1));
        if (!paused)
            QTRY_VERIFY_WITH_TIMEOUT(
                !o.recorder.of(3).empty() && o.recorder.of(3).back().timestamp >= 1.0, 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 1, 5000);
        int cookie = 0;
        QVERIFY(o.controller->seek(target, &cookie, 0));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.cookieCount(), size_t(1), 5000);
        QCOMPARE(o.recorder.cookies.front(), static_cast<void*>(&cookie));
        QTRY_VERIFY_WITH_TIMEOUT(o.recorder.frameCount() > o.recorder.framesAtCookie.front(), 5000);
        Frame after;
        {
            std::lock_guard<std::mutex> lock(o.recorder.mutex);
            after = o.recorder.frames[o.recorder.framesAtCookie.front()];
        }
        const double expected = std::min(target, 5.0 - 0.04);
        QVERIFY2(std::abs(after.timestamp - expected) <= 0.2,
                 qPrintable(QString::number(after.timestamp)));
        // A seek without a cookie reports nothing back.
        QVERIFY(o.controller->seek(1.0, nullptr, 0));
        QTest::qWait(200);
        QCOMPARE(o.recorder.cookieCount(), size_t(1));
    }

    void stepAdvancesOneFrame()
    {
        Open o(m_player);
        open(o, context());
        QVERIFY(o.controller->start(1, 1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 1, 5000);
        QCOMPARE(o.recorder.of(3).front().timestamp, 0.0);
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(o.controller->stepFrame());
            QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), i + 1, 5000);
            QVERIFY(std::abs(o.recorder.of(3).back().timestamp - 0.04 * i) < 1e-6);
        }
        QCOMPARE(o.controller->state(), 1);
        QTest::qWait(200);
        QCOMPARE(o.recorder.count(3), 4);
    }

    void snapshotAndLiveCrop()
    {
        Open o(m_player);
        AVPreviewContext c = context();
        c.widthOri = 80;
        c.heightOri = 60;
        open(o, c);
        QVERIFY(o.controller->start(1, 1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 1, 5000);
        QCOMPARE(o.recorder.count(2), 1);
        QCOMPARE(o.recorder.of(2).front().width, 80);

        QVERIFY(o.controller->snapshot(1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(1), 1, 5000);
        QCOMPARE(o.recorder.of(1).front().width, 320);
        QCOMPARE(o.recorder.of(1).front().height, 240);

        const QByteArray before = o.recorder.of(3).front().bytes;
        AVPreviewCrop crop{40, 30, 40, 30, 0};
        QVERIFY(o.controller->setCrop(&crop));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 2, 5000);
        const Frame cropped = o.recorder.of(3).back();
        QCOMPARE(cropped.width, 160);
        QCOMPARE(cropped.height, 120);
        QCOMPARE(cropped.timestamp, 0.0);
        QVERIFY(cropped.bytes != before);

        AVPreviewEffect effect{50, 0, 0, 0, 0, 0};
        QVERIFY(o.controller->setEffect(&effect));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 3, 5000);
        QVERIFY(o.recorder.of(3).back().bytes != cropped.bytes);
        QVERIFY(!o.controller->setCrop(nullptr));
    }

    void endGivesOneEvent()
    {
        Open o(m_player);
        AVPreviewContext c = context();
        c.trimStart = 4.6;
        open(o, c);
        QVERIFY(std::abs(o.controller->duration() - 0.4) < 1e-6);
        QVERIFY(o.controller->start(0, 1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.eventCount(), size_t(1), 10000);
        QCOMPARE(o.recorder.events.front(), int(IPlayEventListener::EventEnded));
        QTest::qWait(300);
        QCOMPARE(o.recorder.eventCount(), size_t(1));
        const std::vector<Frame> frames = o.recorder.of(3);
        QVERIFY(!frames.empty());
        QVERIFY(frames.front().timestamp < 0.05);
        QVERIFY(frames.back().timestamp < 0.4);
        // A seek back plays again and ends once more.
        QVERIFY(o.controller->seek(0, nullptr, 0));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.eventCount(), size_t(2), 10000);
    }

    void openCloseLoops()
    {
        for (int i = 0; i < 6; ++i) {
            AVPreviewContext c = context();
            Recorder recorder;
            IPlayController* controller = m_player->playFnInputEx(arguments(m_clip), &c);
            QVERIFY(controller);
            controller->setListener(&recorder, 1);
            if (i % 3 != 0)
                QVERIFY(controller->start(i % 3 == 1 ? 0 : 1, 1));
            if (i % 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (i == 4)
                QVERIFY(controller->stop(1));
            QVERIFY(m_player->closePlayer(&controller));
            QVERIFY(!controller);
        }
    }
};

KX_TEST_MAIN(TestKsPlayback)
#include "tst_ksplayback.moc"
