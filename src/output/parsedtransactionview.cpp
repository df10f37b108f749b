#include "output/parsedtransactionview.h"

#include "model/parsedtransaction.h"
#include "output/columntitles.h"
#include "output/dateformat.h"
#include "output/viewformats.h"

#include <algorithm>
#include <array>

namespace {

// The regular layout's columns, by position.
constexpr std::array<TColumnTitle, 10> kRegularColumns { TColumnTitle::RowNo, TColumnTitle::Date,
    TColumnTitle::Amount, TColumnTitle::Withdrawal, TColumnTitle::Deposit, TColumnTitle::NamePayee,
    TColumnTitle::Description, TColumnTitle::DocCheckNo, TColumnTitle::Reference, TColumnTitle::Balance };

// Numeric columns, in the order of the right-column list.
constexpr std::array<TColumnTitle, 19> kNumberColumns { TColumnTitle::RowNo, TColumnTitle::Debit,
    TColumnTitle::Credit, TColumnTitle::Amount, TColumnTitle::Price, TColumnTitle::Rate,
    TColumnTitle::Quantity, TColumnTitle::Commission, TColumnTitle::Withdrawal, TColumnTitle::Deposit,
    TColumnTitle::Balance, TColumnTitle::Split1, TColumnTitle::Split2, TColumnTitle::Split3,
    TColumnTitle::Split4, TColumnTitle::Split5, TColumnTitle::Split6, TColumnTitle::Split7,
    TColumnTitle::Split8 };

constexpr std::array<TColumnTitle, 4> kDateColumns { TColumnTitle::Date, TColumnTitle::SettleDate,
    TColumnTitle::TradeDate, TColumnTitle::Initiated };

template <size_t N> QStringList titlesOf(const std::array<TColumnTitle, N>& ids)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(N));
    for (TColumnTitle id : ids)
        list.append(ColumnTitle(id));
    return list;
}

template <size_t N> bool contains(const std::array<TColumnTitle, N>& ids, TColumnTitle id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

struct TColumnLists {
    // Each list remembers the titles' version it was built from: a new
    // language rebuilds it.
    QStringList header;
    int headerVersion = -1;
    QStringList rightColumns;
    int rightVersion = -1;
    QStringList dateAmountColumns;
};

TColumnLists& lists()
{
    static TColumnLists l;
    return l;
}

// Empty for a zero side, as the Withdrawal and Deposit columns show it.
QString amountOrEmpty(double v)
{
    return v == 0 ? QString() : TParsedTransactionView::FormatAmount(v);
}

} // namespace

const QStringList& TParsedTransactionView::Header()
{
    TColumnLists& l = lists();
    if (l.headerVersion != ColumnTitlesVersion()) {
        l.header = titlesOf(kRegularColumns);
        l.headerVersion = ColumnTitlesVersion();
    }
    return l.header;
}

int TParsedTransactionView::ColumnCount()
{
    return static_cast<int>(Header().size());
}

QStringList TParsedTransactionView::Row(const TParsedTransaction& T, bool output)
{
    QStringList row;
    return Row(T, output, row);
}

QStringList& TParsedTransactionView::Row(const TParsedTransaction& T, bool output, QStringList& existingRow)
{
    SetFormats(output);
    return RowInCurrentFormats(T, existingRow);
}

QStringList& TParsedTransactionView::RowInCurrentFormats(const TParsedTransaction& T, QStringList& existingRow)
{
    existingRow.clear();
    const int count = ColumnCount();
    existingRow.reserve(count);
    for (int i = 0; i < count; ++i)
        existingRow.append(ColumnValue(T, i));
    return existingRow;
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& T, int N)
{
    switch (N) {
    case ColRowNo:
        return QString::number(T.Row());
    case ColDate:
        return FormatDate(T.Date());
    case ColAmount:
        return FormatAmount(T.Amount());
    case ColWithdrawal:
        return amountOrEmpty(T.AmountOut());
    case ColDeposit:
        return amountOrEmpty(T.AmountIn());
    case ColNamePayee:
        return T.MappedPayee();
    case ColDescription:
        return T.Memo();
    case ColDocCheckNo:
        return T.CheckNum();
    case ColReference:
        return T.Reference2();
    case ColBalance:
        return FormatAmount(T.Balance());
    default:
        return QString();
    }
}

TColumnKind TParsedTransactionView::ColumnKind(int N)
{
    if (N < 0 || N >= static_cast<int>(kRegularColumns.size()))
        return TColumnKind::Text;
    const TColumnTitle id = kRegularColumns[static_cast<size_t>(N)];
    if (contains(kNumberColumns, id))
        return TColumnKind::Number;
    if (contains(kDateColumns, id))
        return TColumnKind::Date;
    return TColumnKind::Text;
}

const QStringList& TParsedTransactionView::RightColumns()
{
    TColumnLists& l = lists();
    if (l.rightVersion != ColumnTitlesVersion()) {
        l.rightColumns = titlesOf(kNumberColumns);
        l.rightVersion = ColumnTitlesVersion();
    }
    return l.rightColumns;
}

const QStringList& TParsedTransactionView::DateAmountColumns()
{
    TColumnLists& l = lists();
    l.rightColumns = titlesOf(kNumberColumns);
    l.rightVersion = ColumnTitlesVersion();
    l.dateAmountColumns = l.rightColumns + titlesOf(kDateColumns);
    return l.dateAmountColumns;
}

QString TParsedTransactionView::FormatAmount(double v)
{
    return FormatNumber(v, ViewFormatState::Current().amount, ViewFormatState::CurrentSeparators());
}

QString TParsedTransactionView::FormatDate(double dayCount)
{
    return ::FormatDate(dayCount, ViewFormatState::Current().date, ViewFormatState::DateSeparator());
}
