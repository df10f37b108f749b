// "Convert": the ticked rows through the writers, and what the user is told.

#include "app/converterworkflow.h"

#include "recognition/datehelper.h"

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

bool TConverterWorkflow::SaveCSV(const std::vector<const TParsedTransaction*>& list, const QString& aFileName)
{
    const TCSVTarget target = FOptions.csvTarget;
    if (IsStatementFormat(target))
        return SaveStatements(list, aFileName);
    TEncodingOutcome encoding;
    if (!FOutput->Write(target, list, aFileName, FClipboard,
            FOptions.utf8Output ? TTextEncoding::Utf8 : TTextEncoding::Ansi, encoding)) {
        FMessages.ShowError(
            FCannotSaveText.isEmpty() ? QString::fromUtf8(WorkflowMessages::CannotSave) : FCannotSaveText);
        return false;
    }
    // Nothing was replaced by "?": the user hears why the file is UTF-8.
    if (encoding.wroteUtf8)
        FMessages.ShowInformation(QStringLiteral("%1 character(s) have no place in the code page %2; the file "
                                                 "was written as UTF-8 with a byte-order mark.")
                                      .arg(encoding.unwritable)
                                      .arg(QString::fromLatin1(encoding.codePage)));
    ShowImportHint(target);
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
    ShowImportHint(target);
    return true;
}

void TConverterWorkflow::ShowImportHint(TCSVTarget target)
{
    const char* hint = nullptr;
    switch (target) {
    case CSVTarget::Mint:
        hint = WorkflowMessages::MintHint;
        break;
    case CSVTarget::QuickBooksOnline:
        hint = WorkflowMessages::QuickBooksOnlineHint;
        break;
    case CSVTarget::Xero:
        hint = WorkflowMessages::XeroHint;
        break;
    case CSVTarget::Clipboard:
        hint = WorkflowMessages::ClipboardHint;
        break;
    case CSVTarget::OFX:
        hint = WorkflowMessages::OfxHint;
        break;
    case CSVTarget::QFX:
        hint = WorkflowMessages::QfxHint;
        break;
    case CSVTarget::QIF:
        hint = WorkflowMessages::QifHint;
        break;
    case CSVTarget::CAMT053:
        hint = WorkflowMessages::CamtHint;
        break;
    case CSVTarget::HledgerJournal:
        hint = WorkflowMessages::HledgerHint;
        break;
    case CSVTarget::Beancount:
        hint = WorkflowMessages::BeancountHint;
        break;
    default:
        return;
    }
    FMessages.ShowInformation(QString::fromUtf8(hint));
}

TConvertOutcome TConverterWorkflow::Convert(const TSaveFileChooser& chooseFile)
{
    if (FBusy)
        return TConvertOutcome::Refused;
    ApplyOutputDateFormat();
    const std::vector<const TParsedTransaction*> list = PrepareTransactionList();
    if (list.empty())
        return TConvertOutcome::NothingToConvert;
    if (FOptions.csvTarget == CSVTarget::Clipboard)
        return SaveCSV(list, QString()) ? TConvertOutcome::Written : TConvertOutcome::Failed;

    const QString lastFolder = FSavePath.isEmpty() ? QString() : QFileInfo(FSavePath).absolutePath();
    const TSaveProposal proposal = ProposeOutputName(FOptions.fileName, FOptions.csvTarget, lastFolder);
    const std::optional<QString> chosen = chooseFile ? chooseFile(proposal) : std::nullopt;
    if (!chosen || chosen->isEmpty())
        return TConvertOutcome::Cancelled;

    const QString fileName = ForceExtension(*chosen, proposal.extension);
    FSavePath = fileName;
    const bool written = SaveCSV(list, fileName);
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
