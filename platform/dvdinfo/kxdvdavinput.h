#pragma once

#include "platform/dvdinfo/kxdvdtitlestream.h"

#include <string>

struct AVDictionary;
struct AVFormatContext;
struct AVIOContext;

// A DVD title or chapter ("udvd:" URI) opened as an FFmpeg input: the title's bytes reach
// FFmpeg's MPEG program stream reader through an I/O context of this object, which seeks by
// byte position like a file. The object must outlive the format context it opened; close
// that context with close().
class kxDvdAvInput
{
public:
    kxDvdAvInput() = default;
    ~kxDvdAvInput();
    kxDvdAvInput(const kxDvdAvInput&) = delete;
    kxDvdAvInput& operator=(const kxDvdAvInput&) = delete;

    // *format may be a context the caller allocated (its settings, such as the interrupt
    // callback, are kept) or null. Returns FFmpeg's result (negative on failure, *format then
    // null and *error saying why).
    int open(AVFormatContext** format, const std::string& uri, AVDictionary** options,
             std::string* error);
    // Closes the context opened here.
    void close(AVFormatContext** format);

    // The playing time the disc gives for the title or chapter.
    double seconds() const { return m_stream.seconds(); }

private:
    static int readPacket(void* opaque, uint8_t* data, int size);
    static int64_t seekTo(void* opaque, int64_t offset, int whence);

    kxDvdTitleStream m_stream;
    AVIOContext* m_io = nullptr;
};
