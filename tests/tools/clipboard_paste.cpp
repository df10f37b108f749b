// Another desktop program on the test's virtual display. Without arguments
// it pastes: asks the clipboard's owner for its text and prints it on
// standard output. With --take it copies a text of its own, as a clipboard
// manager taking the clipboard over does, and keeps it for a moment.

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (argc > 1 && std::strcmp(argv[1], "--take") == 0) {
        clipboard->setText(QStringLiteral("taken over"));
        QTimer::singleShot(1500, &app, &QCoreApplication::quit);
        return app.exec();
    }
    const QByteArray text = clipboard->text().toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return text.isEmpty() ? 1 : 0;
}
