/*
 * Connects a kxDvdTitleStream to FFmpeg through a custom I/O context. open parses the URI into the
 * stream, allocates a 64 KiB buffer and an AVIOContext whose opaque pointer is this object, then
 * opens the input with the MPEG program stream reader. FFmpeg's reads and seeks land in readPacket
 * and seekTo, which forward them to the stream.
 */
#include "platform/dvdinfo/kxdvdavinput.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace {
constexpr int kBufferSize = 64 * 1024;
}

kxDvdAvInput::~kxDvdAvInput()
{
    if (m_io) {
        // FFmpeg may replace the context's buffer, so the current one is freed through m_io rather
        // than through the pointer allocated in open.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
}

int kxDvdAvInput::readPacket(void* opaque, uint8_t* data, int size)
{
    auto* self = static_cast<kxDvdAvInput*>(opaque);
    const long long read = self->m_stream.read(data, size_t(size));
    if (read < 0)
        return AVERROR(EIO);
    // A read of 0 bytes means the end of the title and becomes AVERROR_EOF; a negative result
    // becomes EIO.
    return read == 0 ? AVERROR_EOF : int(read);
}

int64_t kxDvdAvInput::seekTo(void* opaque, int64_t offset, int whence)
{
    kxDvdTitleStream& stream = static_cast<kxDvdAvInput*>(opaque)->m_stream;
    if (whence & AVSEEK_SIZE)
        return stream.size();
    int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        // Example: offset -2048 at position 4096 targets byte 2048.
        target += stream.position();
        break;
    case SEEK_END:
        target += stream.size();
        break;
    default:
        return AVERROR(EINVAL);
    }
    return stream.seek(target) ? target : AVERROR(EINVAL);
}

int kxDvdAvInput::open(AVFormatContext** format, const std::string& uri, AVDictionary** options,
                       std::string* error)
{
    auto fail = [format, error](int code, const std::string& text) {
        // Closing the caller's context here as well frees and nulls it on every failure path.
        avformat_close_input(format);
        if (error)
            *error = text;
        return code;
    };
    // One object opens one input; its I/O context is freed only by the destructor.
    if (m_io)
        return fail(AVERROR(EINVAL), "the DVD input is open already");
    std::string reason;
    if (!m_stream.open(uri, &reason))
        return fail(AVERROR(ENOENT), reason);
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (buffer)
        m_io = avio_alloc_context(buffer, kBufferSize, 0, this, readPacket, nullptr, seekTo);
    if (!m_io) {
        av_free(buffer);
        return fail(AVERROR(ENOMEM), "out of memory");
    }
    if (!*format)
        *format = avformat_alloc_context();
    if (!*format)
        return fail(AVERROR(ENOMEM), "out of memory");
    (*format)->pb = m_io;
    (*format)->flags |= AVFMT_FLAG_CUSTOM_IO;
    const int result =
        avformat_open_input(format, uri.c_str(), av_find_input_format("mpeg"), options);
    if (result < 0 && error) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof(text));
        *error = std::string("cannot read the DVD title: ") + text;
    }
    return result;
}

void kxDvdAvInput::close(AVFormatContext** format)
{
    avformat_close_input(format);
}
