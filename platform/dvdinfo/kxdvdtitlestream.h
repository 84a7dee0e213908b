#pragma once

#include "platform/dvdinfo/kxdvddisc.h"

#include <cstdint>
#include <string>
#include <vector>

// The bytes of one DVD title or chapter: its cells read one after the other from the title
// set's VOB files, which together form an MPEG program stream. Seekable by byte position.
// A program stream carries the sound of a moment ahead of its picture, so the sound of a
// chapter's last half second lies in the next chapter's first sectors: a chapter's stream goes
// on into the rest of the title by up to kChapterTailSectors, and readers cut it to the
// chapter's length from its first picture.
class kxDvdTitleStream
{
public:
    static constexpr int kSectorSize = 2048;
    static constexpr uint32_t kChapterTailSectors = 1536; // 3 MiB, seconds at DVD rates

    kxDvdTitleStream() = default;
    ~kxDvdTitleStream();
    kxDvdTitleStream(const kxDvdTitleStream&) = delete;
    kxDvdTitleStream& operator=(const kxDvdTitleStream&) = delete;

    // Opens a "udvd:" URI; false with *error set when the disc, the title or the chapter
    // cannot be read.
    bool open(const std::string& uri, std::string* error = nullptr);
    bool open(const std::string& root, int title, int chapter, std::string* error = nullptr);
    void close();

    int64_t size() const { return m_size; }
    int64_t position() const { return m_position; }
    // Seconds of playing time the disc gives for what was opened.
    double seconds() const { return m_seconds; }
    const kxDvdDisc::Title& title() const { return m_title; }

    // Copies up to size bytes from the current position; 0 at the end, -1 on a read error.
    long long read(uint8_t* data, size_t size);
    bool seek(int64_t position);

private:
    struct Run
    {
        uint32_t firstSector = 0;
        uint32_t sectors = 0;
        int64_t start = 0; // byte position of the run's first sector in the stream
    };

    bool fill(int64_t position);

    kxDvdDisc m_disc;
    dvd_file_t* m_file = nullptr;
    kxDvdDisc::Title m_title;
    std::vector<Run> m_runs;
    int64_t m_size = 0;
    int64_t m_position = 0;
    double m_seconds = 0;
    // The sectors last read: from m_bufferStart, m_bufferLength bytes.
    std::vector<uint8_t> m_buffer;
    int64_t m_bufferStart = -1;
    int64_t m_bufferLength = 0;
};
