#pragma once

#include "platform/player/avmediarecords.h"

#include <atomic>
#include <string>

struct AVFormatContext;

// Opens one local media file with FFmpeg's format library and describes it as the library's
// file record. Only the "file" protocol is allowed, and playlists, text drawn as video and still
// pictures are not opened as media. Reading stops when the interrupt flag is raised.
class KsFileProbe
{
public:
    explicit KsFileProbe(const std::atomic<bool>* interrupt = nullptr);
    ~KsFileProbe();
    KsFileProbe(const KsFileProbe&) = delete;
    KsFileProbe& operator=(const KsFileProbe&) = delete;

    // probeSize (bytes) and analyzeDuration (microseconds) of 0 keep FFmpeg's defaults.
    bool open(const std::string& path, long long probeSize, long long analyzeDuration,
              std::string* error);

    // A new file record of the opened file; free it with freeFileRecord.
    avMediainputfile* fileRecord() const;
    static void freeFileRecord(avMediainputfile* record);

    AVFormatContext* context() const { return m_context; }

    // The demuxers a probe may use, as FFmpeg's format white list.
    static const std::string& allowedFormats();
    // Copies text into a fixed field: at most size - 1 bytes, never half a UTF-8 character,
    // always NUL-terminated.
    static void copyText(char* field, size_t size, const char* text);

private:
    AVFormatContext* m_context = nullptr;
    const std::atomic<bool>* m_interrupt = nullptr;
};
