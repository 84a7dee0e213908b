#pragma once

#include <string>

// The names FFmpeg gives its pixel formats, sample formats and default channel layouts, as the
// argument file's numbers stand for them. The tables are written at build time from the
// build's libavutil (convformattablegen), so the converter needs no FFmpeg library to start.
class ConvFormatNames
{
public:
    // "" for a code the library does not name.
    static std::string pixelFormat(long long code);
    static std::string sampleFormat(long long code);
    // The library's default layout for the channel count; "" for no channels.
    static std::string defaultLayout(long long channels);
};
