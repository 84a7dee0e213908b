#pragma once

// What the list benchmarks share: the heap in use and a typical probed source.

#include "records/tcmediainfo.h"

#include <cstring>
#include <malloc.h>

inline size_t kxBenchHeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A 1080p source with two stereo audio streams and a subtitle, 30 s to 10 min long.
inline TcMediaInfo kxBenchTypicalMedia(int i)
{
    TcMediaInfo info;
    info.duration = info.fileDuration = 30 + i % 600;
    TcVideoStreamInfo video{};
    video.width = 1920;
    video.height = 1080;
    video.frameRateNum = 30000;
    video.frameRateDen = 1001;
    std::strcpy(video.codecName, "h264");
    TcAudioStreamInfo audio{};
    audio.sampleRate = 48000;
    audio.channels = 2;
    std::strcpy(audio.codecName, "aac");
    std::strcpy(audio.probeText, "stereo");
    TcSubtitleStreamInfo subtitle{};
    std::strcpy(subtitle.title, "eng");
    info.setVideoStreams({video});
    info.setAudioStreams({audio, audio});
    info.setSubtitleStreams({subtitle});
    return info;
}
