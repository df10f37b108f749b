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
    static QApplication app(argc, argv);
    return &app;
}
