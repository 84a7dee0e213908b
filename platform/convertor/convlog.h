#pragma once

#include <cstdio>
#include <string>

// The converter's own log of one task: the ffmpeg command and everything ffmpeg says, in a
// file of its own in the log folder. Only the newest few of these files are kept. The
// converter's own lines also go to standard error, where the application collects them;
// ffmpeg's running chatter goes there only when it failed (its last lines, which say why),
// since every chunk of it would wake the application, many times a second for each task.
class ConvLog
{
public:
    static constexpr int kKeep = 10;
    static constexpr const char* kPrefix = "KelvaneConvertor-";

    ~ConvLog();
    // Creates the folder when missing and opens a new file; false (and the log then goes to
    // standard error only) when that fails.
    bool open(const std::string& folder);
    const std::string& path() const { return m_path; }

    void line(const std::string& text);
    // Text as ffmpeg wrote it (already in lines): into the file, and kept as the latest tail.
    // Without a file it goes to standard error as it comes.
    void raw(const char* data, size_t size);
    // Writes the kept tail of ffmpeg's text to standard error (only there: the file has it).
    void echoTail();
    // Removes the oldest files of this kind beyond the newest `keep`.
    static void prune(const std::string& folder, int keep);

private:
    static constexpr size_t kTailBytes = 4096;
    FILE* m_file = nullptr;
    std::string m_tail;
    std::string m_path;
};
