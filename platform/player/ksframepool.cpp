#include "platform/player/ksframepool.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <atomic>
#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Padding after each plane and its alignment, as FFmpeg's allocator adds them (SIMD code reads
// a little past a plane's end).
constexpr size_t kPadding = 16 + 64 - 1;

std::atomic<long long> g_largeMappings{0};

void unmapBuffer(void* opaque, uint8_t* data)
{
    munmap(data, reinterpret_cast<uintptr_t>(opaque));
}

// A zeroed buffer of `size` bytes; from 2 MB on a mapping of its own on 2 MB boundaries, marked
// for huge pages.
AVBufferRef* allocate(size_t size)
{
    if (size < kHugePage)
        return av_buffer_allocz(size);
    const size_t length = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return av_buffer_allocz(size);
    // Only the aligned part is kept: huge pages need 2 MB boundaries.
    auto* start = static_cast<uint8_t*>(mapped);
    auto* aligned = reinterpret_cast<uint8_t*>(
        (reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~uintptr_t(kHugePage - 1));
    if (aligned > start)
        munmap(start, size_t(aligned - start));
    const size_t tail = size_t(start + length + kHugePage - (aligned + length));
    if (tail > 0)
        munmap(aligned + length, tail);
    madvise(aligned, length, MADV_HUGEPAGE);
    AVBufferRef* buffer =
        av_buffer_create(aligned, size, unmapBuffer, reinterpret_cast<void*>(uintptr_t(length)), 0);
    if (!buffer) {
        munmap(aligned, length);
        return nullptr;
    }
    ++g_largeMappings;
    return buffer;
}

} // namespace

KsFramePool::~KsFramePool()
{
    release();
}

void KsFramePool::install(AVCodecContext* decoder)
{
    decoder->opaque = this;
    decoder->get_buffer2 = &KsFramePool::getBuffer;
#if FF_API_THREAD_SAFE_CALLBACKS
    // Decoder threads call it at once (it locks); FFmpeg before 6 wants that said.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    decoder->thread_safe_callbacks = 1;
#pragma GCC diagnostic pop
#endif
}

long long KsFramePool::largeMappings()
{
    return g_largeMappings.load();
}

void KsFramePool::release()
{
    // Buffers still in use are freed when their last picture lets go of them.
    av_buffer_pool_uninit(&m_pool);
    m_planes = 0;
    m_width = m_height = 0;
    m_format = -1;
}

bool KsFramePool::prepare(AVCodecContext* decoder, const AVFrame* frame)
{
    if (m_pool && frame->width == m_width && frame->height == m_height && frame->format == m_format)
        return true;
    release();
    // FFmpeg's own layout: dimensions the decoder may write past, line sizes widened until
    // every plane's is aligned as the decoder's SIMD code wants.
    int width = frame->width, height = frame->height;
    int lineAlign[AV_NUM_DATA_POINTERS] = {};
    avcodec_align_dimensions2(decoder, &width, &height, lineAlign);
    const AVPixelFormat format = AVPixelFormat(frame->format);
    int lineSize[4] = {};
    for (bool unaligned = true; unaligned;) {
        if (av_image_fill_linesizes(lineSize, format, width) < 0)
            return false;
        width += width & ~(width - 1);
        unaligned = false;
        for (int i = 0; i < 4; ++i)
            unaligned = unaligned || (lineAlign[i] > 0 && lineSize[i] % lineAlign[i] != 0);
    }
    ptrdiff_t lines[4];
    size_t sizes[4] = {};
    for (int i = 0; i < 4; ++i)
        lines[i] = lineSize[i];
    if (av_image_fill_plane_sizes(sizes, format, height, lines) < 0)
        return false;
    // Each plane starts on a 64-byte boundary and is followed by the padding.
    size_t total = 0;
    for (int i = 0; i < 4 && sizes[i] > 0; ++i) {
        m_lineSize[i] = lineSize[i];
        m_offset[i] = total;
        total += (sizes[i] + kPadding + 63) & ~size_t(63);
        m_planes = i + 1;
    }
    if (m_planes == 0 || !(m_pool = av_buffer_pool_init(total, allocate))) {
        release();
        return false;
    }
    m_width = frame->width;
    m_height = frame->height;
    m_format = frame->format;
    return true;
}

int KsFramePool::getBuffer(AVCodecContext* decoder, AVFrame* frame, int flags)
{
    auto* self = static_cast<KsFramePool*>(decoder->opaque);
    const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!self || decoder->codec_type != AVMEDIA_TYPE_VIDEO || !description ||
        (description->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL)) ||
        !(decoder->codec->capabilities & AV_CODEC_CAP_DR1) || frame->width <= 0 ||
        frame->height <= 0)
        return avcodec_default_get_buffer2(decoder, frame, flags);
    std::lock_guard<std::mutex> lock(self->m_mutex);
    if (!self->prepare(decoder, frame))
        return avcodec_default_get_buffer2(decoder, frame, flags);
    for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i) {
        frame->data[i] = nullptr;
        frame->linesize[i] = 0;
    }
    frame->buf[0] = av_buffer_pool_get(self->m_pool);
    if (!frame->buf[0])
        return AVERROR(ENOMEM);
    for (int i = 0; i < self->m_planes; ++i) {
        frame->linesize[i] = self->m_lineSize[i];
        frame->data[i] = frame->buf[0]->data + self->m_offset[i];
    }
    frame->extended_data = frame->data;
    return 0;
}
