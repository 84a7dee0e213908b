#pragma once

#include "platform/player/kelvaneshowexport.h"

#include <mutex>

struct AVBufferPool;
struct AVCodecContext;
struct AVFrame;

// The picture buffers of one decoder. A preview holds many decoded pictures at once (the frames
// decoded ahead, the decoder threads' own), and each one is memory the process has not touched
// before: mapping it in page by page costs more processor time than decoding the picture. Large
// pictures are therefore mapped whole (all planes in one buffer) in huge pages where the system
// offers them (one fault per 2 MB in place of 512), and kept in a pool for reuse like FFmpeg's
// own. The layout (line sizes, padding, alignment) is FFmpeg's; what a decoder cannot take from
// here (hardware or palette pictures, a decoder that allocates its own) it gets from FFmpeg's
// allocator.
class KELVANESHOW_EXPORT KsFramePool
{
public:
    KsFramePool() = default;
    ~KsFramePool();
    KsFramePool(const KsFramePool&) = delete;
    KsFramePool& operator=(const KsFramePool&) = delete;

    // Makes the decoder (not yet opened) take its pictures from this pool, which must outlive
    // the decoder; pictures still held after both are gone stay valid.
    void install(AVCodecContext* decoder);

    // Buffers mapped so far in huge-page-ready mappings (for tests).
    static long long largeMappings();

private:
    static int getBuffer(AVCodecContext* decoder, AVFrame* frame, int flags);
    bool prepare(AVCodecContext* decoder, const AVFrame* frame);
    void release();

    std::mutex m_mutex;
    AVBufferPool* m_pool = nullptr;
    int m_lineSize[4] = {};
    size_t m_offset[4] = {}; // where each plane starts in a picture's buffer
    int m_planes = 0;
    int m_width = 0, m_height = 0, m_format = -1;
};
