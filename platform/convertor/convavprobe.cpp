#include "platform/convertor/convavprobe.h"

#include "platform/bluray/kxbdavio.h"
#include "platform/bluray/kxbdsource.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include <memory>

namespace {
std::string avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof(text));
    return text;
}

struct InputCloser
{
    void operator()(AVFormatContext* context) const { kxBdCloseInput(&context); }
};
} // namespace

bool ConvAvProbe::probe(const std::string& path, long long probeSize, long long analyzeDuration,
                        File& file, std::string* error)
{
    file = File();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    if (probeSize >= 32)
        av_dict_set_int(&options, "probesize", probeSize, 0);
    if (analyzeDuration > 0)
        av_dict_set_int(&options, "analyzeduration", analyzeDuration, 0);
    AVFormatContext* raw = nullptr;
    const std::string url = "file:" + path;
    // A Blu-ray playlist is read through the Blu-ray reader.
    std::string bdError;
    int result = KxBdUri::isBdUri(path)
                     ? (kxBdOpenPlaylistInput(path, &raw, &options, &bdError) ? 0 : AVERROR(ENOENT))
                     : avformat_open_input(&raw, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0 && !bdError.empty()) {
        if (error)
            *error = bdError;
        return false;
    }
    if (result < 0) {
        if (error)
            *error = "cannot open \"" + path + "\": " + avError(result);
        return false;
    }
    std::unique_ptr<AVFormatContext, InputCloser> context(raw);
    result = avformat_find_stream_info(context.get(), nullptr);
    if (result < 0) {
        if (error)
            *error = "cannot read the streams of \"" + path + "\": " + avError(result);
        return false;
    }
    kxBdUsePlaylistDuration(context.get());
    if (context->duration > 0)
        file.duration = double(context->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream* avStream = context->streams[i];
        const AVCodecParameters* par = avStream->codecpar;
        Stream stream;
        stream.index = int(i);
        switch (par->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            stream.type = 'v';
            break;
        case AVMEDIA_TYPE_AUDIO:
            stream.type = 'a';
            break;
        case AVMEDIA_TYPE_SUBTITLE:
            stream.type = 's';
            break;
        default:
            break;
        }
        stream.width = par->width;
        stream.height = par->height;
        const AVRational sar = av_guess_sample_aspect_ratio(context.get(), avStream, nullptr);
        if (sar.num > 0 && sar.den > 0) {
            stream.sarNum = sar.num;
            stream.sarDen = sar.den;
        }
        if (file.duration <= 0 && avStream->duration > 0)
            file.duration = double(avStream->duration) * av_q2d(avStream->time_base);
        file.streams.push_back(stream);
    }
    return true;
}
