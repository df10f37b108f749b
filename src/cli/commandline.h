#pragma once
// Reading the program's command line.
//
// The program is started in one of four ways, told apart by the arguments
// alone (the executable's own path not counted; N arguments):
//
//   (nothing)                    N = 0: the window; the file dialog opens
//   setup PATH                   N = 2, argument 1 exactly "setup": the
//                                install step of a self-update
//   FILE [FILE ...]              the last argument does not end in ".csv":
//                                the window with the files loaded
//   FILE [FILE ...] OUTPUT.csv   N >= 2, the last argument's extension,
//                                lower-cased, is ".csv" or a target's own
//                                (".ofx", ... which then chooses the target
//                                unless --target is given), or it is "-":
//                                windowless conversion into OUTPUT.csv
//                                (into standard output for "-"; an input
//                                "-", given once at most, is standard
//                                input, see standardstreams.h)
//
// Before those rules, options are taken out of the argument list: --help,
// --version, --log FILE and the options that decide, for this run only,
// what the stored settings would otherwise decide (target, output date
// format, input date order, year, engine, recognition of page images). An option is an argument that
// begins with "--" (or is "-h"); "--" ends the options, so a file whose name
// begins with "--" can still be named after it. Without options the rules
// above see exactly the arguments given.

#include "output/outputtargets.h"
#include "pdfparser/ocr/ocroptions.h"

#include <QString>
#include <QStringList>

#include <optional>

// The most statements --jobs lets a conversion parse at once.
inline constexpr int kMaxJobs = 256;

// What the run does.
enum class TRunForm {
    Window, // the window, `files` loaded (none: the file dialog opens)
    Setup, // the install step into `setupDestination`
    Convert, // windowless conversion of `files` into `output`
    Help, // print the usage and end
    Version, // print the version and end
    Invalid, // a wrong option or value: `error` says which
};

// Values given on the command line for this run only; nothing of them is
// stored. An absent value leaves the stored setting in force.
struct TRunOverrides {
    std::optional<TCSVTarget> target;
    std::optional<QString> outputDateFormat;
    std::optional<QString> inputDateFormat;
    std::optional<int> year;
    std::optional<int> engine;
    // --include-exported: rows already exported are written too.
    bool includeExported = false;
    // --ocr and --ocr-lang: when and in which languages page images are read.
    std::optional<TOcrMode> ocr;
    std::optional<QString> ocrLanguages;

    bool Any() const
    {
        return target || outputDateFormat || inputDateFormat || year || engine || ocr || ocrLanguages
            || includeExported;
    }
};

struct TCommandLine {
    TRunForm form = TRunForm::Window;
    // The arguments left after the options, in order.
    QStringList arguments;
    // Window and Convert: the input files in argument order (as given; the
    // caller skips those that do not exist).
    QStringList files;
    // Convert: the output path.
    QString output;
    // Setup: where the running program installs itself.
    QString setupDestination;
    TRunOverrides overrides;
    // --log FILE: where the application log goes; empty: the environment
    // decides (LEDGERLIFT_LOG).
    QString logFile;
    // --jobs N: how many statements a conversion parses at once; absent:
    // one per core.
    std::optional<int> jobs;
    // Invalid: the message for the user.
    QString error;
};

// The extension of an output path, lower-cased, with its dot; empty for none.
QString OutputExtension(const QString& output);

// Is this a windowless conversion: N >= 2 and the last argument's
// extension, lower-cased, is ".csv" or one of the targets' own extensions
// (outputnaming.h: ".ofx", ".xlsx", ...), or the argument is "-"; never while
// the setup flag is set (a failed install step behaves as if there were no
// arguments).
bool isCommandLineQuiet(const QStringList& arguments, bool setupFlag);

// True when `arguments` name the install step: exactly two, the first
// exactly "setup" (case matters).
bool isSetupCommand(const QStringList& arguments);

// Reads `args` (without the executable's path). `engineNames` are the PDF
// engines in index order (FillPDFLibraries); targets are named as
// CSVTargetNames() lists them. Target and engine are accepted by number or
// by name (case ignored).
TCommandLine ParseCommandLine(const QStringList& args, const QStringList& engineNames);

// The form after a failed install step: the window with no file, whatever
// the arguments were.
TCommandLine AfterFailedSetup(const TCommandLine& line);

// The text --help prints.
QString UsageText(const QStringList& engineNames);
