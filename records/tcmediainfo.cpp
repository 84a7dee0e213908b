/*
 * Gives TcProgramInfo and TcMediaInfo value behaviour over the raw arrays they own, while keeping
 * the plain pointer-and-count fields the converter and player library read. Copies are deep:
 * stream records go through duplicateArray as memory blocks, and programs go through their own
 * copy assignment. Copy assignment builds the new state in a temporary and swaps it in, so the
 * temporary takes and frees the old arrays. Moves swap and then clear the source. Each setter
 * frees its array before storing a copy of a list, keeping count and pointer consistent.
 */
#include "records/tcmediainfo.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// A copy of count plain records, or null for none.
template <typename T> T* duplicateArray(const T* source, int32_t count)
{
    // A null source or a count of zero or less gives null, so an empty copy is null rather than a
    // zero-length allocation.
    if (!source || count <= 0) {
        return nullptr;
    }
    T* copy = new T[std::size_t(count)];
    // A byte copy is valid only for trivially copyable records; the stream records are asserted to
    // be so, and int32_t is.
    std::memcpy(static_cast<void*>(copy), source, sizeof(T) * std::size_t(count));
    return copy;
}

template <typename T> T* arrayFromList(const QList<T>& list, int32_t& count)
{
    // The caller's count is set to the list size; for an empty list the copy is null and the count
    // 0.
    count = int32_t(list.size());
    return duplicateArray(list.constData(), count);
}

} // namespace

// --- TcProgramInfo ---------------------------------------------------------------------------

TcProgramInfo::TcProgramInfo(const TcProgramInfo& other)
    : id(other.id), streamCount(other.streamIndexes ? other.streamCount : 0),
      streamIndexes(duplicateArray(other.streamIndexes, other.streamCount))
{
}

TcProgramInfo::TcProgramInfo(TcProgramInfo&& other) noexcept
    : id(other.id), streamCount(other.streamCount), streamIndexes(other.streamIndexes)
{
    // The source is left empty, so its destructor frees nothing that now belongs here.
    other.id = 0;
    other.streamCount = 0;
    other.streamIndexes = nullptr;
}

TcProgramInfo::~TcProgramInfo()
{
    clear();
}

TcProgramInfo& TcProgramInfo::operator=(const TcProgramInfo& other)
{
    if (this != &other) {
        // Copy first, then move in. The move swaps the old array into the temporary and clears it
        // there.
        TcProgramInfo copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TcProgramInfo& TcProgramInfo::operator=(TcProgramInfo&& other) noexcept
{
    if (this != &other) {
        std::swap(id, other.id);
        std::swap(streamCount, other.streamCount);
        std::swap(streamIndexes, other.streamIndexes);
        // Clearing frees what was this object's array, now held by other, instead of handing it
        // back to the source.
        other.clear();
    }
    return *this;
}

void TcProgramInfo::setStreamIndexes(const QList<int32_t>& indexes)
{
    delete[] streamIndexes;
    streamIndexes = arrayFromList(indexes, streamCount);
}

void TcProgramInfo::clear()
{
    delete[] streamIndexes;
    streamIndexes = nullptr;
    streamCount = 0;
    id = 0;
}

// --- TcMediaInfo -----------------------------------------------------------------------------

TcMediaInfo::TcMediaInfo(const TcMediaInfo& other)
{
    *this = other;
}

// This object starts in the default empty state, so the swap leaves the source empty.
TcMediaInfo::TcMediaInfo(TcMediaInfo&& other) noexcept
{
    swapWith(other);
}

TcMediaInfo::~TcMediaInfo()
{
    clear();
}

TcMediaInfo& TcMediaInfo::operator=(const TcMediaInfo& other)
{
    if (this == &other) {
        return *this;
    }
    // Build the copy completely before giving up the old arrays.
    TcMediaInfo copy;
    copy.duration = other.duration;
    copy.fileDuration = other.fileDuration;
    copy.flags = other.flags;
    copy.probesize = other.probesize;
    copy.analyzeduration = other.analyzeduration;
    // Programs are copied one by one through the deep copy assignment, because each owns its own
    // index array.
    if (other.programs && other.programCount > 0) {
        copy.programs = new TcProgramInfo[std::size_t(other.programCount)];
        copy.programCount = other.programCount;
        for (int32_t i = 0; i < other.programCount; ++i) {
            copy.programs[i] = other.programs[i];
        }
    }
    copy.videoStreams = duplicateArray(other.videoStreams, other.videoCount);
    // Each count follows its copied pointer, so a null array always comes with a count of 0.
    copy.videoCount = copy.videoStreams ? other.videoCount : 0;
    copy.audioStreams = duplicateArray(other.audioStreams, other.audioCount);
    copy.audioCount = copy.audioStreams ? other.audioCount : 0;
    copy.subtitleStreams = duplicateArray(other.subtitleStreams, other.subtitleCount);
    copy.subtitleCount = copy.subtitleStreams ? other.subtitleCount : 0;
    // The old arrays end up in copy and are freed when it goes out of scope.
    swapWith(copy);
    return *this;
}

TcMediaInfo& TcMediaInfo::operator=(TcMediaInfo&& other) noexcept
{
    if (this != &other) {
        swapWith(other);
        // After the swap, other holds this object's old content and is cleared to free it.
        other.clear();
    }
    return *this;
}

void TcMediaInfo::swapWith(TcMediaInfo& other) noexcept
{
    std::swap(duration, other.duration);
    std::swap(fileDuration, other.fileDuration);
    std::swap(flags, other.flags);
    std::swap(programCount, other.programCount);
    std::swap(programs, other.programs);
    std::swap(videoCount, other.videoCount);
    std::swap(videoStreams, other.videoStreams);
    std::swap(audioCount, other.audioCount);
    std::swap(audioStreams, other.audioStreams);
    std::swap(subtitleCount, other.subtitleCount);
    std::swap(subtitleStreams, other.subtitleStreams);
    std::swap(probesize, other.probesize);
    std::swap(analyzeduration, other.analyzeduration);
}

void TcMediaInfo::clear()
{
    delete[] programs;
    delete[] videoStreams;
    delete[] audioStreams;
    delete[] subtitleStreams;
    programs = nullptr;
    videoStreams = nullptr;
    audioStreams = nullptr;
    subtitleStreams = nullptr;
    programCount = videoCount = audioCount = subtitleCount = 0;
    duration = fileDuration = 0;
    flags = 0;
    probesize = analyzeduration = 0;
}

void TcMediaInfo::setPrograms(const QList<TcProgramInfo>& programList)
{
    delete[] programs;
    programs = nullptr;
    programCount = 0;
    // An empty list leaves null and a count of 0.
    if (programList.isEmpty()) {
        return;
    }
    programs = new TcProgramInfo[std::size_t(programList.size())];
    programCount = int32_t(programList.size());
    for (int32_t i = 0; i < programCount; ++i) {
        programs[i] = programList.at(i);
    }
}

void TcMediaInfo::setVideoStreams(const QList<TcVideoStreamInfo>& streams)
{
    delete[] videoStreams;
    videoStreams = arrayFromList(streams, videoCount);
}

void TcMediaInfo::setAudioStreams(const QList<TcAudioStreamInfo>& streams)
{
    delete[] audioStreams;
    audioStreams = arrayFromList(streams, audioCount);
}

void TcMediaInfo::setSubtitleStreams(const QList<TcSubtitleStreamInfo>& streams)
{
    delete[] subtitleStreams;
    subtitleStreams = arrayFromList(streams, subtitleCount);
}
