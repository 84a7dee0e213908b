/*
 * Builds FFmpeg filter-graph text from the picture and sound settings of a specification.
 * pictureStages is the entry point for a Picture: frameGeometry and cropGeometry turn crop, zoom,
 * output size and display shape into a Geometry, cropChain turns that into crop, scale, pad and
 * setsar steps after any colour effects, and the subtitle, watermark and stereo stages are built
 * from the geometry's frame size and pixel aspect. A builder returns an empty string when it has
 * nothing to do. Numbers go through generalNumber, so the text uses a point whatever the locale.
 */
#include "platform/inputspec/kxspecfilters.h"

#include "platform/inputspec/kxinputspec.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Rounds to the nearest even number, at least 2, then caps at limit: 301 gives lround(150.5) =
// 151, so 302, and with limit 300 the result is 300.
int evenAtMost(double value, int limit)
{
    int even = int(std::lround(value / 2.0)) * 2;
    even = std::max(even, 2);
    return std::min(even, std::max(limit, 1));
}

std::string num(double value)
{
    return kxInputSpec::generalNumber(value);
}

double clampTo(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}
} // namespace

bool kxSpecFilters::Geometry::operator==(const Geometry& o) const
{
    return cropX == o.cropX && cropY == o.cropY && cropW == o.cropW && cropH == o.cropH &&
           scaledW == o.scaledW && scaledH == o.scaledH && padX == o.padX && padY == o.padY &&
           outW == o.outW && outH == o.outH && sarNum == o.sarNum && sarDen == o.sarDen;
}

kxSpecFilters::Geometry kxSpecFilters::cropGeometry(const Crop& crop, int sourceW, int sourceH,
                                                    int sourceSarNum, int sourceSarDen)
{
    Geometry g;
    // Non-positive sizes become 1, so the divisions below stay defined.
    sourceW = std::max(sourceW, 1);
    sourceH = std::max(sourceH, 1);

    // The rectangle, kept inside the source; an empty one keeps the whole picture.
    int cx = std::clamp(crop.x, 0, sourceW - 1);
    int cy = std::clamp(crop.y, 0, sourceH - 1);
    // A width of zero or less reaches the right edge, and a larger one is cut to it: source 720, x
    // 700, w 100 gives 20.
    int cw = crop.w > 0 ? std::min(crop.w, sourceW - cx) : sourceW - cx;
    int ch = crop.h > 0 ? std::min(crop.h, sourceH - cy) : sourceH - cy;

    // The output size defaults to the rectangle's. The display shape is used only when both dispW
    // and dispH are positive; otherwise the frame is shown with square pixels.
    g.outW = crop.outW > 0 ? crop.outW : cw;
    g.outH = crop.outH > 0 ? crop.outH : ch;
    const double dispW = crop.dispW > 0 && crop.dispH > 0 ? crop.dispW : g.outW;
    const double dispH = crop.dispW > 0 && crop.dispH > 0 ? crop.dispH : g.outH;

    // The source pixel aspect falls back to 1 when either part is not positive.
    const double sourceSar =
        sourceSarNum > 0 && sourceSarDen > 0 ? double(sourceSarNum) / sourceSarDen : 1.0;
    const double aspectIn = cw * sourceSar / ch;      // shown shape of the rectangle
    const double aspectOut = dispW / dispH;           // shown shape of the frame
    // For a 720x576 frame shown at 16:9: aspectOut 1.778, pixel = 1.778 * 576 / 720 = 1.422.
    const double pixel = aspectOut * g.outH / g.outW; // shown shape of one output pixel
    const double fitW = aspectIn * g.outH / pixel;    // width at full frame height
    const double fitH = g.outW * pixel / aspectIn;    // height at full frame width
    // The box fits the whole rectangle inside the frame, and the fill covers the frame and
    // overflows it. With a 4:3 source (720x576, SAR 16/15, aspectIn 1.333) in that frame: fitW
    // 540, fitH 768, wider is false, so the box is 540x576 and the fill is 720x768.
    const bool wider = aspectIn >= aspectOut;

    double w = g.outW, h = g.outH;
    const double boxW = wider ? g.outW : fitW, boxH = wider ? fitH : g.outH;
    const double fillW = wider ? fitW : g.outW, fillH = wider ? g.outH : fitH;
    // ZoomFull keeps the frame size and stretches the rectangle, PanScan fills, Medium lies
    // halfway (630x672 in the example), and any other zoom value letterboxes.
    switch (crop.zoom) {
    case ZoomFull:
        break;
    case ZoomPanScan:
        w = fillW, h = fillH;
        break;
    case ZoomMedium:
        w = (boxW + fillW) / 2, h = (boxH + fillH) / 2;
        break;
    default:
        w = boxW, h = boxH;
        break;
    }

    // Only the part that fits into the frame is kept: cut the overflow from the source
    // rectangle (centred) before scaling, so no picture is scaled only to be thrown away.
    const double visibleW = std::min(w, double(g.outW));
    const double visibleH = std::min(h, double(g.outH));
    // The part of the source that stays visible: with the fill above, keepH = lround(576 * 576 /
    // 768) = 432 and keepW = 720, so 72 rows are cut from the top and 72 from the bottom.
    const int keepW = std::clamp(int(std::lround(cw * visibleW / w)), 1, cw);
    const int keepH = std::clamp(int(std::lround(ch * visibleH / h)), 1, ch);
    // Centred; the halving rounds down.
    g.cropX = cx + (cw - keepW) / 2;
    g.cropY = cy + (ch - keepH) / 2;
    g.cropW = keepW;
    g.cropH = keepH;
    g.scaledW = evenAtMost(visibleW, g.outW);
    g.scaledH = evenAtMost(visibleH, g.outH);
    // Half of the free space, rounded down to an even number: 180 gives 90 and 150 gives 74, so
    // the picture starts on an even column.
    g.padX = (g.outW - g.scaledW) / 2 / 2 * 2;
    g.padY = (g.outH - g.scaledH) / 2 / 2 * 2;

    // Pixel aspect of the frame as a small fraction: dispW * outH : dispH * outW.
    long long sarNum = std::llround(dispW) * g.outH;
    long long sarDen = std::llround(dispH) * g.outW;
    // For 16:9 in 720x576: 9216 : 6480, gcd 144, giving 64/45.
    const long long divisor = std::gcd(sarNum, sarDen);
    // When the display shape rounds to zero, sarNum and sarDen keep the Geometry's defaults.
    if (divisor > 0 && sarNum > 0 && sarDen > 0) {
        sarNum /= divisor;
        sarDen /= divisor;
        // Halving both sides, rounding up so neither reaches 0, keeps the ratio roughly the same
        // until both fit in 16 bits.
        while (sarNum > 65535 || sarDen > 65535) {
            sarNum = (sarNum + 1) / 2;
            sarDen = (sarDen + 1) / 2;
        }
        g.sarNum = int(sarNum);
        g.sarDen = int(sarDen);
    }
    return g;
}

// Adds each step only when it changes something, but always adds setsar; the fill example gives
// "crop=720:432:0:72,scale=720:576,setsar=64/45".
std::string kxSpecFilters::cropChain(const Geometry& g, int sourceW, int sourceH)
{
    std::string chain;
    auto add = [&chain](const std::string& step) {
        if (!chain.empty())
            chain += ',';
        chain += step;
    };
    // The crop filter takes width:height:x:y.
    if (g.cropX != 0 || g.cropY != 0 || g.cropW != sourceW || g.cropH != sourceH)
        add("crop=" + std::to_string(g.cropW) + ":" + std::to_string(g.cropH) + ":" +
            std::to_string(g.cropX) + ":" + std::to_string(g.cropY));
    if (g.scaledW != g.cropW || g.scaledH != g.cropH)
        add("scale=" + std::to_string(g.scaledW) + ":" + std::to_string(g.scaledH));
    if (g.scaledW != g.outW || g.scaledH != g.outH)
        add("pad=" + std::to_string(g.outW) + ":" + std::to_string(g.outH) + ":" +
            std::to_string(g.padX) + ":" + std::to_string(g.padY) + ":color=black");
    add("setsar=" + std::to_string(g.sarNum) + "/" + std::to_string(g.sarDen));
    return chain;
}

// Deinterlacing comes first, then colour changes. The settings run from -100 to 100: brightness
// maps to -1..1, contrast 50 gives 1.5, and saturation is capped at 3.
std::string kxSpecFilters::effectChain(double brightness, double contrast, double hue,
                                       double saturation, int deinterlace)
{
    std::string chain;
    if (deinterlace != 0)
        chain = "yadif";
    // When any of the three is set, all three are written, the unset ones at their neutral values
    // 0, 1 and 1.
    if (brightness != 0 || contrast != 0 || saturation != 0) {
        if (!chain.empty())
            chain += ',';
        chain += "eq=brightness=" + num(clampTo(brightness / 100.0, -1.0, 1.0)) +
                 ":contrast=" + num(clampTo(1.0 + contrast / 100.0, 0.0, 2.0)) +
                 ":saturation=" + num(clampTo(1.0 + saturation / 100.0, 0.0, 3.0));
    }
    // Hue 50 turns the colours by 90 degrees.
    if (hue != 0) {
        if (!chain.empty())
            chain += ',';
        // -100..100 turns the colour wheel by up to half a turn either way.
        chain += "hue=h=" + num(clampTo(hue, -100.0, 100.0) * 1.8);
    }
    return chain;
}

// 256 means unchanged: 128 gives "volume=0.5", and a negative value gives 0.
std::string kxSpecFilters::volumeChain(int volume)
{
    if (volume == 256)
        return std::string();
    return "volume=" + num(std::max(volume, 0) / 256.0);
}

// Two passes, one for each parser: "a:b,c" becomes "a\:b,c" after the first and "a\\:b\,c" after
// the second.
std::string kxSpecFilters::escapeFilterValue(const std::string& text)
{
    // First for the option parser (its value ends at ":" and loses surrounding blanks), then
    // for the graph parser (a filter ends at "," or ";", labels are in brackets).
    std::string option;
    for (const char c : text) {
        if (c == '\\' || c == '\'' || c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
            option += '\\';
        option += c;
    }
    std::string graph;
    for (const char c : option) {
        if (c == '\\' || c == '\'' || c == '[' || c == ']' || c == ',' || c == ';')
            graph += '\\';
        graph += c;
    }
    return graph;
}

std::string kxSpecFilters::subtitleChain(const std::string& file, int index, double offset)
{
    // No file or a negative stream index means no subtitles.
    if (file.empty() || index < 0)
        return std::string();
    const std::string draw =
        "subtitles=filename=" + escapeFilterValue("file:" + file) + ":si=" + std::to_string(index);
    // Zero, negative and NaN offsets all skip the shift.
    if (!(offset > 0))
        return draw;
    // The filter looks the texts up by the frames' times; those of a trimmed source start at 0.
    const std::string shift = num(offset) + "/TB";
    // With offset 12.5: "setpts=PTS+12.5/TB,subtitles=...,setpts=PTS-12.5/TB", so the filter sees
    // the subtitle file's times and the frames leave with their own times again.
    return "setpts=PTS+" + shift + "," + draw + ",setpts=PTS-" + shift;
}

// A picture subtitle becomes a graph that reads pads [in] and [sub] and writes [out]; it is empty
// while the frame size is unknown. A text subtitle is skipped when only forced subtitles are
// wanted and the stream is not forced.
std::string kxSpecFilters::subtitleStage(const Picture& p, int frameW, int frameH)
{
    if (p.subtitleBitmap) {
        if (frameW <= 0 || frameH <= 0)
            return std::string();
        // A picture subtitle covers the source's whole canvas; it follows the picture into
        // the frame.
        return "[sub]scale=" + std::to_string(frameW) + ":" + std::to_string(frameH) +
               ",format=rgba[kxsub];[in][kxsub]overlay=format=auto[out]";
    }
    if (p.subtitleForcedOnly && !p.subtitleStreamForced)
        return std::string();
    return subtitleChain(p.subtitleFile, p.subtitleIndex, p.subtitleOffset);
}

std::string kxSpecFilters::watermarkGraph(const Watermark& mark, int pictureW, int pictureH,
                                          double scaleX, double scaleY)
{
    const int w = mark.w > 0 ? mark.w : pictureW;
    const int h = mark.h > 0 ? mark.h : pictureH;
    // Transparency 25 gives alpha 0.75; 100 or more gives 0 and no graph, and a negative value is
    // clamped to fully opaque.
    const double alpha = clampTo((100 - mark.transparency) / 100.0, 0.0, 1.0);
    if (w <= 0 || h <= 0 || alpha <= 0 || !(scaleX > 0) || !(scaleY > 0))
        return std::string();
    // The mark is scaled from output-size coordinates into the frame, at least one pixel each way;
    // its position is scaled the same way below.
    const long scaledW = std::max(1L, std::lround(w * scaleX));
    const long scaledH = std::max(1L, std::lround(h * scaleY));
    std::string graph =
        "[mark]scale=" + std::to_string(scaledW) + ":" + std::to_string(scaledH) + ",format=rgba";
    // colorchannelmixer is added only for a partly transparent mark.
    if (alpha < 1)
        graph += ",colorchannelmixer=aa=" + num(alpha);
    graph += "[kxmark];[in][kxmark]overlay=x=" + std::to_string(std::lround(mark.x * scaleX)) +
             ":y=" + std::to_string(std::lround(mark.y * scaleY)) + "[out]";
    return graph;
}

namespace {
// The anaglyph kinds 10 .. 19 in the order of the 3D output codes.
const char* const kAnaglyphs[] = {"arcg", "arch", "arcc", "arcd", "agmg",
                                  "agmh", "agmc", "aybg", "aybh", "aybc"};

} // namespace

// Types 1 to 4 and 10 to 19 are the stereo layouts; every other value means no stereo output.
bool kxSpecFilters::isStereoLayout(int outputType)
{
    return (outputType >= 1 && outputType <= 4) || (outputType >= 10 && outputType <= 19);
}

std::string kxSpecFilters::stereoPairChain(const std::string& left, const std::string& right,
                                           int outputType, bool swapViews, int sarNum, int sarDen)
{
    if (!isStereoLayout(outputType))
        return std::string();
    // The two pad labels are written before the stack filter, e.g.
    // "[kxleft][kxright]hstack=inputs=2". Types 2 and 4 squeeze the doubled frame back to one
    // frame size; 10 to 19 pass the side-by-side pair to stereo3d with the entry at outputType -
    // 10.
    const bool vertical = outputType == 3 || outputType == 4;
    std::string chain =
        (swapViews ? right + left : left + right) + (vertical ? "vstack" : "hstack") + "=inputs=2";
    if (outputType == 2)
        chain += ",scale=iw/2:ih";
    else if (outputType == 4)
        chain += ",scale=iw:ih/2";
    else if (outputType >= 10)
        chain += std::string(",stereo3d=sbsl:") + kAnaglyphs[outputType - 10];
    if (sarNum > 0 && sarDen > 0)
        chain += ",setsar=" + std::to_string(sarNum) + "/" + std::to_string(sarDen);
    return chain;
}

// Only types 1 and 3 double the frame; types 2 and 4 scale back and the other types keep the frame
// size.
void kxSpecFilters::stereoFrameSize(int outputType, int w, int h, int& outW, int& outH)
{
    outW = w;
    outH = h;
    if (outputType == 1)
        outW = w * 2;
    else if (outputType == 3)
        outH = h * 2;
}

std::string kxSpecFilters::stereoChain(int outputType, int depth, bool swapViews, int frameW,
                                       int sarNum, int sarDen)
{
    if (!isStereoLayout(outputType) || frameW <= 0)
        return std::string();
    // The second view sees the picture from a little to the side: moved left by the depth.
    // An even number of pixels, so the views keep the chroma raster of 4:2:0 pictures.
    const int shift =
        std::min(frameW / 2 / 2 * 2, 2 * int(std::lround(std::max(depth, 0) * frameW / 2000.0)));
    std::string chain = "split[kxleft][kxright]";
    std::string second = "[kxright]";
    // The moved view loses its first shift columns and gets as many black ones on the right, so it
    // keeps the frame width.
    if (shift > 0) {
        chain += ";[kxright]crop=iw-" + std::to_string(shift) + ":ih:" + std::to_string(shift) +
                 ":0,pad=iw+" + std::to_string(shift) + ":ih:0:0:color=black[kxmoved]";
        second = "[kxmoved]";
    }
    return chain + ";" + stereoPairChain("[kxleft]", second, outputType, swapViews, sarNum, sarDen);
}

// The frame size and display shape always come from the Picture; the crop rectangle and zoom are
// taken only when cropOn is set.
kxSpecFilters::Geometry kxSpecFilters::frameGeometry(const Picture& p)
{
    Crop crop;
    if (p.cropOn)
        crop = p.crop;
    else
        crop.zoom = ZoomFull; // as an output size alone does: the whole picture, stretched
    crop.outW = p.frameW;
    crop.outH = p.frameH;
    crop.dispW = p.dispW;
    crop.dispH = p.dispH;
    return cropGeometry(crop, p.sourceW, p.sourceH, p.sarNum, p.sarDen);
}

std::vector<std::string> kxSpecFilters::pictureStages(const Picture& p)
{
    // One string for each stage, and an empty string means the stage is skipped. The edit stage
    // always ends with the fit chain, because setsar is always present.
    std::vector<std::string> stages(StageCount);
    std::string& edit = stages[EditStage];
    if (p.effectOn)
        edit = effectChain(p.brightness, p.contrast, p.hue, p.saturation, p.deinterlace);
    const Geometry g = frameGeometry(p);
    const std::string fit = cropChain(g, std::max(p.sourceW, 1), std::max(p.sourceH, 1));
    edit += (edit.empty() ? "" : ",") + fit;

    // The subtitle, watermark and stereo stages all work on the fitted frame, so they take its
    // size g.outW and g.outH.
    stages[SubtitleStage] = subtitleStage(p, g.outW, g.outH);
    if (p.markOn) {
        // The watermark's coordinates refer to the output size, so they are scaled to the frame;
        // an unknown output size keeps a scale of 1.
        const double scaleX = p.outputW > 0 ? double(g.outW) / p.outputW : 1.0;
        const double scaleY = p.outputH > 0 ? double(g.outH) / p.outputH : 1.0;
        stages[WatermarkStage] =
            watermarkGraph(p.mark, p.markPictureW, p.markPictureH, scaleX, scaleY);
    }
    stages[StereoStage] =
        stereoChain(p.stereoOutput, p.depth, p.swapViews, g.outW, g.sarNum, g.sarDen);
    return stages;
}
