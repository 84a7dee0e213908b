// Plays a generated 1080p H.264 clip with an AAC tone through the player library for 10 s at 1x
// and reports the frames delivered, the frames dropped (too late to show), the sound taken by the
// output and the CPU time per second of video. Goal: no dropped frames.

#include "platform/player/ksaudioqueue.h"
#include "platform/player/ksplaycontroller.h"
#include "platform/player/yqplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

class Counter : public IPlayEventListener
{
public:
    std::atomic<int> frames{0};
    std::atomic<int> ended{0};
    void onPlayEvent(int code) override
    {
        if (code == EventEnded)
            ++ended;
    }
    void onOutputPicture(const uint8_t*, int, int, int, int, double) override {}
    void onOutputOriginal(const uint8_t*, int, int, int, double) override {}
    void onOutputRender(const uint8_t*, int, int, int, double) override { ++frames; }
    void onSeekDone(void*) override {}
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString clip = QDir(dir.path()).filePath(QStringLiteral("hd.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"),
                  QStringLiteral("-v"),
                  QStringLiteral("error"),
                  QStringLiteral("-y"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=11"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:sample_rate=48000:duration=11"),
                  QStringLiteral("-c:v"),
                  QStringLiteral("libx264"),
                  QStringLiteral("-preset"),
                  QStringLiteral("veryfast"),
                  QStringLiteral("-pix_fmt"),
                  QStringLiteral("yuv420p"),
                  QStringLiteral("-c:a"),
                  QStringLiteral("aac"),
                  clip});
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "could not make the clip\n");
        return 1;
    }

    AVPreviewContext context{};
    context.widthRender = 960; // what a preview pane asks for
    context.heightRender = 540;
    context.volume = 256;
    context.videoStream = 0;
    context.audioStream = 1;
    context.subtitleStream = -1;
    context.crop.zoom = 1;
    const QStringList arguments{QStringLiteral("dummy"), QStringLiteral("-report"),
                                QStringLiteral("-i"),
                                QStringLiteral("normal=raw:ffmpeg,fn:ufile:") + clip};
    YqPlayer player;
    Counter counter;
    IPlayController* controller = player.playFnInputEx(arguments, &context);
    if (!controller) {
        std::fprintf(stderr, "could not open the clip\n");
        return 1;
    }
    controller->setListener(&counter, 1);
    const double cpuBefore = cpuSeconds();
    controller->start(0, 1);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double played = controller->position();
    const double cpu = cpuSeconds() - cpuBefore;
    auto* playing = static_cast<KsPlayController*>(controller);
    const long long dropped = playing->framesDropped();
    const double sound = double(playing->clock().framesPlayed()) / playing->clock().rate();
    const double soundAt = playing->clock().playedUntil();
    const bool audible = playing->soundAudible();
    player.closePlayer(&controller);

    std::printf("video played: %.2f s\nframes delivered: %d\nframes dropped: %lld\n"
                "sound taken by the %s output: %.2f s (up to %.2f s)\n"
                "CPU time per second of video: %.3f s\n",
                played, counter.frames.load(), dropped, audible ? "device" : "silent", sound,
                soundAt, played > 0 ? cpu / played : 0.0);
    return dropped == 0 ? 0 : 2;
}
