// Plays generated H.264 clips with an AAC tone, 1080p and 4K (3840x2160), through the player
// library for 10 s at 1x each and reports the frames delivered, the frames dropped (too late to
// show), the sound taken by the output and the CPU time per second of video, beside the anchor:
// the CPU time per second of video of ffmpeg decoding the same clip to null with one thread
// (the mean of a run before the preview and one after).
// Goals: no dropped frame; preview CPU at most 1.5x the anchor.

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
#include <sys/resource.h>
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

double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

bool ffmpegRun(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.setStandardOutputFile(QProcess::nullDevice());
    ffmpeg.setStandardErrorFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

constexpr int kClipSeconds = 11;

bool makeClip(const QString& clip, const QString& size)
{
    const QString d = QString::number(kClipSeconds);
    return ffmpegRun(
        {"-nostdin", "-v",      "error",   "-y",
         "-f",       "lavfi",   "-i",      "testsrc2=size=" + size + ":rate=25:duration=" + d,
         "-f",       "lavfi",   "-i",      "sine=frequency=440:sample_rate=48000:duration=" + d,
         "-c:v",     "libx264", "-preset", "veryfast",
         "-pix_fmt", "yuv420p", "-c:a",    "aac",
         clip});
}

// CPU seconds per second of video of ffmpeg decoding the whole clip to null on one thread.
double anchorCpuPerSecond(const QString& clip)
{
    const double before = childrenCpuSeconds();
    if (!ffmpegRun({"-nostdin", "-v", "error", "-threads", "1", "-i", clip, "-f", "null", "-"}))
        return -1;
    return (childrenCpuSeconds() - before) / kClipSeconds;
}

// Plays the clip for 10 s; false when it could not be opened or a frame was dropped.
bool playClip(const QString& clip, const char* label)
{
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
        std::fprintf(stderr, "could not open the %s clip\n", label);
        return false;
    }
    controller->setListener(&counter, 1);
    // The anchor is taken before and after the preview and averaged: on a shared machine the
    // same decoding costs more or less time from minute to minute.
    const double anchorBefore = anchorCpuPerSecond(clip);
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

    const double anchorAfter = anchorCpuPerSecond(clip);
    const double anchor =
        anchorBefore > 0 && anchorAfter > 0 ? (anchorBefore + anchorAfter) / 2 : -1;
    const double perSecond = played > 0 ? cpu / played : 0.0;
    std::printf("%s: video played %.2f s, frames delivered %d, frames dropped %lld (goal 0), "
                "sound taken by the %s output %.2f s (up to %.2f s)\n",
                label, played, counter.frames.load(), dropped, audible ? "device" : "silent", sound,
                soundAt);
    std::printf("%s: CPU per second of video %.3f s, anchor ffmpeg decoding on one thread %.3f s "
                "(%.3f before, %.3f after), ratio %.2f (goal <= 1.5)\n",
                label, perSecond, anchor, anchorBefore, anchorAfter,
                anchor > 0 ? perSecond / anchor : 0.0);
    return dropped == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString hd = QDir(dir.path()).filePath(QStringLiteral("hd.mp4"));
    const QString uhd = QDir(dir.path()).filePath(QStringLiteral("uhd.mp4"));
    if (!makeClip(hd, QStringLiteral("1920x1080")) || !makeClip(uhd, QStringLiteral("3840x2160"))) {
        std::fprintf(stderr, "could not make the clips\n");
        return 1;
    }
    const bool hdOk = playClip(hd, "1080p");
    const bool uhdOk = playClip(uhd, "4K");
    return hdOk && uhdOk ? 0 : 2;
}
