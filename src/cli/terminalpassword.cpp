// Asking for a PDF password without a window.

#include "cli/terminalpassword.h"

#include <QFileInfo>

#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

// Reads one line from the terminal with echo off; nothing when the
// terminal cannot be switched or the input ends.
std::optional<QString> ReadHidden(const QString& fileName)
{
    termios saved {};
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return std::nullopt;
    const QByteArray prompt = (QFileInfo(fileName).fileName() + QStringLiteral(" - ")
        + QString::fromUtf8(PDFPasswordPrompt) + u' ')
                                  .toLocal8Bit();
    std::fwrite(prompt.constData(), 1, size_t(prompt.size()), stderr);
    std::fflush(stderr);

    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::string line;
    bool gotLine = false;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        gotLine = true;
        if (c == '\n')
            break;
        line.push_back(char(c));
    }
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputc('\n', stderr);
    if (!gotLine)
        return std::nullopt;
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

} // namespace

TPDFPasswordCallback TerminalPasswordCallback()
{
    return [](const QString& fileName) -> std::optional<QString> {
        if (qEnvironmentVariableIsSet(kPdfPasswordVariable))
            return qEnvironmentVariable(kPdfPasswordVariable);
        if (!isatty(STDIN_FILENO) || !isatty(STDERR_FILENO))
            return std::nullopt;
        return ReadHidden(fileName);
    };
}
