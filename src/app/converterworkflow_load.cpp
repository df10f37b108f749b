// Parsing and loading statements, and rebuilding the rows from them.

#include "app/converterworkflow.h"
#include "app/doubtfulamounts.h"

#include "app/backgroundparse.h"
#include "app/statementprefetch.h"

#include "model/parsedtransaction.h"
#include "model/transactionid.h"
#include "pdfparser/balance/balancestatement.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/engines/pdffilecheck.h"
#include "pdfparser/parsedstatement.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"
#include "services/log/applog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// Upper case because IsPdfName raises the path to upper case before comparing, so "may.pdf" and
// "MAY.Pdf" both match.
const QString kPdfExtension = QStringLiteral(".PDF");

// A folder answers false as well as an empty or missing path.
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

// A message from the PDF engine names the file and says what went wrong in
// the program's words, then may add the engine's own words in brackets
// ("(cannot tell in file)"): those help the log, not the user.
QString UserEngineErrorText(const QString& message, const QString& fileName)
{
    static const QRegularExpression engineWords(QStringLiteral("\\s*\\([^()]*\\)\\.?\\s*$"));
    QString text = message;
    text.remove(engineWords);
    if (text.isEmpty())
        return EngineErrorText(QStringLiteral("the file cannot be read."), fileName);
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

// The user's Downloads folder, else the Documents folder.
QString DownloadsFolder()
{
    const QString downloads = QDir::home().filePath(QStringLiteral("Downloads"));
    if (QFileInfo(downloads).isDir())
        return downloads;
    // A folder that does not exist would show up in the dialog as a file
    // name to open: the home folder always exists.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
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

// Builds a fresh context by value on each call, so what one statement teaches its context cannot
// leak into the next.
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

// Created on first use from the options of that moment, then kept until a successful parse
// replaces it. The reference dangles after such a parse, so fetch it again instead of storing it.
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
    std::optional<TLoadedStatement> kept;
    QString error;
    QString doubtful;
    bool hasText = false;
    bool cancelled = false;
    FCancelRequested = false;
    SetBusy(true);
    try {
        TParseRequest request = StatementRequest(aFileName);
        request.Password = FPasswordCallback;
        request.Progress = [this](int stage, const QString& text) { Progress(stage, text); };
        TParsedStatement statement = ParseRequested(request);
        if (!statement.Transactions.empty())
            kept = KeepStatementCheck(aFileName, statement);
        found = std::move(statement.Transactions);
        std::vector<TParsedTransaction*> rows;
        for (const auto& t : found)
            rows.push_back(t.get());
        for (TStatementRecord& r : StatementRecords(statement, rows))
            FStatementRecords.push_back(std::move(r));
        // Nothing below reads the pages: they go before the rows' keys are
        // made, most of a long statement's memory.
        statement.ReleasePages();
        hasText = statement.HasText();
        // The identifiers are worked out once, from the rows as read, and
        // stay with the transactions whatever the grid does to them later.
        AssignStableIds(rows);
        FDescriptions = std::make_unique<TRecognitionContext>(*statement.Context);
        doubtful = DoubtfulAmountsText(statement.Ocr);
        for (const auto& t : found)
            if (IsDoubtfulAmount(t->Amount(), statement.Ocr.Doubtful))
                FDoubtful.insert(t.get());
    } catch (const EParseCancelled&) {
        cancelled = true;
    } catch (const EPdfError& e) {
        error = EngineErrorText(e.Message(), aFileName);
    } catch (const std::exception& e) {
        error = EngineErrorText(QString::fromLocal8Bit(e.what()), aFileName);
    }
    SetBusy(false);

    if (cancelled) {
        LogText(QStringLiteral("parse cancelled: ") + aFileName);
        FCancelled = true;
        return TParseOutcome::Cancelled;
    }
    if (!error.isEmpty()) {
        LogText(QStringLiteral("parse failed: ") + error);
        FMessages.ShowError(UserEngineErrorText(error, aFileName));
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
    if (kept)
        FStatements.push_back(std::move(*kept));
    if (damaged)
        return TParseOutcome::Damaged;
    return found.empty() ? TParseOutcome::NoTransactions : TParseOutcome::Loaded;
}

TParsedStatement TConverterWorkflow::ParseRequested(const TParseRequest& request)
{
    if (FPrefetch)
        return FPrefetch->Take(request, StartContext());
    if (!FParsesInBackground)
        return ParseStatement(request, StartContext());
    FParsePage = 0;
    FParsePageCount = 0;
    return ParseInBackground(request, StartContext(), FCancelRequested, [this](int page, int count) {
        FParsePage = page;
        FParsePageCount = count;
        Progress(kWorkflowStagePage, QString::fromUtf8(WorkflowMessages::PageOfPages).arg(page).arg(count));
    });
}

bool TConverterWorkflow::LoadInputFile(const QString& path)
{
    if (FBusy)
        return false;
    return Cancellable([this, &path] { return LoadOneFile(path); });
}

bool TConverterWorkflow::LoadOneFile(const QString& path, bool rebuildRows)
{
    if (IsExistingFile(path) && IsPdfName(path)) {
        const TParseOutcome outcome = ParsePDFFile(path, true);
        if (outcome == TParseOutcome::EngineError || outcome == TParseOutcome::Cancelled)
            return false;
        const QString absolute = QFileInfo(path).absoluteFilePath();
        FRecentFiles.removeAll(absolute);
        FRecentFiles.prepend(absolute);
        FRecentFiles = FRecentFiles.mid(0, kRecentFilesLimit);
        FLoadedFiles << path;
    }
    if (FListener)
        FListener->FileLoaded(path);
    if (rebuildRows)
        RebuildMappingAndRows();
    // Every file, also in a batch: numbering the new accounts changes their
    // labels, under which the next statement's rows look for their account.
    UpdateAccountMapping();
    return true;
}

void TConverterWorkflow::RebuildMappingAndRows()
{
    FillPayeeCategoryMapping(DescriptionContext(), TransactionPointers(), FMappingTables, FOptions.names);
    if (FListener)
        FListener->MappingTablesChanged();
    UpdateTransactionsView();
}

bool TConverterWorkflow::LoadFiles(const QStringList& files)
{
    if (FBusy)
        return false;
    return Cancellable([this, &files] {
        ClearListView();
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
    });
}

bool TConverterWorkflow::AppendFiles(const QStringList& files, int jobs)
{
    if (FBusy)
        return false;
    return Cancellable([this, &files, jobs] { return AppendNow(files, jobs); });
}

bool TConverterWorkflow::AppendNow(const QStringList& files, int jobs)
{
    std::unique_ptr<TStatementPrefetch> prefetch = StartPrefetch(files, jobs);
    FPrefetch = prefetch.get();
    // The mapping tables and the rows are rebuilt from every transaction
    // after each file; in a batch only the last rebuild is seen, so it is
    // made once, after the last file (or the one that stopped the batch).
    bool loaded = true;
    bool any = false;
    for (const QString& f : files) {
        if (!IsExistingFile(f))
            continue;
        FOptions.fileName = f;
        if (FListener)
            FListener->OptionsChanged();
        if (!LoadOneFile(f, /*rebuildRows=*/false)) {
            loaded = false;
            break;
        }
        any = true;
        Progress(kWorkflowStageNextFile, f);
    }
    FPrefetch = nullptr;
    if (any)
        RebuildMappingAndRows();
    return loaded;
}

std::unique_ptr<TStatementPrefetch> TConverterWorkflow::StartPrefetch(const QStringList& files, int jobs) const
{
    QStringList statements;
    for (const QString& f : files) {
        if (IsExistingFile(f) && IsPdfName(f))
            statements << f;
    }
    if (TStatementPrefetch::WorkerCount(jobs) < 2 || statements.size() < 2)
        return nullptr;
    return std::make_unique<TStatementPrefetch>(statements, StatementRequest(QString()), StartContext(), jobs);
}

TParseRequest TConverterWorkflow::StatementRequest(const QString& fileName) const
{
    TParseRequest request;
    request.FileName = fileName;
    request.PDFLibrary = std::uint8_t(FOptions.pdfLibrary);
    request.Ocr = FOptions.ocr;
    return request;
}

bool TConverterWorkflow::EnterFileName(const QString& text)
{
    const QString path = text.trimmed();
    if (FBusy || !IsExistingFile(path))
        return false;
    Cancellable([this, &path] {
        FOptions.fileName = path;
        ClearListView();
        return LoadOneFile(path);
    });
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
    if (p.folder.isEmpty() || !QFileInfo(p.folder).isDir())
        p.folder = DownloadsFolder();
    return p;
}

bool TConverterWorkflow::ClearListView()
{
    if (FBusy)
        return false;
    // The check lines go with the rows: the grid never shows a line of a
    // statement that is no longer loaded.
    FBalanceChecks.clear();
    FAccountTotals.clear();
    FYearSet = false;
    ResetRows([this] {
        FRows.clear();
        // A load that may be cancelled keeps the statements until it ends.
        // A cancelled load puts the changes back with the rows.
        FHistory.Clear();
        FEdited.clear();
        if (!SetAsideRows())
            ClearLoadedLists();
    });
    FAccountMapping.Clear();
    FShownSlots.clear();
    if (FListener) {
        FListener->BalanceChecksChanged();
        FListener->AccountMappingCleared();
    }
    return true;
}

void TConverterWorkflow::UpdateTransactionsView()
{
    std::unordered_map<const TParsedTransaction*, TUserWork> kept;
    if (FKeepRowWork) {
        for (const TTransactionRow& r : FRows)
            kept.emplace(r.transaction, TUserWork { r.ticked, r.amountTurned, r.splitsTurned });
    }
    ResetRows([this, &kept] {
        FRows.clear();
        FRows.reserve(FTransactions.size());
        const QStringList files = RowFiles();
        for (const auto& t : FTransactions) {
            FRows.push_back(TTransactionRow { t.get(), true, false, false, false, {}, false,
                files.value(qsizetype(FRows.size())) });
            const auto work = kept.find(t.get());
            if (work != kept.end()) {
                FRows.back().ticked = work->second.ticked;
                FRows.back().amountTurned = work->second.amountTurned;
                FRows.back().splitsTurned = work->second.splitsTurned;
            }
            t->SetRow(int(FRows.size()));
            FillRow(FRows.back());
        }
        MarkExportedRows();
    });
    RecheckBalances();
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
    // Without rows the notification below would name the range 0 to -1.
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
    if (FMakesCells)
        row.cells = FOutput->ViewRow(*row.transaction);
    row.doubtful = FDoubtful.count(row.transaction) > 0;
}

void TConverterWorkflow::UpdateAccountMapping()
{
    std::vector<TAccountSlot> added = FAccountMapping.UpdateAccountMapping(TransactionPointers());
    FShownSlots.insert(FShownSlots.end(), added.begin(), added.end());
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

namespace {

// A row is the same row after a re-read when its file, description and
// amount (without sign: the signs are what a re-read may change) are.
QString RowKey(const QString& file, const TParsedTransaction& t)
{
    return file + u'\n' + t.RawMemo() + u'\n' + QString::number(std::llround(std::fabs(t.Amount()) * 100));
}

// The key of every transaction, in load order: the statements' files over
// their ranges of the list.
std::vector<QString> RowKeys(const std::vector<TLoadedStatement>& statements, const TTransactionList& list)
{
    std::vector<QString> keys;
    keys.reserve(list.size());
    for (const TLoadedStatement& s : statements) {
        for (std::size_t i = 0; i < s.count && keys.size() < list.size(); ++i)
            keys.push_back(RowKey(s.fileName, *list[keys.size()]));
    }
    while (keys.size() < list.size())
        keys.push_back(RowKey(QString(), *list[keys.size()]));
    return keys;
}

} // namespace

TConverterWorkflow::TUserWorkByKey TConverterWorkflow::CollectUserWork() const
{
    TUserWorkByKey work;
    std::unordered_map<const TParsedTransaction*, const TTransactionRow*> rowOf;
    for (const TTransactionRow& r : FRows)
        rowOf.emplace(r.transaction, &r);
    const std::vector<QString> keys = RowKeys(FStatements, FTransactions);
    for (std::size_t i = 0; i < FTransactions.size(); ++i) {
        const auto it = rowOf.find(FTransactions[i].get());
        if (it != rowOf.end())
            work[keys[i]].push_back(
                { it->second->ticked, it->second->amountTurned, it->second->splitsTurned });
    }
    return work;
}

// Re-reads every loaded statement after a change of the date order or the
// engine, each in its own context as when it was loaded. The rows are
// rebuilt in load order; the account mapping is rebuilt too: clearing the
// rows emptied it.
bool TConverterWorkflow::Reparse()
{
    const QStringList files = FLoadedFiles;
    if (files.isEmpty())
        return true;
    // What the user did, by row, before the rows go.
    TUserWorkByKey work = CollectUserWork();
    const bool yearSet = FYearSet;
    if (!ClearListView())
        return false;
    for (int i = 0; i < files.size(); ++i) {
        const TParseOutcome outcome = ParsePDFFile(files.at(i), true);
        if (outcome == TParseOutcome::Cancelled)
            return false;
        if (outcome != TParseOutcome::EngineError)
            FLoadedFiles << files.at(i);
        if (i + 1 < files.size())
            Progress(kWorkflowStageNextFile, files.at(i));
    }
    FYearSet = yearSet;
    if (FYearSet) {
        for (const auto& t : FTransactions)
            MoveTransactionToYear(*t, FOptions.year);
    }
    UpdateTransactionsView();
    RestoreUserWork(work);
    UpdateAccountMapping();
    return true;
}

void TConverterWorkflow::RestoreUserWork(TUserWorkByKey& work)
{
    if (work.empty())
        return;
    std::unordered_map<const TParsedTransaction*, TTransactionRow*> rowOf;
    for (TTransactionRow& r : FRows)
        rowOf.emplace(r.transaction, &r);
    const std::vector<QString> keys = RowKeys(FStatements, FTransactions);
    for (std::size_t i = 0; i < FTransactions.size(); ++i) {
        auto found = work.find(keys[i]);
        const auto row = rowOf.find(FTransactions[i].get());
        if (found == work.end() || found->second.empty() || row == rowOf.end())
            continue;
        const TUserWork w = found->second.front();
        found->second.pop_front();
        TTransactionRow& r = *row->second;
        TParsedTransaction& t = *r.transaction;
        r.ticked = w.ticked;
        if (w.amountTurned)
            t.SetAmount(-t.Amount());
        if (w.splitsTurned) {
            for (const auto& split : t.Splits())
                split->SetAmount(-split->Amount());
        }
        r.amountTurned = w.amountTurned;
        r.splitsTurned = w.splitsTurned;
        if (w.amountTurned || w.splitsTurned)
            r.cells = FOutput->ViewRow(t);
    }
    if (FListener && !FRows.empty())
        FListener->RowsChanged(0, RowCount() - 1);
    RecheckBalances();
}

QStringList TConverterWorkflow::RowFiles() const
{
    QStringList files;
    files.reserve(qsizetype(FTransactions.size()));
    for (const TLoadedStatement& s : FStatements) {
        for (std::size_t i = 0; i < s.count; ++i)
            files << s.fileName;
    }
    return files;
}

QStringList TConverterWorkflow::StatementFiles() const
{
    QStringList files;
    for (const TLoadedStatement& s : FStatements)
        files << s.fileName;
    return files;
}

bool TConverterWorkflow::AddFiles(const QStringList& files)
{
    if (FBusy)
        return false;
    // The rebuild after the load keeps what the user did to the rows
    // already there, also while the statements were read.
    FKeepRowWork = true;
    const bool loaded = Cancellable([this, &files] { return AppendNow(files, 1); });
    FKeepRowWork = false;
    return loaded;
}

bool TConverterWorkflow::RemoveStatement(const QString& file)
{
    if (FBusy)
        return false;
    std::size_t begin = 0;
    auto statement = FStatements.begin();
    for (; statement != FStatements.end() && statement->fileName != file; ++statement)
        begin += statement->count;
    if (statement == FStatements.end())
        return false;
    const std::size_t end = std::min(begin + statement->count, FTransactions.size());
    std::unordered_set<const TParsedTransaction*> gone;
    for (std::size_t i = begin; i < end; ++i)
        gone.insert(FTransactions[i].get());
    ResetRows([&] {
        std::erase_if(FRows, [&gone](const TTransactionRow& r) { return gone.contains(r.transaction); });
        FTransactions.erase(FTransactions.begin() + std::ptrdiff_t(begin), FTransactions.begin() + std::ptrdiff_t(end));
        FStatements.erase(statement);
        int number = 0;
        for (const auto& t : FTransactions)
            t->SetRow(++number);
        for (TTransactionRow& r : FRows)
            FillRow(r);
    });
    FLoadedFiles.removeAll(file);
    FIncompleteFiles.removeAll(file);
    if (FOptions.fileName == file) {
        FOptions.fileName = FStatements.empty() ? QString() : FStatements.back().fileName;
        if (FListener)
            FListener->OptionsChanged();
    }
    // The changes kept for undo may refer to the rows gone.
    FHistory.Clear();
    for (const TParsedTransaction* t : gone)
        FEdited.erase(t);
    // The account groups are made again for the accounts still in use.
    FAccountMapping.Clear();
    FShownSlots.clear();
    if (FListener)
        FListener->AccountMappingCleared();
    UpdateAccountMapping();
    RecheckBalances();
    return true;
}

std::optional<TConverterWorkflow::TRowPlace> TConverterWorkflow::PlaceOfRow(int row) const
{
    if (row < 0 || row >= RowCount())
        return std::nullopt;
    const TTransactionRow& r = FRows[size_t(row)];
    const TParsedTransaction::TSource& at = r.transaction->Source();
    if (at.Page <= 0 || r.file.isEmpty())
        return std::nullopt;
    TRowPlace place;
    place.file = r.file;
    for (const TLoadedStatement& s : FStatements) {
        if (s.fileName == r.file)
            place.engine = s.engine;
    }
    place.page = at.Page;
    if (at.HasBox()) {
        place.left = at.BoxLeft;
        place.top = at.BoxTop;
        place.right = at.BoxRight;
        place.bottom = at.BoxBottom;
    }
    return place;
}

std::vector<int> TConverterWorkflow::RowsOnPage(const QString& file, int page) const
{
    std::vector<int> rows;
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const TParsedTransaction::TSource& at = FRows[i].transaction->Source();
        if (FRows[i].file == file && at.Page == page && at.HasBox())
            rows.push_back(int(i));
    }
    return rows;
}
