#pragma once

#include <cstdint>
#include <type_traits>

// The records the player library hands out when it probes a source. They are plain blocks: the
// library allocates and frees them (YqPlayer::freeFileInfo, YqPlayer::freeThumbnail), the
// application only reads them. Texts are NUL-terminated UTF-8 in fixed arrays; a reader still
// bounds them by the array size.

// Stream kinds, the values of avMediaStream::codec_type.
enum avMediaStreamKind : int32_t
{
    AVMEDIA_KIND_UNKNOWN = -1,
    AVMEDIA_KIND_VIDEO = 0,
    AVMEDIA_KIND_AUDIO = 1,
    AVMEDIA_KIND_DATA = 2,
    AVMEDIA_KIND_SUBTITLE = 3,
    AVMEDIA_KIND_ATTACHMENT = 4
};

// Subtitle kinds, the values of avMediaStream::subtitle_kind.
enum avMediaSubtitleKind : int32_t
{
    AVMEDIA_SUBTITLE_UNKNOWN = 0,
    AVMEDIA_SUBTITLE_TEXT = 1, // rendered with fonts: needs the font cache
    AVMEDIA_SUBTITLE_BITMAP = 2
};

// Bits of avMediaStream::flags (the stream's disposition, FFmpeg's AV_DISPOSITION_* values).
enum avMediaStreamFlag : int32_t
{
    AVMEDIA_FLAG_DEFAULT = 0x0001,
    AVMEDIA_FLAG_ATTACHED_PIC = 0x0400
};

struct avMediaStream
{
    int32_t index;         // position of the stream in its file
    int32_t id;            // the container's stream id
    int32_t codec_exist;   // non-zero when a decoder for the stream exists
    char codec_name[64];   // short codec name ("h264", "aac")
    char language[64];     // the stream's language tag, empty when none
    int32_t bit_rate;      // bits per second, 0 when unknown
    double duration;       // seconds, 0 when unknown
    int32_t probe_count;   // 0 or less: the probe found nothing of the stream's parameters
    int32_t paired_view;   // stream index of the other view of a two-view 3D source, -1 none
    int64_t start_time;    // microseconds, 0 when unknown
    int32_t codec_type;    // avMediaStreamKind
    int32_t subtitle_kind; // avMediaSubtitleKind
    int32_t time_base_num; // the stream's time base
    int32_t time_base_den;
    int32_t flags;          // avMediaStreamFlag bits
    int32_t frame_rate_num; // average frame rate, 0/0 when unknown
    int32_t frame_rate_den;
    int32_t width; // pixels
    int32_t height;
    int32_t pixel_format;      // FFmpeg's pixel format code, -1 when unknown
    int32_t sample_aspect_num; // 0 in either term: none
    int32_t sample_aspect_den;
    int32_t interlaced;     // 1 when the pictures are interlaced fields
    int32_t sample_rate;    // Hz
    int32_t channels;       // channel count
    int32_t sample_format;  // FFmpeg's sample format code, -1 when unknown
    int32_t channel_layout; // low 32 bits of FFmpeg's channel mask, 0 when unknown
    char channel_text[64];  // the layout as text ("stereo", "5.1(side)")
};

struct avMediaProgram
{
    int32_t id;
    int32_t* stream_indexes; // stream positions of the program
    uint32_t nb_stream_indexes;
};

struct avMediainputfile
{
    uint32_t nb_streams;
    avMediaStream** streams; // the position of a stream in this array is its stream position
    uint32_t nb_programs;
    avMediaProgram** programs;
    double duration;            // seconds, 0 when unknown
    int32_t is_multi_stream_3d; // the two views of a 3D source are separate video streams
    int32_t is_protected;       // the source is encrypted (copy protection)
    char format_name[64];       // the container format's short name(s)
};

struct AVFileThumbnail
{
    int32_t valid;    // non-zero when a picture is present
    int32_t width;    // pixels
    int32_t height;   // rows
    int32_t linesize; // bytes from one row to the next
    uint8_t* data;    // three bytes a pixel, red first
};

static_assert(std::is_standard_layout<avMediaStream>::value &&
                  std::is_trivially_copyable<avMediaStream>::value,
              "stream records are plain blocks");
static_assert(std::is_standard_layout<avMediainputfile>::value &&
                  std::is_trivially_copyable<avMediainputfile>::value,
              "file records are plain blocks");
static_assert(std::is_standard_layout<AVFileThumbnail>::value &&
                  std::is_trivially_copyable<AVFileThumbnail>::value,
              "thumbnail records are plain blocks");
