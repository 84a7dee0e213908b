/*
 * Tests preview playback of the player library on clips made with ffmpeg in a temporary folder.
 * Each test opens a controller with playFnInputEx, an input spec and an AVPreviewContext, attaches
 * a Recorder as listener, drives it (start, pause, seek, step, crop, sound, overlays), then checks
 * what the listener received, mostly the render pictures (kind 3). The Recorder copies every
 * callback's pixels and arrival time under one mutex, because the test thread reads the recordings
 * while callbacks keep coming. initTestCase must run first: it builds m_clip and m_subtitled and
 * creates m_player, which every later test uses.
 */
#include "tests/support/kxtestharness.h"

#include "platform/inputspec/kxinputspec.h"
#include "platform/player/ksaudioqueue.h"
#include "platform/player/ksplaycontroller.h"
#include "platform/player/yqplayer.h"
#include "tests/loading/kxmediafixtures.h"
#include "tests/support/kxbdfixtures.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One recorded callback. Rows are copied without their padding, so bytes holds exactly width * 3 *
// height bytes and pixel() can index it with the width alone.
struct Frame
{
    int kind = 0; // 1 picture, 2 original, 3 render
    int width = 0, height = 0;
    double timestamp = 0;
    // Milliseconds on the Recorder's clock when the callback came; only differences between frames
    // are compared.
    qint64 wallMs = 0;
    QByteArray bytes;
};

// Records every callback with the wall time it came at.
class Recorder : public IPlayEventListener
{
public:
    // Guards frames, events, cookies and framesAtCookie. Tests that index frames or framesAtCookie
    // directly take it themselves.
    std::mutex mutex;
    std::vector<Frame> frames;
    std::vector<int> events;
    std::vector<void*> cookies;
    std::vector<size_t> framesAtCookie; // how many frames had come when each cookie came
    QElapsedTimer clock;

    // The clock starts with the Recorder, so wallMs values from one recording share one origin.
    Recorder() { clock.start(); }

    void onPlayEvent(int code) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(code);
    }
    // Copies w * 3 bytes from each row and steps by lineSize, which drops any padding the player's
    // buffer has. The copy happens before the lock is taken, so the lock is held only for the
    // push_back.
    void add(int kind, const uint8_t* pixels, int w, int h, int lineSize, double ts)
    {
        QByteArray bytes;
        for (int y = 0; y < h; ++y)
            bytes.append(reinterpret_cast<const char*>(pixels + y * lineSize), w * 3);
        std::lock_guard<std::mutex> lock(mutex);
        frames.push_back({kind, w, h, ts, clock.elapsed(), bytes});
    }
    // The fifth integer argument is ignored; the pixels are recorded as kind 1.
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
    // Storing frames.size() with the cookie lets a test find the first frame that came after this
    // report: frames[framesAtCookie[k]], once frameCount() has grown past it.
    void onSeekDone(void* cookie) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        cookies.push_back(cookie);
        framesAtCookie.push_back(frames.size());
    }

    // Returns copies, so callers can read them without the lock while callbacks go on. Each call
    // copies every matching frame, so QTRY loops that call it repeatedly copy the whole recording
    // each time.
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
    // Takes a plain function pointer; the captureless lambdas in the counters below convert to it.
    // The value is read under the mutex and returned by value.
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

// The colour of a pixel of a recorded frame (three bytes a pixel, blue first).
QColor pixel(const Frame& frame, int x, int y)
{
    // Index of the pixel's first byte, e.g. x 110, y 57 in a 160-wide frame: (57 * 160 + 110) * 3
    // = 27690. Bytes come blue, green, red, so they are reversed into QColor's red, green, blue.
    // There is no bounds check: x and y must lie inside the frame.
    const int at = (y * frame.width + x) * 3;
    const auto* bytes = reinterpret_cast<const uchar*>(frame.bytes.constData());
    return QColor(bytes[at + 2], bytes[at + 1], bytes[at]);
}

// The part of a frame below row `top`, to compare what subtitles change.
QByteArray rowsFrom(const Frame& frame, int top)
{
    // Skips top whole rows, e.g. top 160 in a 320-wide frame skips 160 * 320 * 3 = 153600 bytes
    // and leaves rows 160 to 239.
    return frame.bytes.mid(top * frame.width * 3);
}

// Preview playback of the player library on a generated 5 s, 25 fps clip with a tone.
class TestKsPlayback : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_clip;
    QString m_subtitled; // the clip with a text subtitle stream (stream 2)
    YqPlayer* m_player = nullptr;

    // The file goes in as a "ufile:" uri inside a "normal=raw:ffmpeg,fn:" spec. The spec's parts
    // are separated by commas, so the uri's own commas are escaped.
    QStringList arguments(const QString& path) const
    {
        const std::string uri = "ufile:" + path.toStdString();
        return {QStringLiteral("dummy"), QStringLiteral("-report"), QStringLiteral("-i"),
                QStringLiteral("normal=raw:ffmpeg,fn:") +
                    QString::fromStdString(kxInputSpec::escapeCommas(uri))};
    }

    // Defaults shared by the tests: render at the clip's own 160x120, output 320x240, volume 256,
    // all three streams at -1 and zoom 0. The braces zero every other field; tests change fields
    // on the copy they get.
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
        // The Open is declared before open() is called, so the destructor runs even when a QVERIFY
        // returns early from the test.
        explicit Open(YqPlayer* owner) : player(owner) {}
        YqPlayer* player;
        IPlayController* controller = nullptr;
        Recorder recorder;
        // Runs before the members are destroyed, so the player is closed while the recorder still
        // exists. A null controller is passed as well; closePlayer then returns false, as
        // refusesWhatCannotPlay checks.
        ~Open() { player->closePlayer(&controller); }
    };

    // An empty clip means m_clip. The listener is set right after opening and before any start, so
    // the first picture is recorded too.
    void open(Open& o, const AVPreviewContext& c, const QString& clip = QString())
    {
        o.controller = m_player->playFnInputEx(arguments(clip.isEmpty() ? m_clip : clip), &c);
        QVERIFY(o.controller);
        QVERIFY(o.controller->setListener(&o.recorder, 1));
    }

    // A gray DVD picture with two picture subtitles, the second one forced.
    QString pictureSubtitleClip()
    {
        // The file is made once per run; both rows of pictureSubtitles reuse it.
        const QString mpg = m_dir.filePath(QStringLiteral("pictures.mpg"));
        if (QFile::exists(mpg))
            return mpg;
        // Three seconds of a gray 720x576 MPEG-2 picture with an mp2 tone, in a DVD program
        // stream.
        const QString base = KxMediaFixtures::make(
            m_dir.path(), QStringLiteral("base.mpg"),
            {"-f", "lavfi", "-i", "color=c=gray:s=720x576:r=25:d=3", "-f", "lavfi", "-i",
             "sine=d=3", "-c:v", "mpeg2video", "-q:v", "2", "-c:a", "mp2", "-f", "dvd"});
        // A 200x40 white box inside a 10-pixel transparent border, 220x60 in all, in RGBA so the
        // border stays see-through.
        const QString box = KxMediaFixtures::make(
            m_dir.path(), QStringLiteral("box.png"),
            {"-f", "lavfi", "-i",
             "color=c=white:s=200x40,format=rgba,pad=220:60:10:10:color=black@0.0", "-frames:v",
             "1"});
        const QString xml = m_dir.filePath(QStringLiteral("spu.xml"));
        // Two subpictures using the same box: at (60, 60) from 0.1 s to 1.5 s, and at (400, 450)
        // from 1.9 s to 2.9 s with force set. Any failure so far gives an empty path, which the
        // test checks.
        if (base.isEmpty() || box.isEmpty() ||
            !kxTestWriteFile(xml, QStringLiteral("<subpictures><stream>"
                                                 "<spu start=\"00:00:00.10\" end=\"00:00:01.50\" "
                                                 "image=\"%1\" xoffset=\"60\" yoffset=\"60\"/>"
                                                 "<spu start=\"00:00:01.90\" end=\"00:00:02.90\" "
                                                 "image=\"%1\" xoffset=\"400\" yoffset=\"450\" "
                                                 "force=\"yes\"/></stream></subpictures>")
                                      .arg(box)
                                      .toUtf8()))
            return QString();
        // spumux reads the base stream on standard input and writes the muxed result to standard
        // output. It has 60 seconds to finish, and a nonzero exit also gives an empty path.
        QProcess spumux;
        spumux.setStandardInputFile(base);
        spumux.setStandardOutputFile(mpg);
        spumux.start(QStringLiteral("spumux"), {xml});
        if (!spumux.waitForFinished(60000) || spumux.exitCode() != 0)
            return QString();
        return mpg;
    }

private slots:
    // Builds the shared clips. m_clip is 5 s of 160x120 MPEG-4 with a key frame every 25 pictures,
    // plus an AAC tone cut to the shorter stream. m_subtitled copies every stream of m_clip and
    // adds the one-cue SRT, which then follows them as stream 2. The player is parented to the
    // test object, so it goes with it.
    void initTestCase()
    {
        if (!KxMediaFixtures::haveFfmpeg())
            QFAIL("ffmpeg is not installed");
        QVERIFY(m_dir.isValid());
        m_clip = KxMediaFixtures::make(
            m_dir.path(), QStringLiteral("clip.mp4"),
            KxMediaFixtures::testVideo(QStringLiteral("160x120"), 5) +
                KxMediaFixtures::testTone(5) +
                QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-g"),
                            QStringLiteral("25"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                            QStringLiteral("-shortest")});
        QVERIFY(!m_clip.isEmpty());
        const QString subtitles = m_dir.filePath(QStringLiteral("words.srt"));
        QVERIFY(kxTestWriteFile(subtitles, "1\n00:00:00,000 --> 00:00:05,000\nWORDS ON SCREEN\n"));
        m_subtitled = KxMediaFixtures::make(
            m_dir.path(), QStringLiteral("subtitled.mkv"),
            {QStringLiteral("-i"), m_clip, QStringLiteral("-i"), subtitles, QStringLiteral("-map"),
             QStringLiteral("0"), QStringLiteral("-map"), QStringLiteral("1"), QStringLiteral("-c"),
             QStringLiteral("copy"), QStringLiteral("-c:s"), QStringLiteral("srt")});
        QVERIFY(!m_subtitled.isEmpty());
        m_player = new YqPlayer(this);
    }

    // A missing file, a null context and arguments without "-i" all give no controller.
    // closePlayer refuses both a null pointer and a pointer to a null controller.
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

    // duration() is exactly 5.0 for the 5 s clip, and a second start on a started controller is
    // refused.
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
        // Media time covered, in ms: render timestamps 0.0 to 1.0 give 1000. The wall time must
        // then be at least 940 ms and at most 21000 ms.
        const qint64 media = qint64((last.timestamp - first.timestamp) * 1000);
        // Never ahead of the pictures' own time; behind only as far as a loaded machine
        // under the sanitizers may fall.
        QVERIFY2(last.wallMs - first.wallMs >= media - 60 &&
                     last.wallMs - first.wallMs <= media + 20000,
                 qPrintable(QStringLiteral("%1 ms for %2 s")
                                .arg(last.wallMs - first.wallMs)
                                .arg(last.timestamp - first.timestamp)));
        // Strictly increasing timestamps: no picture is shown twice and none goes backwards.
        for (size_t i = 1; i < frames.size(); ++i)
            QVERIFY(frames[i].timestamp > frames[i - 1].timestamp);
        QCOMPARE(frames.front().width, 160);
        QCOMPARE(frames.front().height, 120);
        // The tests read state() as 0 while playing and 1 while paused.
        QCOMPARE(o.controller->state(), 0);

        QVERIFY(o.controller->pause(1, 1));
        QCOMPARE(o.controller->state(), 1);
        // A frame already under way may still land; then the picture stands still.
        const int frozen = kxTestSettled([&] { return o.recorder.count(3); });
        const double at = o.controller->position();
        // A second settled count must equal the first, and the position must stay where it was
        // read.
        QCOMPARE(kxTestSettled([&] { return o.recorder.count(3); }), frozen);
        QCOMPARE(o.controller->position(), at);

        // Unpausing must bring new pictures within 5 s without the position going back. No event
        // may arrive, since the clip's end is not reached this early.
        QVERIFY(o.controller->pause(0, 1));
        QTRY_VERIFY_WITH_TIMEOUT(o.recorder.count(3) > frozen, 5000);
        QVERIFY(o.controller->position() >= at);
        QCOMPARE(o.recorder.eventCount(), size_t(0));
    }

    // One decoder thread while a picture up to 1080p at 30 keeps up on it; above, one more than
    // the picture's share of 1080p at 60, within the processors there are.
    void decoderThreads_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("fps");
        QTest::addColumn<int>("cores");
        QTest::addColumn<int>("threads");
        // The rows match the picture's share of 1080p at 60, rounded up, plus one, capped at the
        // cores: 4K at 25 is 4 * 25 / 60 = 1.67, so 2 + 1 = 3; 8K at 60 is 16 + 1 = 17, capped to
        // 8; 1080p at 50 is 0.83, so 1 + 1 = 2.
        QTest::newRow("PAL") << 720 << 576 << 25.0 << 8 << 1;
        QTest::newRow("1080p at 25") << 1920 << 1080 << 25.0 << 8 << 1;
        QTest::newRow("1080p at 30") << 1920 << 1080 << 30.0 << 8 << 1;
        QTest::newRow("1080p at 50") << 1920 << 1080 << 50.0 << 8 << 2;
        QTest::newRow("1080p at 60") << 1920 << 1080 << 60.0 << 8 << 2;
        QTest::newRow("4K at 25") << 3840 << 2160 << 25.0 << 8 << 3;
        QTest::newRow("4K at 60") << 3840 << 2160 << 60.0 << 8 << 5;
        QTest::newRow("4K at 60, two cores") << 3840 << 2160 << 60.0 << 2 << 2;
        QTest::newRow("8K at 60, eight cores") << 7680 << 4320 << 60.0 << 8 << 8;
        // A rate of 0 counts as 30 and gives 1; 1000 counts as 120, a share of 2, and gives 3.
        QTest::newRow("rate unknown: 30") << 1920 << 1080 << 0.0 << 8 << 1;
        QTest::newRow("rate beyond 120: 120") << 1920 << 1080 << 1000.0 << 8 << 3;
    }

    // A static function checked alone; no player is opened.
    void decoderThreads()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, fps);
        QFETCH(int, cores);
        QFETCH(int, threads);
        QCOMPARE(KsPlayController::decoderThreadsFor(width, height, fps, cores), threads);
    }

    void seekDeliversCookieThenFrame_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<double>("target");
        QTest::newRow("paused forward") << true << 3.0;
        QTest::newRow("playing back") << false << 0.5;
        // 9.0 lies past the 5 s clip, so the picture after the seek must be the last one.
        QTest::newRow("past the end") << true << 9.0;
    }
    // Waits for a steady starting point: the single first picture when paused, or a second of play
    // otherwise. Then it seeks with &cookie and expects onSeekDone to hand back that same pointer.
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
        // The frame recorded right after the cookie is the first picture of the seek's result.
        QTRY_VERIFY_WITH_TIMEOUT(o.recorder.frameCount() > o.recorder.framesAtCookie.front(), 5000);
        Frame after;
        {
            std::lock_guard<std::mutex> lock(o.recorder.mutex);
            after = o.recorder.frames[o.recorder.framesAtCookie.front()];
        }
        // The last picture of a 5 s clip at 25 fps is at 4.96, so a seek past it expects 4.96. The
        // 0.2 s tolerance is five picture times.
        const double expected = std::min(target, 5.0 - 0.04);
        QVERIFY2(std::abs(after.timestamp - expected) <= 0.2,
                 qPrintable(QString::number(after.timestamp)));
        // A seek without a cookie reports nothing back.
        QVERIFY(o.controller->seek(1.0, nullptr, 0));
        QCOMPARE(kxTestSettled([&] { return o.recorder.cookieCount(); }), size_t(1));
    }

    // A Blu-ray playlist plays through the Blu-ray reader: its length is the playlist's, a seek
    // lands where asked.
    void playlistPlaysAndSeeks()
    {
        const QString root = m_dir.filePath(QStringLiteral("disc"));
        // writeFolder returns an error text, empty on success, which becomes the failure message.
        const QString made = KxBdFixtures::writeFolder(root, {{1, 12, false}}, {{800, {1}, 0}});
        QVERIFY2(made.isEmpty(), qPrintable(made));
        // Unlike arguments(), the input is a "ubd:" uri naming the playlist under the written
        // folder, with no "-report".
        const QStringList args = {QStringLiteral("dummy"), QStringLiteral("-i"),
                                  QStringLiteral("normal=raw:ffmpeg,fn:ubd:") + root +
                                      QStringLiteral("/800")};
        AVPreviewContext c = context();
        Open o(m_player);
        o.controller = m_player->playFnInputEx(args, &c);
        QVERIFY(o.controller);
        QVERIFY(o.controller->setListener(&o.recorder, 1));
        // The playlist's length, within one picture time of 12 s.
        QVERIFY(std::abs(o.controller->duration() - 12.0) <= 0.04);
        QVERIFY(o.controller->start(0, 1));
        QTRY_VERIFY_WITH_TIMEOUT(
            !o.recorder.of(3).empty() && o.recorder.of(3).back().timestamp >= 0.5, 10000);
        int cookie = 0;
        // Same cookie-then-frame check as seekDeliversCookieThenFrame, with 10 s timeouts for the
        // Blu-ray reader.
        QVERIFY(o.controller->seek(7.0, &cookie, 0));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.cookieCount(), size_t(1), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(o.recorder.frameCount() > o.recorder.framesAtCookie.front(),
                                 10000);
        Frame after;
        {
            std::lock_guard<std::mutex> lock(o.recorder.mutex);
            after = o.recorder.frames[o.recorder.framesAtCookie.front()];
        }
        QVERIFY2(std::abs(after.timestamp - 7.0) <= 0.2,
                 qPrintable(QString::number(after.timestamp)));
    }

    // Starting paused shows exactly one picture, at 0.0. Each stepFrame adds exactly one picture
    // 0.04 s (one of 25 a second) after the last: 0.04, 0.08, 0.12. The state stays paused, and
    // the count settles at four.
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
        QCOMPARE(kxTestSettled([&] { return o.recorder.count(3); }), 4);
    }

    // Frames are decoded ahead of their time while playing; a pause keeps the frame on show,
    // and steps go on from it one frame at a time, not from the frames decoded ahead.
    void stepsAfterPlayingFollowTheFrameOnShow()
    {
        Open o(m_player);
        open(o, context());
        QVERIFY(o.controller->start(0, 1));
        QTRY_VERIFY_WITH_TIMEOUT(
            !o.recorder.of(3).empty() && o.recorder.of(3).back().timestamp >= 1.0, 10000);
        QVERIFY(o.controller->pause(1, 1));
        const int frozen = kxTestSettled([&] { return o.recorder.count(3); });
        // The last recorded picture is the one on show, and the position must equal its timestamp
        // exactly.
        const double shown = o.recorder.of(3).back().timestamp;
        QCOMPARE(o.controller->position(), shown);
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(o.controller->stepFrame());
            QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), frozen + i, 5000);
            const double at = o.recorder.of(3).back().timestamp;
            QVERIFY2(
                std::abs(at - (shown + 0.04 * i)) < 1e-6,
                qPrintable(QStringLiteral("step %1 showed %2 after %3").arg(i).arg(at).arg(shown)));
        }
        // Playing on continues after the last step.
        QVERIFY(o.controller->pause(0, 1));
        QTRY_VERIFY_WITH_TIMEOUT(o.recorder.count(3) > frozen + 3, 5000);
        // Index frozen + 3 is the first picture after the three steps. It must be later than the
        // last step at shown + 0.12; the 1e-6 absorbs rounding.
        QVERIFY(o.recorder.of(3)[size_t(frozen + 3)].timestamp > shown + 0.12 + 1e-6);
    }

    // The view's picture is shrunk by a cheaper method than the snapshot's (which matches the
    // converter) and shows the same: at the same size the two differ by little (measured:
    // about 3.6 on this picture; sampling the nearest source pixel, which skips the others,
    // differs by about 10).
    void viewPictureLooksLikeTheSnapshot()
    {
        // Render and output sizes are both 80x60, so the view picture (kind 3) and the snapshot
        // (kind 1) can be compared byte by byte. The mean absolute difference over all 80 * 60 * 3
        // = 14400 bytes must stay below 5.
        Open o(m_player);
        AVPreviewContext c = context(80, 60);
        c.widthOutput = 80;
        c.heightOutput = 60;
        open(o, c);
        QVERIFY(o.controller->start(1, 1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 1, 5000);
        QVERIFY(o.controller->snapshot(1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(1), 1, 5000);
        const Frame view = o.recorder.of(3).front();
        const Frame snapshot = o.recorder.of(1).front();
        QCOMPARE(QSize(view.width, view.height), QSize(80, 60));
        QCOMPARE(QSize(snapshot.width, snapshot.height), QSize(80, 60));
        QCOMPARE(view.bytes.size(), snapshot.bytes.size());
        double sum = 0;
        for (int i = 0; i < view.bytes.size(); ++i)
            sum += std::abs(int(quint8(view.bytes[i])) - int(quint8(snapshot.bytes[i])));
        const double mean = sum / view.bytes.size();
        QVERIFY2(mean < 5.0, qPrintable(QString::number(mean)));
    }

    // widthOri and heightOri set the size of the kind-2 picture, which comes once with the first
    // view picture. A snapshot comes at the output size, 320x240.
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
        // While paused, a crop redraws the same picture: still 160x120 and timestamp 0.0, but with
        // other pixels.
        QVERIFY(o.controller->setCrop(&crop));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 2, 5000);
        const Frame cropped = o.recorder.of(3).back();
        QCOMPARE(cropped.width, 160);
        QCOMPARE(cropped.height, 120);
        QCOMPARE(cropped.timestamp, 0.0);
        QVERIFY(cropped.bytes != before);

        AVPreviewEffect effect{50, 0, 0, 0, 0, 0};
        // An effect also redraws the picture, differently again. A null crop is refused.
        QVERIFY(o.controller->setEffect(&effect));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 3, 5000);
        QVERIFY(o.recorder.of(3).back().bytes != cropped.bytes);
        QVERIFY(!o.controller->setCrop(nullptr));
    }

    void endGivesOneEvent()
    {
        Open o(m_player);
        AVPreviewContext c = context();
        // Trimming 4.6 s off the start leaves 0.4 s. Timestamps count from the trim point, so the
        // first picture is near 0 and the last below 0.4.
        c.trimStart = 4.6;
        open(o, c);
        QVERIFY(std::abs(o.controller->duration() - 0.4) < 1e-6);
        QVERIFY(o.controller->start(0, 1));
        // Exactly one EventEnded comes at the end, and it stays at one once the count settles.
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.eventCount(), size_t(1), 10000);
        QCOMPARE(o.recorder.events.front(), int(IPlayEventListener::EventEnded));
        QCOMPARE(kxTestSettled([&] { return o.recorder.eventCount(); }), size_t(1));
        const std::vector<Frame> frames = o.recorder.of(3);
        QVERIFY(!frames.empty());
        QVERIFY(frames.front().timestamp < 0.05);
        QVERIFY(frames.back().timestamp < 0.4);
        // A seek back plays again and ends once more.
        QVERIFY(o.controller->seek(0, nullptr, 0));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.eventCount(), size_t(2), 10000);
    }

    // The tone plays on the silent output in step with the picture: it follows pauses, seeks
    // and the volume at once.
    void soundFollowsThePicture()
    {
        Open o(m_player);
        AVPreviewContext c = context();
        // Stream 1 is the clip's tone.
        c.audioStream = 1;
        open(o, c);
        auto* player = static_cast<KsPlayController*>(o.controller);
        QVERIFY(player->hasSound());
        QVERIFY(!player->soundAudible()); // tests never reach a device
        // The sound's own clock, read by the checks below.
        const KsAudioQueue& sound = player->clock();
        QVERIFY(o.controller->start(0, 1));
        QTRY_VERIFY_WITH_TIMEOUT(o.controller->position() >= 1.0, 10000);
        // Sound and picture count as in step when the sound's played time is within 0.25 s of the
        // position.
        auto inStep = [&] {
            return std::abs(sound.playedUntil() - o.controller->position()) <= 0.25;
        };
        QTRY_VERIFY_WITH_TIMEOUT(inStep(), 10000);
        // More than half a second's worth of sound frames has been taken.
        QVERIFY(sound.framesPlayed() > sound.rate() / 2);
        QTRY_VERIFY_WITH_TIMEOUT(sound.lastPeak() > 0.05f, 10000);

        // Mute is heard at once, and the sound keeps its time meanwhile: every read that
        // begins after the change is silent.
        const int32_t muted = 0;
        QVERIFY(o.controller->setAudio(&muted));
        const long long before = sound.framesPlayed();
        QTRY_VERIFY_WITH_TIMEOUT(sound.framesPlayed() > before + sound.rate() / 10, 10000);
        QCOMPARE(sound.lastPeak(), 0.0f);
        const int32_t loud = 512;
        QVERIFY(o.controller->setAudio(&loud));
        QTRY_VERIFY_WITH_TIMEOUT(sound.lastPeak() > 0.15f, 10000);

        // Pause: no more sound taken, and it stands where the picture stands.
        QVERIFY(o.controller->pause(1, 1));
        // While paused, the frames taken must not change between two settled reads.
        const long long frozen = kxTestSettled([&] { return sound.framesPlayed(); });
        QCOMPARE(kxTestSettled([&] { return sound.framesPlayed(); }), frozen);
        // A picture that was late when the pause came (a loaded machine) is shown still.
        QTRY_VERIFY_WITH_TIMEOUT(inStep(), 10000);

        // A seek while playing: the sound goes with the picture.
        QVERIFY(o.controller->pause(0, 1));
        QVERIFY(o.controller->seek(3.0, nullptr, 0));
        // After a seek to 3.0 while playing, the sound must have passed 3.1 and be in step, and
        // must still be below 4.5.
        QTRY_VERIFY_WITH_TIMEOUT(sound.playedUntil() >= 3.1 && inStep(), 5000);
        QVERIFY(sound.playedUntil() < 4.5);
    }

    // Picture from one file and sound from another ("mix"): both play on the one clock; the
    // sound's own range counts in its file.
    void pictureAndSoundFromTwoFiles()
    {
        // A tone for the first second of the file, silence after it.
        const QString tone = KxMediaFixtures::make(
            m_dir.path(), QStringLiteral("tone.m4a"),
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("aevalsrc=exprs='if(lt(t,1),0.5*sin(2*PI*440*t),0)':s=48000:d=6"),
             QStringLiteral("-c:a"), QStringLiteral("aac")});
        QVERIFY(!tone.isEmpty());
        // One input spec per file, with its own leading options before the escaped "fn:" uri.
        auto part = [](const QString& path, const QString& leading) {
            return QStringLiteral("normal=raw:ffmpeg,") + leading + QStringLiteral(",fn:") +
                   QString::fromStdString(kxInputSpec::escapeCommas("ufile:" + path.toStdString()));
        };
        // Wraps a whole spec as one "fn:" part, with its commas escaped so the spec stays a single
        // item in the mix.
        auto fn = [](const QString& spec) {
            return QStringLiteral("fn:") +
                   QString::fromStdString(kxInputSpec::escapeCommas(spec.toStdString()));
        };
        // "mix=" followed by the picture part (first) and the sound part, which carries the trim,
        // joined by one comma.
        const QString mix = QStringLiteral("mix=") + fn(part(m_clip, QStringLiteral("sts:0"))) +
                            QLatin1Char(',') +
                            fn(part(tone, QStringLiteral("sts:0,trim:1000:6000")));
        AVPreviewContext c = context();
        c.videoStream = 0; // positions in the mix, as the preview composer writes them
        c.audioStream = 1;
        // The recorder is declared before the controller, and the controller is closed explicitly
        // at the end of the test.
        Recorder recorder;
        IPlayController* controller = m_player->playFnInputEx(
            {QStringLiteral("dummy"), QStringLiteral("-report"), QStringLiteral("-i"), mix}, &c);
        QVERIFY(controller);
        auto* player = static_cast<KsPlayController*>(controller);
        controller->setListener(&recorder, 1);
        QVERIFY(player->hasVideo());
        QVERIFY(player->hasSound());
        // The mix's length is the picture's 5 s.
        QCOMPARE(controller->duration(), 5.0);
        QVERIFY(controller->start(0, 1));
        // The sound starts one second into its file, after the tone: nothing loud is heard.
        float loudest = 0;
        QElapsedTimer waited;
        waited.start();
        // Samples the sound's peak every 10 ms until the position reaches 1.2 s or 10 s pass,
        // keeping the loudest.
        while (controller->position() < 1.2 && waited.elapsed() < 10000) {
            loudest = std::max(loudest, player->clock().lastPeak());
            QTest::qWait(10);
        }
        QVERIFY2(controller->position() >= 1.2, "the mix did not play past 1.2 s in 10 s");
        QVERIFY2(loudest < 0.05f, qPrintable(QString::number(loudest)));
        QVERIFY(player->clock().framesPlayed() > player->clock().rate() / 2);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(player->clock().playedUntil() - controller->position()) <= 0.25, 10000);
        // After a seek to 3.5 the sound follows. Playing on then reaches the end's single event,
        // with more than ten pictures shown.
        QVERIFY(controller->seek(3.5, nullptr, 0));
        QTRY_VERIFY_WITH_TIMEOUT(player->clock().playedUntil() >= 3.6, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.eventCount(), size_t(1), 10000);
        QVERIFY(recorder.count(3) > 10);
        QVERIFY(m_player->closePlayer(&controller));
    }

    // A row without a picture plays its sound alone and ends once.
    void soundAlone()
    {
        Open o(m_player);
        AVPreviewContext c = context();
        c.videoStream = -1;
        c.audioStream = 1;
        // Trimming 4 s leaves about one second of sound.
        c.trimStart = 4.0;
        open(o, c);
        auto* player = static_cast<KsPlayController*>(o.controller);
        QVERIFY(!player->hasVideo());
        QVERIFY(player->hasSound());
        QVERIFY(std::abs(o.controller->duration() - 1.0) < 0.05);
        QVERIFY(o.controller->start(0, 1));
        // Stepping and snapshots are refused without a picture, and no picture callback ever
        // comes.
        QVERIFY(!o.controller->stepFrame());
        QVERIFY(!o.controller->snapshot(1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.eventCount(), size_t(1), 10000);
        QCOMPARE(o.recorder.events.front(), int(IPlayEventListener::EventEnded));
        QCOMPARE(o.recorder.frameCount(), size_t(0));
        QVERIFY(player->clock().framesPlayed() > player->clock().rate() / 2);
        // The position ended past 0.8 of the 1 s, so the sound's time drove the playback to the
        // end.
        QVERIFY(o.controller->position() > 0.8);
        QCOMPARE(kxTestSettled([&] { return o.recorder.eventCount(); }), size_t(1));
    }

    // The watermark picture is read as one file although its name holds "%", scaled from
    // output to render size and laid over the frame; a live change shows while paused.
    void watermark()
    {
        // A 40x30 red PNG whose name holds "%".
        const QString path = m_dir.filePath(QStringLiteral("mark%d 100%.png"));
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path, "PNG"));
        Open o(m_player);
        AVPreviewContext c = context();
        c.flags = 0x10;
        const QByteArray utf8 = path.toUtf8();
        // No terminator is copied; the rest of mark_file is still zero from context()'s braces.
        std::memcpy(c.mark.mark_file, utf8.constData(), size_t(utf8.size()));
        // Halved for the 160x120 render frame: x 200 becomes 100, w 40 becomes 20, y 100 becomes
        // 50, h 30 becomes 15. The mark then covers columns 100 to 119 and rows 50 to 64, so (110,
        // 57) is inside and (125, 57) is not.
        c.mark.x = 200; // output pixels: the render frame is half the output's size
        c.mark.y = 100;
        c.mark.w = 40;
        c.mark.h = 30;
        open(o, c);
        QVERIFY(o.controller->start(1, 1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 1, 5000);
        Frame frame = o.recorder.of(3).front();
        QCOMPARE(frame.width, 160);
        const QColor inside = pixel(frame, 110, 57);
        QVERIFY2(inside.red() > 200 && inside.green() < 60 && inside.blue() < 60,
                 qPrintable(inside.name()));
        QVERIFY(pixel(frame, 125, 57) != inside); // 20 pixels wide in the render frame

        AVPreviewMark moved = c.mark;
        moved.x = 0;
        moved.y = 0;
        moved.transparency = 100; // invisible
        // Moving the mark to the corner with transparency 100 must clear (110, 57) in the redrawn
        // paused picture.
        QVERIFY(o.controller->setWatermark(&moved));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 2, 5000);
        frame = o.recorder.of(3).back();
        QVERIFY(pixel(frame, 110, 57) != inside);
    }

    // A text subtitle stream is drawn on the picture when it is chosen.
    void subtitles()
    {
        QByteArray without, with;
        // Two runs on m_subtitled, without a subtitle stream and with stream 2. Each starts paused
        // and seeks to 1.0, so the second render picture is the one at 1 s.
        for (int stream : {-1, 2}) {
            Open o(m_player);
            AVPreviewContext c = context(320, 240);
            c.subtitleStream = stream;
            open(o, c, m_subtitled);
            QVERIFY(o.controller->start(1, 1));
            QVERIFY(o.controller->seek(1.0, nullptr, 0));
            QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 2, 10000);
            (stream < 0 ? without : with) = rowsFrom(o.recorder.of(3).back(), 160);
        }
        QCOMPARE(with.size(), without.size());
        QVERIFY(with != without);
    }

    // Picture subtitles (a DVD subtitle stream) are drawn by the same stage as text ones; with
    // the forced-only switch only the subtitle marked forced shows.
    void pictureSubtitles_data()
    {
        QTest::addColumn<bool>("forcedOnly");
        QTest::newRow("all") << false;
        QTest::newRow("forced only") << true;
    }
    void pictureSubtitles()
    {
        QFETCH(bool, forcedOnly);
        const QString mpg = pictureSubtitleClip();
        QVERIFY(!mpg.isEmpty());
        // The unforced box shows from about 0.1 s to 1.5 s (upper left), the forced one from
        // about 1.9 s to 2.9 s (lower right).
        const struct
        {
            double at;
            bool upper, drawn;
        } checks[] = {
            {0.6, true, !forcedOnly}, {0.6, false, false}, {2.2, false, true}, {2.2, true, false}};
        for (const auto& check : checks) {
            Open o(m_player);
            // 360x288 is half the DVD picture, so the upper box's (60, 60) lands at (30, 30),
            // above row 144. The lower box's (400, 450) lands at (200, 225), below it.
            AVPreviewContext c = context(360, 288);
            c.videoStream = 1;
            c.audioStream = 2;
            c.subtitleStream = 3;
            c.subtitle.forced = forcedOnly ? 1 : 0;
            open(o, c, mpg);
            QVERIFY(o.controller->start(1, 1));
            QVERIFY(o.controller->seek(check.at, nullptr, 0));
            QTRY_VERIFY_WITH_TIMEOUT(o.recorder.count(3) >= 2, 10000);
            const Frame frame = o.recorder.of(3).back();
            // Counts pixels in the checked half whose red differs from the gray background's 128
            // by more than 60. A drawn 100x20 box gives about 2000; an absent one must give none.
            int changed = 0;
            for (int y = check.upper ? 0 : frame.height / 2;
                 y < (check.upper ? frame.height / 2 : frame.height); ++y)
                for (int x = 0; x < frame.width; ++x)
                    changed += qAbs(pixel(frame, x, y).red() - 128) > 60;
            // A box is 100 x 20 pixels in this frame.
            if (check.drawn)
                QVERIFY2(changed > 1000, qPrintable(QString::number(changed)));
            else
                QCOMPARE(changed, 0);
        }
    }

    // 3D output layouts: full-size views double the frame, half-size ones and anaglyphs keep
    // it; a live change while paused shows the new layout at once.
    void stereoLayouts_data()
    {
        QTest::addColumn<int>("outputType");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("side by side") << 1 << 320 << 120;
        QTest::newRow("side by side, half") << 2 << 160 << 120;
        QTest::newRow("top and bottom") << 3 << 160 << 240;
        // Only the full-size layouts change the size: side by side doubles the width and top and
        // bottom doubles the height. Half-size layouts and the anaglyph keep 160x120.
        QTest::newRow("top and bottom, half") << 4 << 160 << 120;
        QTest::newRow("red/cyan Dubois") << 13 << 160 << 120;
    }
    void stereoLayouts()
    {
        QFETCH(int, outputType);
        QFETCH(int, width);
        QFETCH(int, height);
        Open o(m_player);
        AVPreviewContext c = context();
        c.flags = 0x20;
        c.stereo.outputType = outputType;
        c.stereo.depth = 20;
        open(o, c);
        QVERIFY(o.controller->start(1, 1));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 1, 5000);
        const Frame stereo = o.recorder.of(3).front();
        QCOMPARE(stereo.width, width);
        QCOMPARE(stereo.height, height);

        AVPreview3D flat = c.stereo;
        flat.outputType = 0;
        // Setting the layout to 0 while paused redraws the plain 160x120 picture.
        QVERIFY(o.controller->set3D(&flat));
        QTRY_COMPARE_WITH_TIMEOUT(o.recorder.count(3), 2, 5000);
        const Frame plain = o.recorder.of(3).back();
        QCOMPARE(plain.width, 160);
        QCOMPARE(plain.height, 120);
        // The bytes are compared only when the stereo picture has the plain size; otherwise the
        // sizes already differ.
        if (width == 160 && height == 120)
            QVERIFY(plain.bytes != stereo.bytes);
    }

    void openCloseLoops()
    {
        // Six passes mix the cases: sound on odd passes, no start on passes 0 and 3, a playing
        // start on 1 and 4, a paused start on 2 and 5. Odd passes wait 30 ms, and pass 4 stops
        // first. Every close must succeed and clear the pointer, before the pass's recorder goes
        // out of scope.
        for (int i = 0; i < 6; ++i) {
            AVPreviewContext c = context();
            if (i % 2)
                c.audioStream = 1;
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
