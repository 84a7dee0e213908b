/*
 * Times FFmpeg's area-averaging shrink under two sets of processor flags. Once per process, it
 * leaves FFmpeg's forced flags on whichever routine proves faster. timeShrink forces the given
 * flags, builds a scaler, fills a fixed test pattern and returns the best thread time of several
 * runs, optionally copying the result out. choose calls it with and without the slow-gather mark
 * and compares both the times and the pixels.
 */
#include "platform/player/ksscalerpaths.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <vector>

namespace {

// The test: a 1080p picture shrunk by four with area averaging, as a 4K source in a pane is.
constexpr int kSourceW = 1920, kSourceH = 1080, kTargetW = 480, kTargetH = 270;

// Counts only the CPU time of this thread, so time spent descheduled under other load is left out
// of the measurement.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

} // namespace

// The flags stay forced after this returns. choose relies on that and forces the original flags
// back itself when needed.
double KsScalerPaths::timeShrink(int cpuFlags, int runs, unsigned char* pixels, int bytes)
{
    // The scaler picks its routines from the processor flags when its context is made.
    av_force_cpu_flags(cpuFlags);
    SwsContext* scaler = sws_getContext(kSourceW, kSourceH, AV_PIX_FMT_YUV420P, kTargetW, kTargetH,
                                        AV_PIX_FMT_YUV420P, SWS_AREA, nullptr, nullptr, nullptr);
    AVFrame* source = av_frame_alloc();
    AVFrame* target = av_frame_alloc();
    // Infinity is returned when any allocation fails, so a broken run never looks fastest.
    double best = std::numeric_limits<double>::infinity();
    if (scaler && source && target) {
        source->format = target->format = AV_PIX_FMT_YUV420P;
        source->width = kSourceW;
        source->height = kSourceH;
        target->width = kTargetW;
        target->height = kTargetH;
        if (av_frame_get_buffer(source, 0) >= 0 && av_frame_get_buffer(target, 0) >= 0) {
            for (int plane = 0; plane < 3; ++plane) {
                const int w = plane ? kSourceW / 2 : kSourceW;
                const int h = plane ? kSourceH / 2 : kSourceH;
                // The pattern depends only on x, y and the plane, so both calls shrink the same
                // picture and their results can be compared byte for byte.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        source->data[plane][y * source->linesize[plane] + x] =
                            uint8_t((x * 7 + y * 13 + (x * y >> 5) + plane * 71) & 0xff);
            }
            // Fewer than one run counts as one. The minimum is kept because it is the run least
            // disturbed by interruptions.
            for (int i = 0; i < std::max(runs, 1); ++i) {
                const double start = threadSeconds();
                sws_scale(scaler, source->data, source->linesize, 0, kSourceH, target->data,
                          target->linesize);
                best = std::min(best, threadSeconds() - start);
            }
            int at = 0;
            // Planes are packed without line padding: 480×270 luma, then two 240×135 chroma
            // planes, 194400 bytes in all. Rows that would pass bytes are left out.
            for (int plane = 0; plane < 3 && pixels; ++plane) {
                const int w = plane ? kTargetW / 2 : kTargetW;
                const int h = plane ? kTargetH / 2 : kTargetH;
                for (int y = 0; y < h && at + w <= bytes; ++y, at += w)
                    std::memcpy(pixels + at, target->data[plane] + y * target->linesize[plane],
                                size_t(w));
            }
        }
    }
    av_frame_free(&source);
    av_frame_free(&target);
    sws_freeContext(scaler);
    return best;
}

void KsScalerPaths::choose()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const int flags = av_get_cpu_flags();
        // Without AVX2, or with gathers already marked slow, there is nothing to choose between.
        if (!(flags & AV_CPU_FLAG_AVX2) || (flags & AV_CPU_FLAG_SLOW_GATHER))
            return;
        constexpr int kBytes = kTargetW * kTargetH * 3 / 2;
        std::vector<unsigned char> gathered(kBytes), plain(kBytes);
        const double withGathers = timeShrink(flags, 3, gathered.data(), kBytes);
        // After this call the slow-gather flag is still forced. It stays only when without is
        // under 0.8 of withGathers (1.6 ms against 4.3 ms, say) and the two pictures match;
        // otherwise the original flags are forced back.
        const double without = timeShrink(flags | AV_CPU_FLAG_SLOW_GATHER, 3, plain.data(), kBytes);
        // Kept only when clearly faster and the same picture; otherwise the flags as they were.
        if (!(without < 0.8 * withGathers && gathered == plain))
            av_force_cpu_flags(flags);
    });
}
