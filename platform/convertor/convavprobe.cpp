/*
 * Probes media through FFmpeg's format library. open chooses a reader by the source form (a
 * Blu-ray playlist, a DVD title or a plain local file), reads the streams, and fills a File with
 * its length and one Stream per demuxed stream. probe and probePicture are thin entries into open;
 * the picture entry forces the image2 demuxer with patterns turned off. With Streams detail, a
 * plain file whose header already names every stream skips the costly stream analysis.
 */
#include "platform/convertor/convavprobe.h"

#include "platform/bluray/kxbdavio.h"
#include "platform/bluray/kxbdsource.h"
#include "platform/dvdinfo/kxdvdavinput.h"
#include "platform/dvdinfo/kxdvduri.h"

extern "C" {
#include <libavcodec/codec_desc.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace {
// Turns an FFmpeg error code into FFmpeg's message text.
std::string avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Deleter for the context held below. It hands every opened context to kxBdCloseInput, whether it
// came from a plain file, a DVD or a playlist.
struct InputCloser
{
    void operator()(AVFormatContext* context) const { kxBdCloseInput(&context); }
};

// Whether the header just read names every stream of the file with its codec, and the length:
// formats without a header (transport and program streams) find their streams only in the
// packets.
bool headerDescribesStreams(const AVFormatContext* context)
{
    // A context flagged as having no header, or one with no streams yet, cannot describe its
    // streams before its packets are read.
    if ((context->ctx_flags & AVFMTCTX_NOHEADER) || context->nb_streams == 0)
        return false;
    bool length = context->duration > 0;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_UNKNOWN ||
            stream->codecpar->codec_id == AV_CODEC_ID_NONE)
            return false;
        // The length may come from the container or from any single stream, but one stream with an
        // unknown type or codec rules out the shortcut.
        length = length || stream->duration > 0;
    }
    return length;
}
} // namespace

bool ConvAvProbe::probe(const std::string& path, long long probeSize, long long analyzeDuration,
                        Detail detail, File& file, std::string* error)
{
    return open(path, nullptr, probeSize, analyzeDuration, detail, file, error);
}

bool ConvAvProbe::probePicture(const std::string& path, File& file, std::string* error)
{
    // Without patterns the picture demuxer opens no file until the first frame is read.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error)
            *error = "cannot open \"" + path + "\": no such file";
        return false;
    }
    return open(path, "image2", 0, 0, Pictures, file, error);
}

bool ConvAvProbe::open(const std::string& path, const char* formatName, long long probeSize,
                       long long analyzeDuration, Detail detail, File& file, std::string* error)
{
    // The output is reset first, so a failed probe leaves an empty File.
    file = File();
    AVDictionary* options = nullptr;
    // Only the file protocol is allowed for this open.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const AVInputFormat* format = formatName ? av_find_input_format(formatName) : nullptr;
    // The pattern option applies only to the picture demuxer, so it is set only when a named
    // format was found.
    if (format)
        av_dict_set(&options, "pattern_type", "none", 0);
    // A probe size under 32 is not passed on, which leaves FFmpeg's own default; likewise, an
    // analysis duration of 0 or less is not passed on.
    if (probeSize >= 32)
        av_dict_set_int(&options, "probesize", probeSize, 0);
    if (analyzeDuration > 0)
        av_dict_set_int(&options, "analyzeduration", analyzeDuration, 0);
    AVFormatContext* raw = nullptr;
    // Declared before the context, so the DVD reader outlives it.
    std::unique_ptr<kxDvdAvInput> dvd;
    int result = 0;
    std::string dvdError;
    // A Blu-ray playlist is read through the Blu-ray reader, a DVD title through the DVD reader.
    std::string bdError;
    if (KxBdUri::isBdUri(path)) {
        // A failed playlist open is reported as ENOENT, but the caller sees the reader's own
        // message from bdError.
        result = kxBdOpenPlaylistInput(path, &raw, &options, &bdError) ? 0 : AVERROR(ENOENT);
    } else if (kxDvdUri::isDvdUri(path)) {
        dvd = std::make_unique<kxDvdAvInput>();
        result = dvd->open(&raw, path, &options, &dvdError);
    } else {
        // The "file:" prefix keeps a path that contains a colon from being read as another
        // protocol.
        const std::string url = "file:" + path;
        result = avformat_open_input(&raw, url.c_str(), format, &options);
    }
    // Whatever remains of the options is freed on every path.
    av_dict_free(&options);
    if (result < 0 && !bdError.empty()) {
        if (error)
            *error = bdError;
        return false;
    }
    if (result < 0) {
        if (error)
            *error =
                "cannot open \"" + path + "\": " + (dvdError.empty() ? avError(result) : dvdError);
        return false;
    }
    // From here on the context is owned, and it is closed on every return.
    std::unique_ptr<AVFormatContext, InputCloser> context(raw);
    // Reading the streams decodes their first frames (with a decoder thread per processor),
    // which costs far more than the header: a file whose header names every stream says all a
    // caller of Streams needs.
    const bool headerSays = detail == Streams && !dvd && bdError.empty() &&
                            !KxBdUri::isBdUri(path) && headerDescribesStreams(context.get());
    // When the shortcut applies, the context stays as the header left it. DVD and Blu-ray sources
    // always go through the full stream analysis.
    result = headerSays ? 0 : avformat_find_stream_info(context.get(), nullptr);
    if (result < 0) {
        if (error)
            *error = "cannot read the streams of \"" + path + "\": " + avError(result);
        return false;
    }
    // Called for every kind of source, before the context's duration is read.
    kxBdUsePlaylistDuration(context.get());
    // The container duration is in AV_TIME_BASE units: 90000000 becomes 90.0 seconds.
    if (context->duration > 0)
        file.duration = double(context->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream* avStream = context->streams[i];
        const AVCodecParameters* par = avStream->codecpar;
        Stream stream;
        // The index is the stream's position in the context, which later names the stream as
        // "input:index".
        stream.index = int(i);
        switch (par->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            stream.type = 'v';
            break;
        case AVMEDIA_TYPE_AUDIO:
            stream.type = 'a';
            break;
        case AVMEDIA_TYPE_SUBTITLE: {
            stream.type = 's';
            const AVCodecDescriptor* kind = avcodec_descriptor_get(par->codec_id);
            // The codec descriptor decides whether a subtitle is text or picture; an unknown codec
            // counts as a picture subtitle.
            stream.textSubtitle = kind && (kind->props & AV_CODEC_PROP_TEXT_SUB);
            break;
        }
        default:
            break;
        }
        stream.forced = (avStream->disposition & AV_DISPOSITION_FORCED) != 0;
        stream.width = par->width;
        stream.height = par->height;
        // The sample aspect is kept only when both parts are positive, so an unknown 0/1 leaves
        // the Stream's default.
        const AVRational sar = av_guess_sample_aspect_ratio(context.get(), avStream, nullptr);
        if (sar.num > 0 && sar.den > 0) {
            stream.sarNum = sar.num;
            stream.sarDen = sar.den;
        }
        // Only when the container gives no length does the first stream with a length supply it,
        // in that stream's time base: 900000 ticks of 1/90000 give 10 s.
        if (file.duration <= 0 && avStream->duration > 0)
            file.duration = double(avStream->duration) * av_q2d(avStream->time_base);
        file.streams.push_back(stream);
    }
    if (dvd) {
        // The disc's length counts from the first picture.
        file.duration = dvd->seconds();
        // The context start is in AV_TIME_BASE units, and an unknown start counts as 0.
        const double start =
            context->start_time != AV_NOPTS_VALUE ? double(context->start_time) / AV_TIME_BASE : 0;
        for (unsigned i = 0; i < context->nb_streams; ++i) {
            const AVStream* avStream = context->streams[i];
            if (avStream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO ||
                avStream->start_time == AV_NOPTS_VALUE)
                continue;
            // The lead is how far the first video stream with a known start begins after the
            // context start, never below 0: a video start of 0.5 s against a context start of 0.3
            // s gives 0.2 s.
            file.lead =
                std::max(0.0, double(avStream->start_time) * av_q2d(avStream->time_base) - start);
            break;
        }
    }
    return true;
}
