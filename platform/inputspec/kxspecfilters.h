#pragma once

#include <string>

// Turns the picture and sound edits of a specification part ("crop", "effect", "aeffect") into
// FFmpeg filter chains (the text form libavfilter and the ffmpeg program both read). The
// converter program and the player library build their graphs from these chains, so a
// preview looks like its output.
class kxSpecFilters
{
public:
    // Zoom modes of the crop block: how the cropped picture is fitted into the output frame.
    enum Zoom
    {
        ZoomFull = 0,      // stretched to the frame
        ZoomLetterbox = 1, // whole picture inside the frame, black bars on two sides
        ZoomPanScan = 4,   // the frame is filled, the overflow is cut off
        ZoomMedium = 5,    // half way between letterbox and pan-and-scan
    };

    // The values of a "crop" component.
    struct Crop
    {
        int x = 0, y = 0, w = 0, h = 0; // rectangle in source pixels
        int outW = 0, outH = 0;         // output frame
        int dispW = 0, dispH = 0;       // display ratio of the output frame
        int zoom = ZoomLetterbox;
    };

    // Where the kept picture goes: the visible source rectangle is scaled to scaledW x scaledH
    // and placed at (padX, padY) in an outW x outH frame whose pixels have the aspect
    // sarNum:sarDen.
    struct Geometry
    {
        int cropX = 0, cropY = 0, cropW = 0, cropH = 0;
        int scaledW = 0, scaledH = 0;
        int padX = 0, padY = 0;
        int outW = 0, outH = 0;
        int sarNum = 1, sarDen = 1;
        bool operator==(const Geometry& o) const;
    };

    // The rectangle is clamped to the source; a missing output size takes the cropped size, a
    // missing display ratio the output's own ratio; an unknown zoom mode fits as letterbox.
    static Geometry cropGeometry(const Crop& crop, int sourceW, int sourceH, int sourceSarNum,
                                 int sourceSarDen);
    // "crop=...,scale=...,pad=...,setsar=..." with the steps that change nothing left out.
    static std::string cropChain(const Geometry& geometry, int sourceW, int sourceH);

    // Brightness, contrast, hue and saturation run from -100 to 100 (0 leaves the picture
    // alone); a non-zero deinterlace mode deinterlaces first. Empty when nothing changes.
    static std::string effectChain(double brightness, double contrast, double hue,
                                   double saturation, int deinterlace);
    // 256 is 100 %; empty at 256.
    static std::string volumeChain(int volume);
};
