/*
 * Exposes the player library's entry points: routing FFmpeg's error log, checking and rebuilding
 * fontconfig's caches, probing a file together with its thumbnail, and two small FFmpeg helpers.
 * getFileInfoAndThumbnailEx parses the argument list with KsProbeArguments, opens the source with
 * KsFileProbe and has KsThumbnailMaker draw from the open context. It hands both records to the
 * caller, who frees them with freeFileInfo and freeThumbnail. Font cache checks and rebuilds share
 * one mutex, so they never run at the same time.
 */
#include "platform/player/yqplayer.h"

#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/ksfileprobe.h"
#include "platform/player/ksprobearguments.h"
#include "platform/player/ksthumbnailmaker.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/rational.h>
}

#include <climits>
#include <cstdio>
#include <mutex>

namespace {

// FFmpeg's own complaints go to the application's log instead of the terminal.
void forwardFfmpegLog(void* avcl, int level, const char* format, va_list args)
{
    // Lower FFmpeg levels are more severe, so only errors, fatal errors and panics pass.
    if (level > AV_LOG_ERROR)
        return;
    char line[1024];
    // av_log_format_line updates printPrefix according to whether the line ended in a newline, so
    // a message split over several calls gets its prefix once. Keeping the flag per thread stops
    // threads from disturbing each other. Lines longer than the buffer are truncated.
    thread_local int printPrefix = 1;
    av_log_format_line(avcl, level, format, args, line, sizeof(line), &printPrefix);
    logDone("KelvaneShow:ffmpeg", 2, "%s", line);
}

std::mutex& fontConfigMutex()
{
    // A function-local static is initialised once, even when the first calls come from several
    // threads at once.
    static std::mutex mutex;
    return mutex;
}

} // namespace

YqPlayer::YqPlayer(QObject* parent) : QObject(parent) {}

YqPlayer::~YqPlayer() = default;

bool YqPlayer::init()
{
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(forwardFfmpegLog);
    return true;
}

void YqPlayer::uninit()
{
    // Only the callback is restored; the level set by init stays at AV_LOG_ERROR.
    av_log_set_callback(av_log_default_callback);
}

int YqPlayer::checkFontConf(int mode)
{
    // Mode 1 rebuilds with no cancel flag and no time limit. It returns before taking the lock
    // because buildFontConf takes the same non-recursive mutex itself.
    if (mode == 1)
        return buildFontConf(nullptr, -1);
    std::lock_guard<std::mutex> lock(fontConfigMutex());
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return 0;
    // Stays 1 only when every listed font directory that exists has a valid cache. Entries that
    // are not directories are ignored, and a failed configuration load gives 0.
    int current = 1;
    FcStrList* dirs = FcConfigGetFontDirs(config);
    if (dirs) {
        while (FcChar8* dir = FcStrListNext(dirs)) {
            const QFileInfo info(QString::fromUtf8(reinterpret_cast<const char*>(dir)));
            if (info.isDir() && !FcDirCacheValid(dir)) {
                current = 0;
                break;
            }
        }
        FcStrListDone(dirs);
    }
    FcConfigDestroy(config);
    return current;
}

int YqPlayer::buildFontConf(const std::atomic<bool>* cancel, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(fontConfigMutex());
    const QString program = QStandardPaths::findExecutable(QStringLiteral("fc-cache"));
    if (program.isEmpty()) {
        logDone("YqPlayer:buildFontConf", 1, "fc-cache not found");
        return 0;
    }
    QProcess process;
    process.start(program, QStringList());
    if (!process.waitForStarted()) {
        logDone("YqPlayer:buildFontConf", 1, "fc-cache did not start: %s",
                process.errorString().toUtf8().constData());
        return 0;
    }
    // Waited for in short steps, so that a cancel or the time limit is heard while the program
    // runs; a program that hangs is killed.
    QElapsedTimer clock;
    clock.start();
    // waitForFinished(100) also returns false once the program has ended; the NotRunning check
    // catches that, so the loop leaves and the exit status decides. A negative timeoutMs, as mode
    // 1 passes, means no limit.
    while (!process.waitForFinished(100)) {
        const bool cancelled = cancel && cancel->load();
        const bool late = timeoutMs >= 0 && clock.elapsed() >= timeoutMs;
        if (cancelled || late || process.state() == QProcess::NotRunning) {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                // Waits for the killed process, so QProcess is not destroyed while the program
                // still runs.
                process.waitForFinished(-1);
            }
            logDone("YqPlayer:buildFontConf", 1, "fc-cache %s",
                    cancelled ? "cancelled"
                    : late    ? "timed out"
                              : "ended");
            if (cancelled || late)
                return 0;
            break;
        }
    }
    // A crash or a non-zero exit code counts as failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        logDone("YqPlayer:buildFontConf", 1, "fc-cache failed: %s",
                process.errorString().toUtf8().constData());
        return 0;
    }
    // Later checks read the caches fontconfig has just written.
    FcInitReinitialize();
    return 1;
}

bool YqPlayer::getFileInfoAndThumbnailEx(const QStringList& arguments, avMediainputfile** file,
                                         AVFileThumbnail** thumbnail,
                                         const std::atomic<bool>* interrupt)
{
    // Both outputs are nulled first, so every failure leaves the caller with null pointers. A
    // thumbnail is made only when thumbnail is non-null.
    if (file)
        *file = nullptr;
    if (thumbnail)
        *thumbnail = nullptr;
    if (!file)
        return false;
    KsProbeArguments request;
    std::string error;
    if (!request.parse(arguments, &error)) {
        logDone("YqPlayer:getFileInfoAndThumbnailEx", 1, "%s", error.c_str());
        return false;
    }
    KsFileProbe probe(interrupt);
    if (!probe.open(request.path, request.probeSize, request.analyzeDuration, &error)) {
        logDone("YqPlayer:getFileInfoAndThumbnailEx", 1, "%s: %s", request.path.c_str(),
                error.c_str());
        return false;
    }
    avMediainputfile* record = probe.fileRecord();
    if (thumbnail)
        *thumbnail = KsThumbnailMaker::make(probe.context(), record, interrupt);
    // An interrupt during the thumbnail frees both records and reports failure instead of handing
    // back a partial result.
    if (interrupt && interrupt->load()) {
        KsFileProbe::freeFileRecord(record);
        if (thumbnail)
            freeThumbnail(thumbnail);
        logDone("YqPlayer:getFileInfoAndThumbnailEx", 1, "%s: interrupted", request.path.c_str());
        return false;
    }
    *file = record;
    // From here on the caller owns record and frees it with freeFileInfo.
    return true;
}

void YqPlayer::freeFileInfo(avMediainputfile** file)
{
    if (!file)
        return;
    KsFileProbe::freeFileRecord(*file);
    *file = nullptr;
}

void YqPlayer::freeThumbnail(AVFileThumbnail** thumbnail)
{
    if (!thumbnail)
        return;
    KsThumbnailMaker::freeThumbnail(*thumbnail);
    *thumbnail = nullptr;
}

int YqPlayer::rational_reduce(int64_t* outNum, int64_t* outDen, int64_t num, int64_t den,
                              int64_t max)
{
    int reducedNum = 0;
    int reducedDen = 0;
    // av_reduce writes ints, so a larger max is held to INT_MAX. For example, 1920/1080 with max
    // 255 gives 16/9, and the call returns 1 because the result is exact.
    const int exact = av_reduce(&reducedNum, &reducedDen, num, den, max > INT_MAX ? INT_MAX : max);
    if (outNum)
        *outNum = reducedNum;
    if (outDen)
        *outDen = reducedDen;
    return exact;
}

int64_t YqPlayer::get_default_channel_layout(int channels)
{
    // Zero or negative counts give 0 without asking FFmpeg.
    if (channels <= 0)
        return 0;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    // Only a native-order layout has a bit mask, so any other order gives 0; 2 channels give the
    // stereo mask.
    const int64_t mask =
        layout.order == AV_CHANNEL_ORDER_NATIVE ? int64_t(layout.u.mask) : int64_t(0);
    av_channel_layout_uninit(&layout);
    return mask;
}
