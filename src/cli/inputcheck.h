#pragma once
// The arguments of a windowless conversion looked at before anything is read
// or written: an input that is also the output is refused, each input that
// cannot be read (missing, or not a PDF file) is named, and a run where no
// input can be read leaves the output as it was.

#include "cli/commandline.h"

#include <QString>
#include <QStringList>

#include <optional>

class IUserMessages;

struct TInputCheck {
    // The inputs that exist and are PDF files, in argument order.
    QStringList readable;
    // The exit code to end with before reading anything; none to go on.
    std::optional<int> exitCode;
};

// Names each input that cannot be read on `messages`, and says why a run
// ends before it starts.
TInputCheck CheckInputs(const TCommandLine& line, IUserMessages& messages);

// Do `a` and `b` name the same file (the same path once made absolute and
// clean, or the same file on disk)?
bool SameFile(const QString& a, const QString& b);
