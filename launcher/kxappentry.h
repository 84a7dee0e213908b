#pragma once

// The one function the system library exports: the whole run of the application, from the
// framework's start through the splash and the main window to the shutdown. The caller has
// created the QApplication.
extern "C" __attribute__((visibility("default"))) int a_entry(int argc, char** argv);
