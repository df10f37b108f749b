#pragma once
// The interactive start: the main window, with the statements named on the
// command line loaded, running until it closes.

#include <QStringList>

// The application title until the window sets its own caption.
inline constexpr const char* kApplicationTitle = "Ledgerlift Converter";

// The message when the window is asked for and no display is there.
inline constexpr const char* kNoDisplayMessage
    = "There is no display to show the window on. To convert without a window, name an output file "
      "ending in .csv after the statements (see ledgerlift --help).";

// Creates the application, shows the main window with `files` loaded (none:
// the file dialog opens at the first idle moment) and runs until the window
// closes. Answers the exit code; without a display, kExitNoDisplay at once,
// before Qt tries to reach one.
int OpenWindow(int& argc, char** argv, const QStringList& files);
