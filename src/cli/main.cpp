// The program's entry: tells the four ways of starting apart by the
// arguments (cli/commandline.h) and runs the install step, the windowless
// conversion or the window.
//
// The install step runs before any application object exists: it is
// started through pkexec, which clears the environment, so there is no
// display to connect to. The windowless conversion creates a
// QCoreApplication only (a QGuiApplication only for the Clipboard target
// when a display is there), so it runs on a machine without a display.

#include "app/myapp.h"
#include "cli/clipboardserve.h"
#include "cli/commandline.h"
#include "cli/exitcodes.h"
#include "cli/stderrmessages.h"
#include "cli/threadlimit.h"
#include "cli/windowentry.h"
#include "cli/windowless.h"
#include "gui/qtclipboard.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "services/log/applog.h"
#include "services/programmark.h"
#include "services/updateinstall.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

#if defined(__linux__)
// The mark the install step looks for before it replaces a file
// (services/programmark.h): an ELF note with our owner name.
struct TProgramNote {
    quint32 nameSize;
    quint32 descriptionSize;
    quint32 type;
    char name[12];
    char description[12];
};
static_assert(sizeof("Ledgerlift") == 11 && sizeof(TProgramNote) == 36);
[[gnu::used, gnu::section(".note.ledgerlift"), gnu::aligned(4)]] const TProgramNote kProgramNote {
    11, 12, kProgramNoteType, "Ledgerlift", "statements"
};
#endif

namespace {

void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// The running executable's full path, without an application object.
QString ExecutablePath(const char* argv0)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return self.isEmpty() ? QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath() : self;
}

// --log FILE wins over LEDGERLIFT_LOG, whose sink the log attached by
// itself when the program started.
void AttachLog(const QString& logFile)
{
    if (logFile.isEmpty())
        return;
    auto sink = std::make_shared<TFileLogSink>(logFile);
    if (!sink->IsOpen()) {
        Print(stderr,
            QStringLiteral("ledgerlift: cannot open the log file %1; going on without a log\n").arg(logFile));
        return;
    }
    SetLogSink(sink);
}

void NameApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kProductName));
    QCoreApplication::setApplicationVersion(TMyApp::BuildVersion());
}

int Convert(int& argc, char** argv, const TCommandLine& line)
{
    NameApplication();
    if (ConversionTarget(line) == CSVTarget::Clipboard && HasSharedClipboard()) {
        QGuiApplication app(argc, argv);
        TQtClipboard clipboard;
        TStderrMessages messages;
        return ServeClipboard(clipboard, RunWindowlessConversion(line, &clipboard), messages);
    }
    QCoreApplication app(argc, argv);
    return RunWindowlessConversion(line, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything else: the recognition's thread limit must be in the
    // environment the process starts with (cli/threadlimit.h).
    RestartWithThreadLimit("/proc/self/exe", argv);
    QStringList engines;
    FillPDFLibraries(engines);
    TCommandLine line = ParseCommandLine(ArgumentsOf(argc, argv), engines);
    switch (line.form) {
    case TRunForm::Invalid:
        Print(stderr, QStringLiteral("ledgerlift: %1\nTry 'ledgerlift --help'.\n").arg(line.error));
        return kExitUsage;
    case TRunForm::Help:
        Print(stdout, UsageText(engines));
        return kExitOk;
    case TRunForm::Version:
        Print(
            stdout, QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProductName), TMyApp::BuildVersion()));
        return kExitOk;
    default:
        break;
    }
    AttachLog(line.logFile);

    if (line.form == TRunForm::Setup) {
        // The step runs with administrator rights: it replaces our own
        // program and nothing else.
        if (!IsLedgerliftProgram(line.setupDestination)) {
            Print(stderr,
                QStringLiteral("ledgerlift: setup: %1 is not an installed Ledgerlift program; nothing was replaced\n")
                    .arg(line.setupDestination));
            return kExitUsage;
        }
        if (RunInstallStep(ExecutablePath(argv[0]), line.setupDestination))
            return kExitOk;
        // The setup flag: the install step did not finish, so the program
        // starts as the ordinary converter and ignores its arguments.
        line = AfterFailedSetup(line);
    }
    if (line.form == TRunForm::Convert)
        return Convert(argc, argv, line);
    NameApplication();
    return OpenWindow(argc, argv, line.files);
}
