#include "app/converterworkflow.h"
#include "app/converterworkflow_loadedset.h"

#include "model/parsedtransaction.h"
#include "output/parsedtransactionview.h"
#include "recognition/clock.h"

#include <QFileInfo>

#include <algorithm>
#include <unordered_set>

TConverterWorkflow::TConverterWorkflow(IUserMessages& messages, std::unique_ptr<IWorkflowOutput> output)
    : FMessages(messages)
    , FOutput(output ? std::move(output) : CreateOutputLayerWriter())
{
    FOptions.inputDateFormat = InputDateFormats().front();
    FOptions.showDates = ShowDateFormats().front();
    FOptions.outputDateFormat = OutputDateFormats().front();
    FOptions.year = Today().year();
}

TConverterWorkflow::~TConverterWorkflow()
{
    // Rows refer into the list; drop them first.
    FRows.clear();
    FTransactions.clear();
}

QStringList TConverterWorkflow::Header() const
{
    return FOutput->Header();
}

QStringList TConverterWorkflow::RightColumns() const
{
    return FOutput->RightColumns();
}

void TConverterWorkflow::ResetRows(const std::function<void()>& change)
{
    if (FListener)
        FListener->RowsAboutToBeReset();
    change();
    if (FListener)
        FListener->RowsReset();
}

void TConverterWorkflow::NotifyRowsChanged(const std::vector<int>& rows)
{
    if (!FListener || rows.empty())
        return;
    const auto [lo, hi] = std::minmax_element(rows.begin(), rows.end());
    FListener->RowsChanged(*lo, *hi);
}

void TConverterWorkflow::SetTicked(int row, bool ticked)
{
    SetTicked(std::vector<int> { row }, ticked);
}

void TConverterWorkflow::SetTicked(const std::vector<int>& rows, bool ticked)
{
    TTicks before;
    TTicks after;
    for (int r : rows) {
        if (r < 0 || r >= RowCount() || FRows[size_t(r)].ticked == ticked)
            continue;
        before.emplace_back(FRows[size_t(r)].transaction, !ticked);
        after.emplace_back(FRows[size_t(r)].transaction, ticked);
    }
    if (after.empty())
        return;
    ApplyTicks(after);
    FHistory.Push({ [this, before] { ApplyTicks(before); }, [this, after] { ApplyTicks(after); } });
}

void TConverterWorkflow::FlipSign(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    const std::vector<TParsedTransaction*> turned { FRows[size_t(row)].transaction };
    ApplyFlip(turned, false);
    FHistory.Push({ [this, turned] { ApplyFlip(turned, false); }, [this, turned] { ApplyFlip(turned, false); } });
}

void TConverterWorkflow::ChangeSigns(const std::vector<int>& rows)
{
    std::vector<TParsedTransaction*> turned;
    for (int r : rows) {
        if (r >= 0 && r < RowCount())
            turned.push_back(FRows[size_t(r)].transaction);
    }
    if (turned.empty())
        return;
    ApplyFlip(turned, true);
    FHistory.Push({ [this, turned] { ApplyFlip(turned, true); }, [this, turned] { ApplyFlip(turned, true); } });
}

TConverterWorkflow::TTickedTotals TConverterWorkflow::TickedTotals() const
{
    TTickedTotals totals;
    for (const TTransactionRow& r : FRows) {
        if (!r.ticked)
            continue;
        ++totals.count;
        const double amount = r.transaction->Amount();
        if (amount > 0)
            totals.moneyIn += amount;
        else
            totals.moneyOut -= amount;
        totals.net += amount;
    }
    return totals;
}

int TConverterWorkflow::RowOf(const TParsedTransaction* t) const
{
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        if (FRows[i].transaction == t)
            return int(i);
    }
    return -1;
}

void TConverterWorkflow::RecheckBalances()
{
    std::unordered_set<const TParsedTransaction*> unticked;
    for (const TTransactionRow& r : FRows) {
        if (!r.ticked)
            unticked.insert(r.transaction);
    }
    TStatementChecks checks = StatementChecks(FStatements, FTransactions,
        [&unticked](const TParsedTransaction& t) { return !unticked.contains(&t); });
    FBalanceChecks = std::move(checks.lines);
    FAccountTotals = std::move(checks.accounts);
    if (FListener)
        FListener->BalanceChecksChanged();
}

namespace {

// The columns that sort by the transaction's value rather than by text,
// recognised by their position in the screen view.
bool ValueOfColumn(const TParsedTransaction& t, int column, double& value)
{
    switch (column) {
    case TParsedTransactionView::ColRowNo:
        value = t.Row();
        return true;
    case TParsedTransactionView::ColDate:
        value = t.Date();
        return true;
    case TParsedTransactionView::ColAmount:
        value = t.Amount();
        return true;
    case TParsedTransactionView::ColWithdrawal:
        value = t.AmountOut();
        return true;
    case TParsedTransactionView::ColDeposit:
        value = t.AmountIn();
        return true;
    default:
        return false;
    }
}

int Sign(double d)
{
    return (d > 0) - (d < 0);
}

QString FileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// -1, 0 or 1 as `a` sorts before, with or after `b` in ascending order.
int CompareRows(const TTransactionRow& a, const TTransactionRow& b, int column)
{
    double va = 0;
    double vb = 0;
    if (ValueOfColumn(*a.transaction, column, va) && ValueOfColumn(*b.transaction, column, vb))
        return Sign(va - vb);
    const QString ta = column < a.cells.size() ? a.cells.at(column) : QString();
    const QString tb = column < b.cells.size() ? b.cells.at(column) : QString();
    return Sign(QString::localeAwareCompare(ta, tb));
}

} // namespace

void TConverterWorkflow::SortRows(int column, bool ascending)
{
    if (column < 0)
        return;
    const int direction = ascending ? 1 : -1;
    if (column == FileColumn()) {
        ResetRows([&] {
            std::stable_sort(FRows.begin(), FRows.end(), [&](const TTransactionRow& a, const TTransactionRow& b) {
                return direction * Sign(QString::localeAwareCompare(FileName(a.file), FileName(b.file))) < 0;
            });
        });
        return;
    }
    ResetRows([&] {
        std::stable_sort(FRows.begin(), FRows.end(), [&](const TTransactionRow& a, const TTransactionRow& b) {
            return direction * CompareRows(a, b, column) < 0;
        });
    });
}

void TConverterWorkflow::MappingAccountChange(TParsedAccount* account, const QString& text)
{
    FAccountMapping.MappingAccountChange(account, text);
    for (TAccountSlot& slot : FShownSlots) {
        if (slot.account == account)
            slot.number = text;
    }
}
