#pragma once

class MainWindowBase;

// A person merges a silent clip, with its subtitle chosen in the list, and a clip with sound into
// one file in the running main window, one screenshot per step: the two clips in the list, the
// silent clip's subtitle list open, the subtitle chosen, "Merge into one file" ticked, the run
// mid-way and finished; the output is checked with ffprobe (one file with picture and sound, as
// long as both clips) and a frame from the subtitle's time is saved and checked for its text.
// Returns the number of failed steps and checks.
int runMergeJourney(MainWindowBase& frame);
