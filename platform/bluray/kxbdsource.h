#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The Blu-ray source forms of the list: "ubd:<folder>/<n>" is playlist n (file %05d.mpls) of the
// Blu-ray whose root is <folder> (the folder holding BDMV or BDAV), "ubf:<folder>/<n>" its stream
// file %05d.m2ts; the "3d" forms name the same sources read for 3D. FFmpeg decodes only the base
// view of a 3D source, so a 3D form reads exactly what its plain form reads.
struct KxBdUri
{
    enum Kind
    {
        Playlist,
        StreamFile
    };
    Kind kind = Playlist;
    bool threeD = false;
    std::string folder;
    int number = -1;

    // False for any other text (also for a number that is not a plain decimal one).
    static bool parse(std::string_view uri, KxBdUri& out);
    static bool isBdUri(std::string_view uri);

    // The BDMV folder of the root when it exists, else its BDAV folder ("" when neither does).
    static std::string discFolder(const std::string& root);
    // The stream file of a "ubf:" source: <disc folder>/STREAM/<number as %05d>.m2ts.
    std::string streamFilePath() const;
};

// Reads one playlist of an unencrypted Blu-ray folder as one transport stream: the packets of its
// clips one after the other, each clip from the entry point at or before its in time up to the
// entry point after its out time. libbluray checks the disc and reads the playlist and the clip
// information; the stream files are read directly, so every byte position can be reached (the
// positions libbluray's own reading reports after a seek are only near the bytes it delivers).
// Not thread-safe: one reader per user.
class KxBdPlaylistReader
{
public:
    KxBdPlaylistReader() = default;
    ~KxBdPlaylistReader();
    KxBdPlaylistReader(const KxBdPlaylistReader&) = delete;
    KxBdPlaylistReader& operator=(const KxBdPlaylistReader&) = delete;

    // False, with the reason, when the folder is no Blu-ray, is encrypted or lacks the playlist.
    bool open(const std::string& root, int playlist, std::string* error);
    void close();
    bool isOpen() const { return !m_segments.empty(); }

    // Bytes read, 0 at the end, -1 on a read error.
    int read(unsigned char* buffer, int size);
    bool seek(uint64_t position);
    uint64_t position() const { return m_position; }
    uint64_t size() const { return m_size; }
    // The playlist's playing time, in 90 kHz ticks.
    uint64_t duration90k() const { return m_duration; }

private:
    struct Segment
    {
        std::string path;
        uint64_t offset = 0; // in the file
        uint64_t length = 0;
        uint64_t start = 0; // in the playlist's stream
    };
    bool openSegment(size_t index, uint64_t within);

    std::vector<Segment> m_segments;
    size_t m_current = 0;
    std::FILE* m_file = nullptr;
    uint64_t m_position = 0;
    uint64_t m_size = 0;
    uint64_t m_duration = 0;
};
