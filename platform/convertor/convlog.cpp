/*
 * Keeps one task's log. open creates the folder chain and a new file named from the local time and
 * process id, then trims old logs. line writes to both the file and standard error. raw writes
 * ffmpeg's text to the file and keeps a bounded tail, which echoTail later copies to standard
 * error.
 */
#include "platform/convertor/convlog.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Creates every prefix that ends at a slash, and then the whole path, accepting ones that already
// exist. Starting at index 1 skips the empty prefix of an absolute path.
bool makeFolders(const std::string& folder)
{
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            const std::string part = folder.substr(0, at);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    // EEXIST is also returned for a plain file, so the final stat checks that a directory is
    // really there.
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
// Written through at once: the application and a terminal read it as it comes.
void put(FILE* file, const char* data, size_t size)
{
    std::fwrite(data, 1, size, file);
    std::fflush(file);
}
} // namespace

ConvLog::~ConvLog()
{
    if (m_file)
        std::fclose(m_file);
}

bool ConvLog::open(const std::string& folder)
{
    if (folder.empty() || !makeFolders(folder))
        return false;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    // The process id keeps apart the names of tasks started in the same second. O_EXCL makes open
    // fail rather than reuse an existing file.
    m_path = folder + "/" + kPrefix + stamp + "-" + std::to_string(::getpid()) + ".log";
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // When fdopen fails, the descriptor is still open and is closed here. On success it belongs to
    // m_file, which the destructor closes with fclose.
    if (fd < 0 || !(m_file = ::fdopen(fd, "w"))) {
        if (fd >= 0)
            ::close(fd);
        m_path.clear();
        return false;
    }
    // Pruning runs after the new file exists, so the new file counts among the kept ones.
    prune(folder, kKeep);
    return true;
}

void ConvLog::line(const std::string& text)
{
    const std::string withEnd = text + "\n";
    if (m_file)
        put(m_file, withEnd.data(), withEnd.size());
    put(stderr, withEnd.data(), withEnd.size());
}

void ConvLog::raw(const char* data, size_t size)
{
    if (!m_file) {
        put(stderr, data, size);
        return;
    }
    put(m_file, data, size);
    m_tail.append(data, size);
    // The tail grows to twice kTailBytes before it is cut back to kTailBytes, so the erase runs
    // about once per kTailBytes of input rather than on every chunk.
    if (m_tail.size() > 2 * kTailBytes)
        m_tail.erase(0, m_tail.size() - kTailBytes);
}

void ConvLog::echoTail()
{
    if (m_tail.empty())
        return;
    // From the start of a line; ffmpeg's progress line ends in a carriage return instead.
    size_t from = m_tail.size() > kTailBytes ? m_tail.size() - kTailBytes : 0;
    // Past kTailBytes, output starts after the first line end at or beyond the cut, which drops
    // the partial first line. If no line end follows, the cut stays mid-line.
    if (from > 0) {
        const size_t lineStart = m_tail.find_first_of("\r\n", from);
        if (lineStart != std::string::npos)
            from = lineStart + 1;
    }
    std::fwrite(m_tail.data() + from, 1, m_tail.size() - from, stderr);
    // The echo ends on a line break so that the next line starts on its own, for example after a
    // progress line ending in a carriage return.
    if (m_tail.back() != '\n')
        std::fputc('\n', stderr);
    std::fflush(stderr);
    m_tail.clear();
}

void ConvLog::prune(const std::string& folder, int keep)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    const std::string prefix = kPrefix;
    // Only names with the prefix and a ".log" ending are counted; other files in the folder are
    // left alone.
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".log") == 0)
            names.push_back(name);
    }
    ::closedir(dir);
    if (int(names.size()) <= keep)
        return;
    // The names carry the time stamp, so their order is their age.
    std::sort(names.begin(), names.end());
    // For example, 13 matching files with keep 10 remove the three that sort first (i = 0, 1, 2).
    for (size_t i = 0; i + size_t(keep) < names.size(); ++i)
        ::unlink((folder + "/" + names[i]).c_str());
}
