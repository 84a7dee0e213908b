#include "platform/bluray/kxbdavio.h"

#include "platform/bluray/kxbdsource.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
}

#include <memory>

namespace {

constexpr int kBufferSize = 6144 * 8;

int readPacket(void* opaque, uint8_t* buffer, int size)
{
    auto* reader = static_cast<KxBdPlaylistReader*>(opaque);
    const int got = reader->read(buffer, size);
    if (got == 0)
        return AVERROR_EOF;
    return got < 0 ? AVERROR(EIO) : got;
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    auto* reader = static_cast<KxBdPlaylistReader*>(opaque);
    const int64_t size = int64_t(reader->size());
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += int64_t(reader->position());
        break;
    case SEEK_END:
        offset += size;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0 || !reader->seek(uint64_t(offset)))
        return AVERROR(EIO);
    return offset;
}

KxBdPlaylistReader* readerOf(const AVFormatContext* context)
{
    if (!context || !(context->flags & AVFMT_FLAG_CUSTOM_IO) || !context->pb ||
        context->pb->read_packet != readPacket)
        return nullptr;
    return static_cast<KxBdPlaylistReader*>(context->pb->opaque);
}

} // namespace

bool kxBdOpenPlaylistInput(const std::string& uri, AVFormatContext** context,
                           AVDictionary** options, std::string* error)
{
    KxBdUri source;
    if (!KxBdUri::parse(uri, source) || source.kind != KxBdUri::Playlist) {
        if (error)
            *error = "\"" + uri + "\" names no Blu-ray playlist";
        return false;
    }
    // Like avformat_open_input, a failure frees the context the caller allocated.
    auto reader = std::make_unique<KxBdPlaylistReader>();
    if (!reader->open(source.folder, source.number, error)) {
        avformat_free_context(*context);
        *context = nullptr;
        return false;
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    AVIOContext* io = buffer ? avio_alloc_context(buffer, kBufferSize, 0, reader.get(), readPacket,
                                                  nullptr, seekTo)
                             : nullptr;
    if (!io) {
        av_free(buffer);
        avformat_free_context(*context);
        *context = nullptr;
        if (error)
            *error = "out of memory";
        return false;
    }
    AVFormatContext* ic = *context ? *context : avformat_alloc_context();
    if (!ic) {
        av_freep(&io->buffer);
        avio_context_free(&io);
        if (error)
            *error = "out of memory";
        return false;
    }
    ic->pb = io;
    ic->flags |= AVFMT_FLAG_CUSTOM_IO;
    const AVInputFormat* format = av_find_input_format("mpegts");
    KxBdPlaylistReader* kept = reader.release();
    int result = avformat_open_input(&ic, uri.c_str(), format, options);
    if (result < 0) {
        // A failed open frees the context but leaves the custom I/O to its owner.
        av_freep(&io->buffer);
        avio_context_free(&io);
        delete kept;
        *context = nullptr;
        if (error) {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(result, text, sizeof text);
            *error = std::string("cannot open the playlist: ") + text;
        }
        return false;
    }
    *context = ic;
    return true;
}

void kxBdUsePlaylistDuration(AVFormatContext* context)
{
    if (const KxBdPlaylistReader* reader = readerOf(context))
        if (reader->duration90k() > 0)
            context->duration = av_rescale(int64_t(reader->duration90k()), AV_TIME_BASE, 90000);
}

bool kxBdIsPlaylistInput(const AVFormatContext* context)
{
    return readerOf(context) != nullptr;
}

void kxBdCloseInput(AVFormatContext** context)
{
    if (!context || !*context)
        return;
    KxBdPlaylistReader* reader = readerOf(*context);
    AVIOContext* io = reader ? (*context)->pb : nullptr;
    avformat_close_input(context);
    if (io) {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    delete reader;
}
