#pragma once
// The interactive program: the widget application, the main window with the
// files named on the command line loaded, and the event loop.

#include <QStringList>

// Creates the QApplication (no other application object may exist), shows
// the main window, loads `files` (PDF statements; missing ones are skipped)
// into its grid and runs until the window closes. Answers the exit code.
int RunMainWindow(int& argc, char** argv, const QStringList& files);
