// Parsing and loading statements, and rebuilding the rows from them.

#include "app/converterworkflow.h"
#include "app/doubtfulamounts.h"

#include "model/parsedtransaction.h"
#include "pdfparser/balance/balancestatement.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/engines/pdffilecheck.h"
#include "pdfparser/parsedstatement.h"
#include "recognition/clock.h"
#include "recognition/regional.h"
#include "recognition/datehelper.h"
#include "services/log/applog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

namespace {

const QString kPdfExtension = QStringLiteral(".PDF");

bool IsExistingFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsPdfName(const QString& path)
{
    return path.toUpper().endsWith(kPdfExtension);
}

// The user reads the engine's message; make sure it says which file failed.
QString EngineErrorText(const QString& message, const QString& fileName)
{
    if (message.contains(fileName) || message.contains(QFileInfo(fileName).fileName()))
        return message;
    return fileName + QStringLiteral(": ") + message;
}

// A statement's path as messages show it.
QString NamedFile(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// The user's Downloads folder, else the Documents folder.
QString DownloadsFolder()
{
    const QString downloads = QDir::home().filePath(QStringLiteral("Downloads"));
    if (QFileInfo(downloads).isDir())
        return downloads;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// "1,234.56 (page 2), 99.10 (page 3)"; empty when nothing is doubtful.
QString DoubtfulAmountsText(const TOcrFindings& findings)
{
    QStringList parts;
    for (const TDoubtfulAmount& d : findings.Doubtful)
        parts << QStringLiteral("%1 (page %2)").arg(d.Text).arg(d.Page);
    return parts.join(QStringLiteral(", "));
}

// No rows: text in which no table was found, or no text at all, which
// says "scanned" only when the page images were not read.
const char* NoTransactionsMessage(bool hasText, TOcrMode ocr)
{
    if (hasText)
        return WorkflowMessages::NoTransactionTable;
    return ocr == TOcrMode::Never ? WorkflowMessages::NoTextData : WorkflowMessages::NoTextRecognised;
}

} // namespace

TRecognitionContext TConverterWorkflow::StartContext() const
{
    TRecognitionContext ctx(Regional(), Today());
    TDateHelper::SetCurrentYear(ctx, FOptions.year);
    // The year box is the year of dates printed without one until the
    // statement tells otherwise.
    TDateHelper::SetStatementYear(ctx, FOptions.year);
    TDateHelper::SetPreferredDateFormat(ctx, FOptions.inputDateFormat);
    return ctx;
}

TRecognitionContext& TConverterWorkflow::DescriptionContext()
{
    if (!FDescriptions)
        FDescriptions = std::make_unique<TRecognitionContext>(StartContext());
    return *FDescriptions;
}

void TConverterWorkflow::SetBusy(bool busy)
{
    FBusy = busy;
    if (FListener)
        FListener->BusyChanged(busy);
}

void TConverterWorkflow::Progress(int stage, const QString& text)
{
    if (FProgress)
        FProgress(stage, text);
}

TParseOutcome TConverterWorkflow::ParsePDFFile(const QString& aFileName, bool clearbeforeparse)
{
    if (FBusy)
        return TParseOutcome::Refused;
    TTransactionList found;
    QString error;
    QString doubtful;
    bool hasText = false;
    SetBusy(true);
    try {
        TParseRequest request;
        request.FileName = aFileName;
        request.PDFLibrary = std::uint8_t(FOptions.pdfLibrary);
        request.Ocr = FOptions.ocr;
        request.Password = FPasswordCallback;
        request.Progress = [this](int stage, const QString& text) { Progress(stage, text); };
        TParsedStatement statement = ParseStatement(request, StartContext());
        found = std::move(statement.Transactions);
        hasText = statement.HasText();
        if (!found.empty()) {
            // A statement of several accounts has a line per account after
            // its summary; each names the file.
            for (const QString& line : statement.Check.Text.split(u'\n'))
                FBalanceChecks << QFileInfo(aFileName).fileName() + QStringLiteral(": ") + line;
        }
        FDescriptions = std::make_unique<TRecognitionContext>(*statement.Context);
        doubtful = DoubtfulAmountsText(statement.Ocr);
        for (const auto& t : found)
            if (IsDoubtfulAmount(t->Amount(), statement.Ocr.Doubtful))
                FDoubtful.insert(t.get());
    } catch (const EPdfError& e) {
        error = EngineErrorText(e.Message(), aFileName);
    } catch (const std::exception& e) {
        error = EngineErrorText(QString::fromLocal8Bit(e.what()), aFileName);
    }
    SetBusy(false);

    if (!error.isEmpty()) {
        LogText(QStringLiteral("parse failed: ") + error);
        FMessages.ShowError(error);
        return TParseOutcome::EngineError;
    }
    // The engines repair a damaged file silently and read what is left as
    // if it were the whole statement; the user must hear that rows may be
    // missing, whatever was found.
    const TPdfFileState state = CheckPdfFile(aFileName);
    const bool damaged = state == TPdfFileState::NoEnd || state == TPdfFileState::BrokenIndex;
    if (damaged) {
        FIncompleteFiles << aFileName;
        FMessages.ShowError(QString::fromUtf8(WorkflowMessages::DamagedFile)
                                .arg(NamedFile(aFileName), PdfFileStateText(state)));
    } else if (found.empty()) {
        FIncompleteFiles << aFileName;
        if (clearbeforeparse)
            FMessages.ShowInformation(NamedFile(aFileName) + QStringLiteral(": ")
                + QString::fromUtf8(NoTransactionsMessage(hasText, FOptions.ocr.Mode)));
    }
    // A recognised amount the re-reading did not settle: the user checks it
    // against the statement, also when the balances reconcile.
    if (!doubtful.isEmpty() && !found.empty())
        FMessages.ShowInformation(
            NamedFile(aFileName) + QStringLiteral(": ") + QString::fromUtf8(WorkflowMessages::DoubtfulAmounts).arg(doubtful));
    for (auto& t : found)
        FTransactions.push_back(std::move(t));
    if (damaged)
        return TParseOutcome::Damaged;
    return found.empty() ? TParseOutcome::NoTransactions : TParseOutcome::Loaded;
}

bool TConverterWorkflow::LoadInputFile(const QString& path)
{
    if (FBusy)
        return false;
    return LoadOneFile(path);
}

bool TConverterWorkflow::LoadOneFile(const QString& path)
{
    if (IsExistingFile(path) && IsPdfName(path)) {
        if (ParsePDFFile(path, true) == TParseOutcome::EngineError)
            return false;
    }
    if (FListener)
        FListener->FileLoaded(path);
    FillPayeeCategoryMapping(DescriptionContext(), TransactionPointers(), FMappingTables, FOptions.names);
    if (FListener)
        FListener->MappingTablesChanged();
    UpdateTransactionsView();
    UpdateAccountMapping();
    return true;
}

bool TConverterWorkflow::LoadFiles(const QStringList& files)
{
    if (!ClearListView())
        return false;
    for (int i = 0; i < files.size(); ++i) {
        const QString& f = files.at(i);
        FOptions.fileName = f;
        FOpenFolder = QFileInfo(f).absolutePath();
        if (FListener)
            FListener->OptionsChanged();
        if (!LoadOneFile(f))
            return false;
        if (i + 1 < files.size())
            Progress(kWorkflowStageNextFile, f);
    }
    return true;
}

bool TConverterWorkflow::AppendFiles(const QStringList& files)
{
    if (FBusy)
        return false;
    for (const QString& f : files) {
        if (!IsExistingFile(f))
            continue;
        FOptions.fileName = f;
        if (FListener)
            FListener->OptionsChanged();
        if (!LoadOneFile(f))
            return false;
        Progress(kWorkflowStageNextFile, f);
    }
    return true;
}

bool TConverterWorkflow::EnterFileName(const QString& text)
{
    const QString path = text.trimmed();
    if (FBusy || !IsExistingFile(path))
        return false;
    FOptions.fileName = path;
    ClearListView();
    LoadOneFile(path);
    return true;
}

TOpenProposal TConverterWorkflow::ProposeOpenDialog(const QString& fileBoxText) const
{
    TOpenProposal p;
    p.folder = FOpenFolder;
    const QString text = fileBoxText.trimmed();
    if (!text.isEmpty()) {
        const QFileInfo info(text);
        // A bare name has no folder part; the working folder is no guess.
        const bool hasFolder = QDir::fromNativeSeparators(text).contains(u'/');
        if (p.folder.isEmpty() && hasFolder && QFileInfo(info.path()).isDir())
            p.folder = info.absolutePath();
        p.fileName = info.fileName();
    } else {
        p.fileName = FOpenName;
    }
    if (p.folder.isEmpty())
        p.folder = DownloadsFolder();
    return p;
}

bool TConverterWorkflow::ClearListView()
{
    if (FBusy)
        return false;
    ResetRows([this] {
        FRows.clear();
        FDoubtful.clear();
        FTransactions.clear();
    });
    FBalanceChecks.clear();
    FIncompleteFiles.clear();
    FAccountMapping.Clear();
    if (FListener)
        FListener->AccountMappingCleared();
    return true;
}

void TConverterWorkflow::UpdateTransactionsView()
{
    ResetRows([this] {
        FRows.clear();
        FRows.reserve(FTransactions.size());
        for (const auto& t : FTransactions) {
            FRows.push_back(TTransactionRow { t.get(), true, {} });
            t->SetRow(int(FRows.size()));
            FillRow(FRows.back());
        }
    });
}

void TConverterWorkflow::FillTransactionListItem(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    FillRow(FRows[size_t(row)]);
    if (FListener)
        FListener->RowsChanged(row, row);
}

void TConverterWorkflow::RepopulateItems()
{
    if (FRows.empty())
        return;
    for (TTransactionRow& r : FRows)
        FillRow(r);
    if (FListener)
        FListener->RowsChanged(0, RowCount() - 1);
}

void TConverterWorkflow::FillRow(TTransactionRow& row)
{
    FillTransactionMapping(DescriptionContext(), *row.transaction, FMappingTables, FOptions.names);
    row.cells = FOutput->ViewRow(*row.transaction);
    row.doubtful = FDoubtful.count(row.transaction) > 0;
}

void TConverterWorkflow::UpdateAccountMapping()
{
    std::vector<TAccountSlot> added = FAccountMapping.UpdateAccountMapping(TransactionPointers());
    if (FListener && !added.empty())
        FListener->AccountSlotsAdded(added);
}

std::vector<TParsedTransaction*> TConverterWorkflow::TransactionPointers() const
{
    std::vector<TParsedTransaction*> list;
    list.reserve(FTransactions.size());
    for (const auto& t : FTransactions)
        list.push_back(t.get());
    return list;
}

// Re-reads the file in the file box after a change of the date order or the
// engine. The account mapping is rebuilt in both cases: clearing the rows
// emptied it, and an input-date change should not leave the panel empty.
bool TConverterWorkflow::Reparse()
{
    const QString path = FOptions.fileName;
    if (!IsExistingFile(path))
        return true;
    if (!ClearListView())
        return false;
    if (ParsePDFFile(path, true) == TParseOutcome::EngineError)
        return true;
    UpdateTransactionsView();
    UpdateAccountMapping();
    return true;
}
