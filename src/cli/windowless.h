#pragma once
// The windowless conversion: the statements named on the command line into
// one output file, with the settings the window stored last, on a machine
// with or without a display.
//
// It drives the same workflow object as the window (app/converterworkflow.h)
// without any window: the settings are read and the first-run test made as
// when the window is created, the files are loaded in argument order into one
// list, every transaction is written with the stored target whatever the
// output's extension, and nothing is stored back. The window's message boxes
// become lines on standard error with the same texts; nothing waits for a
// key.

#include "cli/commandline.h"

class IClipboardSink;

// Whether some display is there for Qt to show a window or reach the
// clipboard on: DISPLAY, WAYLAND_DISPLAY or an explicit QT_QPA_PLATFORM.
bool HasDisplay();
// Whether a clipboard that outlives the process is there: a display, and a
// platform other than Qt's offscreen and minimal ones, whose clipboard lives
// and dies with the process (a paste after the run would find it empty).
bool HasSharedClipboard();

// The target the conversion writes: the --target option, else the stored
// `csvtarget` (an unknown name meaning the first target). Reads the settings
// file; needs no application object.
TCSVTarget ConversionTarget(const TCommandLine& line);

// The message when the Clipboard target is asked for without a display.
inline constexpr const char* kClipboardNeedsDisplay
    = "The Clipboard target needs a display. Choose a file target with --target, for example --target 0 "
      "for \"Regular CSV\".";

// Runs the conversion and answers the exit code (cli/exitcodes.h). A
// QCoreApplication must exist. `clipboard` receives the Clipboard target's
// text; null when there is no display, and then that target fails with
// kClipboardNeedsDisplay.
int RunWindowlessConversion(const TCommandLine& line, IClipboardSink* clipboard);
