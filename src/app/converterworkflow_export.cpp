// The statement formats' side of the workflow: the rows grouped by the
// statement they came from, and the memory of exported transactions.

#include "app/converterworkflow.h"

#include "model/parsedtransaction.h"
#include "output/exportaccount.h"

#include <QHash>

#include <unordered_map>

// Dropping the old memory makes the next call of Memory() build one from the new path. Clearing
// the shown flag lets a failure at that path be reported even if one was already shown for the old
// path.
void TConverterWorkflow::SetExportMemoryPath(const QString& path)
{
    FMemoryPath = path;
    FMemory.reset();
    FMemoryFailureShown = false;
}

// Built on first use, from whatever path is set by then. The reference holds only until
// SetExportMemoryPath resets the object, so callers fetch it anew each time.
TExportMemory& TConverterWorkflow::Memory()
{
    if (!FMemory)
        FMemory = std::make_unique<TExportMemory>(FMemoryPath);
    return *FMemory;
}

void TConverterWorkflow::ReportMemoryFailure()
{
    // Tests the pointer instead of calling Memory(), so that reporting never creates the memory.
    // The flag limits the user to one message per path, however many exports follow.
    if (!FMemory || !FMemory->Failed() || FMemoryFailureShown)
        return;
    FMemoryFailureShown = true;
    FMessages.ShowError(FMemory->LastError());
}

// The key depends on the export options as well as on the statement, so it is worked out when
// needed and not kept in the record.
QString TConverterWorkflow::AccountKeyOf(const TStatementRecord& record) const
{
    TExportStatement s;
    s.Facts = record.Facts;
    s.Rows.assign(record.Rows.begin(), record.Rows.end());
    return ExportAccountKey(ExportAccountOf(s, FOptions.exportOptions));
}

TExportBatch TConverterWorkflow::ExportBatch(const std::vector<const TParsedTransaction*>& list) const
{
    // Each row goes with its statement; statements keep their load order
    // and the rows the order of `list`.
    std::unordered_map<const TParsedTransaction*, std::size_t> statementOf;
    for (std::size_t i = 0; i < FStatementRecords.size(); ++i) {
        for (const TParsedTransaction* t : FStatementRecords[i].Rows)
            statementOf.emplace(t, i);
    }
    // One slot per record, filled or not, so that the indexes in statementOf fit the batch
    // directly.
    TExportBatch batch(FStatementRecords.size());
    for (std::size_t i = 0; i < FStatementRecords.size(); ++i)
        batch[i].Facts = FStatementRecords[i].Facts;
    TExportStatement loose;
    for (const TParsedTransaction* t : list) {
        const auto it = statementOf.find(t);
        (it == statementOf.end() ? loose : batch[it->second]).Rows.push_back(t);
    }
    if (!loose.Rows.empty())
        batch.push_back(std::move(loose));
    // Must come last, since removing slots shifts the indexes. With three records and a list
    // holding one row of the second and one row of no statement, the batch goes from three entries
    // to four, then to two.
    std::erase_if(batch, [](const TExportStatement& s) { return s.Rows.empty(); });
    return batch;
}

void TConverterWorkflow::MarkExportedRows()
{
    if (FRows.empty())
        return;
    QHash<QString, QSet<QString>> known;
    std::unordered_map<const TParsedTransaction*, QString> keyOf;
    for (const TStatementRecord& r : FStatementRecords) {
        const QString key = AccountKeyOf(r);
        // Several statements may share an account; its references are fetched once.
        if (!known.contains(key))
            known.insert(key, Memory().Exported(key));
        for (const TParsedTransaction* t : r.Rows)
            keyOf.emplace(t, key);
    }
    ReportMemoryFailure();
    for (TTransactionRow& row : FRows) {
        const auto it = keyOf.find(row.transaction);
        // A row without a reference, or without a statement, cannot be matched and counts as not
        // exported.
        row.exported = it != keyOf.end() && !row.transaction->Reference().isEmpty()
            && known.value(it->second).contains(row.transaction->Reference());
        // This only takes ticks away; a row that is not exported keeps the tick it had.
        if (row.exported && FOptions.untickExported)
            row.ticked = false;
    }
}

void TConverterWorkflow::RememberExported(const TExportBatch& batch)
{
    QSet<const TParsedTransaction*> written;
    for (const TExportStatement& s : batch) {
        std::vector<QString> ids;
        for (const TParsedTransaction* t : s.Rows) {
            if (!t->Reference().isEmpty())
                ids.push_back(t->Reference());
            // Rows without a reference are marked below too, but the memory gets nothing for them,
            // so the next MarkExportedRows clears their mark.
            written.insert(t);
        }
        Memory().Remember(ExportAccountKey(ExportAccountOf(s, FOptions.exportOptions)), ids);
    }
    ReportMemoryFailure();
    std::vector<int> changed;
    for (int i = 0; i < RowCount(); ++i) {
        TTransactionRow& row = FRows[size_t(i)];
        if (!row.exported && written.contains(row.transaction)) {
            row.exported = true;
            changed.push_back(i);
        }
    }
    NotifyRowsChanged(changed);
}

int TConverterWorkflow::ExportedRowCount() const
{
    int n = 0;
    for (const TTransactionRow& r : FRows)
        n += r.exported ? 1 : 0;
    return n;
}

// The count returned is of all exported rows, including those that had no tick before.
int TConverterWorkflow::UntickExportedRows()
{
    std::vector<int> rows;
    for (int i = 0; i < RowCount(); ++i) {
        if (FRows[size_t(i)].exported)
            rows.push_back(i);
    }
    SetTicked(rows, false);
    return int(rows.size());
}

void TConverterWorkflow::TickAllRows()
{
    std::vector<int> rows;
    for (int i = 0; i < RowCount(); ++i)
        rows.push_back(i);
    SetTicked(rows, true);
}
