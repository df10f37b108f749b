#pragma once
// The one Qt application of a test program.
//
// Every test program starts in GoogleTest's own main (gtest_main, linked by
// ledgerlift_layer_tests in cmake/LedgerliftLayer.cmake), so no main of ours
// makes the application: a fixture that needs one calls
// EnsureTestApplication() in its SetUp, and the first call makes it.
//
// Only the window tests need one. The other programs run without an
// application on purpose: the first-run check and the translator's search
// path behave differently when one exists, and their tests check the
// windowless side.
//
// The widgets draw on the offscreen platform unless QT_QPA_PLATFORM names
// another, so the tests run without a display and never put a window on a
// developer's screen.

#include <QApplication>

#include <cerrno> // program_invocation_name

// The program's widget application, made on the first call. Null when the
// program already has an application without widgets (it cannot be replaced,
// and a widget made under it would abort the program): fixtures check with
// ASSERT_NE(EnsureTestApplication(), nullptr).
inline QApplication* EnsureTestApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance())
        return qobject_cast<QApplication*>(existing);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv, so they are statics;
    // argv[0] is the program's own command name, from which Qt takes the
    // application name.
    static int argc = 1;
    static char* argv[] = { program_invocation_name, nullptr };
    // Lives until the program ends: destroying it among the other statics at
    // exit gains nothing and can meet objects already gone. Held by a static
    // so leak checkers still see it.
    static QApplication* app = new QApplication(argc, argv);
    return app;
}
