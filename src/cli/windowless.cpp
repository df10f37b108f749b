// The windowless conversion.

#include "cli/windowless.h"

#include "app/converterworkflow.h"
#include "app/myapp.h"
#include "app/outputlanguage.h"
#include "app/storage.h"
#include "cli/exitcodes.h"
#include "cli/inputcheck.h"
#include "cli/standardstreams.h"
#include "cli/stderrmessages.h"
#include "cli/terminalpassword.h"
#include "i18n/translator.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The command line's values over the stored ones, for this run only.
void ApplyOverrides(const TRunOverrides& o, TConverterWorkflow& workflow)
{
    // The target is chosen as in the window, which also moves the output
    // date format to one the target's program reads; --date-format, applied
    // after it, has the last word.
    if (o.target)
        workflow.SetCSVTarget(*o.target);
    if (o.outputDateFormat)
        workflow.SetOutputDateFormat(*o.outputDateFormat);
    if (o.inputDateFormat)
        workflow.SetInputDateFormat(*o.inputDateFormat);
    if (o.year)
        workflow.SetYear(*o.year);
    if (o.engine)
        workflow.SetPDFLibrary(*o.engine);
    if (o.ocr)
        workflow.SetOcrMode(*o.ocr);
    if (o.ocrLanguages)
        workflow.SetOcrLanguages(*o.ocrLanguages);
}

// A conversion writes the stored target whatever the output's extension; a
// workbook named "out.csv" would surprise whoever opens it as text.
void SayWhenAWorkbookIsNamedCsv(TCSVTarget target, const QString& output, TStderrMessages& messages)
{
    if (target != CSVTarget::XLSX && target != CSVTarget::XLS)
        return;
    messages.ShowInformation(QStringLiteral("%1 was written as an %2 workbook (the stored target); "
                                            "--target 0 writes a CSV file")
                                 .arg(output, target == CSVTarget::XLSX ? QStringLiteral("XLSX") : QStringLiteral("XLS")));
}

// Rows the memory of exported transactions holds are left out, so that a
// statement converted again brings nothing twice into the books.
void SkipExported(bool include, TConverterWorkflow& workflow, TStderrMessages& messages)
{
    if (include) {
        workflow.TickAllRows();
        return;
    }
    const int skipped = workflow.UntickExportedRows();
    if (skipped > 0)
        messages.ShowInformation(QStringLiteral("%1 transaction(s) already exported were skipped "
                                                "(--include-exported writes them too)")
                                     .arg(skipped));
}

} // namespace

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool HasSharedClipboard()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").trimmed().toLower();
    if (platform.startsWith(QLatin1StringView("offscreen")) || platform.startsWith(QLatin1StringView("minimal")))
        return false;
    return HasDisplay();
}

TCSVTarget ConversionTarget(const TCommandLine& line)
{
    if (line.overrides.target)
        return *line.overrides.target;
    InitStorages(QString::fromLatin1(kProductName));
    const int stored = CSVTargetIndex(AppStorage().Read(SettingsKeys::CsvTarget));
    return TCSVTarget(stored < 0 ? 0 : stored);
}

namespace {

// The conversion as the files see it: "-" among the inputs becomes the
// statement read from standard input, "-" as the output a file of `folder`
// copied to standard output at the end. Standard input that holds no
// statement is said on `messages` and left out.
TCommandLine WithStreamsAsFiles(const TCommandLine& line, const QString& folder, IUserMessages& messages)
{
    TCommandLine files = line;
    for (QString& f : files.files) {
        if (!IsStandardStream(f))
            continue;
        QString why;
        f = SaveStandardInput(folder, why);
        if (f.isEmpty())
            messages.ShowError(QStringLiteral("%1 %2; skipped").arg(StandardInputName(), why));
    }
    files.files.removeAll(QString());
    if (IsStandardStream(line.output))
        files.output = QDir(folder).filePath(QStringLiteral("standard-output.csv"));
    return files;
}

// How messages name the output.
QString OutputName(const TCommandLine& line)
{
    return IsStandardStream(line.output) ? StandardOutputName() : line.output;
}

} // namespace

int RunWindowlessConversion(const TCommandLine& given, IClipboardSink* clipboard)
{
    TStderrMessages messages;
    QTemporaryDir streams;
    const bool usesStreams = IsStandardStream(given.output) || given.files.contains(QString::fromLatin1(kStandardStream));
    if (usesStreams && !streams.isValid()) {
        messages.ShowError(QStringLiteral("no temporary folder for the standard streams: %1").arg(streams.errorString()));
        return kExitNotWritten;
    }
    const TCommandLine line = usesStreams ? WithStreamsAsFiles(given, streams.path(), messages) : given;
    // Inputs are checked against the output the user named: standard
    // output is never one of them.
    TCommandLine named = line;
    named.output = OutputName(given);
    const TInputCheck inputs = CheckInputs(named, messages);
    if (inputs.exitCode)
        return *inputs.exitCode;
    TConverterWorkflow workflow(messages);
    workflow.SetPasswordCallback(TerminalPasswordCallback());
    workflow.SetClipboard(clipboard);
    // Nothing shows the grid: its texts would only take time and memory.
    workflow.SetMakesCells(false);
    workflow.StartUp();
    ApplyLanguageToConversion(workflow, Translator());
    ApplyOverrides(line.overrides, workflow);

    if (workflow.Options().csvTarget == CSVTarget::Clipboard && !clipboard) {
        messages.ShowError(QString::fromUtf8(kClipboardNeedsDisplay));
        return kExitNotWritten;
    }
    // An engine error has been shown; the files after it are not loaded
    // and nothing is written.
    if (!workflow.AppendFiles(inputs.readable, line.jobs.value_or(0)))
        return kExitEngineError;
    // What the window shows under its grid: the user sees a dropped or
    // mis-signed row before trusting the file. It never stops the write.
    for (const QString& check : workflow.BalanceChecks())
        messages.ShowInformation(check);
    SkipExported(line.overrides.includeExported, workflow, messages);
    messages.SetSubject(OutputName(given));
    if (workflow.ConvertToFile(line.output) != TConvertOutcome::Written)
        return kExitNotWritten;
    if (IsStandardStream(given.output) && workflow.Options().csvTarget != CSVTarget::Clipboard
        && !CopyToStandardOutput(line.output)) {
        messages.ShowError(QStringLiteral("%1 could not take the converted file").arg(StandardOutputName()));
        return kExitNotWritten;
    }
    SayWhenAWorkbookIsNamedCsv(workflow.Options().csvTarget, OutputName(given), messages);
    // A script must not take part of a statement for all of it.
    return workflow.IncompleteFiles().isEmpty() ? kExitOk : kExitIncomplete;
}
