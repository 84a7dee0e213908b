#pragma once

#include <QList>

#include <cstdint>
#include <type_traits>

// The probed description of one engine input. The stream records are plain blocks that the
// converter and the player library read as they are; TcProgramInfo and TcMediaInfo own their
// arrays and copy them deeply.

struct TcVideoStreamInfo
{
    int32_t index;            // position of the stream in the file
    int32_t id;               // stream id
    int32_t width;            // pixels
    int32_t height;           // pixels
    int32_t displayAspectNum; // width x sample-aspect numerator, reduced
    int32_t displayAspectDen; // height x sample-aspect denominator, reduced
    int32_t sampleAspectNum;  // 1 when the probe gives none
    int32_t sampleAspectDen;  // 1 when the probe gives none
    int32_t frameRateNum;
    int32_t frameRateDen;
    char codecName[64];
    int32_t bitRate;         // as probed; not used by the list
    int32_t interlaced;      // the default of the deinterlace switch
    int32_t formatCode;      // carried into merged outputs by the conversion
    int32_t pairedViewIndex; // paired view stream of a multi-stream 3D file; negative: none
};

struct TcAudioStreamInfo
{
    int32_t index;
    int32_t id;
    int32_t sampleRate;    // Hz
    int32_t channels;      // channel count
    int32_t channelLayout; // layout code of the player library
    char probeText[64];    // not interpreted here
    char codecName[64];
    int32_t bitRate; // bits per second
    char title[64];  // track title shown by the audio track cell
    int32_t sampleFormat;
};

struct TcSubtitleStreamInfo
{
    int32_t index;
    int32_t id;
    char title[64];
    int32_t kind; // 1 = text subtitle (needs the font cache before the player can show it)
};

static_assert(std::is_trivially_copyable<TcVideoStreamInfo>::value &&
                  std::is_standard_layout<TcVideoStreamInfo>::value,
              "video stream records are copied as blocks");
static_assert(std::is_trivially_copyable<TcAudioStreamInfo>::value &&
                  std::is_standard_layout<TcAudioStreamInfo>::value,
              "audio stream records are copied as blocks");
static_assert(std::is_trivially_copyable<TcSubtitleStreamInfo>::value &&
                  std::is_standard_layout<TcSubtitleStreamInfo>::value,
              "subtitle stream records are copied as blocks");
static_assert(sizeof(TcVideoStreamInfo) == 14 * 4 + 64, "no gaps in the video stream record");
static_assert(sizeof(TcAudioStreamInfo) == 7 * 4 + 3 * 64, "no gaps in the audio stream record");
static_assert(sizeof(TcSubtitleStreamInfo) == 3 * 4 + 64, "no gaps in the subtitle record");

struct TcProgramInfo
{
    int32_t id = 0;
    int32_t streamCount = 0;
    int32_t* streamIndexes = nullptr; // streamCount entries, owned

    TcProgramInfo() = default;
    TcProgramInfo(const TcProgramInfo& other);
    TcProgramInfo(TcProgramInfo&& other) noexcept;
    ~TcProgramInfo();
    TcProgramInfo& operator=(const TcProgramInfo& other);
    TcProgramInfo& operator=(TcProgramInfo&& other) noexcept;

    void setStreamIndexes(const QList<int32_t>& indexes);
    void clear();
};

struct TcMediaInfo
{
    double duration = 0;     // playable length in seconds (a CUE track: the track's length)
    double fileDuration = 0; // length of the whole file in seconds
    uint32_t flags = 0;      // MultiStream3D; 0x1 is passed on only
    int32_t programCount = 0;
    TcProgramInfo* programs = nullptr;
    int32_t videoCount = 0;
    TcVideoStreamInfo* videoStreams = nullptr;
    int32_t audioCount = 0;
    TcAudioStreamInfo* audioStreams = nullptr;
    int32_t subtitleCount = 0;
    TcSubtitleStreamInfo* subtitleStreams = nullptr;
    int32_t probesize = 0;
    int32_t analyzeduration = 0;

    enum Flag : uint32_t
    {
        MultiStream3D = 0x2
    };

    TcMediaInfo() = default;
    TcMediaInfo(const TcMediaInfo& other);
    TcMediaInfo(TcMediaInfo&& other) noexcept;
    ~TcMediaInfo();
    TcMediaInfo& operator=(const TcMediaInfo& other);
    TcMediaInfo& operator=(TcMediaInfo&& other) noexcept;

    // Frees every array and zeroes the record.
    void clear();

    // Replace one array and its count with a copy of the given records.
    void setPrograms(const QList<TcProgramInfo>& programList);
    void setVideoStreams(const QList<TcVideoStreamInfo>& streams);
    void setAudioStreams(const QList<TcAudioStreamInfo>& streams);
    void setSubtitleStreams(const QList<TcSubtitleStreamInfo>& streams);

private:
    void swapWith(TcMediaInfo& other) noexcept;
};
