// Starting the window.

#include "cli/windowentry.h"

#include "cli/exitcodes.h"
#include "cli/windowless.h"

#include <QApplication>

#include <cstdio>

namespace {

void PrintError(const char* text)
{
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

// The main window of the gui layer. It is not part of this build yet: say
// so instead of pretending, and leave conversions to the windowless form.
int RunMainWindow(QApplication& /*app*/, const QStringList& /*files*/)
{
    PrintError("This build has no window yet. To convert, name an output file ending in .csv after the "
               "statements (see ledgerlift --help).");
    return kExitNoDisplay;
}

} // namespace

int OpenWindow(int& argc, char** argv, const QStringList& files)
{
    if (!HasDisplay()) {
        PrintError(kNoDisplayMessage);
        return kExitNoDisplay;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
    return RunMainWindow(app, files);
}
