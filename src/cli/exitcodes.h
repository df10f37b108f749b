#pragma once
// The program's exit codes. A script that converts statements tests them;
// --help and the README list them, so they never change meaning.

// The output was written (a windowless conversion), the install step
// finished, or the window was closed.
inline constexpr int kExitOk = 0;
// The output could not be written: the writer failed, the Clipboard target
// was asked for without a display, or no program took the clipboard's text
// before the wait ended.
inline constexpr int kExitNotWritten = 1;
// The command line was wrong: an unknown option or a value it does not
// take, a log file named like a statement or an output, an input that is
// also the output, or an install step whose file is not one of ours.
inline constexpr int kExitUsage = 2;
// The PDF engine could not read a statement (damaged, or protected without
// the right password); the conversion ended there and wrote nothing.
inline constexpr int kExitEngineError = 3;
// The window was asked for, but there is no display to show it on.
inline constexpr int kExitNoDisplay = 4;
// The output was written, but a statement was not read in full: its file is
// damaged (cut short, broken index) and was read as far as possible, or it
// gave no transactions at all. The messages name each such file. Also: no
// argument could be read as a statement, and the output was left alone.
inline constexpr int kExitIncomplete = 5;
