#pragma once

// The DVD structure functions of the application folder's DVD information library
// (libkxdvdinfo.so). The application looks each one up by name when it calls it, so these
// declarations serve the library itself and the records' layout. A disc is addressed by the
// handle dvdinfo_load_dvd gives; every other call takes it first.

#include <stdint.h>

#if defined(KXDVDINFO_BUILDING)
#define KXDVDINFO_EXPORT __attribute__((visibility("default")))
#else
#define KXDVDINFO_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Audio formats: 0 none, 1 AC-3, 2 MPEG-1, 3 MPEG-2, 4 LPCM, 5 DTS.
typedef struct DvdAudioStreamInfo
{
    int32_t format;
    int32_t channels;
    int32_t sample_rate;
    int32_t stream_id; // the id FFmpeg's program stream reader gives the stream
    char language[64]; // the disc's language code, NUL-terminated (empty when none)
} DvdAudioStreamInfo;

typedef struct DvdSubpictureStreamInfo
{
    int32_t stream_id;
    char language[64];
} DvdSubpictureStreamInfo;

typedef struct DvdVideoInfo
{
    int32_t width;
    int32_t height;
    int32_t pal;  // 1: 25 frames a second, 0: 29.97
    int32_t wide; // 1: 16:9 display, 0: 4:3
    int32_t mpeg_version;
} DvdVideoInfo;

// Asked while the library works; a nonzero answer stops the call under way.
typedef int (*dvdinfo_parse_cb)(void* context);
// Told each menu entry analysed (1-based current, total); an answer of 0 stops the call.
typedef int (*dvdinfo_menu_parse_cb)(void* context, int current, int total);

KXDVDINFO_EXPORT void set_use_utf8_file_name(int flag);
// path: the DVD root (the folder holding VIDEO_TS, a mount point or a device). 0 on failure.
KXDVDINFO_EXPORT int dvdinfo_load_dvd(const char* path);
KXDVDINFO_EXPORT int dvdinfo_unload_dvd(int handle);
KXDVDINFO_EXPORT void dvdinfo_set_parse_cb(int handle, dvdinfo_parse_cb callback, void* context);
KXDVDINFO_EXPORT void dvdinfo_set_menu_parse_cb(int handle, dvdinfo_menu_parse_cb callback,
                                                void* context);
KXDVDINFO_EXPORT int dvdinfo_set_parse_mode(int handle, int mode);
// Loads title set n (VTS_n_0.IFO); the title queries below refer to its titles.
KXDVDINFO_EXPORT int dvdinfo_load_ifo(int handle, int titleSet);
KXDVDINFO_EXPORT int dvdinfo_get_title_num(int handle);
KXDVDINFO_EXPORT int dvdinfo_get_title_id(int handle, int title);
KXDVDINFO_EXPORT double dvdinfo_get_title_time(int handle, int title);
KXDVDINFO_EXPORT int dvdinfo_get_title_parts_num(int handle, int title);
KXDVDINFO_EXPORT double dvdinfo_get_title_part_time(int handle, int title, int part);
KXDVDINFO_EXPORT int dvdinfo_get_video_info(int handle, DvdVideoInfo* info);
KXDVDINFO_EXPORT int dvdinfo_get_audio_stream_cnt(int handle, int title);
KXDVDINFO_EXPORT int dvdinfo_get_audio_stream_info(int handle, int title, int stream,
                                                   DvdAudioStreamInfo* info);
KXDVDINFO_EXPORT int dvdinfo_get_subp_stream_cnt(int handle, int title);
KXDVDINFO_EXPORT int dvdinfo_get_subp_stream_info(int handle, int title, int stream,
                                                  DvdSubpictureStreamInfo* info);

#ifdef __cplusplus
}
#endif
