#pragma once

class MainWindowBase;

// The list's own commands in the running main window, one screenshot each: the context menu,
// Rename editing a row's output name, the merge message and a merged row, the rows' Up and Down
// buttons (the open merged row stays open), the Properties dialog of a file with two sounds and its
// export, and the font-cache notice while it builds and when it is done. Every step goes through
// the window's menus and the rows' buttons. Returns the number of failed steps.
int runListCommandShots(MainWindowBase& frame);
