#pragma once

#include <cstdint>

// The common stream parameters of a merge: every merged source is brought to them, and a
// source without a stream of a kind the output carries gets a pad stream made from them.
struct TcMergeParams
{
    int32_t hasAudio = 0; // the merged output carries audio (0 or 1)
    int32_t hasVideo = 0; // and video
    int32_t sampleFormat = 0;
    int32_t channelLayout = 0; // low 32 bits of the channel mask
    int32_t sampleRate = 0;    // Hz
    int32_t pixelFormat = 0;   // taken unchanged from a source's video stream
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameRateNum = 0; // thousandths of a frame per second
    int32_t frameRateDen = 0; // always 1000
};
