#pragma once

class MainWindowBase;

// The whole journey of a person through the running main window, one screenshot per step: the
// empty window, the Add File menu, the file dialog with three clips picked, the list, the
// profile picker, the profile applied to all, the destination dialog, the window ready to
// convert, the conversion dialog mid-run and finished, the window back, and the output folder
// opened through Open Folder with what ffprobe reads of each output. Every step goes through the
// window's own buttons, menus and dialogs. Returns the number of failed steps and checks.
int runJourney(MainWindowBase& frame);

// A Blu-ray folder loaded through Load BD Folder (its folder dialog and the Blu-ray loading
// dialog), its playlists in the list, converted to the destination; the outputs are checked with
// ffprobe. Returns the number of failed steps and checks.
int runBlurayJourney(MainWindowBase& frame);

// A DVD's way through the window: Load Disc, its DVD Folder command and the folder dialog with a
// DVD folder authored with ffmpeg and dvdauthor, the loading-mode question, the disc loading
// dialog, the list with the DVD's titles and the first title's chapters, Convert with the
// titles-or-chapters question and the run, and the outputs checked with ffprobe against the
// authored lengths. Returns the number of failed steps and checks.
int runDvdJourney(MainWindowBase& frame);
