#pragma once
// The one QApplication of the GUI test program, created on first use on the
// offscreen platform unless the caller chose another one. Every GUI test
// calls EnsureGuiApplication() before it makes a widget.

#include <QApplication>

inline QApplication* EnsureGuiApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return existing;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = { name, nullptr };
    // Lives until the program ends: destroying it among the other statics
    // at exit gains nothing and can meet objects already gone. Held by a
    // static so leak checkers still see it.
    static QApplication* app = new QApplication(argc, argv);
    return app;
}
