/*
 * Produces a fixed-size RGB thumbnail from an FFmpeg context that is already open. make asks
 * pictureStream which stream to use. decodeFrame then seeks about a tenth into the file and
 * decodes until a frame reaches that point, or decodes an attached cover picture. fillPicture
 * scales the frame into a black-bordered 160 by 120 buffer. The guard structs free the codec
 * context, frames and packet on every return path; a result is handed on by nulling the guard's
 * pointer. The interrupt flag is polled between decoding steps, and a result is discarded when it
 * is set.
 */
#include "platform/player/ksthumbnailmaker.h"

#include "platform/player/avmediainput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>

namespace {

// A picture more than this many frames after the seek point is not waited for: the last one
// decoded is taken instead, so a file with rare key frames stays quick to show.
constexpr int kMaxFramesAfterSeek = 120;

// A null pointer means the work cannot be interrupted.
bool interrupted(const std::atomic<bool>* interrupt)
{
    return interrupt && interrupt->load(std::memory_order_relaxed);
}

struct CodecGuard
{
    AVCodecContext* codec = nullptr;
    ~CodecGuard() { avcodec_free_context(&codec); }
};

struct FrameGuard
{
    AVFrame* frame = nullptr;
    ~FrameGuard() { av_frame_free(&frame); }
};

struct PacketGuard
{
    AVPacket* packet = av_packet_alloc();
    ~PacketGuard() { av_packet_free(&packet); }
};

// Prefers the decoder's best-effort timestamp and falls back to pts when that is missing.
int64_t frameTime(const AVFrame* frame)
{
    return frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp
                                                          : frame->pts;
}

} // namespace

int KsThumbnailMaker::pictureStream(const avMediainputfile* record)
{
    if (!record)
        return -1;
    const avMediaStream* best = nullptr;
    const avMediaStream* cover = nullptr;
    for (uint32_t i = 0; i < record->nb_streams; ++i) {
        const avMediaStream* s = record->streams[i];
        // Only video streams count. Among usable ones, avMedia_BetterVideoStream decides whether a
        // stream replaces the current best. The first attached picture with a codec present is
        // kept as a fallback for files without usable video.
        if (s->codec_type != AVMEDIA_KIND_VIDEO)
            continue;
        if (avMedia_IsUsableInputStream(s)) {
            if (!best || avMedia_BetterVideoStream(best, s))
                best = s;
        } else if (!cover && s->codec_exist && (s->flags & AVMEDIA_FLAG_ATTACHED_PIC)) {
            cover = s;
        }
    }
    if (best)
        return best->index;
    return cover ? cover->index : -1;
}

AVFrame* KsThumbnailMaker::decodeFrame(AVFormatContext* ic, int streamIndex,
                                       const std::atomic<bool>* interrupt)
{
    AVStream* st = ic->streams[streamIndex];
    const AVCodec* decoder = avcodec_find_decoder(st->codecpar->codec_id);
    if (!decoder)
        return nullptr;
    CodecGuard codec;
    codec.codec = avcodec_alloc_context3(decoder);
    if (!codec.codec || avcodec_parameters_to_context(codec.codec, st->codecpar) < 0)
        return nullptr;
    codec.codec->thread_count = 1;
    if (avcodec_open2(codec.codec, decoder, nullptr) < 0)
        return nullptr;

    FrameGuard decoded;
    decoded.frame = av_frame_alloc();
    FrameGuard kept;
    kept.frame = av_frame_alloc();
    PacketGuard packet;
    if (!decoded.frame || !kept.frame || !packet.packet)
        return nullptr;
    bool haveKept = false;

    if (st->disposition & AV_DISPOSITION_ATTACHED_PIC) {
        if (avcodec_send_packet(codec.codec, &st->attached_pic) < 0)
            return nullptr;
        // The empty packet starts draining, so the decoder gives up the cover frame without
        // waiting for more input.
        avcodec_send_packet(codec.codec, nullptr);
        if (avcodec_receive_frame(codec.codec, decoded.frame) < 0)
            return nullptr;
        AVFrame* result = decoded.frame;
        // Nulling the guard's pointer hands the frame to the caller instead of freeing it.
        decoded.frame = nullptr;
        return result;
    }

    // About a tenth into the file, counted from its first time stamp.
    const int64_t start = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0;
    const int64_t length = ic->duration != AV_NOPTS_VALUE && ic->duration > 0 ? ic->duration : 0;
    // Times here are in AV_TIME_BASE units. A 600 s file starting at 0 gives a target of
    // 60,000,000, which becomes 5,400,000 for a stream time base of 1/90000.
    const int64_t target = start + length / 10;
    int64_t targetInStream = AV_NOPTS_VALUE;
    // A min_ts of INT64_MIN with a max_ts of target lets the seek land anywhere at or before the
    // target. If the length is unknown or the seek fails, targetInStream stays unset and the first
    // decoded frame is taken.
    if (length > 0 && avformat_seek_file(ic, -1, INT64_MIN, target, target, 0) >= 0) {
        targetInStream = av_rescale_q(target, AV_TIME_BASE_Q, st->time_base);
    }

    int framesSeen = 0;
    bool done = false;
    bool flushing = false;
    bool pending = false; // a packet of our stream waits for the decoder
    while (!done && !interrupted(interrupt)) {
        // A new packet is read only after the last one was accepted. At the end of input, an empty
        // packet starts the decoder's flush.
        if (!flushing && !pending) {
            if (av_read_frame(ic, packet.packet) < 0) {
                flushing = true;
                avcodec_send_packet(codec.codec, nullptr);
            } else if (packet.packet->stream_index != streamIndex) {
                av_packet_unref(packet.packet);
                // Packets of other streams are dropped without reaching the decoder; continue
                // still checks the interrupt.
                continue;
            } else {
                pending = true;
            }
        }
        if (pending) {
            const int sent = avcodec_send_packet(codec.codec, packet.packet);
            // EAGAIN keeps the packet pending: the receive loop below drains frames, and the same
            // packet is sent again on the next pass.
            if (sent != AVERROR(EAGAIN)) {
                // A packet the decoder refuses is skipped; the next one may decode.
                av_packet_unref(packet.packet);
                pending = false;
            }
        }
        for (;;) {
            const int received = avcodec_receive_frame(codec.codec, decoded.frame);
            if (received == AVERROR(EAGAIN))
                break;
            if (received < 0) {
                done = true; // end of stream or a decoder that gave up
                break;
            }
            // kept always holds the newest decoded frame, so a stream that ends before the target
            // still leaves one to show.
            av_frame_unref(kept.frame);
            av_frame_move_ref(kept.frame, decoded.frame);
            haveKept = true;
            ++framesSeen;
            const int64_t time = frameTime(kept.frame);
            if (targetInStream == AV_NOPTS_VALUE || time == AV_NOPTS_VALUE ||
                time >= targetInStream || framesSeen >= kMaxFramesAfterSeek) {
                done = true;
                break;
            }
        }
    }
    // An interrupt discards even a frame that was decoded.
    if (!haveKept || interrupted(interrupt))
        return nullptr;
    AVFrame* result = kept.frame;
    kept.frame = nullptr;
    return result;
}

bool KsThumbnailMaker::fillPicture(const AVFrame* frame, AVFileThumbnail* thumbnail)
{
    if (frame->width <= 0 || frame->height <= 0 || frame->format < 0)
        return false;
    double aspect = double(frame->width) / frame->height;
    if (frame->sample_aspect_ratio.num > 0 && frame->sample_aspect_ratio.den > 0)
        aspect *= av_q2d(frame->sample_aspect_ratio);
    int width = kWidth;
    // The picture is first fitted to 160 columns: 1920×1080 with square pixels gives 160×90. A
    // portrait 1080×1920 would need 284 rows, so it is held to 120 rows and lround(67.5) gives 68
    // columns. The sample aspect ratio widens or narrows this, so 720×576 at 16/15 fills 160×120.
    int height = int(std::lround(kWidth / aspect));
    if (height > kHeight) {
        height = kHeight;
        width = int(std::lround(kHeight * aspect));
    }
    // Clamping keeps extreme aspect ratios within 1..kWidth and 1..kHeight.
    width = width < 1 ? 1 : (width > kWidth ? kWidth : width);
    height = height < 1 ? 1 : (height > kHeight ? kHeight : height);

    SwsContext* sws =
        sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), width, height,
                       AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws)
        return false;
    uint8_t* scaled[4] = {};
    int scaledStep[4] = {};
    // The 32-byte alignment can make scaledStep larger than width × 3, which is why rows are
    // copied one by one below.
    if (av_image_alloc(scaled, scaledStep, width, height, AV_PIX_FMT_RGB24, 32) < 0) {
        sws_freeContext(sws);
        return false;
    }
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, scaled, scaledStep);
    sws_freeContext(sws);

    const int step = kWidth * 3;
    // Allocated with new[] to match the delete[] in freeThumbnail.
    auto* pixels = new uint8_t[size_t(step) * kHeight];
    // Zeroed bytes are black in RGB24 and form the borders. For a 160×90 picture the rows start at
    // row 15, column 0.
    std::memset(pixels, 0, size_t(step) * kHeight);
    const int left = (kWidth - width) / 2;
    const int top = (kHeight - height) / 2;
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + size_t(top + y) * step + size_t(left) * 3,
                    scaled[0] + size_t(y) * scaledStep[0], size_t(width) * 3);
    av_freep(&scaled[0]);

    thumbnail->valid = 1;
    thumbnail->width = kWidth;
    thumbnail->height = kHeight;
    thumbnail->linesize = step;
    thumbnail->data = pixels;
    return true;
}

AVFileThumbnail* KsThumbnailMaker::make(AVFormatContext* context, const avMediainputfile* record,
                                        const std::atomic<bool>* interrupt)
{
    auto* thumbnail = new AVFileThumbnail{};
    const int stream = pictureStream(record);
    // The empty record is still returned, so the caller always has something to free; its valid
    // field stays 0.
    if (!context || stream < 0 || stream >= int(context->nb_streams))
        return thumbnail;
    FrameGuard frame;
    frame.frame = decodeFrame(context, stream, interrupt);
    if (frame.frame)
        fillPicture(frame.frame, thumbnail);
    return thumbnail;
}

void KsThumbnailMaker::freeThumbnail(AVFileThumbnail* thumbnail)
{
    if (!thumbnail)
        return;
    delete[] thumbnail->data;
    delete thumbnail;
}
