#pragma once

#include <string>

struct AVFormatContext;
struct AVDictionary;

// Opens a Blu-ray playlist source ("ubd:" or "ubd3d:") as an FFmpeg input: the playlist is read
// through libbluray behind a custom I/O context and demuxed as MPEG-TS. The playing time of the
// playlist replaces the estimate of the demuxer (kxBdUsePlaylistDuration, after the streams were
// read). Close such an input with kxBdCloseInput (it also releases the reader); kxBdCloseInput
// closes ordinary inputs too. As with avformat_open_input, a failed open frees *context.
bool kxBdOpenPlaylistInput(const std::string& uri, AVFormatContext** context,
                           AVDictionary** options, std::string* error);
void kxBdUsePlaylistDuration(AVFormatContext* context);
void kxBdCloseInput(AVFormatContext** context);
// Whether the context reads a Blu-ray playlist through kxBdOpenPlaylistInput.
bool kxBdIsPlaylistInput(const AVFormatContext* context);
