/*
 * Reads DVD structure with libdvdread. open loads the video manager IFO and its title table. Each
 * per-title-set call opens that set's IFO only for the length of the call, through IfoPtr.
 * fillTitle turns the set's part-of-title table into chapters of played cells, plus the audio and
 * subpicture streams of the title's first program chain. Times come from BCD fields through
 * timeSeconds; readTitleSet reports a whole set and can be stopped by keepGoing, while readTitle
 * reads one title by its disc number.
 */
#include "platform/dvdinfo/kxdvddisc.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <dvdread/ifo_types.h>

#include <cstdarg>
#include <memory>
#include <sys/stat.h>

namespace {

int fromBcd(uint8_t value)
{
    // Two BCD digits; for example, 0x59 gives 59.
    return (value >> 4) * 10 + (value & 0x0f);
}

// libdvdread speaks on stderr unless given a logger, even about a folder that has no device
// behind it; callers report failures in their own words.
void discardLog(void*, dvd_logger_level_t, const char*, va_list) {}
const dvd_logger_cb kLogger = {discardLog};

// Title set IFOs are opened per call, and this closes them on every return path.
struct IfoCloser
{
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};
using IfoPtr = std::unique_ptr<ifo_handle_t, IfoCloser>;

std::string languageOf(uint16_t code)
{
    // Example: 0x656e gives "en"; any byte outside a to z yields an empty string.
    const char first = char(code >> 8), second = char(code & 0xff);
    if (first < 'a' || first > 'z' || second < 'a' || second > 'z')
        return std::string();
    return std::string{first, second};
}

kxDvdDisc::AudioStream audioStream(const audio_attr_t& attr, uint16_t control)
{
    kxDvdDisc::AudioStream stream;
    // The stream number comes from bits 8 to 10 of the control word, so AC-3 stream 2 gets id
    // 0x82.
    const int number = (control >> 8) & 0x07;
    switch (attr.audio_format) {
    case 0:
        stream.format = kxDvdDisc::AudioAc3;
        stream.id = 0x80 + number;
        break;
    case 2:
        stream.format = kxDvdDisc::AudioMpeg1;
        stream.id = 0x1c0 + number;
        break;
    case 3:
        stream.format = kxDvdDisc::AudioMpeg2;
        stream.id = 0x1c0 + number;
        break;
    case 4:
        stream.format = kxDvdDisc::AudioLpcm;
        stream.id = 0xa0 + number;
        break;
    case 6:
        stream.format = kxDvdDisc::AudioDts;
        stream.id = 0x88 + number;
        break;
    default:
        // A format of -1 makes fillTitle drop the stream.
        stream.format = -1;
        stream.id = 0;
        break;
    }
    // The attribute holds the channel count minus one. A sample_frequency of 1 selects 96 kHz and
    // any other value 48 kHz.
    stream.channels = attr.channels + 1;
    stream.sampleRate = attr.sample_frequency == 1 ? 96000 : 48000;
    // The language is taken only when lang_type says a code is present.
    if (attr.lang_type == 1)
        stream.language = languageOf(attr.lang_code);
    return stream;
}

// A cell plays unless it is one of the other angles of an angle block.
bool isPlayedCell(const cell_playback_t& cell)
{
    // Only the first cell of an angle block plays, so a multi-angle scene is counted once in times
    // and sectors.
    return !(cell.block_type == BLOCK_TYPE_ANGLE_BLOCK && cell.block_mode != BLOCK_MODE_FIRST_CELL);
}

kxDvdDisc::Cell cellOf(const cell_playback_t& cell)
{
    kxDvdDisc::Cell out;
    out.firstSector = cell.first_sector;
    out.lastSector = cell.last_sector;
    out.seconds = kxDvdDisc::timeSeconds(cell.playback_time.hour, cell.playback_time.minute,
                                         cell.playback_time.second, cell.playback_time.frame_u);
    return out;
}

const pgc_t* programChain(const ifo_handle_t* vts, int pgcn)
{
    const pgcit_t* table = vts->vts_pgcit;
    // pgcn is 1-based; a value out of range, or a missing table, yields null.
    if (!table || pgcn < 1 || pgcn > table->nr_of_pgci_srp)
        return nullptr;
    return table->pgci_srp[pgcn - 1].pgc;
}

// Fills the chapters (and streams) of a title from its part table: a chapter runs from the
// first cell of its program to the cell before the next chapter's program in the same chain,
// or to the chain's end.
bool fillTitle(const ifo_handle_t* vts, int vtsTitle, kxDvdDisc::Title& title,
               const std::function<bool()>& keepGoing)
{
    const vts_ptt_srpt_t* parts = vts->vts_ptt_srpt;
    if (!parts || vtsTitle < 1 || vtsTitle > parts->nr_of_srpts)
        return false;
    const ttu_t& unit = parts->title[vtsTitle - 1];
    const pgc_t* firstChain = nullptr;
    int lastChain = 0;
    // The chain's time is added whenever a part's chain differs from the previous part's, so
    // consecutive parts that share a chain count its time once.
    for (int j = 0; j < unit.nr_of_ptts; ++j) {
        if (keepGoing && !keepGoing())
            return false;
        const ptt_info_t& part = unit.ptt[j];
        const pgc_t* pgc = programChain(vts, part.pgcn);
        if (!pgc || !pgc->program_map || !pgc->cell_playback || part.pgn < 1 ||
            part.pgn > pgc->nr_of_programs)
            continue;
        if (!firstChain)
            firstChain = pgc;
        if (part.pgcn != lastChain) {
            title.seconds +=
                kxDvdDisc::timeSeconds(pgc->playback_time.hour, pgc->playback_time.minute,
                                       pgc->playback_time.second, pgc->playback_time.frame_u);
            lastChain = part.pgcn;
        }
        // Example: a part with pgn 2 followed by a part with pgn 4 in the same chain gives cells
        // program_map[1] through program_map[3] - 1. The last part of a chain runs to the chain's
        // last cell.
        int firstCell = pgc->program_map[part.pgn - 1];
        int lastCell = pgc->nr_of_cells;
        if (j + 1 < unit.nr_of_ptts && unit.ptt[j + 1].pgcn == part.pgcn &&
            unit.ptt[j + 1].pgn >= 1 && unit.ptt[j + 1].pgn <= pgc->nr_of_programs)
            lastCell = pgc->program_map[unit.ptt[j + 1].pgn - 1] - 1;
        kxDvdDisc::Chapter chapter;
        // The loop bounds also stop at a zero or out-of-range cell number from the map.
        for (int c = firstCell; c >= 1 && c <= lastCell && c <= pgc->nr_of_cells; ++c) {
            const cell_playback_t& cell = pgc->cell_playback[c - 1];
            if (!isPlayedCell(cell))
                continue;
            chapter.cells.push_back(cellOf(cell));
            chapter.seconds += chapter.cells.back().seconds;
        }
        title.chapters.push_back(std::move(chapter));
    }
    // With no part on a usable chain the title is unusable, and readTitleSet skips it.
    if (!firstChain)
        return false;

    const vtsi_mat_t* mat = vts->vtsi_mat;
    // Display aspect 3 is 16:9; it selects which byte of the subpicture control word gives the id.
    const bool wide = mat->vts_video_attr.display_aspect_ratio == 3;
    for (int i = 0; i < mat->nr_of_vts_audio_streams && i < 8; ++i) {
        const uint16_t control = firstChain->audio_control[i];
        // A stream whose control word lacks the top bit is not available in this title.
        if (!(control & 0x8000))
            continue;
        kxDvdDisc::AudioStream stream = audioStream(mat->vts_audio_attr[i], control);
        if (stream.format >= 0)
            title.audio.push_back(stream);
    }
    for (int i = 0; i < mat->nr_of_vts_subp_streams && i < 32; ++i) {
        const uint32_t control = firstChain->subp_control[i];
        if (!(control & 0x80000000u))
            continue;
        kxDvdDisc::SubpictureStream stream;
        // Example: a wide title with control 0x80030000 gives id 0x20 + 3 = 0x23; a 4:3 title
        // takes bits 24 to 28 instead.
        stream.id = 0x20 + int(((wide ? control >> 16 : control >> 24)) & 0x1f);
        if (mat->vts_subp_attr[i].type == 1)
            stream.language = languageOf(mat->vts_subp_attr[i].lang_code);
        title.subpictures.push_back(stream);
    }
    return true;
}

// Sums the program chains of every language unit of a menu table; 0 when there is no table.
int pgcCount(const pgci_ut_t* table)
{
    if (!table)
        return 0;
    int count = 0;
    for (int i = 0; i < table->nr_of_lus; ++i) {
        if (table->lu[i].pgcit)
            count += table->lu[i].pgcit->nr_of_pgci_srp;
    }
    return count;
}

} // namespace

std::vector<kxDvdDisc::Cell> kxDvdDisc::Title::cells() const
{
    std::vector<Cell> all;
    for (const Chapter& chapter : chapters)
        all.insert(all.end(), chapter.cells.begin(), chapter.cells.end());
    return all;
}

kxDvdDisc::~kxDvdDisc()
{
    close();
}

double kxDvdDisc::timeSeconds(uint8_t hour, uint8_t minute, uint8_t second, uint8_t frames)
{
    // Example: 0x01, 0x30, 0x15 with frame byte 0x52 give 5415 s plus 12 frames at 25 per second,
    // 5415.48. Rate 3 uses 30000/1001 frames a second, and any other rate adds nothing.
    double seconds = fromBcd(hour) * 3600.0 + fromBcd(minute) * 60.0 + fromBcd(second);
    const int rate = frames >> 6;
    const int count = fromBcd(frames & 0x3f);
    if (rate == 1)
        seconds += count / 25.0;
    else if (rate == 3)
        seconds += count * 1001.0 / 30000.0;
    return seconds;
}

bool kxDvdDisc::open(const std::string& root, std::string* error)
{
    // Reopening first releases any previous disc.
    close();
    // libdvdread loses its reader context when the path is missing; look first.
    struct stat info;
    if (root.empty() || ::stat(root.c_str(), &info) != 0) {
        if (error)
            *error = "no DVD at " + root;
        return false;
    }
    m_reader = DVDOpen2(nullptr, &kLogger, root.c_str());
    if (!m_reader) {
        if (error)
            *error = "cannot open the DVD at " + root;
        return false;
    }
    m_vmg = ifoOpen(m_reader, 0);
    // titleCount and titleSetOf rely on tt_srpt being non-null once open has succeeded.
    if (!m_vmg || !m_vmg->tt_srpt) {
        if (error)
            *error = "the DVD at " + root + " has no readable title table";
        close();
        return false;
    }
    return true;
}

// May be called on a closed object; the pointers are nulled, so a second call does nothing.
void kxDvdDisc::close()
{
    if (m_vmg)
        ifoClose(m_vmg);
    m_vmg = nullptr;
    if (m_reader)
        DVDClose(m_reader);
    m_reader = nullptr;
}

int kxDvdDisc::titleCount() const
{
    return m_vmg ? m_vmg->tt_srpt->nr_of_srpts : 0;
}

int kxDvdDisc::titleSetOf(int title) const
{
    if (title < 1 || title > titleCount())
        return 0;
    return m_vmg->tt_srpt->title[title - 1].title_set_nr;
}

int kxDvdDisc::titleSetCount() const
{
    return m_vmg && m_vmg->vmgi_mat ? m_vmg->vmgi_mat->vmg_nr_of_title_sets : 0;
}

int kxDvdDisc::menuCount(int titleSet) const
{
    if (!m_vmg)
        return 0;
    // Title set 0 stands for the video manager, whose menus are the disc's own.
    if (titleSet == 0)
        return pgcCount(m_vmg->pgci_ut);
    // Opens and closes the title set's IFO on each call.
    IfoPtr vts(ifoOpen(m_reader, titleSet));
    return vts ? pgcCount(vts->pgci_ut) : 0;
}

bool kxDvdDisc::readTitleSet(int titleSet, std::vector<Title>& titles, Video* video,
                             const std::function<bool()>& keepGoing)
{
    titles.clear();
    if (!m_vmg || titleSet < 1 || titleSet > titleSetCount())
        return false;
    IfoPtr vts(ifoOpen(m_reader, titleSet));
    if (!vts || !vts->vtsi_mat)
        return false;
    if (video) {
        const video_attr_t& attr = vts->vtsi_mat->vts_video_attr;
        // Example: PAL with picture_size 3 gives 352x288; NTSC with size 0 gives 720x480.
        video->pal = attr.video_format == 1;
        video->wide = attr.display_aspect_ratio == 3;
        video->mpegVersion = attr.mpeg_version + 1;
        static const int widths[] = {720, 704, 352, 352};
        video->width = widths[attr.picture_size & 3];
        video->height = (video->pal ? 576 : 480) / (attr.picture_size == 3 ? 2 : 1);
    }
    const tt_srpt_t* table = m_vmg->tt_srpt;
    for (int i = 0; i < table->nr_of_srpts; ++i) {
        if (keepGoing && !keepGoing())
            return false;
        const title_info_t& info = table->title[i];
        // Only titles of the requested set are read; title.number is the 1-based position in the
        // disc's title table.
        if (info.title_set_nr != titleSet)
            continue;
        Title title;
        title.number = i + 1;
        title.titleSet = titleSet;
        if (!fillTitle(vts.get(), info.vts_ttn, title, keepGoing)) {
            // fillTitle also fails when keepGoing stops it. Asking again tells a stop apart from
            // an unusable title, which is skipped; this calls keepGoing a second time.
            if (keepGoing && !keepGoing())
                return false;
            continue;
        }
        titles.push_back(std::move(title));
    }
    return true;
}

// Reads one title without any stop test; out keeps its old value on failure.
bool kxDvdDisc::readTitle(int title, Title& out)
{
    const int titleSet = titleSetOf(title);
    if (titleSet < 1)
        return false;
    IfoPtr vts(ifoOpen(m_reader, titleSet));
    if (!vts || !vts->vtsi_mat)
        return false;
    Title result;
    result.number = title;
    result.titleSet = titleSet;
    // vts_ttn numbers the title within its set, and fillTitle uses it to index the part table.
    if (!fillTitle(vts.get(), m_vmg->tt_srpt->title[title - 1].vts_ttn, result, {}))
        return false;
    out = std::move(result);
    return true;
}
