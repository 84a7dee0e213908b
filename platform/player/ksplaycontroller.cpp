#include "platform/player/ksplaycontroller.h"

#include "platform/inputspec/kxinputspec.h"
#include "platform/inputspec/kxspecfilters.h"
#include "platform/player/ksprobearguments.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

using Clock = std::chrono::steady_clock;

namespace {

// A frame more than this late is skipped rather than shown, so a slow machine keeps time.
constexpr double kLateLimit = 0.1;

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

} // namespace

// One filter graph: source frames in, frames of one size out, blue first.
struct KsPlayController::Graph
{
    AVFilterGraph* graph = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* out = nullptr;
    int inW = 0, inH = 0, inFormat = -1;

    ~Graph()
    {
        avfilter_graph_free(&graph);
        av_frame_free(&out);
    }

    bool build(const AVFrame* frame, const AVRational& timeBase, const std::string& chain)
    {
        graph = avfilter_graph_alloc();
        out = av_frame_alloc();
        if (!graph || !out)
            return false;
        graph->nb_threads = 1;
        inW = frame->width;
        inH = frame->height;
        inFormat = frame->format;
        const AVRational sar =
            frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
        const std::string args =
            "video_size=" + std::to_string(inW) + "x" + std::to_string(inH) +
            ":pix_fmt=" + std::to_string(inFormat) + ":time_base=" + std::to_string(timeBase.num) +
            "/" + std::to_string(std::max(timeBase.den, 1)) +
            ":pixel_aspect=" + std::to_string(sar.num) + "/" + std::to_string(sar.den);
        if (avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "in",
                                         args.c_str(), nullptr, graph) < 0 ||
            avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr,
                                         nullptr, graph) < 0)
            return false;
        AVFilterInOut* outputs = avfilter_inout_alloc();
        AVFilterInOut* inputs = avfilter_inout_alloc();
        bool ok = outputs && inputs;
        if (ok) {
            outputs->name = av_strdup("in");
            outputs->filter_ctx = source;
            inputs->name = av_strdup("out");
            inputs->filter_ctx = sink;
            const std::string text = chain + (chain.empty() ? "" : ",") + "format=bgr24";
            ok = avfilter_graph_parse_ptr(graph, text.c_str(), &inputs, &outputs, nullptr) >= 0 &&
                 avfilter_graph_config(graph, nullptr) >= 0;
        }
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        return ok;
    }

    bool fits(const AVFrame* frame) const
    {
        return frame->width == inW && frame->height == inH && frame->format == inFormat;
    }

    // The frame through the graph; null when the graph holds it back (or fails).
    const AVFrame* run(AVFrame* frame)
    {
        av_frame_unref(out);
        if (av_buffersrc_add_frame_flags(source, frame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
            return nullptr;
        return av_buffersink_get_frame(sink, out) >= 0 ? out : nullptr;
    }
};

KsPlayController* KsPlayController::open(const QStringList& arguments,
                                         const AVPreviewContext& context, std::string* error)
{
    KsProbeArguments parsed;
    if (!parsed.parse(arguments, error))
        return nullptr;
    std::unique_ptr<KsPlayController> player(new KsPlayController);
    player->m_context = context;
    player->m_context.mark.mark_file[sizeof context.mark.mark_file - 1] = '\0';

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened =
        avformat_open_input(&player->m_format, parsed.path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        fail(error, "cannot open " + parsed.path);
        return nullptr;
    }
    if (avformat_find_stream_info(player->m_format, nullptr) < 0) {
        fail(error, "cannot read the streams of " + parsed.path);
        return nullptr;
    }
    AVFormatContext* format = player->m_format;
    int index = context.videoStream;
    if (index < 0 || index >= int(format->nb_streams) ||
        format->streams[index]->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
        index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        fail(error, "no video stream to preview");
        return nullptr;
    }
    AVStream* stream = format->streams[index];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    player->m_decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!player->m_decoder ||
        avcodec_parameters_to_context(player->m_decoder, stream->codecpar) < 0) {
        fail(error, "no decoder for the video stream");
        return nullptr;
    }
    player->m_decoder->thread_count = 0;
    if (avcodec_open2(player->m_decoder, codec, nullptr) < 0) {
        fail(error, "cannot open the video decoder");
        return nullptr;
    }
    player->m_packet = av_packet_alloc();
    if (!player->m_packet)
        return nullptr;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    player->m_videoIndex = index;
    player->m_timeBase = av_q2d(stream->time_base);
    player->m_streamStart = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    if (rate.num > 0 && rate.den > 0)
        player->m_frameStep = av_q2d(av_inv_q(rate));

    double fileLength = format->duration > 0 ? format->duration / double(AV_TIME_BASE) : 0;
    if (stream->duration > 0)
        fileLength = stream->duration * player->m_timeBase;
    double start = 0, end = fileLength;
    readInputRange(arguments, start, end);
    if (fileLength > 0)
        end = std::min(end, fileLength);
    start += std::max(context.trimStart, 0.0);
    if (context.trimLength > 0)
        end = end > 0 ? std::min(end, start + context.trimLength) : start + context.trimLength;
    player->m_rangeStart = start;
    player->m_rangeEnd = end;
    player->m_duration = end > start ? end - start : 0;
    return player.release();
}

KsPlayController::~KsPlayController()
{
    stop(1);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_decoder);
    avformat_close_input(&m_format);
}

void KsPlayController::wake()
{
    m_pending = true;
    m_wakeUp.notify_all();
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
    return true;
}

bool KsPlayController::stepFrame()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started || m_quit)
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
    if (!m_started || m_quit || m_context.widthOutput <= 0 || m_context.heightOutput <= 0)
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

#define KS_SET_BLOCK(field, block)                                                                 \
    if (!(block))                                                                                  \
        return false;                                                                              \
    std::lock_guard<std::mutex> lock(m_mutex);                                                     \
    m_context.field = *(block);                                                                    \
    m_editsChanged = true;                                                                         \
    wake();                                                                                        \
    return true

bool KsPlayController::setCrop(const AVPreviewCrop* crop)
{
    KS_SET_BLOCK(crop, crop);
}

bool KsPlayController::setEffect(const AVPreviewEffect* effect)
{
    KS_SET_BLOCK(effect, effect);
}

bool KsPlayController::setAudio(const int32_t* volume)
{
    KS_SET_BLOCK(volume, volume);
}

bool KsPlayController::setSubtitle(const AVPreviewSubtitle* subtitle)
{
    KS_SET_BLOCK(subtitle, subtitle);
}

bool KsPlayController::setWatermark(const AVPreviewMark* mark)
{
    if (!mark)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_context.mark = *mark;
    m_context.mark.mark_file[sizeof mark->mark_file - 1] = '\0';
    m_editsChanged = true;
    wake();
    return true;
}

bool KsPlayController::set3D(const AVPreview3D* stereo)
{
    KS_SET_BLOCK(stereo, stereo);
}

#undef KS_SET_BLOCK

double KsPlayController::frameSeconds(const AVFrame* frame) const
{
    long long pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = frame->pts;
    if (pts == AV_NOPTS_VALUE)
        return m_position.load() + m_rangeStart + m_frameStep;
    return (pts - m_streamStart) * m_timeBase;
}

bool KsPlayController::decodeNext(AVFrame* frame)
{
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
        if (got != AVERROR(EAGAIN) || m_decoderDrained)
            return false;
        if (av_read_frame(m_format, m_packet) < 0) {
            // The file is read: let the decoder give up what it still holds.
            avcodec_send_packet(m_decoder, nullptr);
            m_decoderDrained = true;
            continue;
        }
        if (m_packet->stream_index == m_videoIndex)
            avcodec_send_packet(m_decoder, m_packet);
        av_packet_unref(m_packet);
    }
}

void KsPlayController::seekTo(double seconds, AVFrame* current)
{
    const double target =
        std::clamp(m_rangeStart + seconds, m_rangeStart,
                   m_rangeEnd > m_rangeStart ? m_rangeEnd - m_frameStep : m_rangeStart);
    const long long ts = m_streamStart + (long long)std::floor(target / m_timeBase);
    av_seek_frame(m_format, m_videoIndex, ts, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(m_decoder);
    m_decoderDrained = false;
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

void KsPlayController::rebuildGraphs(const AVFrame* frame)
{
    const AVRational timeBase = m_format->streams[m_videoIndex]->time_base;
    const AVPreviewContext& c = m_applied;
    const std::string effect =
        kxSpecFilters::effectChain(c.effect.brightness, c.effect.contrast, c.effect.hue,
                                   c.effect.saturation, c.effect.deinterlace);
    auto edited = [&](int w, int h) {
        kxSpecFilters::Crop crop;
        crop.x = c.crop.x;
        crop.y = c.crop.y;
        crop.w = c.crop.w;
        crop.h = c.crop.h;
        crop.zoom = c.crop.zoom;
        crop.outW = w;
        crop.outH = h;
        crop.dispW = c.outputDprNum;
        crop.dispH = c.outputDprDen;
        const kxSpecFilters::Geometry g = kxSpecFilters::cropGeometry(
            crop, frame->width, frame->height, frame->sample_aspect_ratio.num,
            frame->sample_aspect_ratio.den);
        const std::string cropChain = kxSpecFilters::cropChain(g, frame->width, frame->height);
        return effect.empty() ? cropChain : effect + "," + cropChain;
    };
    auto make = [&](std::unique_ptr<Graph>& slot, int w, int h, const std::string& chain) {
        slot.reset();
        if (w <= 0 || h <= 0)
            return;
        slot = std::make_unique<Graph>();
        if (!slot->build(frame, timeBase, chain))
            slot.reset();
    };
    make(m_render, c.widthRender, c.heightRender, edited(c.widthRender, c.heightRender));
    make(m_picture, c.widthOutput, c.heightOutput, edited(c.widthOutput, c.heightOutput));
    make(m_original, c.widthOri, c.heightOri,
         "scale=" + std::to_string(std::max(c.widthOri, 1)) + ":" +
             std::to_string(std::max(c.heightOri, 1)));
}

void KsPlayController::present(AVFrame* frame, bool snapshotToo)
{
    if (!frame || !frame->data[0])
        return;
    const bool stale = (m_render && !m_render->fits(frame)) ||
                       (m_original && !m_original->fits(frame)) ||
                       (m_picture && !m_picture->fits(frame));
    if (stale || (!m_render && !m_original && !m_picture))
        rebuildGraphs(frame);
    const double at = frameSeconds(frame) - m_rangeStart;
    m_position.store(std::max(at, 0.0));
    IPlayEventListener* target = listener();
    if (m_original)
        if (const AVFrame* out = m_original->run(frame); out && target)
            target->onOutputOriginal(out->data[0], out->width, out->height, out->linesize[0], at);
    if (m_render)
        if (const AVFrame* out = m_render->run(frame); out && target)
            target->onOutputRender(out->data[0], out->width, out->height, out->linesize[0], at);
    if (snapshotToo && m_picture)
        if (const AVFrame* out = m_picture->run(frame); out && target)
            target->onOutputPicture(out->data[0], out->width, out->height, out->linesize[0], 0, at);
    ++m_shown;
}

void KsPlayController::run()
{
    AVFrame* current = av_frame_alloc(); // the frame on show
    AVFrame* next = av_frame_alloc();    // decoded, waiting for its time
    if (!current || !next) {
        av_frame_free(&current);
        av_frame_free(&next);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_applied = m_context;
    }
    bool haveNext = false;
    bool ended = false;
    bool anchored = false;
    Clock::time_point anchorWall;
    double anchorAt = 0;

    if (decodeNext(current))
        present(current, false);
    else
        ended = true;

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
        if (editsChanged)
            m_applied = m_context;
        m_pending = false;
        lock.unlock();

        if (editsChanged && current->data[0]) {
            m_render.reset();
            m_original.reset();
            m_picture.reset();
            // A paused picture shows the change at once.
            if (paused || ended)
                present(current, false);
        }
        if (seekWanted) {
            seekTo(seekTarget, current);
            haveNext = false;
            ended = false;
            anchored = false;
            if (cookie)
                if (IPlayEventListener* target = listener())
                    target->onSeekDone(cookie);
            present(current, false);
        }
        for (int i = 0; i < steps && !ended; ++i) {
            if (haveNext) {
                std::swap(current, next);
                av_frame_unref(next);
                haveNext = false;
            } else if (!decodeNext(current)) {
                ended = true;
                break;
            }
            present(current, false);
        }
        if (snapshots > 0 && current->data[0] && m_picture) {
            const AVFrame* out = m_picture->run(current);
            IPlayEventListener* target = listener();
            if (out && target)
                target->onOutputPicture(out->data[0], out->width, out->height, out->linesize[0], 0,
                                        frameSeconds(current) - m_rangeStart);
        }
        if (!paused && !ended && !haveNext) {
            haveNext = decodeNext(next);
            if (!haveNext) {
                ended = true;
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
            anchored = false;
            m_wakeUp.wait(lock, [this] { return m_pending || m_quit; });
            continue;
        }
        // Playing: wait for the next frame's time on the wall clock.
        const double at = frameSeconds(next);
        if (!anchored) {
            anchored = true;
            anchorWall = Clock::now();
            anchorAt = at;
        }
        const auto due = anchorWall + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(at - anchorAt));
        if (m_wakeUp.wait_until(lock, due, [this] { return m_pending || m_quit; }))
            continue;
        lock.unlock();
        const double late = std::chrono::duration<double>(Clock::now() - due).count();
        std::swap(current, next);
        av_frame_unref(next);
        haveNext = false;
        if (late > kLateLimit)
            ++m_dropped;
        else
            present(current, false);
        lock.lock();
    }
    lock.unlock();
    av_frame_free(&current);
    av_frame_free(&next);
}
