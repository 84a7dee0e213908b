#pragma once

#include <atomic>

// The player library's subtitle font cache, as the main window's notice and its font-cache
// thread use it.

// True when the cache is in place.
bool checkPlayerFontConfig();
// Builds the cache (slow: run it on a worker thread); the library's answer, 1 on success. The
// build gives up with 0 once *cancel turns true or after timeoutMs milliseconds (negative: no
// limit).
int buildPlayerFontConfig(const std::atomic<bool>* cancel = nullptr, int timeoutMs = -1);
