// Starting the window.

#include "cli/windowentry.h"

#include "cli/exitcodes.h"
#include "cli/windowless.h"

#include "gui/runwindow.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

void PrintError(const char* text)
{
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

} // namespace

int OpenWindow(int& argc, char** argv, const QStringList& files)
{
    if (!HasDisplay()) {
        PrintError(kNoDisplayMessage);
        return kExitNoDisplay;
    }
    // The title until the window sets its caption; Qt keeps it until the
    // application object exists.
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
    return RunMainWindow(argc, argv, files);
}
