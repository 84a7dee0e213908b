/*
 * Implements the owning edit record and its stream selections. Inputs and selections are kept in
 * raw pointer arrays that grow by one entry per append and are freed entry by entry. Each
 * selection points at an input of the same record and owns its optional blocks, which are
 * duplicated with memcpy. Moves swap every field. Copy assignment builds a deep copy aside and
 * points each copied selection at the copied input in the same position. clear frees everything
 * and zeroes the fields.
 */
#include "records/tceditsettings.h"

#include "records/tcfieldtext.h"

#include <cstring>
#include <utility>

namespace {

// A null block gives null, so an absent optional block stays absent in a clone. The copy comes
// from new[], which matches the delete[] in the selection destructors. memcpy is valid because the
// block types are trivially copyable.
template <typename T> T* duplicateBlock(const T* block, std::size_t count = 1)
{
    if (!block) {
        return nullptr;
    }
    T* copy = new T[count];
    std::memcpy(static_cast<void*>(copy), block, sizeof(T) * count);
    return copy;
}

// Grows an owned array of pointers by one entry.
template <typename T> void appendPointer(T**& array, int32_t& count, T* item)
{
    // Each append copies the whole array, so adding n entries costs O(n²) pointer copies. The old
    // array may be null when count is 0, since delete[] of null does nothing.
    T** grown = new T*[std::size_t(count) + 1];
    for (int32_t i = 0; i < count; ++i) {
        grown[i] = array[i];
    }
    grown[count] = item;
    delete[] array;
    array = grown;
    ++count;
}

template <typename T> void freePointers(T**& array, int32_t& count)
{
    // Deleting each entry runs its destructor, which frees a selection's blocks or an input.
    // Resetting the pointer and count afterwards makes a second call harmless.
    for (int32_t i = 0; i < count; ++i) {
        delete array[i];
    }
    delete[] array;
    array = nullptr;
    count = 0;
}

template <typename T> T* entryAt(T* const* array, int32_t count, int i)
{
    // An out-of-range index or a missing array gives null rather than a read past the end.
    return (array && i >= 0 && i < count) ? array[i] : nullptr;
}

template <typename Selection> Selection* firstSelected(Selection* const* array, int32_t count)
{
    // Null entries are skipped, and the selected entry in the lowest position wins.
    for (int32_t i = 0; i < count; ++i) {
        if (array[i] && array[i]->selected) {
            return array[i];
        }
    }
    return nullptr;
}

template <typename Selection>
void selectInArray(Selection** array, int32_t count, int index, bool exclusive)
{
    // With exclusive set and an out-of-range index, every entry ends up deselected; for example,
    // index -1 leaves no stream selected.
    if (exclusive) {
        for (int32_t i = 0; i < count; ++i) {
            array[i]->selected = 0;
        }
    }
    if (index >= 0 && index < count) {
        array[index]->selected = 1;
    }
}

// A new selection of the same input, stream and choice; the optional blocks are the caller's.
template <typename Selection> Selection* copySelectionHead(const Selection& from)
{
    Selection* copy = new Selection;
    // The input pointer is still the source record's; copySelections replaces it with the copy's
    // input.
    copy->input = from.input;
    copy->index = from.index;
    copy->selected = from.selected;
    return copy;
}

// One unselected selection per stream of the input.
template <typename Selection>
void addSelections(Selection**& array, int32_t& count, TcInputFile* input, int32_t streams)
{
    // Index i is the stream's position in the input's stream array. A count of 0 or less adds
    // nothing.
    for (int32_t i = 0; i < streams; ++i) {
        Selection* selection = new Selection;
        selection->input = input;
        selection->index = i;
        appendPointer(array, count, selection);
    }
}

// Copies of the selections, each pointed at the copy of its input.
template <typename Selection, typename MapInput>
void copySelections(Selection* const* from, int32_t fromCount, Selection**& to, int32_t& toCount,
                    const MapInput& mapInput)
{
    for (int32_t i = 0; i < fromCount; ++i) {
        // clone duplicates the optional blocks, so the two records never share them.
        Selection* selection = from[i]->clone();
        selection->input = mapInput(from[i]->input);
        appendPointer(to, toCount, selection);
    }
}

template <typename Info> const Info* streamAt(const Info* streams, int32_t count, int32_t index)
{
    // The pointer goes into the input's own stream array and is valid only while that input lives.
    return (streams && index >= 0 && index < count) ? &streams[index] : nullptr;
}

} // namespace

// --- blocks and selections -------------------------------------------------------------------

bool TcMarkBlock::setMarkFile(const QByteArray& utf8Path)
{
    // The 256-byte field takes paths of up to 255 UTF-8 bytes; a longer path leaves the field
    // empty and returns false.
    return TcFieldText::copyWhole(mark_file, sizeof(mark_file), utf8Path);
}

TcVideoStreamSelection::~TcVideoStreamSelection()
{
    // The blocks come from new[] in duplicateBlock, hence delete[].
    delete[] effect;
    delete[] crop;
    delete[] mark;
    delete[] video3D;
}

TcVideoStreamSelection* TcVideoStreamSelection::clone() const
{
    TcVideoStreamSelection* copy = copySelectionHead(*this);
    // Each video block is one element; the audio option is one value and the subtitle option is
    // two.
    copy->effect = duplicateBlock(effect);
    copy->crop = duplicateBlock(crop);
    copy->mark = duplicateBlock(mark);
    copy->video3D = duplicateBlock(video3D);
    return copy;
}

const TcVideoStreamInfo* TcVideoStreamSelection::streamInfo() const
{
    // A selection without an input, or with a stream index outside the input's array, gives null.
    return input ? streamAt(input->info.videoStreams, input->info.videoCount, index) : nullptr;
}

TcAudioStreamSelection::~TcAudioStreamSelection()
{
    delete[] option;
}

TcAudioStreamSelection* TcAudioStreamSelection::clone() const
{
    TcAudioStreamSelection* copy = copySelectionHead(*this);
    copy->option = duplicateBlock(option, 1);
    return copy;
}

const TcAudioStreamInfo* TcAudioStreamSelection::streamInfo() const
{
    return input ? streamAt(input->info.audioStreams, input->info.audioCount, index) : nullptr;
}

TcSubtitleStreamSelection::~TcSubtitleStreamSelection()
{
    delete[] option;
}

TcSubtitleStreamSelection* TcSubtitleStreamSelection::clone() const
{
    TcSubtitleStreamSelection* copy = copySelectionHead(*this);
    copy->option = duplicateBlock(option, 2);
    return copy;
}

const TcSubtitleStreamInfo* TcSubtitleStreamSelection::streamInfo() const
{
    return input ? streamAt(input->info.subtitleStreams, input->info.subtitleCount, index)
                 : nullptr;
}

// --- TcEditSettings --------------------------------------------------------------------------

TcEditSettings::TcEditSettings(const TcEditSettings& other)
{
    *this = other;
}

TcEditSettings::TcEditSettings(TcEditSettings&& other) noexcept
{
    // This object starts out default-initialized and empty, so after the swap the moved-from
    // record is left empty.
    swapWith(other);
}

TcEditSettings::~TcEditSettings()
{
    // clear frees the inputs, the selections and their blocks.
    clear();
}

TcEditSettings& TcEditSettings::operator=(TcEditSettings&& other) noexcept
{
    if (this != &other) {
        // After the swap, other holds this record's old contents, and clear frees them at once
        // instead of when other is destroyed.
        swapWith(other);
        other.clear();
    }
    return *this;
}

void TcEditSettings::swapWith(TcEditSettings& other) noexcept
{
    // Every field is swapped. A field added to the record must also be added here, or moves and
    // copy assignment will leave it behind.
    std::swap(inputCount, other.inputCount);
    std::swap(inputs, other.inputs);
    std::swap(flags, other.flags);
    std::swap(trim, other.trim);
    std::swap(effect, other.effect);
    std::swap(crop, other.crop);
    std::swap(mark, other.mark);
    std::swap(video3D, other.video3D);
    std::swap(volume, other.volume);
    std::swap(subtitleOption, other.subtitleOption);
    std::swap(forcedSubtitle, other.forcedSubtitle);
    std::swap(videoSelectionCount, other.videoSelectionCount);
    std::swap(videoSelections, other.videoSelections);
    std::swap(audioSelectionCount, other.audioSelectionCount);
    std::swap(audioSelections, other.audioSelections);
    std::swap(subtitleSelectionCount, other.subtitleSelectionCount);
    std::swap(subtitleSelections, other.subtitleSelections);
}

void TcEditSettings::clear()
{
    // The pointers and counts are reset as well, so clear can be called again or followed by
    // appends.
    freePointers(videoSelections, videoSelectionCount);
    freePointers(audioSelections, audioSelectionCount);
    freePointers(subtitleSelections, subtitleSelectionCount);
    freePointers(inputs, inputCount);
    flags = 0;
    trim = {};
    effect = {};
    crop = {};
    mark = {};
    video3D = {};
    volume = 0;
    subtitleOption = 0;
    forcedSubtitle = 0;
}

TcEditSettings& TcEditSettings::operator=(const TcEditSettings& other)
{
    if (this == &other) {
        return *this;
    }
    // The copy is built aside and swapped in, so a record assigned from one of its own
    // descendants never reads freed memory.
    TcEditSettings copy;
    // The blocks are plain data, so assigning them copies them whole.
    copy.flags = other.flags;
    copy.trim = other.trim;
    copy.effect = other.effect;
    copy.crop = other.crop;
    copy.mark = other.mark;
    copy.video3D = other.video3D;
    copy.volume = other.volume;
    copy.subtitleOption = other.subtitleOption;
    copy.forcedSubtitle = other.forcedSubtitle;

    // Each copied selection points at the copy of its input: the one at the same position.
    auto mapInput = [&](const TcInputFile* source) -> TcInputFile* {
        // The lookup is by position: a selection on other.inputs[2] gets copy.inputs[2]. An input
        // that is not in other gives null.
        for (int32_t i = 0; i < other.inputCount; ++i) {
            if (other.inputs[i] == source) {
                return i < copy.inputCount ? copy.inputs[i] : nullptr;
            }
        }
        return nullptr;
    };
    for (int32_t i = 0; i < other.inputCount; ++i) {
        // A null input slot becomes a default input, so the positions in the copy line up with
        // other's for mapInput.
        TcInputFile* input = other.inputs[i] ? new TcInputFile(*other.inputs[i]) : new TcInputFile;
        appendPointer(copy.inputs, copy.inputCount, input);
    }
    // The inputs are all appended before this point, so mapInput's bound check on copy.inputCount
    // always finds the copied input.
    copySelections(other.videoSelections, other.videoSelectionCount, copy.videoSelections,
                   copy.videoSelectionCount, mapInput);
    copySelections(other.audioSelections, other.audioSelectionCount, copy.audioSelections,
                   copy.audioSelectionCount, mapInput);
    copySelections(other.subtitleSelections, other.subtitleSelectionCount, copy.subtitleSelections,
                   copy.subtitleSelectionCount, mapInput);
    // The old contents move into copy and are freed when it goes out of scope.
    swapWith(copy);
    return *this;
}

void TcEditSettings::addInput(TcInputFile* input, bool resetDefaults)
{
    // A null input is ignored and no selections are added.
    if (!input) {
        return;
    }
    appendPointer(inputs, inputCount, input);
    // One selection is appended per stream of the new input. For example, an input with 1 video, 2
    // audio and 0 subtitle streams adds 1, 2 and 0 selections after those already present.
    addSelections(videoSelections, videoSelectionCount, input, input->info.videoCount);
    addSelections(audioSelections, audioSelectionCount, input, input->info.audioCount);
    addSelections(subtitleSelections, subtitleSelectionCount, input, input->info.subtitleCount);
    // An existing choice from an earlier input is kept; only a kind with no selected stream gets
    // its first selection selected.
    if (videoSelectionCount > 0 && !firstSelectedVideo()) {
        videoSelections[0]->selected = 1;
    }
    if (audioSelectionCount > 0 && !firstSelectedAudio()) {
        audioSelections[0]->selected = 1;
    }
    if (resetDefaults) {
        // The reset reads the size and interlacing of the selected video stream, which may belong
        // to an earlier input.
        resetFromInput(input);
    }
}

bool TcEditSettings::resetFromInput(const TcInputFile* input)
{
    // This returns false and changes nothing, including the flags, when the record has no input or
    // input is null.
    if (inputCount <= 0 || !input) {
        return false;
    }
    const TcVideoStreamInfo* video = selectedVideoStream();
    // 0x7005E sets the effect, trim, crop, mark and volume flags plus EngineFlags. It leaves out
    // Video3DFlag (0x20), so 3D is off after a reset.
    flags = ResetFlags;
    trim.trimStart = 0;
    // The trim covers the input's whole duration.
    trim.trimLength = input->info.duration;
    effect.brightness = 0;
    effect.contrast = 0;
    effect.hue = 0;
    effect.saturation = 0;
    effect.deinterlace = video ? video->interlaced : 0;
    crop.x = 0;
    crop.y = 0;
    // The crop covers the whole frame of the selected video, or is 0 x 0 when no video stream is
    // selected.
    crop.w = video ? video->width : 0;
    crop.h = video ? video->height : 0;
    crop.zoom = 1;
    // Zeroing the whole field clears the overlay path.
    std::memset(mark.mark_file, 0, sizeof(mark.mark_file));
    mark.x = mark.y = mark.w = mark.h = 0;
    mark.transparency = 50;
    video3D.inputType =
        (input->info.flags & TcMediaInfo::MultiStream3D) ? TcVideo3DBlock::MultiStreamInput : 0;
    video3D.reserved1 = 0;
    video3D.reserved2 = 0;
    video3D.outputType = 2;
    video3D.depth = 0;
    video3D.swapLeftRight = 0;
    // 256 is 100 %.
    volume = FullVolume;
    subtitleOption = 0;
    forcedSubtitle = 0;
    return true;
}

void TcEditSettings::take3DOutput(const TcEditSettings& other)
{
    video3D.outputType = other.video3D.outputType;
    video3D.depth = other.video3D.depth;
    video3D.swapLeftRight = other.video3D.swapLeftRight;
    if (video3D.outputType != 0) {
        flags |= Video3DFlag;
    } else {
        // The flag is cast before ~ so the mask is a uint32_t that keeps every other bit of flags.
        flags &= ~uint32_t(Video3DFlag);
    }
}

TcInputFile* TcEditSettings::firstInput() const
{
    return entryAt(inputs, inputCount, 0);
}

TcInputFile* TcEditSettings::input(int i) const
{
    return entryAt(inputs, inputCount, i);
}

TcVideoStreamSelection* TcEditSettings::videoSelection(int i) const
{
    return entryAt(videoSelections, videoSelectionCount, i);
}

TcAudioStreamSelection* TcEditSettings::audioSelection(int i) const
{
    return entryAt(audioSelections, audioSelectionCount, i);
}

TcSubtitleStreamSelection* TcEditSettings::subtitleSelection(int i) const
{
    return entryAt(subtitleSelections, subtitleSelectionCount, i);
}

const TcAudioStreamInfo* TcEditSettings::audioStream(int i) const
{
    const TcAudioStreamSelection* selection = audioSelection(i);
    // This gives null when i is out of range or the selection's stream cannot be found.
    return selection ? selection->streamInfo() : nullptr;
}

const TcSubtitleStreamInfo* TcEditSettings::subtitleStream(int i) const
{
    const TcSubtitleStreamSelection* selection = subtitleSelection(i);
    return selection ? selection->streamInfo() : nullptr;
}

TcVideoStreamSelection* TcEditSettings::firstSelectedVideo() const
{
    return firstSelected(videoSelections, videoSelectionCount);
}

TcAudioStreamSelection* TcEditSettings::firstSelectedAudio() const
{
    return firstSelected(audioSelections, audioSelectionCount);
}

TcSubtitleStreamSelection* TcEditSettings::firstSelectedSubtitle() const
{
    return firstSelected(subtitleSelections, subtitleSelectionCount);
}

const TcVideoStreamInfo* TcEditSettings::selectedVideoStream() const
{
    const TcVideoStreamSelection* selection = firstSelectedVideo();
    return selection ? selection->streamInfo() : nullptr;
}

const TcAudioStreamInfo* TcEditSettings::selectedAudioStream() const
{
    const TcAudioStreamSelection* selection = firstSelectedAudio();
    return selection ? selection->streamInfo() : nullptr;
}

int TcEditSettings::selectAudio(int index, bool exclusive)
{
    // The index is passed on unchecked; selectInArray ignores it when it is out of range, but it
    // is still returned.
    selectInArray(audioSelections, audioSelectionCount, index, exclusive);
    return index;
}

int TcEditSettings::selectSubtitle(int index, bool exclusive)
{
    selectInArray(subtitleSelections, subtitleSelectionCount, index, exclusive);
    return index;
}

int TcEditSettings::volumeToPercent(int volume)
{
    // Shifting right by 8 divides by 256 and truncates: 128 gives 50 and 3 gives 1.
    return (volume * 100) >> 8;
}

int TcEditSettings::percentToVolume(int percent)
{
    // Adding 99 makes the division round up: 50 % gives 128, 1 % gives 3 and 100 % gives 256.
    return (percent * FullVolume + 99) / 100;
}
