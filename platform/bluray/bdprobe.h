#pragma once

// The Blu-ray information library: playlists (durations, 3D, streams) and stream files (streams)
// of a Blu-ray folder, on libbluray. The application loads it from its folder and finds every
// function by its name; handles are ints, 0 meaning none.

#if defined(BDPROBE_BUILDING)
#define BDPROBE_EXPORT __attribute__((visibility("default")))
#else
#define BDPROBE_EXPORT
#endif

// One stream as the library describes it (16 bytes).
struct BdStreamInfo
{
    int pid;        // the transport stream PID, which is the stream id the player's probe reports
    int reserved;   // not used
    int codingType; // audio: 0 none, 1 MP3, 2 LPCM, 3 AC3, 4 DTS, 5 TrueHD, 6 AC3 plus, 7 DTS-HD,
                    // 8 DTS-HD master; video and subtitles: the stream coding type of the disc
    char language[4];
};
static_assert(sizeof(BdStreamInfo) == 16, "the record is shared with the application");

// Stream kinds.
enum
{
    BD_STREAM_VIDEO = 0,
    BD_STREAM_AUDIO = 1,
    BD_STREAM_SUBTITLE = 2
};

extern "C" {
// Paths are UTF-8 on this system whatever the flag; kept for the callers' contract.
BDPROBE_EXPORT int BDInfoUnicode(int flag);
// With a non-zero flag, playlists already read are answered from a cache until BDCacheReset.
BDPROBE_EXPORT int BDCacheInit(int flag);
BDPROBE_EXPORT int BDCacheReset();

BDPROBE_EXPORT int BDInfoOpen(const char* folder);
BDPROBE_EXPORT int BDInfoClose(int disc);
// Playlists are named by their file names ("00800.mpls"), in name order.
BDPROBE_EXPORT int BDInfoPlaylistCount(int disc);
BDPROBE_EXPORT const char* BDInfoPlaylistId(int disc, int index);

BDPROBE_EXPORT int BDPlaylistOpen(int disc, const char* name);
BDPROBE_EXPORT int BDPlaylistClose(int playlist);
// Non-zero when every clip of the playlist has its 3D (SSIF) file.
BDPROBE_EXPORT int BDPlaylistHas3D(int playlist);
// The playing time in ticks of 1/45000 s.
BDPROBE_EXPORT unsigned int BDPlaylistDuration(int playlist);
// The streams of the playlist's first clip.
BDPROBE_EXPORT int BDPlaylistStreamCount(int playlist, int kind);
BDPROBE_EXPORT int BDPlaylistStream(int playlist, int kind, int index, BdStreamInfo* info);

// file: a stream file name of the STREAM folder, such as "00001.m2ts".
BDPROBE_EXPORT int BDFileOpen(const char* folder, const char* file);
BDPROBE_EXPORT int BDFileClose(int file);
BDPROBE_EXPORT int BDFileStreamCount(int file, int kind);
BDPROBE_EXPORT int BDFileStream(int file, int kind, int index, BdStreamInfo* info);
}
