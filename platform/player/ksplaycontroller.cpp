#include "platform/player/ksplaycontroller.h"

#include "platform/bluray/kxbdavio.h"
#include "platform/bluray/kxbdsource.h"
#include "platform/inputspec/kxinputspec.h"
#include "platform/inputspec/kxspecfilters.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/ksaudiooutput.h"
#include "platform/player/ksaudioqueue.h"
#include "platform/player/ksdvdsource.h"
#include "platform/player/ksframepool.h"
#include "platform/player/ksinputclose.h"
#include "platform/player/ksprobearguments.h"
#include "platform/player/ksscalerpaths.h"
#include "platform/player/kssilentaudiooutput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

using Clock = std::chrono::steady_clock;

namespace {

// A frame more than this late is skipped rather than shown, so a slow machine keeps time.
constexpr double kLateLimit = 0.1;
// ... but a late frame is shown all the same when the picture has stood still this long, so a
// machine too slow for every frame still shows a moving (if jerky) picture and live edits.
constexpr double kLongestStill = 0.25;
// Sound is decoded this far ahead of the clock, and looked after at least this often.
constexpr double kSoundLead = 0.5;
constexpr auto kSoundTick = std::chrono::milliseconds(40);
// Frames decoded ahead of their time, at most (and at most this much memory).
constexpr size_t kAheadFrames = 8;
constexpr size_t kAheadBytes = size_t(64) << 20;
// A frame is decoded ahead only while the next one is due later than this: a decoding that
// takes a little longer than planned still leaves it on time.
constexpr auto kAheadMargin = std::chrono::milliseconds(5);
// Picture packets read ahead while looking for sound, at most (a file whose sound ended early
// is not read to its end).
constexpr size_t kMaxQueuedPackets = 256;
// The record's flags that switch an edit on (the converter's rule).
constexpr int32_t kEffectFlag = 0x02, kCropFlag = 0x08, kMarkFlag = 0x10, k3DFlag = 0x20;

void fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// The input's own range ("trim:<start ms>:<end ms>") from the preview specification.
void readInputRange(const QStringList& arguments, double& start, double& end)
{
    const int at = arguments.indexOf(QStringLiteral("-i"));
    if (at < 0 || at + 1 >= arguments.size())
        return;
    kxInputSpec spec;
    if (!kxInputSpec::parse(arguments.at(at + 1).toStdString(), spec))
        return;
    std::vector<long long> values;
    if (const kxInputSpec::Component* trim = spec.find("trim"))
        if (trim->intFields(values) && values.size() == 2 && values[0] >= 0 &&
            values[1] > values[0]) {
            start = values[0] / 1000.0;
            end = values[1] / 1000.0;
        }
}

// The files a preview reads and the streams it takes: one file (its streams from the context),
// or for a mix the picture's file and the sound's file, each with its streams listed in "sts".
struct PreviewInputs
{
    std::string picturePath, soundPath;
    double pictureStart = 0, pictureEnd = 0; // the inputs' own ranges in their files, seconds;
    double soundStart = 0, soundEnd = 0;     // an end of 0 runs to the end of the file
    int video = -1, audio = -1, subtitle = -1;
    bool mixed = false;
};

// One "normal" part of a mix: its local file, its own range, its stream list and the subtitle
// it draws ("sub2v").
bool readPart(const kxInputSpec& part, std::string& path, double& start, double& end,
              std::vector<long long>& streams, int& subtitle, std::string* error)
{
    const kxInputSpec::Component* raw = part.find("raw");
    const kxInputSpec::Component* fn = part.find("fn");
    if (part.kind != "normal" || !raw || raw->value != "ffmpeg" || !fn || fn->nested ||
        !kxInputSpec::localPathOfUri(fn->value, path) || path.empty()) {
        fail(error, "a part of the mix is no plain local file");
        return false;
    }
    std::vector<long long> values;
    if (const kxInputSpec::Component* trim = part.find("trim"))
        if (trim->intFields(values) && values.size() == 2 && values[0] >= 0 &&
            values[1] > values[0]) {
            start = values[0] / 1000.0;
            end = values[1] / 1000.0;
        }
    streams.clear();
    if (const kxInputSpec::Component* list = part.find("sts"))
        if (!list->intFields(streams))
            streams.clear();
    if (const kxInputSpec::Component* drawn = part.find("sub2v"))
        if (drawn->intFields(values) && values.size() == 1)
            subtitle = int(values[0]);
    return true;
}

bool readPreviewInputs(const QStringList& arguments, const AVPreviewContext& context,
                       PreviewInputs& out, std::string* error)
{
    const int at = arguments.lastIndexOf(QStringLiteral("-i"));
    kxInputSpec spec;
    if (at >= 0 && at + 1 < arguments.size() &&
        kxInputSpec::parse(arguments.at(at + 1).toStdString(), spec) && spec.kind == "mix") {
        // Picture and sound from two files: the first part brings the picture (and the
        // subtitle drawn on it), the second the sound.
        const std::vector<const kxInputSpec::Component*> parts = spec.findAll("fn");
        if (parts.size() != 2 || !parts[0]->nested || !parts[1]->nested ||
            spec.components.size() != 2) {
            fail(error, "a preview mix has a picture part and a sound part");
            return false;
        }
        std::vector<long long> streams;
        int none = -1;
        if (!readPart(*parts[0]->nested, out.picturePath, out.pictureStart, out.pictureEnd, streams,
                      out.subtitle, error))
            return false;
        out.video = streams.empty() ? -1 : int(streams[0]);
        if (out.subtitle < 0 && streams.size() > 1)
            out.subtitle = int(streams[1]);
        if (!readPart(*parts[1]->nested, out.soundPath, out.soundStart, out.soundEnd, streams, none,
                      error))
            return false;
        out.audio = streams.empty() ? -1 : int(streams[0]);
        out.mixed = true;
        return true;
    }
    KsProbeArguments parsed;
    if (!parsed.parse(arguments, error))
        return false;
    out.picturePath = out.soundPath = parsed.path;
    readInputRange(arguments, out.pictureStart, out.pictureEnd);
    out.soundStart = out.pictureStart;
    out.soundEnd = out.pictureEnd;
    out.video = context.videoStream;
    out.audio = context.audioStream;
    out.subtitle = context.subtitleStream;
    return true;
}

bool openFile(const std::string& path, AVFormatContext** format, std::string* error)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // A Blu-ray playlist is read through libbluray, a DVD title or chapter through the DVD
    // reader; every other source is a local file.
    const int opened = KxBdUri::isBdUri(path)
                           ? (kxBdOpenPlaylistInput(path, format, &options, error) ? 0 : -1)
                       : KsDvdSource::isDvdUri(path)
                           ? KsDvdSource::openInput(format, path, &options, nullptr)
                           : avformat_open_input(format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        fail(error, "cannot open " + path);
        return false;
    }
    if (avformat_find_stream_info(*format, nullptr) < 0) {
        fail(error, "cannot read the streams of " + path);
        return false;
    }
    kxBdUsePlaylistDuration(*format);
    return true;
}

bool isStream(const AVFormatContext* format, int index, AVMediaType type)
{
    return format && index >= 0 && index < int(format->nb_streams) &&
           format->streams[index]->codecpar->codec_type == type &&
           !(format->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

double startOf(const AVFormatContext* format)
{
    return format->start_time != AV_NOPTS_VALUE ? format->start_time / double(AV_TIME_BASE) : 0;
}

std::string rational(const AVRational& value)
{
    return std::to_string(value.num) + "/" + std::to_string(std::max(value.den, 1));
}

std::string layoutText(const AVChannelLayout& layout)
{
    AVChannelLayout known{};
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&known, std::max(layout.nb_channels, 1));
    else
        av_channel_layout_copy(&known, &layout);
    char text[128] = {};
    av_channel_layout_describe(&known, text, sizeof text);
    av_channel_layout_uninit(&known);
    return text;
}

// Decoding threads for a picture stream: KsPlayController::decoderThreadsFor for its size and
// frame rate.
int decoderThreads(AVFormatContext* format, AVStream* stream)
{
    const AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    return KsPlayController::decoderThreadsFor(
        stream->codecpar->width, stream->codecpar->height, fps,
        std::max(1, int(std::thread::hardware_concurrency())));
}

// The memory a decoded frame's pictures take.
size_t frameBytes(const AVFrame* frame)
{
    size_t bytes = 0;
    for (AVBufferRef* buffer : frame->buf)
        if (buffer)
            bytes += buffer->size;
    return bytes;
}

// The scaling method for a picture shown on screen at width x height: shrinking (the usual
// case: a large source in a small view) averages the source pixels each one covers, which
// costs half of the default method and looks as sharp at that size; enlarging keeps the
// default's smoother curve.
const char* viewScaler(const AVFrame* frame, int width, int height)
{
    return (long long)width * height < (long long)frame->width * frame->height ? "flags=area"
                                                                               : nullptr;
}

} // namespace

// One filter graph: frames in at "in" (and a still picture at "mark" or "sub" when the text
// names it: the watermark, the picture subtitle shown), frames out at "out".
struct KsPlayController::Graph
{
    AVFilterGraph* graph = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterContext* markSource = nullptr;
    const char* secondName = "mark";
    AVFilterContext* sink = nullptr;
    AVFrame* out = nullptr;
    std::string text;
    int inW = 0, inH = 0, inFormat = -1, inRate = 0;
    AVRational inSar{0, 1};
    std::string inLayout;
    bool produced = false;

    ~Graph()
    {
        avfilter_graph_free(&graph);
        av_frame_free(&out);
    }

    bool connect(const std::string& description)
    {
        AVFilterInOut* outputs = avfilter_inout_alloc();
        AVFilterInOut* inputs = avfilter_inout_alloc();
        AVFilterInOut* markOut = markSource ? avfilter_inout_alloc() : nullptr;
        bool ok = outputs && inputs && (!markSource || markOut);
        if (ok) {
            outputs->name = av_strdup("in");
            outputs->filter_ctx = source;
            if (markOut) {
                markOut->name = av_strdup(secondName);
                markOut->filter_ctx = markSource;
                outputs->next = markOut;
                markOut = nullptr;
            }
            inputs->name = av_strdup("out");
            inputs->filter_ctx = sink;
            ok = avfilter_graph_parse_ptr(graph, description.c_str(), &inputs, &outputs, nullptr) >=
                     0 &&
                 avfilter_graph_config(graph, nullptr) >= 0;
        }
        avfilter_inout_free(&markOut);
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        return ok;
    }

    // The graph with its two ends: a source of the given kind reading `args`, and a sink.
    // `scaler` names the scaling method of its scale filters (null: the library's default).
    bool open(const char* sourceKind, const char* sinkKind, const std::string& args,
              const std::string& chain, const char* scaler = nullptr)
    {
        graph = avfilter_graph_alloc();
        out = av_frame_alloc();
        if (!graph || !out)
            return false;
        graph->nb_threads = 1;
        if (scaler && !(graph->scale_sws_opts = av_strdup(scaler)))
            return false;
        text = chain;
        return avfilter_graph_create_filter(&source, avfilter_get_by_name(sourceKind), "in",
                                            args.c_str(), nullptr, graph) >= 0 &&
               avfilter_graph_create_filter(&sink, avfilter_get_by_name(sinkKind), "out", nullptr,
                                            nullptr, graph) >= 0;
    }

    bool buildVideo(const AVFrame* frame, const AVRational& timeBase, const std::string& chain,
                    const AVFrame* mark, const char* scaler = nullptr)
    {
        inW = frame->width;
        inH = frame->height;
        inFormat = frame->format;
        inSar = frame->sample_aspect_ratio;
        const AVRational sar = inSar.num > 0 ? inSar : AVRational{1, 1};
        const std::string args = "video_size=" + std::to_string(inW) + "x" + std::to_string(inH) +
                                 ":pix_fmt=" + std::to_string(inFormat) +
                                 ":time_base=" + rational(timeBase) +
                                 ":pixel_aspect=" + rational(sar);
        if (!open("buffer", "buffersink", args, chain, scaler))
            return false;
        if (chain.find("[sub]") != std::string::npos)
            secondName = "sub";
        if (mark && chain.find("[" + std::string(secondName) + "]") != std::string::npos) {
            const std::string markArgs = "video_size=" + std::to_string(mark->width) + "x" +
                                         std::to_string(mark->height) +
                                         ":pix_fmt=" + std::to_string(mark->format) +
                                         ":time_base=" + rational(timeBase) + ":pixel_aspect=1/1";
            if (avfilter_graph_create_filter(&markSource, avfilter_get_by_name("buffer"),
                                             secondName, markArgs.c_str(), nullptr, graph) < 0)
                return false;
        }
        return connect(chain);
    }

    bool buildAudio(const AVFrame* frame, const AVRational& timeBase, const std::string& chain)
    {
        inRate = frame->sample_rate;
        inFormat = frame->format;
        inLayout = layoutText(frame->ch_layout);
        const char* format = av_get_sample_fmt_name(AVSampleFormat(inFormat));
        const std::string args =
            "time_base=" + rational(timeBase) + ":sample_rate=" + std::to_string(inRate) +
            ":sample_fmt=" + (format ? format : "s16") + ":channel_layout=" + inLayout;
        return open("abuffer", "abuffersink", args, chain) && connect(chain);
    }

    bool fitsVideo(const AVFrame* frame) const
    {
        return frame->width == inW && frame->height == inH && frame->format == inFormat &&
               av_cmp_q(frame->sample_aspect_ratio, inSar) == 0;
    }

    bool fitsAudio(const AVFrame* frame) const
    {
        return frame->sample_rate == inRate && frame->format == inFormat &&
               layoutText(frame->ch_layout) == inLayout;
    }

    AVRational outTimeBase() const { return av_buffersink_get_time_base(sink); }

    bool push(AVFrame* frame, const AVFrame* mark)
    {
        if (av_buffersrc_add_frame_flags(source, frame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
            return false;
        if (markSource && mark) {
            // The still picture comes again beside every frame, at its time: the overlay
            // never waits for it, and a seek back finds it there.
            AVFrame* copy = av_frame_clone(mark);
            if (!copy)
                return false;
            copy->pts = frame->pts;
            const int added = av_buffersrc_add_frame(markSource, copy);
            av_frame_free(&copy);
            if (added < 0)
                return false;
        }
        return true;
    }

    // The frame through the graph; null when the graph holds it back (or fails).
    const AVFrame* run(AVFrame* frame, const AVFrame* mark)
    {
        av_frame_unref(out);
        if (!push(frame, mark))
            return nullptr;
        int got = av_buffersink_get_frame(sink, out);
        if (got == AVERROR(EAGAIN) && !produced) {
            // A filter that holds one frame back (deinterlacing) in a graph that has shown
            // nothing yet: the same picture once more lets the first one out, so a paused
            // picture shows its edits at once.
            AVFrame* again = av_frame_clone(frame);
            if (!again)
                return nullptr;
            if (again->pts != AV_NOPTS_VALUE)
                again->pts += 1;
            const bool pushed = push(again, mark);
            av_frame_free(&again);
            if (!pushed)
                return nullptr;
            got = av_buffersink_get_frame(sink, out);
        }
        if (got < 0)
            return nullptr;
        produced = true;
        return out;
    }
};

// The graphs one kind of frame passes through, one per stage; a stage is rebuilt only when its
// text or its input changes.
struct KsPlayController::Chain
{
    std::vector<std::unique_ptr<Graph>> graphs;
    std::vector<std::string> refused; // stage texts that would not build, not tried again
    // The scaling method of graphs built from here on; null: the library's default, the one the
    // converter uses (the snapshot must look like the converted picture).
    const char* scaler = nullptr;

    // Drops the stages that keep frames between calls (a seek must not show an old one).
    void forgetHeldFrames()
    {
        for (size_t i = 0; i < graphs.size(); ++i)
            if (i == kxSpecFilters::EditStage || i == kxSpecFilters::WatermarkStage)
                graphs[i].reset();
    }
};

KsPlayController::KsPlayController() = default;

int KsPlayController::decoderThreadsFor(int width, int height, double fps, int cores)
{
    constexpr double kPixelsPerThread = 1920.0 * 1080 * 60;
    fps = fps > 0 ? std::min(fps, 120.0) : 30.0;
    const double share = double(std::max(width, 0)) * std::max(height, 0) * fps / kPixelsPerThread;
    if (share <= 0.5)
        return 1;
    return std::clamp(1 + int(std::ceil(share)), 2, std::max(2, cores));
}

KsPlayController* KsPlayController::open(const QStringList& arguments,
                                         const AVPreviewContext& context, std::string* error)
{
    PreviewInputs inputs;
    if (!readPreviewInputs(arguments, context, inputs, error))
        return nullptr;
    std::unique_ptr<KsPlayController> player(new KsPlayController);
    player->m_path = inputs.picturePath;
    player->m_context = context;
    player->m_context.mark.mark_file[sizeof context.mark.mark_file - 1] = '\0';
    if (!openFile(inputs.picturePath, &player->m_format, error))
        return nullptr;
    if (inputs.mixed && !openFile(inputs.soundPath, &player->m_soundFormat, error))
        return nullptr;
    AVFormatContext* format = player->m_format;
    AVFormatContext* soundFormat = player->soundFile();
    auto isType = [format](int index, AVMediaType type) { return isStream(format, index, type); };
    // The picture: the stream asked for; without one, the best one, unless sound alone was
    // asked for. The sound: only the stream asked for.
    int index = inputs.video;
    if (!isType(index, AVMEDIA_TYPE_VIDEO))
        index = inputs.audio < 0 && !inputs.mixed
                    ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
                    : -1;
    if (index >= 0 && !isType(index, AVMEDIA_TYPE_VIDEO))
        index = -1;
    if (isStream(soundFormat, inputs.audio, AVMEDIA_TYPE_AUDIO) &&
        !player->openAudio(inputs.audio, error) && index < 0)
        return nullptr;
    if (index < 0 && player->m_audioIndex < 0) {
        fail(error, "nothing to preview: no picture or sound stream");
        return nullptr;
    }

    if (index >= 0) {
        AVStream* stream = format->streams[index];
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        player->m_decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!player->m_decoder ||
            avcodec_parameters_to_context(player->m_decoder, stream->codecpar) < 0) {
            fail(error, "no decoder for the video stream");
            return nullptr;
        }
        player->m_decoder->thread_count = decoderThreads(format, stream);
        player->m_framePool = std::make_unique<KsFramePool>();
        player->m_framePool->install(player->m_decoder);
        if (avcodec_open2(player->m_decoder, codec, nullptr) < 0) {
            fail(error, "cannot open the video decoder");
            return nullptr;
        }
        player->m_videoIndex = index;
        player->m_timeBase = av_q2d(stream->time_base);
        const AVRational rate = av_guess_frame_rate(format, stream, nullptr);
        if (rate.num > 0 && rate.den > 0)
            player->m_frameStep = av_q2d(av_inv_q(rate));
    }
    player->m_packet = av_packet_alloc();
    if (!player->m_packet)
        return nullptr;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard =
            int(i) == player->m_videoIndex || (int(i) == player->m_audioIndex && !inputs.mixed)
                ? AVDISCARD_DEFAULT
                : AVDISCARD_ALL;
    if (inputs.mixed)
        for (unsigned i = 0; i < soundFormat->nb_streams; ++i)
            soundFormat->streams[i]->discard =
                int(i) == player->m_audioIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    // Text subtitles are drawn from the file by the subtitle stage; picture subtitles are
    // decoded here and laid over the frame by the same stage.
    const int subtitle = inputs.subtitle;
    if (player->m_videoIndex >= 0 && isType(subtitle, AVMEDIA_TYPE_SUBTITLE)) {
        const AVCodecDescriptor* kind =
            avcodec_descriptor_get(format->streams[subtitle]->codecpar->codec_id);
        if (kind && (kind->props & AV_CODEC_PROP_TEXT_SUB)) {
            int among = 0;
            for (int i = 0; i < subtitle; ++i)
                if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
                    ++among;
            player->m_subtitleIndex = among;
            player->m_subtitleStreamForced =
                (format->streams[subtitle]->disposition & AV_DISPOSITION_FORCED) != 0;
        } else if (!player->openPictureSubtitles(subtitle)) {
            logDone("Player:open", 1, "subtitle stream %d cannot be decoded and is not drawn",
                    subtitle);
        }
    }

    // Every stream is timed from its file's start, so picture and sound meet.
    player->m_origin = startOf(format);
    player->m_soundOrigin = startOf(soundFormat);
    const bool pictureLeads = player->m_videoIndex >= 0;
    AVFormatContext* mainFormat = pictureLeads ? format : soundFormat;
    AVStream* mainStream =
        mainFormat->streams[pictureLeads ? player->m_videoIndex : player->m_audioIndex];
    double fileLength = mainFormat->duration > 0 ? mainFormat->duration / double(AV_TIME_BASE) : 0;
    if (mainStream->duration > 0)
        fileLength = mainStream->duration * av_q2d(mainStream->time_base);
    double start = pictureLeads ? inputs.pictureStart : inputs.soundStart;
    double end = pictureLeads ? inputs.pictureEnd : inputs.soundEnd;
    // A DVD title or chapter lasts as the disc says from its first picture; the sound before
    // that picture and the data after its end belong to the neighbouring chapters.
    if (const double disc = KsDvdSource::discSeconds(mainFormat); disc > 0 && !inputs.mixed) {
        const double lead =
            pictureLeads && mainStream->start_time != AV_NOPTS_VALUE
                ? std::max(0.0, mainStream->start_time * av_q2d(mainStream->time_base) -
                                    startOf(mainFormat))
                : 0.0;
        fileLength = lead + disc;
        start += lead;
        end = end > 0 ? end + lead : 0;
        inputs.soundStart += lead;
    }
    if (end <= 0)
        end = fileLength;
    if (fileLength > 0)
        end = std::min(end, fileLength);
    // The user's trim counts in each input's own range.
    player->m_soundRangeStart = inputs.soundStart + std::max(context.trimStart, 0.0);
    start += std::max(context.trimStart, 0.0);
    if (context.trimLength > 0)
        end = end > 0 ? std::min(end, start + context.trimLength) : start + context.trimLength;
    player->m_rangeStart = start;
    player->m_rangeEnd = end;
    player->m_duration = end > start ? end - start : 0;

    if (player->m_audioIndex >= 0)
        player->m_output = KsAudioOutput::create();
    const int rate = player->m_output ? player->m_output->rate() : 48000;
    const int channels = player->m_output ? player->m_output->channels() : 2;
    player->m_clock = std::make_unique<KsAudioQueue>(rate, channels);
    player->m_clock->setVolume(context.volume);
    player->m_clock->freeze(0);
    return player.release();
}

bool KsPlayController::openAudio(int index, std::string* error)
{
    AVStream* stream = soundFile()->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    m_audioDecoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!m_audioDecoder || avcodec_parameters_to_context(m_audioDecoder, stream->codecpar) < 0 ||
        avcodec_open2(m_audioDecoder, codec, nullptr) < 0) {
        avcodec_free_context(&m_audioDecoder);
        fail(error, "cannot open the audio decoder");
        logDone("Player:open", 1, "audio stream %d cannot be decoded; the preview is silent",
                index);
        return false;
    }
    m_audioIndex = index;
    return true;
}

KsPlayController::~KsPlayController()
{
    stop(1);
    m_output.reset();
    for (AVPacket* packet : m_videoPackets)
        av_packet_free(&packet);
    m_render.reset();
    m_original.reset();
    m_picture.reset();
    m_soundGraph.reset();
    av_frame_free(&m_mark);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_decoder);
    avcodec_free_context(&m_audioDecoder);
    avcodec_free_context(&m_subtitleDecoder);
    ksCloseInput(&m_subtitleFormat);
    av_packet_free(&m_subtitlePacket);
    for (Cue& cue : m_cues)
        av_frame_free(&cue.canvas);
    av_frame_free(&m_blankCanvas);
    ksCloseInput(&m_format);
    ksCloseInput(&m_soundFormat);
}

void KsPlayController::wake()
{
    m_pending = true;
    m_wakeUp.notify_all();
}

bool KsPlayController::soundAudible() const
{
    return m_output && m_output->audible();
}

bool KsPlayController::setListener(IPlayEventListener* listener, int)
{
    m_listener.store(listener);
    return true;
}

bool KsPlayController::start(int paused, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started || m_quit)
        return false;
    m_started = true;
    m_pausedWanted = paused != 0;
    m_paused.store(m_pausedWanted);
    if (m_output && !m_output->start(m_clock.get())) {
        // A device that refuses: the sound keeps its time without being heard.
        m_output = std::make_unique<KsSilentAudioOutput>(m_clock->rate(), m_clock->channels());
        m_output->start(m_clock.get());
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

bool KsPlayController::pause(int paused, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started || m_quit)
        return false;
    m_pausedWanted = paused != 0;
    m_paused.store(m_pausedWanted);
    wake();
    return true;
}

bool KsPlayController::stop(int)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit)
            return false;
        m_quit = true;
        wake();
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_output)
        m_output->stop();
    return true;
}

bool KsPlayController::stepFrame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started || m_quit || m_videoIndex < 0)
        return false;
    m_pausedWanted = true;
    m_paused.store(true);
    ++m_stepsWanted;
    wake();
    return true;
}

bool KsPlayController::seek(double seconds, void* cookie, int)
{
    if (!std::isfinite(seconds))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started || m_quit)
        return false;
    m_seekWanted = true;
    m_seekTarget = seconds;
    m_seekCookie = cookie;
    wake();
    return true;
}

bool KsPlayController::snapshot(int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started || m_quit || m_videoIndex < 0 || m_context.widthOutput <= 0 ||
        m_context.heightOutput <= 0)
        return false;
    ++m_snapshotsWanted;
    wake();
    return true;
}

int KsPlayController::state()
{
    return m_paused.load() ? 1 : 0;
}

double KsPlayController::position()
{
    return m_position.load();
}

double KsPlayController::duration()
{
    return m_duration;
}

#define KS_SET_BLOCK(field, block, live)                                                           \
    if (!(block))                                                                                  \
        return false;                                                                              \
    std::lock_guard<std::mutex> lock(m_mutex);                                                     \
    m_context.field = *(block);                                                                    \
    m_live |= (live);                                                                              \
    m_editsChanged = true;                                                                         \
    wake();                                                                                        \
    return true

bool KsPlayController::setCrop(const AVPreviewCrop* crop)
{
    KS_SET_BLOCK(crop, crop, LiveCrop);
}

bool KsPlayController::setEffect(const AVPreviewEffect* effect)
{
    KS_SET_BLOCK(effect, effect, LiveEffect);
}

bool KsPlayController::setAudio(const int32_t* volume)
{
    if (!volume)
        return false;
    // Heard at once: the output applies the volume as the samples leave.
    m_clock->setVolume(*volume);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_context.volume = *volume;
    return true;
}

bool KsPlayController::setSubtitle(const AVPreviewSubtitle* subtitle)
{
    // Kept with the edits: the forced-only switch picks the picture subtitles shown and hides
    // a text stream that is not marked forced; a paused picture is drawn again with it.
    KS_SET_BLOCK(subtitle, subtitle, 0u);
}

bool KsPlayController::setWatermark(const AVPreviewMark* mark)
{
    if (!mark)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_context.mark = *mark;
    m_context.mark.mark_file[sizeof mark->mark_file - 1] = '\0';
    m_live |= LiveMark;
    m_editsChanged = true;
    wake();
    return true;
}

bool KsPlayController::set3D(const AVPreview3D* stereo)
{
    KS_SET_BLOCK(stereo, stereo, Live3D);
}

#undef KS_SET_BLOCK

bool KsPlayController::openPictureSubtitles(int stream)
{
    const AVCodecParameters* par = m_format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    m_subtitleDecoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!m_subtitleDecoder || avcodec_parameters_to_context(m_subtitleDecoder, par) < 0 ||
        avcodec_open2(m_subtitleDecoder, codec, nullptr) < 0) {
        avcodec_free_context(&m_subtitleDecoder);
        ksCloseInput(&m_subtitleFormat);
        av_packet_free(&m_subtitlePacket);
        return false;
    }
    m_subtitleDecoder->pkt_timebase = m_format->streams[stream]->time_base;
    // A reader of its own: picture subtitles may lie far from their pictures in the file, so
    // they are read ahead of the picture's position.
    if (!openFile(m_path, &m_subtitleFormat, nullptr) ||
        int(m_subtitleFormat->nb_streams) <= stream)
        return false;
    for (unsigned i = 0; i < m_subtitleFormat->nb_streams; ++i)
        m_subtitleFormat->streams[i]->discard =
            int(i) == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    m_subtitlePacket = av_packet_alloc();
    if (!m_subtitlePacket)
        return false;
    // The canvas of a picture subtitle is the source picture, unless the stream names its own.
    const AVCodecParameters* video = m_format->streams[m_videoIndex]->codecpar;
    m_blankCanvas = av_frame_alloc();
    if (!m_blankCanvas)
        return false;
    m_blankCanvas->format = AV_PIX_FMT_RGBA;
    m_blankCanvas->width = m_subtitleDecoder->width > 0 ? m_subtitleDecoder->width : video->width;
    m_blankCanvas->height =
        m_subtitleDecoder->height > 0 ? m_subtitleDecoder->height : video->height;
    if (m_blankCanvas->width <= 0 || m_blankCanvas->height <= 0 ||
        av_frame_get_buffer(m_blankCanvas, 0) < 0) {
        av_frame_free(&m_blankCanvas);
        return false;
    }
    for (int y = 0; y < m_blankCanvas->height; ++y)
        std::memset(m_blankCanvas->data[0] + y * m_blankCanvas->linesize[0], 0,
                    size_t(m_blankCanvas->width) * 4);
    m_pictureSubtitle = stream;
    return true;
}

void KsPlayController::decodeSubtitle(AVPacket* packet)
{
    AVSubtitle sub{};
    int got = 0;
    const double tb = av_q2d(m_subtitleFormat->streams[m_pictureSubtitle]->time_base);
    const long long pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (avcodec_decode_subtitle2(m_subtitleDecoder, &sub, &got, packet) < 0 || !got ||
        pts == AV_NOPTS_VALUE)
        return;
    Cue cue;
    const double at = pts * tb - m_origin;
    cue.start = at + sub.start_display_time / 1000.0;
    // Without an end the cue lasts until the next one.
    cue.end = sub.end_display_time > sub.start_display_time && sub.end_display_time != UINT32_MAX
                  ? at + sub.end_display_time / 1000.0
                  : 1e300;
    for (Cue& earlier : m_cues)
        if (earlier.end > cue.start && earlier.start < cue.start)
            earlier.end = cue.start;
    bool known = false;
    for (const Cue& earlier : m_cues)
        known = known || std::abs(earlier.start - cue.start) < 1e-3;
    if (!known && sub.num_rects > 0) {
        cue.canvas = av_frame_clone(m_blankCanvas);
        if (cue.canvas && av_frame_make_writable(cue.canvas) >= 0) {
            AVFrame* canvas = cue.canvas;
            for (int y = 0; y < canvas->height; ++y)
                std::memset(canvas->data[0] + y * canvas->linesize[0], 0,
                            size_t(canvas->width) * 4);
            for (unsigned r = 0; r < sub.num_rects; ++r) {
                const AVSubtitleRect* rect = sub.rects[r];
                if (rect->type != SUBTITLE_BITMAP || !rect->data[0] || !rect->data[1])
                    continue;
                cue.forced = cue.forced || (rect->flags & AV_SUBTITLE_FLAG_FORCED);
                const auto* palette = reinterpret_cast<const uint32_t*>(rect->data[1]);
                for (int y = 0; y < rect->h; ++y) {
                    const int cy = rect->y + y;
                    if (cy < 0 || cy >= canvas->height)
                        continue;
                    for (int x = 0; x < rect->w; ++x) {
                        const int cx = rect->x + x;
                        if (cx < 0 || cx >= canvas->width)
                            continue;
                        const uint8_t index = rect->data[0][y * rect->linesize[0] + x];
                        const uint32_t argb = index < rect->nb_colors ? palette[index] : 0;
                        uint8_t* px = canvas->data[0] + cy * canvas->linesize[0] + cx * 4;
                        px[0] = uint8_t(argb >> 16);
                        px[1] = uint8_t(argb >> 8);
                        px[2] = uint8_t(argb);
                        px[3] = uint8_t(argb >> 24);
                    }
                }
            }
            m_cues.push_back(cue);
            // A long film keeps only the recent ones; a seek back decodes them again.
            while (m_cues.size() > 64) {
                av_frame_free(&m_cues.front().canvas);
                m_cues.pop_front();
            }
        } else {
            av_frame_free(&cue.canvas);
        }
    }
    avsubtitle_free(&sub);
}

void KsPlayController::readSubtitlesUntil(double seconds)
{
    // A seek starts the reader again, early enough to find a subtitle already showing (and
    // without reading through all that lies between).
    if (seconds < m_subtitleReadFrom || std::abs(seconds - m_subtitleReadTo) > 30) {
        m_subtitleReadFrom = std::max(0.0, seconds - 10);
        av_seek_frame(m_subtitleFormat, -1,
                      (long long)std::floor((m_subtitleReadFrom + m_origin) * AV_TIME_BASE),
                      AVSEEK_FLAG_BACKWARD);
        m_subtitleReadTo = m_subtitleReadFrom;
        m_subtitleEof = false;
    }
    const double tb = av_q2d(m_subtitleFormat->streams[m_pictureSubtitle]->time_base);
    while (!m_subtitleEof && m_subtitleReadTo < seconds + 1) {
        if (av_read_frame(m_subtitleFormat, m_subtitlePacket) < 0) {
            m_subtitleEof = true;
            break;
        }
        if (m_subtitlePacket->stream_index == m_pictureSubtitle) {
            const long long pts = m_subtitlePacket->pts != AV_NOPTS_VALUE ? m_subtitlePacket->pts
                                                                          : m_subtitlePacket->dts;
            if (pts != AV_NOPTS_VALUE)
                m_subtitleReadTo = std::max(m_subtitleReadTo, pts * tb - m_origin);
            decodeSubtitle(m_subtitlePacket);
        }
        av_packet_unref(m_subtitlePacket);
    }
}

const AVFrame* KsPlayController::subtitleCanvasAt(double seconds)
{
    readSubtitlesUntil(seconds);
    const bool forcedOnly = m_applied.subtitle.forced != 0;
    const AVFrame* shown = m_blankCanvas;
    for (const Cue& cue : m_cues)
        if (cue.start <= seconds && seconds < cue.end && (!forcedOnly || cue.forced))
            shown = cue.canvas;
    return shown;
}

double KsPlayController::frameSeconds(const AVFrame* frame) const
{
    long long pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = frame->pts;
    if (pts == AV_NOPTS_VALUE)
        return m_position.load() + m_rangeStart + m_frameStep;
    return pts * m_timeBase - m_origin;
}

bool KsPlayController::readPacket()
{
    if (m_eof)
        return false;
    if (av_read_frame(m_format, m_packet) < 0) {
        m_eof = true;
        // The file is read: the sound decoder gives up what it still holds.
        if (m_audioDecoder && !m_soundFormat && !m_soundFlushed) {
            m_soundFlushed = true;
            decodeSound(nullptr);
        }
        return false;
    }
    if (m_packet->stream_index == m_videoIndex) {
        AVPacket* kept = av_packet_alloc();
        if (kept) {
            av_packet_move_ref(kept, m_packet);
            m_videoPackets.push_back(kept);
        }
    } else if (m_packet->stream_index == m_audioIndex && !m_soundFormat) {
        decodeSound(m_packet);
    }
    av_packet_unref(m_packet);
    return true;
}

bool KsPlayController::readSoundPacket()
{
    if (m_soundEof)
        return false;
    if (av_read_frame(m_soundFormat, m_packet) < 0) {
        m_soundEof = true;
        if (!m_soundFlushed) {
            m_soundFlushed = true;
            decodeSound(nullptr);
        }
        return false;
    }
    if (m_packet->stream_index == m_audioIndex)
        decodeSound(m_packet);
    av_packet_unref(m_packet);
    return true;
}

void KsPlayController::decodeSound(const AVPacket* packet)
{
    if (avcodec_send_packet(m_audioDecoder, packet) < 0 && packet)
        return;
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return;
    while (avcodec_receive_frame(m_audioDecoder, frame) >= 0) {
        queueSound(frame);
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
    if (!packet)
        queueSound(nullptr); // and the converter lets its last samples go
}

void KsPlayController::queueSound(AVFrame* decoded)
{
    const AVRational timeBase = soundFile()->streams[m_audioIndex]->time_base;
    if (decoded && (!m_soundGraph || !m_soundGraph->fitsAudio(decoded))) {
        m_soundGraph = std::make_unique<Graph>();
        const std::string chain =
            "aformat=sample_fmts=flt:sample_rates=" + std::to_string(m_clock->rate()) +
            ":channel_layouts=" + (m_clock->channels() == 1 ? "mono" : "stereo");
        if (!m_soundGraph->buildAudio(decoded, timeBase, chain)) {
            logDone("Player:audio", 1, "cannot convert the sound for the output");
            m_soundGraph.reset();
            return;
        }
    }
    if (!m_soundGraph)
        return;
    if (decoded && decoded->pts == AV_NOPTS_VALUE)
        decoded->pts = decoded->best_effort_timestamp;
    if (av_buffersrc_add_frame_flags(m_soundGraph->source, decoded, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
        return;
    const double rate = m_clock->rate();
    const int channels = m_clock->channels();
    AVFrame* out = m_soundGraph->out;
    while (av_buffersink_get_frame(m_soundGraph->sink, out) >= 0) {
        double at = m_soundNext;
        if (out->pts != AV_NOPTS_VALUE)
            at = out->pts * av_q2d(m_soundGraph->outTimeBase()) - m_soundOrigin - m_soundRangeStart;
        int frames = out->nb_samples;
        const float* samples = reinterpret_cast<const float*>(out->data[0]);
        // Only the sound inside the preview's range.
        if (at < 0) {
            const int skip = std::min(frames, int(std::lround(-at * rate)));
            samples += size_t(skip) * size_t(channels);
            frames -= skip;
            at = 0;
        }
        if (m_duration > 0)
            frames = std::min(frames, std::max(0, int(std::lround((m_duration - at) * rate))));
        if (frames > 0) {
            m_clock->push(at, samples, frames);
            m_soundNext = at + frames / rate;
        }
        av_frame_unref(out);
    }
}

void KsPlayController::fillSound(double until)
{
    if (m_audioIndex < 0)
        return;
    if (m_soundFormat) {
        while (m_clock->queuedUntil(-1e9) < until && readSoundPacket()) {
        }
        return;
    }
    while (!m_eof && m_clock->queuedUntil(-1e9) < until &&
           m_videoPackets.size() < kMaxQueuedPackets)
        readPacket();
}

bool KsPlayController::soundFinished() const
{
    if (m_audioIndex < 0)
        return true;
    const double now = m_clock->mediaAt(Clock::now());
    if (m_duration > 0 && now >= m_duration)
        return true;
    return (m_soundFormat ? m_soundEof : m_eof) && now >= m_soundNext;
}

bool KsPlayController::decodeNext(AVFrame* frame)
{
    if (!m_decoder)
        return false;
    for (;;) {
        const int got = avcodec_receive_frame(m_decoder, frame);
        if (got >= 0) {
            const double at = frameSeconds(frame);
            if (m_rangeEnd > 0 && at >= m_rangeEnd - 1e-6) {
                av_frame_unref(frame);
                return false;
            }
            if (at < m_rangeStart - m_frameStep / 2) {
                av_frame_unref(frame);
                continue;
            }
            return true;
        }
        if (got != AVERROR(EAGAIN))
            return false;
        if (!m_videoPackets.empty()) {
            AVPacket* packet = m_videoPackets.front();
            m_videoPackets.pop_front();
            avcodec_send_packet(m_decoder, packet);
            av_packet_free(&packet);
            continue;
        }
        if (readPacket())
            continue;
        if (m_videoFlushed)
            return false;
        // The file is read: let the decoder give up what it still holds.
        avcodec_send_packet(m_decoder, nullptr);
        m_videoFlushed = true;
    }
}

void KsPlayController::seekTo(double seconds, AVFrame* current)
{
    const double last = m_decoder ? m_frameStep : 0.0;
    const double target = std::clamp(m_rangeStart + seconds, m_rangeStart,
                                     m_rangeEnd > m_rangeStart ? m_rangeEnd - last : m_rangeStart);
    // A transport stream (a Blu-ray playlist or stream file among them) has no index of its key
    // frames: its seek lands on any packet, often past the key frame the target needs. Landing
    // a little earlier lets the decoding below reach the target.
    const double lead = (m_format->iformat->flags & AVFMT_TS_DISCONT) ? 2.0 : 0.0;
    const long long ts = (long long)std::floor((target - lead + m_origin) * AV_TIME_BASE);
    av_seek_frame(m_format, -1, ts, AVSEEK_FLAG_BACKWARD);
    if (m_soundFormat)
        av_seek_frame(
            m_soundFormat, -1,
            (long long)std::floor((target - m_rangeStart + m_soundRangeStart + m_soundOrigin) *
                                  AV_TIME_BASE),
            AVSEEK_FLAG_BACKWARD);
    if (m_decoder)
        avcodec_flush_buffers(m_decoder);
    if (m_audioDecoder)
        avcodec_flush_buffers(m_audioDecoder);
    for (AVPacket* packet : m_videoPackets)
        av_packet_free(&packet);
    m_videoPackets.clear();
    m_eof = m_soundEof = m_videoFlushed = m_soundFlushed = false;
    m_soundGraph.reset();
    m_clock->clear();
    m_soundNext = target - m_rangeStart;
    for (Chain* chain : {m_render.get(), m_original.get(), m_picture.get()})
        if (chain)
            chain->forgetHeldFrames();
    if (!m_decoder) {
        m_position.store(target - m_rangeStart);
        return;
    }
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return;
    // Decode up to the frame that covers the target; keep the last one found.
    while (decodeNext(frame)) {
        av_frame_unref(current);
        av_frame_move_ref(current, frame);
        if (frameSeconds(current) >= target - m_frameStep / 2)
            break;
    }
    av_frame_free(&frame);
}

void KsPlayController::loadMark()
{
    const bool wanted = (m_applied.flags & kMarkFlag) || (m_appliedLive & LiveMark);
    const std::string path = wanted ? std::string(m_applied.mark.mark_file) : std::string();
    if (path == m_markPath)
        return;
    m_markPath = path;
    av_frame_free(&m_mark);
    if (path.empty())
        return;
    // The picture is read as one file, whatever its name holds: "%" is no sequence pattern.
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "pattern_type", "none", 0);
    const AVInputFormat* image = av_find_input_format("image2");
    const bool opened = avformat_open_input(&format, path.c_str(), image, &options) >= 0;
    av_dict_free(&options);
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (opened && packet && frame && avformat_find_stream_info(format, nullptr) >= 0 &&
        format->nb_streams > 0) {
        const AVCodec* codec = avcodec_find_decoder(format->streams[0]->codecpar->codec_id);
        decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (decoder && avcodec_parameters_to_context(decoder, format->streams[0]->codecpar) >= 0 &&
            avcodec_open2(decoder, codec, nullptr) >= 0 && av_read_frame(format, packet) >= 0 &&
            avcodec_send_packet(decoder, packet) >= 0) {
            avcodec_send_packet(decoder, nullptr);
            if (avcodec_receive_frame(decoder, frame) >= 0) {
                // Straight alpha, as the overlay takes it.
                Graph convert;
                frame->pts = 0;
                if (convert.buildVideo(frame, AVRational{1, 25}, "format=rgba", nullptr))
                    if (const AVFrame* rgba = convert.run(frame, nullptr))
                        m_mark = av_frame_clone(rgba);
            }
        }
    }
    if (!m_mark)
        logDone("Player:mark", 1, "cannot read the watermark picture %s", path.c_str());
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
}

std::vector<std::string> KsPlayController::stagesFor(const AVFrame* frame, int width, int height)
{
    const AVPreviewContext& c = m_applied;
    kxSpecFilters::Picture p;
    p.sourceW = frame->width;
    p.sourceH = frame->height;
    p.sarNum = frame->sample_aspect_ratio.num;
    p.sarDen = frame->sample_aspect_ratio.den;
    p.frameW = width;
    p.frameH = height;
    p.outputW = c.widthOutput;
    p.outputH = c.heightOutput;
    p.dispW = c.outputDprNum;
    p.dispH = c.outputDprDen;
    p.effectOn = (c.flags & kEffectFlag) || (m_appliedLive & LiveEffect);
    p.brightness = c.effect.brightness;
    p.contrast = c.effect.contrast;
    p.hue = c.effect.hue;
    p.saturation = c.effect.saturation;
    p.deinterlace = c.effect.deinterlace;
    p.cropOn = (c.flags & kCropFlag) || (m_appliedLive & LiveCrop);
    p.crop.x = c.crop.x;
    p.crop.y = c.crop.y;
    p.crop.w = c.crop.w;
    p.crop.h = c.crop.h;
    p.crop.zoom = c.crop.zoom;
    if (m_subtitleIndex >= 0) {
        p.subtitleFile = m_path;
        p.subtitleIndex = m_subtitleIndex;
        p.subtitleStreamForced = m_subtitleStreamForced;
    }
    p.subtitleBitmap = m_pictureSubtitle >= 0;
    p.subtitleForcedOnly = c.subtitle.forced != 0;
    p.markOn = m_mark != nullptr;
    if (m_mark) {
        p.mark.x = c.mark.x;
        p.mark.y = c.mark.y;
        p.mark.w = c.mark.w;
        p.mark.h = c.mark.h;
        p.mark.transparency = c.mark.transparency;
        p.markPictureW = m_mark->width;
        p.markPictureH = m_mark->height;
    }
    if ((c.flags & k3DFlag) || (m_appliedLive & Live3D)) {
        p.stereoOutput = c.stereo.outputType;
        p.depth = c.stereo.depth;
        p.swapViews = c.stereo.swapViews != 0;
    }
    std::vector<std::string> stages = kxSpecFilters::pictureStages(p);
    stages.push_back("format=bgr24");
    return stages;
}

const AVFrame* KsPlayController::runChain(Chain& chain, AVFrame* frame,
                                          const std::vector<std::string>& stages)
{
    chain.graphs.resize(stages.size());
    chain.refused.resize(stages.size());
    AVFrame* current = frame;
    AVRational timeBase = m_videoIndex >= 0 ? m_format->streams[m_videoIndex]->time_base
                                            : AVRational{1, AV_TIME_BASE};
    for (size_t i = 0; i < stages.size(); ++i) {
        std::unique_ptr<Graph>& graph = chain.graphs[i];
        // The still picture beside the frame: the subtitle shown at its time, or the mark.
        const AVFrame* extra = stages[i].find("[sub]") != std::string::npos
                                   ? subtitleCanvasAt(frameSeconds(frame))
                                   : m_mark;
        if (stages[i].empty() || stages[i] == chain.refused[i]) {
            graph.reset();
            continue;
        }
        if (!graph || graph->text != stages[i] || !graph->fitsVideo(current)) {
            graph = std::make_unique<Graph>();
            if (!graph->buildVideo(current, timeBase, stages[i], extra, chain.scaler)) {
                graph.reset();
                logDone("Player:filter", 1, "cannot build \"%s\"", stages[i].c_str());
                // The frame's own size and format come from the first stage and the last;
                // without them nothing can be shown. The others are left out.
                if (i == 0 || i + 1 == stages.size())
                    return nullptr;
                chain.refused[i] = stages[i];
                continue;
            }
        }
        const AVFrame* out = graph->run(current, extra);
        if (!out)
            return nullptr;
        current = const_cast<AVFrame*>(out);
        timeBase = graph->outTimeBase();
    }
    return current;
}

void KsPlayController::present(AVFrame* frame)
{
    if (!frame || !frame->data[0])
        return;
    const AVPreviewContext& c = m_applied;
    const double at = frameSeconds(frame) - m_rangeStart;
    m_position.store(std::max(at, 0.0));
    IPlayEventListener* target = listener();
    if (c.widthOri > 0 && c.heightOri > 0) {
        if (!m_original)
            m_original = std::make_unique<Chain>();
        m_original->scaler = viewScaler(frame, c.widthOri, c.heightOri);
        // Two passes: the scaler's own colour conversion at the new size costs more than
        // scaling the planes and converting them after.
        const std::vector<std::string> stages{"scale=" + std::to_string(c.widthOri) + ":" +
                                                  std::to_string(c.heightOri),
                                              "format=bgr24"};
        if (const AVFrame* out = runChain(*m_original, frame, stages); out && target)
            target->onOutputOriginal(out->data[0], out->width, out->height, out->linesize[0], at);
    }
    if (c.widthRender > 0 && c.heightRender > 0) {
        if (!m_render)
            m_render = std::make_unique<Chain>();
        m_render->scaler = viewScaler(frame, c.widthRender, c.heightRender);
        if (const AVFrame* out =
                runChain(*m_render, frame, stagesFor(frame, c.widthRender, c.heightRender));
            out && target)
            target->onOutputRender(out->data[0], out->width, out->height, out->linesize[0], at);
    }
    ++m_shown;
}

void KsPlayController::deliverSnapshot(AVFrame* frame)
{
    const AVPreviewContext& c = m_applied;
    if (!frame || !frame->data[0] || c.widthOutput <= 0 || c.heightOutput <= 0)
        return;
    // Made only when asked for: the snapshot graphs are as big as the output.
    if (!m_picture)
        m_picture = std::make_unique<Chain>();
    const AVFrame* out =
        runChain(*m_picture, frame, stagesFor(frame, c.widthOutput, c.heightOutput));
    IPlayEventListener* target = listener();
    if (out && target)
        target->onOutputPicture(out->data[0], out->width, out->height, out->linesize[0], 0,
                                frameSeconds(frame) - m_rangeStart);
}

void KsPlayController::run()
{
    // Once per process, before this thread's first scaler is made (and off the caller's thread).
    KsScalerPaths::choose();
    AVFrame* current = av_frame_alloc(); // the frame on show
    if (!current)
        return;
    // Decoded frames waiting for their time. Time to spare before the next one is used to
    // decode further ahead, so a moment without the processor (a loaded machine) costs no
    // frame as long as the queue lasts.
    std::deque<AVFrame*> ahead;
    size_t aheadBytes = 0;
    auto takeFront = [&] {
        AVFrame* front = ahead.front();
        ahead.pop_front();
        aheadBytes -= frameBytes(front);
        av_frame_unref(current);
        av_frame_move_ref(current, front);
        av_frame_free(&front);
    };
    auto clearAhead = [&] {
        for (AVFrame* frame : ahead)
            av_frame_free(&frame);
        ahead.clear();
        aheadBytes = 0;
    };
    auto aheadFull = [&] { return ahead.size() >= kAheadFrames || aheadBytes >= kAheadBytes; };
    // Decodes one more frame into the queue; false at the end.
    auto decodeAhead = [&] {
        AVFrame* frame = av_frame_alloc();
        if (!frame || !decodeNext(frame)) {
            av_frame_free(&frame);
            return false;
        }
        aheadBytes += frameBytes(frame);
        ahead.push_back(frame);
        return true;
    };
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_applied = m_context;
        m_appliedLive = m_live;
    }
    loadMark();
    bool videoDone = m_videoIndex < 0;
    Clock::time_point lastShown = Clock::now();
    bool ended = false;
    bool anchored = false;

    if (!videoDone) {
        if (decodeNext(current))
            present(current);
        else
            videoDone = true;
    }

    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_quit)
            break;
        const bool paused = m_pausedWanted;
        const bool seekWanted = std::exchange(m_seekWanted, false);
        const double seekTarget = m_seekTarget;
        void* const cookie = m_seekCookie;
        const int steps = std::exchange(m_stepsWanted, 0);
        const int snapshots = std::exchange(m_snapshotsWanted, 0);
        const bool editsChanged = std::exchange(m_editsChanged, false);
        if (editsChanged) {
            m_applied = m_context;
            m_appliedLive = m_live;
        }
        m_pending = false;
        lock.unlock();

        if (editsChanged) {
            loadMark();
            // A paused picture shows the change at once.
            if ((paused || ended) && current->data[0])
                present(current);
        }
        if (seekWanted) {
            m_clock->freeze(std::max(seekTarget, 0.0));
            clearAhead();
            seekTo(seekTarget, current);
            ended = false;
            anchored = false;
            videoDone = m_videoIndex < 0;
            if (cookie)
                if (IPlayEventListener* target = listener())
                    target->onSeekDone(cookie);
            present(current);
            m_clock->freeze(m_position.load());
        }
        for (int i = 0; i < steps && !videoDone; ++i) {
            if (!ahead.empty()) {
                takeFront();
            } else if (!decodeNext(current)) {
                videoDone = true;
                break;
            }
            present(current);
            m_clock->freeze(m_position.load());
        }
        if (snapshots > 0)
            deliverSnapshot(current);
        if ((paused || ended) && anchored) {
            anchored = false;
            if (videoDone)
                m_position.store(
                    std::clamp(m_clock->mediaAt(Clock::now()), 0.0, std::max(m_duration, 0.0)));
            m_clock->freeze(m_position.load());
        }
        if (!paused && !ended) {
            // Before the clock runs, the queue is filled: a decoder's first frames come
            // slowest (its buffers are being made), and would come late.
            if (!videoDone && (ahead.empty() || (!anchored && !aheadFull())))
                videoDone = !decodeAhead();
            if (!anchored && (videoDone || aheadFull())) {
                // The clock runs on from the next picture (or from where it stood).
                anchored = true;
                m_clock->run(!ahead.empty() ? frameSeconds(ahead.front()) - m_rangeStart
                                            : m_position.load(),
                             Clock::now());
            }
            fillSound(m_clock->mediaAt(Clock::now()) + kSoundLead);
            if (videoDone && ahead.empty() && soundFinished()) {
                ended = true;
                anchored = false;
                if (m_videoIndex < 0)
                    m_position.store(std::min(m_clock->mediaAt(Clock::now()), m_duration));
                m_clock->freeze(m_position.load());
                if (IPlayEventListener* target = listener())
                    target->onPlayEvent(IPlayEventListener::EventEnded);
            }
        }

        lock.lock();
        if (m_quit)
            break;
        if (m_pending)
            continue;
        if (paused || ended) {
            m_wakeUp.wait(lock, [this] { return m_pending || m_quit; });
            continue;
        }
        if (!anchored)
            continue; // the queue is still being filled
        // Playing: wait for the next picture's time, looking after the sound meanwhile.
        const Clock::time_point now = Clock::now();
        Clock::time_point due = now + kSoundTick;
        if (!ahead.empty())
            due = m_clock->wallAt(frameSeconds(ahead.front()) - m_rangeStart);
        if (!videoDone && !ahead.empty() && !aheadFull() && due - now > kAheadMargin) {
            lock.unlock();
            videoDone = !decodeAhead();
            lock.lock();
            continue;
        }
        if (m_audioIndex >= 0)
            due = std::min(due, now + kSoundTick);
        if (m_wakeUp.wait_until(lock, due, [this] { return m_pending || m_quit; }))
            continue;
        lock.unlock();
        if (!ahead.empty()) {
            const Clock::time_point wall =
                m_clock->wallAt(frameSeconds(ahead.front()) - m_rangeStart);
            const Clock::time_point reached = Clock::now();
            if (reached >= wall) {
                takeFront();
                if (std::chrono::duration<double>(reached - wall).count() > kLateLimit &&
                    std::chrono::duration<double>(reached - lastShown).count() < kLongestStill) {
                    ++m_dropped;
                    m_position.store(std::max(frameSeconds(current) - m_rangeStart, 0.0));
                } else {
                    present(current);
                    lastShown = reached;
                }
            }
        } else if (m_videoIndex < 0 || videoDone) {
            m_position.store(
                std::clamp(m_clock->mediaAt(Clock::now()), 0.0, std::max(m_duration, 0.0)));
        }
        lock.lock();
    }
    lock.unlock();
    m_clock->freeze(m_position.load());
    clearAhead();
    av_frame_free(&current);
}
