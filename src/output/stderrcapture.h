#pragma once
// Keeps a library's own error lines off standard error while it runs.
//
// The XLSX library prints "[ERROR] ..." lines of its own when it cannot
// write (a full disk, a lost folder). The user is told once, in our words,
// by the caller that sees the failure; the library's lines go to the
// application log instead, where a support request finds them.
//
// The capture redirects the process's standard error descriptor to an
// anonymous temporary file for its lifetime, so it must be short and taken
// on the thread that does the writing while no other thread prints.

#include <QByteArray>

class TStandardErrorCapture {
public:
    // Starts capturing; when the descriptor cannot be redirected nothing is
    // captured and standard error stays as it was.
    TStandardErrorCapture();
    // Restores standard error (when Take was not called).
    ~TStandardErrorCapture();
    TStandardErrorCapture(const TStandardErrorCapture&) = delete;
    TStandardErrorCapture& operator=(const TStandardErrorCapture&) = delete;

    // Restores standard error and answers what was written to it meanwhile
    // (at most a few kilobytes are kept). Later calls answer nothing.
    QByteArray Take();

private:
    int FSavedDescriptor = -1;
    int FCaptureDescriptor = -1;
};
