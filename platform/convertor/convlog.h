#pragma once

#include <cstdio>
#include <string>

// The converter's own log of one task: the ffmpeg command and everything ffmpeg says, in a
// file of its own in the log folder. Only the newest few of these files are kept. Every line
// also goes to standard error, where the application collects it.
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
    // Text as ffmpeg wrote it (already in lines).
    void raw(const char* data, size_t size);
    // Removes the oldest files of this kind beyond the newest `keep`.
    static void prune(const std::string& folder, int keep);

private:
    FILE* m_file = nullptr;
    std::string m_path;
};
