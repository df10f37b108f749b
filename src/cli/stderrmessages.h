#pragma once
// The user's messages of a windowless conversion: the texts the window
// would show in message boxes, one per line on standard error. Nothing
// waits for the user; a question takes its default answer.

#include "app/usermessages.h"

#include <cstdio>

class TStderrMessages : public IUserMessages {
public:
    // `stream` is where the lines go (standard error by default).
    explicit TStderrMessages(std::FILE* stream = stderr)
        : FStream(stream)
    {
    }

    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskQuestion(const QString& text, bool defaultAnswer) override;

    // How many errors were shown.
    int ErrorCount() const { return FErrors; }

    // The file the next errors are about (the output file while it is
    // written): an error that does not name it gets its name in front, so
    // that a line of a batch run says which file failed. Empty: none.
    void SetSubject(const QString& path) { FSubject = path; }

private:
    void WriteLine(const QString& text);

    std::FILE* FStream;
    int FErrors = 0;
    QString FSubject;
};
