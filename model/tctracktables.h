#pragma once

#include <QMap>

#include <cstdint>

// How the crop editor keeps the picture's aspect.
struct TcKeepAspect
{
    bool keepAspect = true;
    int32_t aspectMode = 0;
};

// Track tables of a Blu-ray source, keyed by stream id, as the Blu-ray loader supplies them.
struct TcAudioTrackEntry
{
    int32_t streamId = 0;
    char text32[32] = {};
    char text64[64] = {};
};

struct TcSubtitleTrackEntry
{
    int32_t streamId = 0;
    char text64[64] = {};
};

using TcAudioTrackTable = QMap<int32_t, TcAudioTrackEntry>;
using TcSubtitleTrackTable = QMap<int32_t, TcSubtitleTrackEntry>;
