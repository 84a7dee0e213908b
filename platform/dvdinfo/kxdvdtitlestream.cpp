/*
 * Presents one DVD title, or one chapter, as a single seekable byte stream. open reads the title
 * through kxDvdDisc and turns its cells into runs of sectors, each with its byte offset in the
 * stream. read looks up the run holding the position, fills a buffer of up to 64 sectors through
 * DVDReadBlocks and copies from it. seek only moves the position, so bytes are fetched on the next
 * read.
 */
#include "platform/dvdinfo/kxdvdtitlestream.h"

#include "platform/dvdinfo/kxdvduri.h"

#include <dvdread/dvd_reader.h>

#include <algorithm>
#include <cstring>

namespace {
// Sectors read at once: large enough for few library calls, small enough to seek cheaply.
constexpr uint32_t kSectorsPerRead = 64;
} // namespace

kxDvdTitleStream::~kxDvdTitleStream()
{
    close();
}

void kxDvdTitleStream::close()
{
    if (m_file)
        DVDCloseFile(m_file);
    m_file = nullptr;
    m_disc.close();
    m_runs.clear();
    m_size = 0;
    m_position = 0;
    m_seconds = 0;
    // -1 marks the buffer empty, so the next read always fills it.
    m_bufferStart = -1;
    m_bufferLength = 0;
}

bool kxDvdTitleStream::open(const std::string& uri, std::string* error)
{
    kxDvdUri parsed;
    if (!kxDvdUri::parse(uri, parsed)) {
        if (error)
            *error = "not a DVD title: " + uri;
        return false;
    }
    // The chapter from the URI is passed on as it is; 0 or less selects the whole title.
    return open(parsed.root, parsed.title, parsed.chapter, error);
}

bool kxDvdTitleStream::open(const std::string& root, int title, int chapter, std::string* error)
{
    close();
    if (!m_disc.open(root, error))
        return false;
    if (!m_disc.readTitle(title, m_title)) {
        if (error)
            *error = "the DVD has no title " + std::to_string(title);
        close();
        return false;
    }
    std::vector<kxDvdDisc::Cell> cells;
    if (chapter > 0) {
        if (chapter > int(m_title.chapters.size())) {
            if (error)
                *error =
                    "title " + std::to_string(title) + " has no chapter " + std::to_string(chapter);
            close();
            return false;
        }
        cells = m_title.chapters[size_t(chapter - 1)].cells;
        m_seconds = m_title.chapters[size_t(chapter - 1)].seconds;
        // The chapter is extended with up to kChapterTailSectors sectors from the following
        // chapters. Example with a tail of 100: the next cells, of 60 and 80 sectors, are taken as
        // 60 and then cut to 40.
        uint32_t tail = kChapterTailSectors;
        for (size_t next = size_t(chapter); next < m_title.chapters.size() && tail > 0; ++next) {
            for (kxDvdDisc::Cell cell : m_title.chapters[next].cells) {
                if (tail == 0 || cell.lastSector < cell.firstSector)
                    break;
                const uint32_t sectors = cell.lastSector - cell.firstSector + 1;
                if (sectors > tail)
                    cell.lastSector = cell.firstSector + tail - 1;
                tail -= std::min(sectors, tail);
                cells.push_back(cell);
            }
        }
    } else {
        cells = m_title.cells();
        m_seconds = m_title.seconds;
    }
    for (const kxDvdDisc::Cell& cell : cells) {
        // Cells with an inverted sector range add no bytes.
        if (cell.lastSector < cell.firstSector)
            continue;
        Run run;
        run.firstSector = cell.firstSector;
        run.sectors = cell.lastSector - cell.firstSector + 1;
        // Runs are laid end to end: cells of 10 and 5 sectors start at 0 and at 10 * kSectorSize,
        // giving an m_size of 15 * kSectorSize.
        run.start = m_size;
        m_size += int64_t(run.sectors) * kSectorSize;
        m_runs.push_back(run);
    }
    m_file = DVDOpenFile(m_disc.reader(), m_title.titleSet, DVD_READ_TITLE_VOBS);
    if (!m_file || m_runs.empty()) {
        if (error)
            *error = "the video of title " + std::to_string(title) + " cannot be read";
        close();
        return false;
    }
    m_buffer.resize(size_t(kSectorsPerRead) * kSectorSize);
    return true;
}

bool kxDvdTitleStream::seek(int64_t position)
{
    // The end position itself is allowed, and a read there returns 0.
    if (!m_file || position < 0 || position > m_size)
        return false;
    m_position = position;
    return true;
}

bool kxDvdTitleStream::fill(int64_t position)
{
    // The run holding the position: the last one starting at or before it.
    auto run = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                                [](int64_t p, const Run& r) { return p < r.start; });
    // A position before the first run's start finds no run.
    if (run == m_runs.begin())
        return false;
    --run;
    const uint32_t sectorInRun = uint32_t((position - run->start) / kSectorSize);
    if (sectorInRun >= run->sectors)
        return false;
    // A read stays within one run and takes at most kSectorsPerRead sectors, because runs need not
    // be adjacent on the disc.
    const uint32_t count = std::min(kSectorsPerRead, run->sectors - sectorInRun);
    const ssize_t read =
        DVDReadBlocks(m_file, int(run->firstSector + sectorInRun), count, m_buffer.data());
    // DVDReadBlocks may return fewer sectors than were asked for; the buffer length follows what
    // it returned.
    if (read <= 0)
        return false;
    // The buffer starts on the sector holding the position, so read copies from an offset inside
    // it.
    m_bufferStart = run->start + int64_t(sectorInRun) * kSectorSize;
    m_bufferLength = int64_t(read) * kSectorSize;
    return true;
}

long long kxDvdTitleStream::read(uint8_t* data, size_t size)
{
    if (!m_file)
        return -1;
    size_t done = 0;
    while (done < size && m_position < m_size) {
        if (m_bufferStart < 0 || m_position < m_bufferStart ||
            m_position >= m_bufferStart + m_bufferLength) {
            // When a fill fails after some bytes were copied, those bytes are returned; -1 comes
            // only when nothing was read.
            if (!fill(m_position))
                return done > 0 ? (long long)done : -1;
        }
        const int64_t offset = m_position - m_bufferStart;
        const size_t take =
            size_t(std::min<int64_t>(m_bufferLength - offset, int64_t(size - done)));
        std::memcpy(data + done, m_buffer.data() + offset, take);
        done += take;
        m_position += int64_t(take);
    }
    // Returns 0 when the position was already at the end.
    return (long long)done;
}
