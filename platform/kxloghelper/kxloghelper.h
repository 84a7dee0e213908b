#pragma once

// The application's log: plain text lines appended to one file under a process-wide lock.
// A line is "yyyy-mm-dd hh:mm:ss.mmm [level] tag: message". Lines whose level is above the
// configured level are dropped; level 1 keeps the important lines only. Nothing is written
// before a file path has been set.

#if defined(KXLOG_BUILDING)
#define KXLOG_EXPORT __attribute__((visibility("default")))
#else
#define KXLOG_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

KXLOG_EXPORT void setKxFilePath(const char* path);
KXLOG_EXPORT void setKxLevel(int level);
// Kept for callers that ask for it; the text stays plain so users can read their own logs.
KXLOG_EXPORT void setKxEncryptFlag(int flag);
KXLOG_EXPORT int kxEncryptFlag(void);
KXLOG_EXPORT void logDone(const char* tag, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

#ifdef __cplusplus
}
#endif
