#pragma once

class MainWindowBase;

// A person trims a clip in the running main window and converts the result, one screenshot per
// step: the clip in the list, the Clip dialog as it opens, the two segments marked, the list
// with the new trim row, the finished run; the outputs are checked with ffprobe (one per
// segment, each as long as its segment). Returns the number of failed steps and checks.
int runTrimJourney(MainWindowBase& frame);
