#pragma once

#include "records/tcinputfile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The edit blocks of a row. They follow one another inside TcEditSettings without gaps and
// are copied as they are into the player's preview context, whose blocks have the same layout.

struct TcTrimBlock
{
    double trimStart;  // seconds of the source
    double trimLength; // seconds
};

struct TcEffectBlock
{
    double brightness; // 0 = unchanged
    double contrast;
    double hue;
    double saturation;
    int32_t deinterlace; // 1 = deinterlace
    int32_t reserved;    // copied with the block; never set here
};

struct TcCropBlock
{
    int32_t x; // source pixels
    int32_t y;
    int32_t w;
    int32_t h;
    int32_t zoom; // zoom mode; 1 after a reset
};

struct TcMarkBlock
{
    enum
    {
        MarkFileSize = 256
    };
    char mark_file[MarkFileSize]; // UTF-8 path of the picture laid over the video; empty: none
    int32_t x;                    // pixels of the output frame
    int32_t y;
    int32_t w;
    int32_t h;
    int32_t transparency; // 50 after a reset

    // Stores the path whole or refuses it (false, field empty): a cut path names another file.
    bool setMarkFile(const QByteArray& utf8Path);
};

struct TcVideo3DBlock
{
    enum
    {
        MultiStreamInput = 4097
    };
    int32_t inputType; // 4097 for a multi-stream 3D input, else 0
    int32_t reserved1; // always 0 here, handed on with the block
    int32_t reserved2;
    int32_t outputType; // 0 off, 1-4 split screen, 10-19 anaglyph, 30 and 31
    int32_t depth;
    int32_t swapLeftRight; // 1 = swap the views
};

static_assert(std::is_trivially_copyable<TcTrimBlock>::value &&
                  std::is_trivially_copyable<TcEffectBlock>::value &&
                  std::is_trivially_copyable<TcCropBlock>::value &&
                  std::is_trivially_copyable<TcMarkBlock>::value &&
                  std::is_trivially_copyable<TcVideo3DBlock>::value,
              "edit blocks are copied as plain memory");
static_assert(sizeof(TcTrimBlock) == 16 && sizeof(TcEffectBlock) == 40 &&
                  sizeof(TcCropBlock) == 20 && sizeof(TcMarkBlock) == 256 + 20 &&
                  sizeof(TcVideo3DBlock) == 24,
              "edit blocks hold exactly their fields");

// One selection per stream of every input of the record; it points at an input of the same
// record and at a stream of that input by its position in the input's stream array. The
// optional per-stream blocks are owned by the selection.

struct TcVideoStreamSelection
{
    TcInputFile* input = nullptr;
    int32_t index = 0;
    int32_t selected = 0;
    TcEffectBlock* effect = nullptr;
    TcCropBlock* crop = nullptr;
    TcMarkBlock* mark = nullptr;
    TcVideo3DBlock* video3D = nullptr;

    TcVideoStreamSelection() = default;
    TcVideoStreamSelection(const TcVideoStreamSelection&) = delete;
    TcVideoStreamSelection& operator=(const TcVideoStreamSelection&) = delete;
    ~TcVideoStreamSelection();

    // A new copy with duplicates of the optional blocks; the same input pointer.
    TcVideoStreamSelection* clone() const;
    const TcVideoStreamInfo* streamInfo() const;
};

struct TcAudioStreamSelection
{
    TcInputFile* input = nullptr;
    int32_t index = 0;
    int32_t selected = 0;
    int32_t* option = nullptr; // optional, one value

    TcAudioStreamSelection() = default;
    TcAudioStreamSelection(const TcAudioStreamSelection&) = delete;
    TcAudioStreamSelection& operator=(const TcAudioStreamSelection&) = delete;
    ~TcAudioStreamSelection();

    TcAudioStreamSelection* clone() const;
    const TcAudioStreamInfo* streamInfo() const;
};

struct TcSubtitleStreamSelection
{
    TcInputFile* input = nullptr;
    int32_t index = 0;
    int32_t selected = 0;
    int32_t* option = nullptr; // optional, two values

    TcSubtitleStreamSelection() = default;
    TcSubtitleStreamSelection(const TcSubtitleStreamSelection&) = delete;
    TcSubtitleStreamSelection& operator=(const TcSubtitleStreamSelection&) = delete;
    ~TcSubtitleStreamSelection();

    TcSubtitleStreamSelection* clone() const;
    const TcSubtitleStreamInfo* streamInfo() const;
};

// The edit record of one source: its engine inputs, the feature flags, the edit blocks and the
// stream selections. Every copy is deep; inputs, media arrays and selections belong to the
// record that holds them. Optional selection blocks are allocated with new[].
class TcEditSettings
{
public:
    enum Flag : uint32_t
    {
        EffectFlag = 0x02,
        TrimFlag = 0x04,
        CropFlag = 0x08,
        MarkFlag = 0x10,
        Video3DFlag = 0x20,
        VolumeFlag = 0x40,
        // Set by a reset and handed on to the player and the converter; not tested here.
        EngineFlags = 0x70000,
        ResetFlags = 0x7005E
    };
    enum
    {
        FullVolume = 256
    };

    int32_t inputCount = 0;
    TcInputFile** inputs = nullptr;
    uint32_t flags = 0;
    TcTrimBlock trim = {};
    TcEffectBlock effect = {};
    TcCropBlock crop = {};
    TcMarkBlock mark = {};
    TcVideo3DBlock video3D = {};
    int32_t volume = 0; // 256 = 100 %
    int32_t subtitleOption = 0;
    int32_t forcedSubtitle = 0;
    int32_t videoSelectionCount = 0;
    TcVideoStreamSelection** videoSelections = nullptr;
    int32_t audioSelectionCount = 0;
    TcAudioStreamSelection** audioSelections = nullptr;
    int32_t subtitleSelectionCount = 0;
    TcSubtitleStreamSelection** subtitleSelections = nullptr;

    TcEditSettings() = default;
    TcEditSettings(const TcEditSettings& other);
    TcEditSettings(TcEditSettings&& other) noexcept;
    ~TcEditSettings();
    TcEditSettings& operator=(const TcEditSettings& other);
    TcEditSettings& operator=(TcEditSettings&& other) noexcept;

    // Frees inputs, selections and their blocks and zeroes every field.
    void clear();

    // Takes ownership of input and adds one selection per stream; the first video and audio
    // streams get selected when none is yet.
    void addInput(TcInputFile* input, bool resetDefaults);
    // The defaults for an input; false (nothing changed) when the record has no input.
    bool resetFromInput(const TcInputFile* input);

    // Takes the 3D output choice (output type, depth, left/right swap) of the other record and
    // sets the 3D output flag exactly when the type is not 0; nothing else changes.
    void take3DOutput(const TcEditSettings& other);

    TcInputFile* firstInput() const;
    TcInputFile* input(int i) const;

    TcVideoStreamSelection* videoSelection(int i) const;
    TcAudioStreamSelection* audioSelection(int i) const;
    TcSubtitleStreamSelection* subtitleSelection(int i) const;
    const TcAudioStreamInfo* audioStream(int i) const;
    const TcSubtitleStreamInfo* subtitleStream(int i) const;

    TcVideoStreamSelection* firstSelectedVideo() const;
    TcAudioStreamSelection* firstSelectedAudio() const;
    TcSubtitleStreamSelection* firstSelectedSubtitle() const;
    const TcVideoStreamInfo* selectedVideoStream() const;
    const TcAudioStreamInfo* selectedAudioStream() const;

    // When exclusive, deselects every stream of the kind first; then selects index when it is
    // in range. Returns index unchanged.
    int selectAudio(int index, bool exclusive);
    int selectSubtitle(int index, bool exclusive);

    // The volume editor's percentage: volume x 100 / 256, and back rounded up.
    static int volumeToPercent(int volume);
    static int percentToVolume(int percent);

private:
    void swapWith(TcEditSettings& other) noexcept;
};

// The blocks and the three ints after them form one gap-free run inside the record.
static_assert(std::is_standard_layout<TcEditSettings>::value, "plain layout of the edit record");
static_assert(
    offsetof(TcEditSettings, effect) == offsetof(TcEditSettings, trim) + sizeof(TcTrimBlock) &&
        offsetof(TcEditSettings, crop) ==
            offsetof(TcEditSettings, effect) + sizeof(TcEffectBlock) &&
        offsetof(TcEditSettings, mark) == offsetof(TcEditSettings, crop) + sizeof(TcCropBlock) &&
        offsetof(TcEditSettings, video3D) == offsetof(TcEditSettings, mark) + sizeof(TcMarkBlock) &&
        offsetof(TcEditSettings, volume) ==
            offsetof(TcEditSettings, video3D) + sizeof(TcVideo3DBlock) &&
        offsetof(TcEditSettings, subtitleOption) == offsetof(TcEditSettings, volume) + 4 &&
        offsetof(TcEditSettings, forcedSubtitle) == offsetof(TcEditSettings, subtitleOption) + 4,
    "the edit blocks follow one another without gaps");
