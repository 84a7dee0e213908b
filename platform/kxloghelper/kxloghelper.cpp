/*
 * Keeps the log settings in file-scope globals behind one mutex, which every setter and the flag
 * getter take. logDone formats the message and the time stamp before locking, then checks the path
 * and the level, and appends one line. The file is opened and closed again for each line.
 */
#include "platform/kxloghelper/kxloghelper.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/time.h>

namespace {
std::mutex g_lock;
std::string g_path;
// With the default of 1, a line of level 2 or more is dropped until setKxLevel raises the limit.
int g_level = 1;
int g_encrypt = 0;
} // namespace

extern "C" {

void setKxFilePath(const char* path)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_path = path ? path : "";
}

void setKxLevel(int level)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_level = level;
}

void setKxEncryptFlag(int flag)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_encrypt = flag;
}

int kxEncryptFlag(void)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_encrypt;
}

void logDone(const char* tag, int level, const char* format, ...)
{
    char message[4096];
    message[0] = '\0';
    if (format) {
        va_list args;
        va_start(args, format);
        // A longer message is cut at 4095 bytes; vsnprintf still ends the buffer with a NUL.
        vsnprintf(message, sizeof message, format, args);
        va_end(args);
    }

    struct timeval now;
    gettimeofday(&now, nullptr);
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);

    // Path and level are read under the lock, so a concurrent setter cannot change them halfway
    // through a line.
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_path.empty() || level > g_level)
        return;
    FILE* file = fopen(g_path.c_str(), "a");
    if (!file)
        return;
    fprintf(file, "%s.%03ld [%d] %s: %s\n", stamp, static_cast<long>(now.tv_usec / 1000), level,
            tag ? tag : "", message);
    fclose(file);
}
}
