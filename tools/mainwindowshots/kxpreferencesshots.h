#pragma once

class MainWindowBase;

// Preferences in the running main window: opened from the Tools menu, another output folder
// picked with Browse and saved with OK; the window's destination follows, and the next
// conversion writes its output there (checked with ffprobe). One screenshot per step; returns
// the number of failed steps and checks.
int runPreferencesShots(MainWindowBase& frame);
