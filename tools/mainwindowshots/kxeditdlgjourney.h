#pragma once

#include <QString>

class MainWindowBase;

// With the single-page editors: a clip added, the Edit dialog opened from the Edit button,
// each tab shot with an edit made on it (brightness, a cut from 2 s to 6 s, a crop, a text
// mark), Ok, the conversion run, and what ffprobe and the output's pixels show of the cut and
// the mark. Returns the number of failed steps and checks.
int runEditDlgJourney(MainWindowBase& frame, const QString& destination);
