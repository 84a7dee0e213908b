#pragma once

// The player library's subtitle font cache, as the main window's notice and its font-cache
// thread use it.

// True when the cache is in place.
bool checkPlayerFontConfig();
// Builds the cache (slow: run it on a worker thread); the library's answer, 1 on success.
int buildPlayerFontConfig();
