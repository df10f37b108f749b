// Reading the command line: options first, then the four forms.

#include "cli/commandline.h"

#include "app/converterworkflow.h"
#include "app/outputnaming.h"
#include "cli/exitcodes.h"
#include "cli/inputcheck.h"
#include "cli/standardstreams.h"

#include <QFileInfo>

namespace {

const QString kSetupWord = QStringLiteral("setup");
const QString kCsvExtension = QStringLiteral(".csv");
const QString kEndOfOptions = QStringLiteral("--");

// What an option does with its value.
enum class TOptionKind {
    Help,
    Version,
    Log,
    Target,
    OutputDateFormat,
    InputDateFormat,
    Year,
    Engine,
    Ocr,
    OcrLanguages,
    Jobs,
    IncludeExported,
};

struct TOptionName {
    const char* name;
    TOptionKind kind;
    bool takesValue;
};

// Every option the program knows; "-h" is the one short form, since it is
// what people type first.
constexpr TOptionName kOptions[] = {
    { "--help", TOptionKind::Help, false },
    { "-h", TOptionKind::Help, false },
    { "--version", TOptionKind::Version, false },
    { "--log", TOptionKind::Log, true },
    { "--target", TOptionKind::Target, true },
    { "--date-format", TOptionKind::OutputDateFormat, true },
    { "--input-dates", TOptionKind::InputDateFormat, true },
    { "--year", TOptionKind::Year, true },
    { "--engine", TOptionKind::Engine, true },
    { "--ocr", TOptionKind::Ocr, true },
    { "--ocr-lang", TOptionKind::OcrLanguages, true },
    { "--jobs", TOptionKind::Jobs, true },
    { "--include-exported", TOptionKind::IncludeExported, false },
};

const TOptionName* FindOption(const QString& name)
{
    for (const TOptionName& o : kOptions) {
        if (name == QLatin1StringView(o.name))
            return &o;
    }
    return nullptr;
}

bool IsOption(const QString& arg)
{
    return arg.startsWith(QLatin1StringView("--")) || arg == QLatin1StringView("-h");
}

// A number in `names`' index range, or a name of `names` (case ignored);
// -1 for neither.
int IndexByNumberOrName(const QString& value, const QStringList& names)
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (isNumber)
        return number >= 0 && number < names.size() ? number : -1;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Quoted(const QStringList& names)
{
    return QLatin1Char('"') + names.join(QLatin1StringView("\", \"")) + QLatin1Char('"');
}

// Applies one option with its value; answers the error text, empty when
// the value was taken.
QString ApplyOption(
    TOptionKind kind, const QString& value, const QStringList& engineNames, TCommandLine& line)
{
    TRunOverrides& o = line.overrides;
    switch (kind) {
    case TOptionKind::Help:
    case TOptionKind::Version:
    case TOptionKind::IncludeExported:
        return {};
    case TOptionKind::Log:
        if (value.isEmpty())
            return QStringLiteral("--log needs a file name");
        line.logFile = value;
        return {};
    case TOptionKind::Target: {
        const int t = IndexByNumberOrName(value, CSVTargetNames());
        if (t < 0)
            return QStringLiteral("--target takes a number from 0 to %1 or one of %2")
                .arg(CSVTargetNames().size() - 1)
                .arg(Quoted(CSVTargetNames()));
        o.target = TCSVTarget(t);
        return {};
    }
    case TOptionKind::OutputDateFormat:
        if (value.trimmed().isEmpty())
            return QStringLiteral("--date-format needs a format such as \"YYYY-MM-DD\"");
        o.outputDateFormat = value.trimmed();
        return {};
    case TOptionKind::InputDateFormat: {
        const QStringList& formats = TConverterWorkflow::InputDateFormats();
        bool isNumber = false;
        value.toInt(&isNumber);
        const int i = isNumber ? -1 : IndexByNumberOrName(value, formats);
        if (i < 0)
            return QStringLiteral("--input-dates takes one of %1").arg(Quoted(formats));
        o.inputDateFormat = formats.at(i);
        return {};
    }
    case TOptionKind::Year: {
        bool ok = false;
        const int year = value.toInt(&ok);
        if (!ok || year < TConverterWorkflow::MinYear() || year > TConverterWorkflow::MaxYear())
            return QStringLiteral("--year takes a year from %1 to %2")
                .arg(TConverterWorkflow::MinYear())
                .arg(TConverterWorkflow::MaxYear());
        o.year = year;
        return {};
    }
    case TOptionKind::Engine: {
        const int e = IndexByNumberOrName(value, engineNames);
        if (e < 0)
            return QStringLiteral("--engine takes a number from 0 to %1 or one of %2")
                .arg(engineNames.size() - 1)
                .arg(Quoted(engineNames));
        o.engine = e;
        return {};
    }
    case TOptionKind::Jobs: {
        bool ok = false;
        const int jobs = value.toInt(&ok);
        if (!ok || jobs < 1 || jobs > kMaxJobs)
            return QStringLiteral("--jobs takes a number of statements parsed at once, from 1 to %1").arg(kMaxJobs);
        line.jobs = jobs;
        return {};
    }
    case TOptionKind::Ocr:
        o.ocr = OcrModeFromName(value);
        if (!o.ocr)
            return QStringLiteral("--ocr takes \"auto\", \"always\" or \"never\"");
        return {};
    case TOptionKind::OcrLanguages:
        if (!IsOcrLanguageList(value.trimmed()))
            return QStringLiteral("--ocr-lang takes language names joined by \"+\", such as \"eng\" or \"deu+eng\"");
        o.ocrLanguages = value.trimmed();
        return {};
    }
    return {};
}

// Takes the options out of `args`; what is left goes to line.arguments.
// Answers false with line.error set at the first wrong option. --help and
// --version set `form` and win over everything else.
bool TakeOptions(const QStringList& args, const QStringList& engineNames, TCommandLine& line)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (optionsEnded || !IsOption(arg)) {
            line.arguments.append(arg);
            continue;
        }
        if (arg == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        const qsizetype eq = arg.indexOf(u'=');
        const QString name = eq < 0 ? arg : arg.left(eq);
        const TOptionName* option = FindOption(name);
        if (!option) {
            line.error = QStringLiteral("unknown option %1").arg(name);
            return false;
        }
        if (option->kind == TOptionKind::IncludeExported) {
            line.overrides.includeExported = true;
            continue;
        }
        if (option->kind == TOptionKind::Help || option->kind == TOptionKind::Version) {
            if (line.form != TRunForm::Help)
                line.form = option->kind == TOptionKind::Help ? TRunForm::Help : TRunForm::Version;
            continue;
        }
        QString value;
        if (eq >= 0) {
            value = arg.mid(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args.at(++i);
        } else {
            line.error = QStringLiteral("%1 needs a value").arg(name);
            return false;
        }
        line.error = ApplyOption(option->kind, value, engineNames, line);
        if (!line.error.isEmpty())
            return false;
    }
    return true;
}

} // namespace

bool isSetupCommand(const QStringList& arguments)
{
    return arguments.size() == 2 && arguments.at(0) == kSetupWord;
}

bool isCommandLineQuiet(const QStringList& arguments, bool setupFlag)
{
    if (setupFlag || arguments.size() < 2)
        return false;
    if (IsStandardStream(arguments.last()))
        return true;
    const QString extension = OutputExtension(arguments.last());
    return extension == kCsvExtension || TargetOfExtension(extension).has_value();
}

QString OutputExtension(const QString& output)
{
    // The extension as the platform splits it: from the last dot of the
    // file name on, so "out.csv.txt" is ".txt" and ".csv" alone counts.
    const QString name = QFileInfo(output).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot).toLower() : QString();
}

namespace {

// A log file named like a statement or an output, or named among the
// arguments, would be appended to, or swallow the argument meant as a
// statement ("--log a.pdf out.csv").
QString LogFileError(const TCommandLine& line)
{
    const QString& log = line.logFile;
    if (log.isEmpty())
        return {};
    const bool statementOrOutput = log.endsWith(QLatin1StringView(".pdf"), Qt::CaseInsensitive)
        || log.endsWith(QLatin1StringView(".csv"), Qt::CaseInsensitive)
        || TargetOfExtension(OutputExtension(log)).has_value();
    bool named = false;
    for (const QString& a : line.arguments)
        named = named || SameFile(a, log);
    if (!statementOrOutput && !named)
        return {};
    return QStringLiteral("--log takes the name of a log file, not of a statement or an output: %1").arg(log);
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& args, const QStringList& engineNames)
{
    TCommandLine line;
    if (!TakeOptions(args, engineNames, line)) {
        line.form = TRunForm::Invalid;
        return line;
    }
    if (line.form == TRunForm::Help || line.form == TRunForm::Version)
        return line;
    line.error = LogFileError(line);
    if (!line.error.isEmpty()) {
        line.form = TRunForm::Invalid;
        return line;
    }

    const QStringList& a = line.arguments;
    if (isSetupCommand(a)) {
        line.form = TRunForm::Setup;
        line.setupDestination = a.at(1);
    } else if (isCommandLineQuiet(a, false)) {
        line.form = TRunForm::Convert;
        line.files = a.mid(0, a.size() - 1);
        line.output = a.last();
        // A target's own extension names the target; ".csv" leaves the
        // stored one, which may be any of the delimited layouts.
        if (!line.overrides.target)
            line.overrides.target = TargetOfExtension(OutputExtension(line.output));
        // Standard input holds one statement, and is read once.
        if (line.files.count(QString::fromLatin1(kStandardStream)) > 1) {
            line.form = TRunForm::Invalid;
            line.error = QStringLiteral("\"-\" (standard input) can be given once only");
            return line;
        }
    } else {
        line.form = TRunForm::Window;
        line.files = a;
    }
    if (line.form != TRunForm::Convert && line.overrides.Any()) {
        line.form = TRunForm::Invalid;
        line.error = QStringLiteral(
            "--target, --date-format, --input-dates, --year, --engine, --ocr, --ocr-lang and --include-exported "
            "apply to a conversion into a file only; the window keeps its own settings");
    } else if (line.form != TRunForm::Convert && line.jobs) {
        line.form = TRunForm::Invalid;
        line.error = QStringLiteral("--jobs applies to a conversion into a file only");
    }
    return line;
}

TCommandLine AfterFailedSetup(const TCommandLine& line)
{
    TCommandLine window;
    window.form = TRunForm::Window;
    window.logFile = line.logFile;
    return window;
}

QString UsageText(const QStringList& engineNames)
{
    QStringList targets;
    const QStringList& names = CSVTargetNames();
    for (int i = 0; i < names.size(); ++i)
        targets << QStringLiteral("                          %1  %2").arg(i).arg(names.at(i));
    QStringList engines;
    for (int i = 0; i < engineNames.size(); ++i)
        engines << QStringLiteral("%1 %2").arg(i).arg(engineNames.at(i));

    return QStringLiteral(
        "Usage:\n"
        "  ledgerlift                           open the window and choose statements\n"
        "  ledgerlift FILE.pdf...               open the window with the statements loaded\n"
        "  ledgerlift [OPTIONS] FILE.pdf... OUTPUT.csv\n"
        "                                       convert the statements into one file, no window\n"
        "\n"
        "OUTPUT may also end in a target's own extension, which then chooses the\n"
        "target unless --target is given: .ofx, .qfx, .qif, .xml (CAMT.053),\n"
        ".journal, .ledger, .hledger (hledger / Ledger journal), .beancount, .xlsx,\n"
        ".xls. A .csv OUTPUT is written in the stored target.\n"
        "  ledgerlift setup PATH                install step of a self-update\n"
        "\n"
        "A conversion uses the settings the window stored last. These options change\n"
        "them for this run only; nothing is stored:\n"
        "  --target NAME|NUMBER    output target, whatever OUTPUT's extension:\n"
        "%1\n"
        "                          (the target's output date format follows, as in the\n"
        "                          window; --date-format overrides it)\n"
        "  --date-format FORMAT    output date format, e.g. YYYY-MM-DD, MM/DD/YYYY\n"
        "  --input-dates ORDER     order of ambiguous dates: M/D/Y, D/M/Y or Y/M/D\n"
        "  --year YEAR             year for dates printed without one\n"
        "  --engine NAME|NUMBER    PDF engine: %2\n"
        "  --ocr auto|always|never read pages from their image: those without a usable\n"
        "                          text layer (auto), every page, or none\n"
        "  --ocr-lang LANGS        languages of the page images, e.g. eng or deu+eng\n"
        "  --include-exported      also write transactions already written to an OFX,\n"
        "                          QFX, QIF, CAMT.053 or journal file before (they are\n"
        "                          skipped, with a line on standard error, without it)\n"
        "Other options:\n"
        "  --jobs N                parse N statements at once (default: one per core);\n"
        "                          the output is the same for every N\n"
        "  --log FILE              append the application log to FILE\n"
        "                          (without it: the file named by LEDGERLIFT_LOG, if any)\n"
        "  -h, --help              show this text\n"
        "  --version               show the version\n"
        "  --                      end of options: later arguments are file names\n"
        "\n"
        "\"-\" as OUTPUT writes the converted file to standard output; \"-\" as one of\n"
        "the FILEs reads that statement from standard input:\n"
        "  ledgerlift --target 0 - - < statement.pdf > statement.csv\n"
        "\n"
        "Messages go to standard error. A protected PDF's password is read from\n"
        "LEDGERLIFT_PDF_PASSWORD, else asked on the terminal. The Clipboard target\n"
        "keeps its text until a program pastes it, for LEDGERLIFT_CLIPBOARD_WAIT\n"
        "seconds at most (30 when unset).\n"
        "\n"
        "Exit codes:\n"
        "  %3  the output was written (or the window was closed)\n"
        "  %4  the output could not be written, or nothing took the clipboard's text\n"
        "  %5  wrong command line, an input that is also the output, or a setup\n"
        "     PATH that is not an installed Ledgerlift program\n"
        "  %6  the PDF engine could not read a statement; nothing was written\n"
        "  %7  the window was asked for but there is no display\n"
        "  %8  the output was written, but a statement was damaged or gave no\n"
        "     transactions (the messages name it); or no argument could be read\n"
        "     as a statement and the output was left as it was\n")
        .arg(targets.join(u'\n'), engines.join(QLatin1StringView(", ")))
        .arg(kExitOk)
        .arg(kExitNotWritten)
        .arg(kExitUsage)
        .arg(kExitEngineError)
        .arg(kExitNoDisplay)
        .arg(kExitIncomplete);
}
