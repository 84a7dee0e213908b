#pragma once

#include <string>

struct AVDictionary;
struct AVFormatContext;

// DVD titles and chapters ("udvd:<root>/<title>[:<chapter>]") as FFmpeg inputs: the cells are
// read through libdvdread and handed to FFmpeg's MPEG program stream reader by an I/O context
// of our own, which seeks by byte position like a file. A context opened here must be closed
// with closeInput, which also lets go of the reader behind it.
class KsDvdSource
{
public:
    static bool isDvdUri(const std::string& text);
    // *format may be a context allocated by the caller (its interrupt callback is kept) or
    // null. Returns FFmpeg's result of opening (negative on failure; *error then says why).
    static int openInput(AVFormatContext** format, const std::string& uri, AVDictionary** options,
                         std::string* error);
    // The playing time the disc gives for the title or chapter a context was opened on; 0 for
    // any other context. (A chapter's stream runs on a little past its end, see
    // kxDvdTitleStream.)
    static double discSeconds(const AVFormatContext* format);
    // avformat_close_input for any context, freeing the DVD reader of one opened here.
    static void closeInput(AVFormatContext** format);
};
