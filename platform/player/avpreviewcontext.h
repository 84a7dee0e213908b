#pragma once

#include <cstdint>
#include <type_traits>

// The blocks the application hands to the player library when it opens a preview, and again
// one by one when it changes an edit while the preview runs. Plain records: the library reads
// them during the call only and keeps its own copy.

struct AVPreviewEffect
{
    double brightness; // -100 .. 100, 0 leaves the picture alone
    double contrast;
    double hue;
    double saturation;
    int32_t deinterlace; // 0: none
    int32_t reserved;    // carried for the edit record, not used by the library
};

struct AVPreviewCrop
{
    int32_t x; // rectangle in source pixels; an empty one keeps the whole picture
    int32_t y;
    int32_t w;
    int32_t h;
    int32_t zoom; // kxSpecFilters::Zoom
};

struct AVPreviewMark
{
    char mark_file[256]; // UTF-8 path of the watermark picture, NUL-terminated; empty: none
    int32_t x;           // place and size in output pixels
    int32_t y;
    int32_t w;
    int32_t h;
    int32_t transparency; // 0 opaque .. 100 invisible
};

struct AVPreview3D
{
    int32_t inputType; // 4097: the two views are separate video streams
    int32_t inputLayout;
    int32_t inputOrder;
    int32_t outputType; // 0: plain 2D output
    int32_t depth;
    int32_t swapViews;
};

struct AVPreviewSubtitle
{
    int32_t mode;
    int32_t forced; // only forced subtitles are shown
};

struct AVPreviewContext
{
    int32_t widthOutput; // snapshot pictures
    int32_t heightOutput;
    int32_t outputDprNum; // display ratio of the output frame
    int32_t outputDprDen;
    int32_t widthOri; // untouched source frames; 0 x 0: none wanted
    int32_t heightOri;
    int32_t widthRender; // frames with every edit applied; 0 x 0: none wanted
    int32_t heightRender;
    int32_t reserved0[2];
    int32_t flags; // the edit record's feature flags
    int32_t reserved1;
    double trimStart;  // seconds into the input
    double trimLength; // seconds; 0 or less: to the end
    AVPreviewEffect effect;
    AVPreviewCrop crop;
    AVPreviewMark mark;
    AVPreview3D stereo;
    int32_t volume; // 256 is 100 %
    AVPreviewSubtitle subtitle;
    int32_t videoStream; // stream numbers; -1: none (or the library's choice for video)
    int32_t audioStream;
    int32_t subtitleStream;
};

static_assert(std::is_standard_layout<AVPreviewContext>::value &&
                  std::is_trivially_copyable<AVPreviewContext>::value,
              "the preview context is a plain block");
