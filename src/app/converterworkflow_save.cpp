// "Convert": the ticked rows through the writers, and what the user is told.

#include "app/converterworkflow.h"

#include "recognition/datehelper.h"

#include <QDir>
#include <QFileInfo>

std::vector<const TParsedTransaction*> TConverterWorkflow::PrepareTransactionList() const
{
    std::vector<const TParsedTransaction*> list;
    for (const TTransactionRow& r : FRows) {
        if (r.ticked)
            list.push_back(r.transaction);
    }
    return list;
}

void TConverterWorkflow::ApplyOutputDateFormat()
{
    FOutput->SetOutputDateFormat(TDateHelper::NormalizeDateFormat(FOptions.outputDateFormat));
    FOutput->SetGuardRegularCsv(FOptions.guardRegularCsv);
}

bool TConverterWorkflow::WriteList(
    const std::vector<const TParsedTransaction*>& list, const QString& aFileName)
{
    if (IsStatementFormat(FOptions.csvTarget))
        return SaveStatements(list, aFileName);
    TEncodingOutcome encoding;
    if (!FOutput->Write(FOptions.csvTarget, list, aFileName, FClipboard,
            FOptions.utf8Output ? TTextEncoding::Utf8 : TTextEncoding::Ansi, encoding)) {
        FMessages.ShowError(
            FCannotSaveText.isEmpty() ? QString::fromUtf8(WorkflowMessages::CannotSave) : FCannotSaveText);
        return false;
    }
    // Nothing was replaced by "?": the user hears why the file is UTF-8.
    if (encoding.wroteUtf8)
        FMessages.ShowInformation(
            QStringLiteral("%1 character(s) have no place in the code page %2; the file "
                           "was written as UTF-8 with a byte-order mark.")
                .arg(encoding.unwritable)
                .arg(QString::fromLatin1(encoding.codePage)));
    return true;
}

bool TConverterWorkflow::SaveStatements(const std::vector<const TParsedTransaction*>& list, const QString& aFileName)
{
    const TCSVTarget target = FOptions.csvTarget;
    TExportOptions options = FOptions.exportOptions;
    options.QifDateFormat = FOptions.outputDateFormat;
    const TExportBatch batch = ExportBatch(list);
    if (!FOutput->WriteStatements(target, batch, options, aFileName)) {
        FMessages.ShowError(
            FCannotSaveText.isEmpty() ? QString::fromUtf8(WorkflowMessages::CannotSave) : FCannotSaveText);
        return false;
    }
    RememberExported(batch);
    return true;
}

bool TConverterWorkflow::SaveCSV(const std::vector<const TParsedTransaction*>& list, const QString& aFileName)
{
    if (!WriteList(list, aFileName))
        return false;
    ShowImportHint(FOptions.csvTarget);
    return true;
}

const char* TConverterWorkflow::ImportHint(TCSVTarget target) const
{
    switch (target) {
    case CSVTarget::Mint:
        return WorkflowMessages::MintHint;
    case CSVTarget::QuickBooksOnline:
        return WorkflowMessages::QuickBooksOnlineHint;
    case CSVTarget::Xero:
        return WorkflowMessages::XeroHint;
    case CSVTarget::Clipboard:
        return WorkflowMessages::ClipboardHint;
    case CSVTarget::OFX:
        return WorkflowMessages::OfxHint;
    case CSVTarget::QFX:
        return WorkflowMessages::QfxHint;
    case CSVTarget::QIF:
        return WorkflowMessages::QifHint;
    case CSVTarget::CAMT053:
        return WorkflowMessages::CamtHint;
    case CSVTarget::HledgerJournal:
        return WorkflowMessages::HledgerHint;
    case CSVTarget::Beancount:
        return WorkflowMessages::BeancountHint;
    default:
        return nullptr;
    }
}

void TConverterWorkflow::ShowImportHint(TCSVTarget target)
{
    if (const char* hint = ImportHint(target))
        FMessages.ShowInformation(QString::fromUtf8(hint));
}

QString TConverterWorkflow::ConversionText(TConversionText which) const
{
    const auto it = FConversionTexts.find(int(which));
    if (it != FConversionTexts.end() && !it->second.isEmpty())
        return it->second;
    switch (which) {
    case TConversionText::WrittenOne:
        return QString::fromUtf8(WorkflowMessages::WrittenOne);
    case TConversionText::WrittenMany:
        return QString::fromUtf8(WorkflowMessages::WrittenMany);
    case TConversionText::CopiedOne:
        return QString::fromUtf8(WorkflowMessages::CopiedOne);
    case TConversionText::CopiedMany:
        return QString::fromUtf8(WorkflowMessages::CopiedMany);
    case TConversionText::NothingLoaded:
        return QString::fromUtf8(WorkflowMessages::NothingLoaded);
    case TConversionText::NothingTicked:
        return QString::fromUtf8(WorkflowMessages::NothingTicked);
    }
    return QString();
}

// "29 transactions written to /home/me/Statements/march.csv.", then the
// target's import hint, if any, in a paragraph of its own.
QString TConverterWorkflow::WrittenText(std::size_t count, const QString& fileName, const char* hint) const
{
    const bool one = count == 1;
    const QString format = fileName.isEmpty()
        ? ConversionText(one ? TConversionText::CopiedOne : TConversionText::CopiedMany)
        : ConversionText(one ? TConversionText::WrittenOne : TConversionText::WrittenMany);
    // Both numbers at once: a file name may hold "%1" itself.
    QString text = format;
    text.replace(QStringLiteral("%1"), QString::number(count));
    const qsizetype at = text.indexOf(QStringLiteral("%2"));
    if (at >= 0)
        text.replace(at, 2, QDir::toNativeSeparators(fileName));
    if (hint)
        text += QStringLiteral("\n\n") + QString::fromUtf8(hint);
    return text;
}

TConvertOutcome TConverterWorkflow::Convert(const TSaveFileChooser& chooseFile)
{
    if (FBusy)
        return TConvertOutcome::Refused;
    ApplyOutputDateFormat();
    const std::vector<const TParsedTransaction*> list = PrepareTransactionList();
    if (list.empty()) {
        FMessages.ShowInformation(
            ConversionText(FRows.empty() ? TConversionText::NothingLoaded : TConversionText::NothingTicked));
        return TConvertOutcome::NothingToConvert;
    }
    if (FOptions.csvTarget == CSVTarget::Clipboard) {
        if (!WriteList(list, QString()))
            return TConvertOutcome::Failed;
        FMessages.ShowWritten(WrittenText(list.size(), QString(), ImportHint(FOptions.csvTarget)), QString());
        return TConvertOutcome::Written;
    }

    const QString lastFolder = FSavePath.isEmpty() ? QString() : QFileInfo(FSavePath).absolutePath();
    const TSaveProposal proposal = ProposeOutputName(FOptions.fileName, FOptions.csvTarget, lastFolder);
    const std::optional<QString> chosen = chooseFile ? chooseFile(proposal) : std::nullopt;
    if (!chosen || chosen->isEmpty())
        return TConvertOutcome::Cancelled;

    const QString fileName = ForceExtension(*chosen, proposal.extension);
    FSavePath = fileName;
    const bool written = WriteList(list, fileName);
    if (written)
        FMessages.ShowWritten(WrittenText(list.size(), fileName, ImportHint(FOptions.csvTarget)),
            QFileInfo(fileName).absolutePath());
    if (written && FOptions.openAfterSave && FListener)
        FListener->OpenDocument(fileName);
    FAccountMapping.MemorizeAccountMapping();
    return written ? TConvertOutcome::Written : TConvertOutcome::Failed;
}

TConvertOutcome TConverterWorkflow::ConvertToFile(const QString& outputPath)
{
    if (FBusy)
        return TConvertOutcome::Refused;
    ApplyOutputDateFormat();
    return SaveCSV(PrepareTransactionList(), outputPath) ? TConvertOutcome::Written : TConvertOutcome::Failed;
}
