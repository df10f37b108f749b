// Starting the window.

#include "gui/runwindow.h"

#include "app/myapp.h"
#include "gui/mainwindow.h"

#include <QApplication>

int RunMainWindow(int& argc, char** argv, const QStringList& files)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProductName));
    TMainWindowServices services;
    // With files to show, the open dialog does not pop up on the first idle
    // moment: the file box is filled before it comes.
    TfmMain window(std::move(services));
    QApplication::setApplicationDisplayName(window.windowTitle());
    window.show();
    window.LoadFromCommandLine(files);
    return app.exec();
}
