/*
 * Opens one input for probing and turns what FFmpeg finds into a heap-allocated avMediainputfile
 * record. open picks the reader by the path's form (Blu-ray playlist, DVD title or chapter, or a
 * local file under a "file:" prefix), limits the open to the file protocol and to the demuxers
 * allowedFormats leaves, then reads the stream info. The interrupt flag given to the constructor
 * is polled through the context's callback. fileRecord may be called any number of times on the
 * held context, each record freed with freeFileRecord; the context stays open until the next open
 * or destruction.
 */
#include "platform/player/ksfileprobe.h"

#include "platform/bluray/kxbdavio.h"
#include "platform/bluray/kxbdsource.h"
#include "platform/player/ksdvdsource.h"
#include "platform/player/ksinputclose.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
}

#include <climits>
#include <cstring>
#include <set>

namespace {

// FFmpeg polls this during blocking reads, and a non-zero return aborts them; with no flag given
// it never interrupts.
int interruptCallback(void* opaque)
{
    const auto* flag = static_cast<const std::atomic<bool>*>(opaque);
    return flag && flag->load(std::memory_order_relaxed) ? 1 : 0;
}

// Demuxers that are not media: playlists and lists of other files (they would open files the
// user did not choose), text files drawn as pictures, still pictures and picture sequences,
// metadata and session descriptions.
bool isRefusedDemuxer(const std::string& name)
{
    static const std::set<std::string> kRefused = {
        "hls",  "applehttp", "concat", "dash",   "webm_dash_manifest", "tty", "bintext",
        "xbin", "adf",       "idf",    "image2", "ffmetadata",         "sdp", "rtsp",
        "rtp",  "sap",       "mpjpeg"};
    if (kRefused.count(name))
        return true;
    // Names ending in "_pipe" are refused too, e.g. "png_pipe"; "_pipe" itself is not, since the
    // name must be longer than the suffix.
    const std::string pipe = "_pipe";
    return name.size() > pipe.size() &&
           name.compare(name.size() - pipe.size(), pipe.size(), pipe) == 0;
}

// A demuxer's name may list several aliases separated by commas, as FFmpeg's
// "mov,mp4,m4a,3gp,3g2,mj2" does, and one refused alias refuses the demuxer. For "a,b": "a" ends
// at 1, start 2 finds no comma and takes "b" up to 3, and start 4 ends the loop. A null or empty
// list checks one empty name, which is never refused.
bool anyNameRefused(const char* names)
{
    std::string all(names ? names : "");
    size_t start = 0;
    while (start <= all.size()) {
        size_t comma = all.find(',', start);
        if (comma == std::string::npos)
            comma = all.size();
        if (isRefusedDemuxer(all.substr(start, comma - start)))
            return true;
        start = comma + 1;
    }
    return false;
}

// Saturates rather than wraps, so a 64-bit bit rate above INT_MAX reads as INT_MAX in the 32-bit
// record field.
int32_t clampToInt(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int32_t(value);
}

int32_t streamKind(AVMediaType type)
{
    switch (type) {
    case AVMEDIA_TYPE_VIDEO:
        return AVMEDIA_KIND_VIDEO;
    case AVMEDIA_TYPE_AUDIO:
        return AVMEDIA_KIND_AUDIO;
    case AVMEDIA_TYPE_DATA:
        return AVMEDIA_KIND_DATA;
    case AVMEDIA_TYPE_SUBTITLE:
        return AVMEDIA_KIND_SUBTITLE;
    case AVMEDIA_TYPE_ATTACHMENT:
        return AVMEDIA_KIND_ATTACHMENT;
    default:
        return AVMEDIA_KIND_UNKNOWN;
    }
}

// Whether the probe found the parameters a decoder needs: the stream counts as examined.
bool parametersFound(const AVCodecParameters* par)
{
    switch (par->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        return par->width > 0 && par->height > 0 && par->format != AV_PIX_FMT_NONE;
    case AVMEDIA_TYPE_AUDIO:
        return par->sample_rate > 0 && par->ch_layout.nb_channels > 0 &&
               par->format != AV_SAMPLE_FMT_NONE;
    default:
        // Subtitle, data and attachment streams count as examined once their codec is known.
        return par->codec_id != AV_CODEC_ID_NONE;
    }
}

bool isProtected(const AVStream* st)
{
    size_t size = 0;
    // Encryption init info in the stream's side data marks it protected, whatever its codec tag.
    if (av_stream_get_side_data(st, AV_PKT_DATA_ENCRYPTION_INIT_INFO, &size))
        return true;
    // Protected tracks of the iTunes store keep their protection scheme as the sample entry.
    const uint32_t tag = st->codecpar->codec_tag;
    return tag == MKTAG('d', 'r', 'm', 's') || tag == MKTAG('d', 'r', 'm', 'i') ||
           tag == MKTAG('d', 'r', 'm', 'p') || tag == MKTAG('d', 'r', 'a', 'c');
}

// Allocates one stream entry with new; freeFileRecord frees it with its record. Duration becomes
// seconds and start_time AV_TIME_BASE units (microseconds), both 0 when unknown; pixel and sample
// formats stay -1 for streams of other kinds.
avMediaStream* describeStream(AVFormatContext* ic, AVStream* st)
{
    auto* s = new avMediaStream{};
    const AVCodecParameters* par = st->codecpar;
    s->index = st->index;
    s->id = st->id;
    s->codec_exist = avcodec_find_decoder(par->codec_id) ? 1 : 0;
    KsFileProbe::copyText(s->codec_name, sizeof(s->codec_name), avcodec_get_name(par->codec_id));
    if (const AVDictionaryEntry* language = av_dict_get(st->metadata, "language", nullptr, 0))
        KsFileProbe::copyText(s->language, sizeof(s->language), language->value);
    s->bit_rate = clampToInt(par->bit_rate);
    s->duration = st->duration != AV_NOPTS_VALUE ? st->duration * av_q2d(st->time_base) : 0;
    s->probe_count = parametersFound(par) ? 1 : 0;
    s->paired_view = -1;
    s->start_time = st->start_time != AV_NOPTS_VALUE
                        ? av_rescale_q(st->start_time, st->time_base, AV_TIME_BASE_Q)
                        : 0;
    s->codec_type = streamKind(par->codec_type);
    // subtitle_kind keeps its zero-initialised value when the codec has no descriptor or is
    // neither text nor bitmap.
    if (par->codec_type == AVMEDIA_TYPE_SUBTITLE) {
        const AVCodecDescriptor* descriptor = avcodec_descriptor_get(par->codec_id);
        if (descriptor && (descriptor->props & AV_CODEC_PROP_TEXT_SUB))
            s->subtitle_kind = AVMEDIA_SUBTITLE_TEXT;
        else if (descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB))
            s->subtitle_kind = AVMEDIA_SUBTITLE_BITMAP;
    }
    s->time_base_num = st->time_base.num;
    s->time_base_den = st->time_base.den;
    s->flags = st->disposition;
    s->pixel_format = -1;
    s->sample_format = -1;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
        AVRational rate = st->avg_frame_rate;
        // avg_frame_rate is preferred, r_frame_rate is the fallback, and with neither valid the
        // frame rate fields stay 0.
        if (rate.num <= 0 || rate.den <= 0)
            rate = st->r_frame_rate;
        if (rate.num > 0 && rate.den > 0) {
            s->frame_rate_num = rate.num;
            s->frame_rate_den = rate.den;
        }
        s->width = par->width;
        s->height = par->height;
        s->pixel_format = par->format;
        const AVRational sar = av_guess_sample_aspect_ratio(ic, st, nullptr);
        if (sar.num > 0 && sar.den > 0) {
            s->sample_aspect_num = sar.num;
            s->sample_aspect_den = sar.den;
        }
        s->interlaced = par->field_order == AV_FIELD_TT || par->field_order == AV_FIELD_BB ||
                        par->field_order == AV_FIELD_TB || par->field_order == AV_FIELD_BT;
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
        s->sample_rate = par->sample_rate;
        s->channels = par->ch_layout.nb_channels;
        s->sample_format = par->format;
        // Only a native-order layout has a bit mask; its low 32 bits are kept, so channels on
        // higher bits are lost.
        if (par->ch_layout.order == AV_CHANNEL_ORDER_NATIVE)
            s->channel_layout = int32_t(uint32_t(par->ch_layout.u.mask & 0xffffffffu));
        char text[64] = {};
        if (par->ch_layout.nb_channels > 0 &&
            av_channel_layout_describe(&par->ch_layout, text, sizeof(text)) > 0)
            KsFileProbe::copyText(s->channel_text, sizeof(s->channel_text), text);
    }
    return s;
}

} // namespace

KsFileProbe::KsFileProbe(const std::atomic<bool>* interrupt) : m_interrupt(interrupt) {}

KsFileProbe::~KsFileProbe()
{
    // ksCloseInput picks the closer by reader and does nothing on a null context.
    ksCloseInput(&m_context);
}

const std::string& KsFileProbe::allowedFormats()
{
    // Built once, on the first call, by walking every registered demuxer; a function-local static,
    // so concurrent first calls are serialised by the language.
    static const std::string list = [] {
        std::string names;
        void* opaque = nullptr;
        while (const AVInputFormat* format = av_demuxer_iterate(&opaque)) {
            if (anyNameRefused(format->name))
                continue;
            if (!names.empty())
                names += ',';
            names += format->name;
        }
        return names;
    }();
    return list;
}

void KsFileProbe::copyText(char* field, size_t size, const char* text)
{
    if (!field || size == 0)
        return;
    std::memset(field, 0, size);
    if (!text)
        return;
    // With size 4 and "ab" followed by the two bytes of "é": length stops at 3, the byte after the
    // cut is a continuation byte, the walk back stops at the lead byte at 2, and only "ab" is
    // copied. Text of exactly size - 1 bytes has its NUL there and is copied whole.
    size_t length = strnlen(text, size - 1);
    // A cut inside a multi-byte character drops the whole character.
    if (length == size - 1 && text[length] != '\0') {
        size_t start = length;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        length = start;
    }
    std::memcpy(field, text, length);
}

bool KsFileProbe::open(const std::string& path, long long probeSize, long long analyzeDuration,
                       std::string* error)
{
    // Any earlier context is closed first, so a failed open leaves the probe with none.
    ksCloseInput(&m_context);
    AVFormatContext* ic = avformat_alloc_context();
    if (!ic) {
        if (error)
            *error = "out of memory";
        return false;
    }
    // The callback is set on a context allocated here, before opening, so even reading the header
    // can be interrupted.
    ic->interrupt_callback.callback = interruptCallback;
    ic->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(m_interrupt);

    AVDictionary* options = nullptr;
    if (probeSize > 0)
        av_dict_set_int(&options, "probesize", probeSize < 32 ? 32 : probeSize, 0);
    if (analyzeDuration > 0)
        av_dict_set_int(&options, "analyzeduration", analyzeDuration, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", allowedFormats().c_str(), 0);

    int result = 0;
    std::string bdError;
    std::string dvdError;
    if (KxBdUri::isBdUri(path)) {
        // A Blu-ray playlist is read through libbluray.
        result = kxBdOpenPlaylistInput(path, &ic, &options, &bdError) ? 0 : AVERROR(ENOENT);
    } else if (KsDvdSource::isDvdUri(path)) {
        result = KsDvdSource::openInput(&ic, path, &options, &dvdError);
    } else {
        // The "file:" prefix keeps a name such as "concat:x" or "a|b" a plain file name.
        const std::string url = "file:" + path;
        result = avformat_open_input(&ic, url.c_str(), nullptr, &options);
    }
    av_dict_free(&options);
    // A DVD error text is passed on as it stands; otherwise the Blu-ray error text, or FFmpeg's
    // text for the result (ENOENT for a failed Blu-ray open), follows "cannot open: ".
    if (result < 0) {
        if (error && !dvdError.empty()) {
            *error = dvdError;
        } else if (error) {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(result, text, sizeof(text));
            *error = std::string("cannot open: ") + (bdError.empty() ? text : bdError);
        }
        return false;
    }
    // A failure here closes the context through ksCloseInput, and m_context is set only after both
    // steps succeed.
    result = avformat_find_stream_info(ic, nullptr);
    if (result < 0) {
        if (error) {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(result, text, sizeof(text));
            *error = std::string("cannot read the streams: ") + text;
        }
        ksCloseInput(&ic);
        return false;
    }
    kxBdUsePlaylistDuration(ic);
    m_context = ic;
    return true;
}

// Each call allocates a fresh record from the held context, or returns null when nothing is open.
// is_protected is set when any stream is protected, and each program's stream indexes are copied
// into an array of its own.
avMediainputfile* KsFileProbe::fileRecord() const
{
    if (!m_context)
        return nullptr;
    AVFormatContext* ic = m_context;
    auto* file = new avMediainputfile{};
    file->nb_streams = ic->nb_streams;
    file->streams = ic->nb_streams ? new avMediaStream*[ic->nb_streams] : nullptr;
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        file->streams[i] = describeStream(ic, ic->streams[i]);
        if (isProtected(ic->streams[i]))
            file->is_protected = 1;
    }
    file->nb_programs = ic->nb_programs;
    file->programs = ic->nb_programs ? new avMediaProgram*[ic->nb_programs] : nullptr;
    for (unsigned i = 0; i < ic->nb_programs; ++i) {
        const AVProgram* program = ic->programs[i];
        auto* p = new avMediaProgram{};
        p->id = program->id;
        p->nb_stream_indexes = program->nb_stream_indexes;
        p->stream_indexes =
            program->nb_stream_indexes ? new int32_t[program->nb_stream_indexes] : nullptr;
        for (unsigned k = 0; k < program->nb_stream_indexes; ++k)
            p->stream_indexes[k] = int32_t(program->stream_index[k]);
        file->programs[i] = p;
    }
    // Microseconds to seconds: 90000000 gives 90.0; an unknown or non-positive duration gives 0.
    file->duration = ic->duration != AV_NOPTS_VALUE && ic->duration > 0
                         ? double(ic->duration) / AV_TIME_BASE
                         : 0;
    // A DVD title or chapter lasts as long as the disc says, not as far as its data reaches.
    if (const double disc = KsDvdSource::discSeconds(ic); disc > 0)
        file->duration = disc;
    copyText(file->format_name, sizeof(file->format_name), ic->iformat->name);
    return file;
}

// Frees in the order the record was built, each program's index array before the program; a null
// record is ignored and a null program entry has no index array freed.
void KsFileProbe::freeFileRecord(avMediainputfile* record)
{
    if (!record)
        return;
    for (uint32_t i = 0; i < record->nb_streams; ++i)
        delete record->streams[i];
    delete[] record->streams;
    for (uint32_t i = 0; i < record->nb_programs; ++i) {
        if (record->programs[i])
            delete[] record->programs[i]->stream_indexes;
        delete record->programs[i];
    }
    delete[] record->programs;
    delete record;
}
