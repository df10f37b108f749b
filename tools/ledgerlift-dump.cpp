// ledgerlift-dump: shows what the extractor makes of a PDF statement, for
// diagnosing a statement that converts badly.
//
//     ledgerlift-dump FILE.pdf [--engine 0|1] [--summary] [--ocr auto|always|never]
//
// For every page it prints the raw pieces grouped into lines and then the
// merged elements the statement parser reads, each with its type and its
// rectangle in page units (1/300 inch, origin top-left):
//     [type] top,left-bottom,right "value"
// --summary prints only the counts and the time extraction took. --ocr
// chooses when pages are read from their image (default auto), as the
// program's option does; like the program, the tool starts itself again
// with OMP_THREAD_LIMIT=1 unless it is set.
//
// A protected file's password comes from LEDGERLIFT_PDF_PASSWORD, or from a
// prompt on the terminal that does not echo. LEDGERLIFT_LOG=<path> writes the
// extraction trace to a file.
//
// Exit status: 0 done, 1 the engine raised an error (message on standard
// error), 2 wrong arguments.

#include "cli/threadlimit.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

struct TOptions {
    QString File;
    int Engine = kMuPDFLibrary;
    bool Summary = false;
    TOcrMode Ocr = TOcrMode::Auto;
};

constexpr const char* kUsage
    = "Usage: ledgerlift-dump FILE.pdf [--engine 0|1] [--summary] [--ocr auto|always|never]\n";

std::optional<TOptions> ReadOptions(const QStringList& args)
{
    TOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--engine") && i + 1 < args.size()) {
            bool ok = false;
            options.Engine = args[++i].toInt(&ok);
            if (!ok || options.Engine < 0 || options.Engine > 255)
                return std::nullopt;
        } else if (a == QLatin1String("--ocr") && i + 1 < args.size()) {
            const std::optional<TOcrMode> mode = OcrModeFromName(args[++i]);
            if (!mode)
                return std::nullopt;
            options.Ocr = *mode;
        } else if (a == QLatin1String("--summary")) {
            options.Summary = true;
        } else if (!a.startsWith(u'-') && options.File.isEmpty()) {
            options.File = a;
        } else {
            return std::nullopt;
        }
    }
    if (options.File.isEmpty())
        return std::nullopt;
    return options;
}

// Reads one line from the terminal with echo off; nothing when standard input
// is not a terminal.
std::optional<QString> PromptWithoutEcho(const QString& fileName)
{
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    std::fprintf(stderr, "%s (%s) ", PDFPasswordPrompt, qPrintable(fileName));
    termios saved {};
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputc('\n', stderr);
    if (c == EOF && line.empty())
        return std::nullopt;
    return QString::fromStdString(line);
}

std::optional<QString> AskPassword(const QString& fileName)
{
    const QByteArray fromEnvironment = qgetenv("LEDGERLIFT_PDF_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    return PromptWithoutEcho(fileName);
}

QString Describe(const TTextElement& e)
{
    return QStringLiteral("[%1] %2,%3-%4,%5 \"%6\"")
        .arg(e.ElementTypeAsString())
        .arg(e.Top)
        .arg(e.Left)
        .arg(e.Bottom())
        .arg(e.Right())
        .arg(e.Value());
}

void PrintPage(QTextStream& out, const TPage& page)
{
    out << "=== page " << page.Number << " (" << page.Width << " x " << page.Height << ")";
    if (!page.Filename.isEmpty())
        out << " " << page.Filename;
    out << "\n--- lines\n";
    for (const std::unique_ptr<TLine>& line : page.Lines) {
        out << "line " << line->LineNumber << " (top " << line->Top << ", bottom " << line->Bottom << ")\n";
        for (const TTextElement* e : line->Texts)
            out << "    " << Describe(*e) << "\n";
    }
    out << "--- elements\n";
    for (const std::unique_ptr<TTextElement>& e : page.Texts)
        out << "  " << e->LineNumber << " " << Describe(*e) << "\n";
}

void PrintSummary(QTextStream& out, const TPageList& pages, qint64 milliseconds)
{
    size_t pieces = 0;
    size_t lines = 0;
    size_t elements = 0;
    for (const std::unique_ptr<TPage>& page : pages) {
        pieces += page->Chars.size();
        lines += page->Lines.size();
        elements += page->Texts.size();
    }
    out << "pages " << pages.size() << ", pieces " << pieces << ", lines " << lines << ", elements "
        << elements << ", extraction " << milliseconds << " ms\n";
}

} // namespace

int main(int argc, char* argv[])
{
    RestartWithThreadLimit("/proc/self/exe", argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::optional<TOptions> options = ReadOptions(app.arguments().mid(1));
    if (!options) {
        err << kUsage;
        return 2;
    }
    TRecognitionContext ctx(Regional(), Today());
    std::unique_ptr<TPDFExtractor> extractor = CreatePDFExtractor(static_cast<std::uint8_t>(options->Engine));
    extractor->SetPasswordCallback(AskPassword);

    QStringList engines;
    FillPDFLibraries(engines);
    const int listed = options->Engine == kPopplerLibrary ? kPopplerLibrary : kMuPDFLibrary;
    TPageList pages;
    QElapsedTimer timer;
    timer.start();
    try {
        TOcrOptions ocr;
        ocr.Mode = options->Ocr;
        extractor->SetOcrOptions(ocr);
        extractor->Process(ctx, options->File, pages);
    } catch (const EPdfError& e) {
        err << e.Message() << "\n";
        return 1;
    }
    const qint64 elapsed = timer.elapsed();
    out << "engine " << listed << " " << engines[listed] << "\n";
    if (!options->Summary) {
        for (const std::unique_ptr<TPage>& page : pages)
            PrintPage(out, *page);
    }
    PrintSummary(out, pages, elapsed);
    return 0;
}
