#pragma once

#include <QString>

class MainWindowBase;

// A person edits a row in the running main window and converts it, one screenshot per step: a
// clip added, the Edit dialog opened from the toolbar on the Crop page, the crop rectangle
// set, the Watermark page with a text mark typed, the preview playing, the changes applied,
// the conversion run, and what ffprobe and the output's pixels show of the crop and the mark.
// Returns the number of failed steps and checks.
int runEditJourney(MainWindowBase& frame, const QString& destination);
