#pragma once

#include <string>
#include <vector>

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

    // A picture laid over the frame: place and size in pixels of the output frame (a size of 0
    // takes the picture's own), transparency from 0 (opaque) to 100 (invisible).
    struct Watermark
    {
        int x = 0, y = 0, w = 0, h = 0;
        int transparency = 0;
    };

    // Everything that shapes the picture of one video stream.
    struct Picture
    {
        int sourceW = 0, sourceH = 0; // the decoded frames
        int sarNum = 0, sarDen = 0;   // their pixel aspect; 0: square
        int frameW = 0, frameH = 0;   // the frame wanted: the output, or a preview of it
        int outputW = 0, outputH = 0; // the output frame the watermark numbers refer to
        int dispW = 0, dispH = 0;     // display ratio of the output frame; 0: its own shape
        bool effectOn = false;        // brightness .. deinterlace as effectChain takes them
        double brightness = 0, contrast = 0, hue = 0, saturation = 0;
        int deinterlace = 0;
        bool cropOn = false;         // without it the whole picture is stretched to the frame
        Crop crop;                   // its output size and display ratio are ignored (see above)
        std::string subtitleFile;    // a file whose text subtitle stream is drawn on the frame
        int subtitleIndex = -1;      // that stream, counted among the file's subtitle streams
        double subtitleOffset = 0;   // where the frames' time 0 lies in the file, seconds
        bool subtitleBitmap = false; // a picture subtitle stream, delivered at "[sub]"
        bool subtitleForcedOnly = false;   // only subtitles marked as forced are shown
        bool subtitleStreamForced = false; // the whole text stream is marked as forced
        bool markOn = false;
        Watermark mark;
        int markPictureW = 0, markPictureH = 0; // the mark picture's own size
        int stereoOutput = 0;                   // ThreeDOutputType; 0: plain 2D
        int depth = 0;                          // 3D depth, 1 .. 50
        bool swapViews = false;
    };

    // The picture is made in these steps, in this order.
    enum Stage
    {
        EditStage,      // effect, then crop and zoom into the frame
        SubtitleStage,  // subtitles drawn on the frame
        WatermarkStage, // the mark picture laid over it
        StereoStage,    // the frame made 3D
        StageCount
    };
    // Where the edit stage puts the picture in the frame (its size and pixel aspect).
    static Geometry frameGeometry(const Picture& picture);
    // The chain of each stage, indexed by Stage; an empty text leaves the stage out. The
    // watermark stage is a graph with the frame at "[in]", the mark picture at "[mark]" and the
    // result at "[out]"; the others are plain chains from one input to one output. A converter
    // joins them into one graph; the preview runs them one after the other, so a change of one
    // rebuilds only its own.
    static std::vector<std::string> pictureStages(const Picture& picture);

    // "subtitles=..." for the text subtitle stream `index` (among the subtitle streams) of the
    // file; empty without a file or stream. offset: where the frames' time 0 lies in the file
    // (a trimmed source), so the texts keep their place in the picture.
    static std::string subtitleChain(const std::string& file, int index, double offset = 0);
    // The subtitle stage of a picture: text drawn from the file, or a picture subtitle stream
    // (at "[sub]", canvases of any size) laid over the frame of frameW x frameH (then a graph
    // from "[in]" to "[out]"). Text streams carry no forced marks of their own: with the
    // forced-only switch a text stream is drawn only when the stream itself is marked forced;
    // picture streams are filtered by their decoder, so the graph does not change.
    static std::string subtitleStage(const Picture& picture, int frameW, int frameH);
    // The overlay graph of the watermark stage. scale: the frame's size over the output's, by
    // which the mark's place and size shrink for a smaller preview.
    static std::string watermarkGraph(const Watermark& mark, int pictureW, int pictureH,
                                      double scaleX, double scaleY);
    // Turns a 2D frame of frameW pixels into the 3D layout of outputType: the second view is
    // the first moved sideways by depth (in thousandths of the width); full-size side-by-side
    // doubles the width and top-and-bottom the height, the half-size kinds and the anaglyphs
    // keep the frame size. Empty for 0 and for types that are no 2D-to-3D layout.
    static std::string stereoChain(int outputType, int depth, bool swapViews, int frameW,
                                   int sarNum, int sarDen);
    // The 3D layout of two views, the frames at the labels left and right ("[name]"), both of
    // the same size; swapViews exchanges them. The text ends without an output label.
    static std::string stereoPairChain(const std::string& left, const std::string& right,
                                       int outputType, bool swapViews, int sarNum, int sarDen);
    // Whether outputType is a layout of two views (side by side, top and bottom, anaglyph).
    static bool isStereoLayout(int outputType);
    // The size of the frame stereoChain makes from a w x h frame.
    static void stereoFrameSize(int outputType, int w, int h, int& outW, int& outH);

    // A text as one option value inside a filter graph: escaped for the option parser, then
    // for the graph parser, so no character of a path can end the value or the filter.
    static std::string escapeFilterValue(const std::string& text);
};
