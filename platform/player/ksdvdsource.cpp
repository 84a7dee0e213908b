#include "platform/player/ksdvdsource.h"

#include "platform/dvdinfo/kxdvdtitlestream.h"
#include "platform/dvdinfo/kxdvduri.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr int kBufferSize = 64 * 1024;

// The reader and the I/O context of one opened input.
struct DvdInput
{
    kxDvdTitleStream stream;
    AVIOContext* io = nullptr;

    ~DvdInput()
    {
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

std::mutex g_lock;
std::map<const AVFormatContext*, std::unique_ptr<DvdInput>> g_inputs;

int readPacket(void* opaque, uint8_t* data, int size)
{
    auto* input = static_cast<DvdInput*>(opaque);
    const long long read = input->stream.read(data, size_t(size));
    if (read < 0)
        return AVERROR(EIO);
    return read == 0 ? AVERROR_EOF : int(read);
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    auto* input = static_cast<DvdInput*>(opaque);
    kxDvdTitleStream& stream = input->stream;
    if (whence & AVSEEK_SIZE)
        return stream.size();
    int64_t target = offset;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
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

} // namespace

bool KsDvdSource::isDvdUri(const std::string& text)
{
    return kxDvdUri::isDvdUri(text);
}

int KsDvdSource::openInput(AVFormatContext** format, const std::string& uri, AVDictionary** options,
                           std::string* error)
{
    auto input = std::make_unique<DvdInput>();
    std::string reason;
    if (!input->stream.open(uri, &reason)) {
        if (error)
            *error = reason;
        avformat_close_input(format);
        return AVERROR(ENOENT);
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (buffer)
        input->io =
            avio_alloc_context(buffer, kBufferSize, 0, input.get(), readPacket, nullptr, seekTo);
    if (!input->io) {
        av_free(buffer);
        avformat_close_input(format);
        if (error)
            *error = "out of memory";
        return AVERROR(ENOMEM);
    }
    if (!*format)
        *format = avformat_alloc_context();
    if (!*format) {
        if (error)
            *error = "out of memory";
        return AVERROR(ENOMEM);
    }
    (*format)->pb = input->io;
    (*format)->flags |= AVFMT_FLAG_CUSTOM_IO;
    const int result =
        avformat_open_input(format, uri.c_str(), av_find_input_format("mpeg"), options);
    if (result < 0) {
        // FFmpeg freed the context; the I/O context is ours to free.
        if (error) {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(result, text, sizeof(text));
            *error = std::string("cannot read the DVD title: ") + text;
        }
        return result;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    g_inputs[*format] = std::move(input);
    return result;
}

double KsDvdSource::discSeconds(const AVFormatContext* format)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto found = g_inputs.find(format);
    return found == g_inputs.end() ? 0 : found->second->stream.seconds();
}

void KsDvdSource::closeInput(AVFormatContext** format)
{
    if (!format || !*format)
        return;
    std::unique_ptr<DvdInput> input;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        const auto found = g_inputs.find(*format);
        if (found != g_inputs.end()) {
            input = std::move(found->second);
            g_inputs.erase(found);
        }
    }
    avformat_close_input(format);
    // The reader goes after the context that read through it.
    input.reset();
}
