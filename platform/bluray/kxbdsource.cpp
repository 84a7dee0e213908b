#include "platform/bluray/kxbdsource.h"

#include <libbluray/bluray.h>
#include <libbluray/clpi_data.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

KxBdPlaylistReader::~KxBdPlaylistReader()
{
    close();
}

void KxBdPlaylistReader::close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_segments.clear();
    m_current = 0;
    m_position = m_size = m_duration = 0;
}

namespace {

struct EntryPoint
{
    uint32_t pts45k;
    uint32_t packet;
};

// The entry points of the clip's first mapped stream, in map order.
std::vector<EntryPoint> entryPoints(const CLPI_CL* clip)
{
    std::vector<EntryPoint> points;
    if (!clip || clip->cpi.num_stream_pid < 1 || !clip->cpi.entry)
        return points;
    const CLPI_EP_MAP_ENTRY& map = clip->cpi.entry[0];
    for (int c = 0; c < map.num_ep_coarse; ++c) {
        const int first = map.coarse[c].ref_ep_fine_id;
        const int end =
            c + 1 < map.num_ep_coarse ? map.coarse[c + 1].ref_ep_fine_id : map.num_ep_fine;
        for (int f = first; f < end && f < map.num_ep_fine; ++f) {
            const uint32_t pts = (uint32_t(map.coarse[c].pts_ep & ~0x01) << 18) +
                                 (uint32_t(map.fine[f].pts_ep) << 8);
            const uint32_t packet =
                (map.coarse[c].spn_ep & ~0x1FFFFu) + uint32_t(map.fine[f].spn_ep);
            points.push_back({pts, packet});
        }
    }
    return points;
}

uint64_t fileSize(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? uint64_t(info.st_size) : 0;
}

} // namespace

bool KxBdPlaylistReader::open(const std::string& root, int playlist, std::string* error)
{
    close();
    if (playlist < 0 || playlist > 99999) {
        fail(error, "no such playlist");
        return false;
    }
    const std::string disc = KxBdUri::discFolder(root);
    BLURAY* bd = disc.empty() ? nullptr : bd_open(root.c_str(), nullptr);
    if (!bd) {
        fail(error, "\"" + root + "\" is no readable Blu-ray folder");
        return false;
    }
    const BLURAY_DISC_INFO* info = bd_get_disc_info(bd);
    std::string problem;
    if (!info || !info->bluray_detected)
        problem = "\"" + root + "\" is no Blu-ray folder";
    else if ((info->aacs_detected && !info->aacs_handled) ||
             (info->bdplus_detected && !info->bdplus_handled))
        // Protected discs are not read: their streams would only be noise to the decoders.
        problem = "\"" + root + "\" is encrypted";
    BLURAY_TITLE_INFO* title =
        problem.empty() ? bd_get_playlist_info(bd, uint32_t(playlist), 0) : nullptr;
    if (problem.empty() && (!title || title->clip_count == 0))
        problem = "the Blu-ray has no playable playlist " + std::to_string(playlist);
    if (!problem.empty()) {
        if (title)
            bd_free_title_info(title);
        bd_close(bd);
        fail(error, problem);
        return false;
    }
    m_duration = title->duration;
    for (uint32_t i = 0; i < title->clip_count; ++i) {
        const BLURAY_CLIP_INFO& clip = title->clips[i];
        const std::string id(clip.clip_id, strnlen(clip.clip_id, 5));
        Segment segment;
        segment.path = disc + "/STREAM/" + id + ".m2ts";
        const uint64_t bytes = fileSize(segment.path);
        CLPI_CL* clipInfo = bd_read_clpi((disc + "/CLIPINF/" + id + ".clpi").c_str());
        const std::vector<EntryPoint> points = entryPoints(clipInfo);
        if (clipInfo)
            bd_free_clpi(clipInfo);
        // Times of the playlist are 90 kHz here, those of the map 45 kHz.
        const uint32_t in = uint32_t(clip.in_time / 2), out = uint32_t(clip.out_time / 2);
        uint64_t first = 0, last = bytes / 192;
        for (const EntryPoint& p : points) {
            if (p.pts45k <= in)
                first = p.packet;
            else if (p.pts45k > out) {
                last = p.packet;
                break;
            }
        }
        if (last * 192 > bytes)
            last = bytes / 192;
        if (first >= last)
            continue;
        segment.offset = first * 192;
        segment.length = (last - first) * 192;
        segment.start = m_size;
        m_size += segment.length;
        m_segments.push_back(segment);
    }
    bd_free_title_info(title);
    bd_close(bd);
    if (m_segments.empty() || !openSegment(0, 0)) {
        close();
        fail(error, "the stream files of playlist " + std::to_string(playlist) + " cannot be read");
        return false;
    }
    return true;
}

bool KxBdPlaylistReader::openSegment(size_t index, uint64_t within)
{
    if (index >= m_segments.size())
        return false;
    if (!m_file || index != m_current) {
        if (m_file)
            std::fclose(m_file);
        m_file = std::fopen(m_segments[index].path.c_str(), "rb");
        m_current = index;
        if (!m_file)
            return false;
    }
    if (fseeko(m_file, off_t(m_segments[index].offset + within), SEEK_SET) != 0)
        return false;
    m_position = m_segments[index].start + within;
    return true;
}

int KxBdPlaylistReader::read(unsigned char* buffer, int size)
{
    if (m_segments.empty() || !m_file || size <= 0)
        return -1;
    int total = 0;
    while (total < size && m_position < m_size) {
        const Segment& segment = m_segments[m_current];
        const uint64_t left = segment.start + segment.length - m_position;
        if (left == 0) {
            if (!openSegment(m_current + 1, 0))
                return total > 0 ? total : -1;
            continue;
        }
        const size_t want = size_t(std::min<uint64_t>(left, uint64_t(size - total)));
        const size_t got = std::fread(buffer + total, 1, want, m_file);
        if (got == 0)
            return total > 0 ? total : -1;
        total += int(got);
        m_position += got;
    }
    return total;
}

bool KxBdPlaylistReader::seek(uint64_t position)
{
    if (m_segments.empty() || position > m_size)
        return false;
    for (size_t i = 0; i < m_segments.size(); ++i) {
        const Segment& segment = m_segments[i];
        if (position < segment.start + segment.length || i + 1 == m_segments.size())
            return openSegment(i, position - segment.start);
    }
    return false;
}
