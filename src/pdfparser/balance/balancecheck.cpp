#include "pdfparser/balance/balancecheck.h"

#include "pdfparser/balance/listingorder.h"

#include "recognition/datehelper.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace {

bool Same(double a, double b)
{
    return std::fabs(a - b) < kBalanceTolerance;
}

// How printed numbers become signed balances: Sign for the opening and the
// closing, Orientation for the running balance column. The two may differ
// (a card's balance column may be emitted signed while its summary prints
// what is owed as a positive number).
struct TSigns {
    int Sign = 1;
    int Orientation = 1;
    // The rows are listed newest first.
    bool NewestFirst = false;
    // Tables listed in different orders: per row, whether its table is
    // listed newest first (NewestFirst then does not apply).
    const std::vector<bool>* ByRow = nullptr;
};

bool NewestFirstAt(const TSigns& signs, std::size_t row)
{
    return signs.ByRow ? (*signs.ByRow)[row] : signs.NewestFirst;
}

// Where the walk over the printed balances got to.
struct TChainWalk {
    int fits = 0;
    std::optional<double> previous;
    double pending = 0;
    bool broken = false;
};

// Steps from printed balance to printed balance, starting from `start`
// (none: the first printed balance starts the chain). Oldest first, each
// balance is the one before plus the amounts since; newest first, the one
// before minus the amounts of the rows before it. Where the listing's order
// turns (tables in different orders), the chain starts again: the step
// from one table's last balance to the next table's first is not checked.
// With `out`, the first broken step is recorded there and the walk stops.
TChainWalk WalkBalances(
    const std::vector<TBalanceRow>& rows, const TSigns& signs, std::optional<double> start, TBalanceCheck* out)
{
    TChainWalk w;
    w.previous = start;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool back = NewestFirstAt(signs, i);
        if (i > 0 && back != NewestFirstAt(signs, i - 1)) {
            w.previous.reset();
            w.pending = 0;
        }
        if (!back)
            w.pending += rows[i].Amount;
        if (rows[i].HasBalance) {
            const double printed = signs.Orientation * rows[i].Balance;
            if (w.previous) {
                if (out)
                    out->HasBalances = true;
                const double expected = *w.previous + (back ? -w.pending : w.pending);
                if (Same(expected, printed)) {
                    ++w.fits;
                } else if (out) {
                    out->FirstBrokenRow = static_cast<int>(i);
                    out->ExpectedBalance = signs.Orientation * expected;
                    out->PrintedBalance = rows[i].Balance;
                    w.broken = true;
                    return w;
                }
            }
            w.previous = printed;
            w.pending = 0;
        }
        if (back)
            w.pending += rows[i].Amount;
    }
    return w;
}

// Walks the running balance chain under `signs` and fills `out` (unless
// null); returns how many steps of the chain agree. The rows are taken in
// the order they are printed. Listed in one order, the chain runs from the
// opening (newest first: the closing) and ends at the closing (the
// opening). Tables in different orders are checked step by step only.
int WalkChain(const TStatementBalances& b, const std::vector<TBalanceRow>& rows, TSigns signs, TBalanceCheck* out)
{
    const bool oneOrder = signs.ByRow == nullptr;
    const bool back = signs.NewestFirst;
    const bool hasStart = oneOrder && (back ? b.HasClosing : b.HasOpening);
    const bool hasEnd = oneOrder && (back ? b.HasOpening : b.HasClosing);
    const double start = signs.Sign * (back ? b.Closing : b.Opening);
    const double end = signs.Sign * (back ? b.Opening : b.Closing);
    const TChainWalk w = WalkBalances(rows, signs, hasStart ? std::optional<double>(start) : std::nullopt, out);
    // With the chain's far end printed but not its start, the chain's end
    // is what that balance is compared with.
    if (out && !w.broken && w.previous && hasEnd && !hasStart) {
        const double direction = back ? -1 : 1;
        out->HasBalances = true;
        out->TotalsChecked = true;
        out->Difference = direction * (*w.previous + direction * w.pending - end);
    }
    return w.fits;
}

double Sum(const std::vector<TBalanceRow>& rows)
{
    double sum = 0;
    for (const TBalanceRow& row : rows)
        sum += row.Amount;
    return sum;
}

bool TotalsFit(const TStatementBalances& b, double sum, int sign)
{
    return b.HasOpening && b.HasClosing && Same(sign * b.Opening + sum, sign * b.Closing);
}

// The signs that the most of the statement's numbers agree with; the
// statement kind's sign and a rising balance column win a tie. A reading
// with tables in different orders (`orders`) must agree with more than any
// one order for the whole list.
TSigns ChooseSigns(
    const TStatementBalances& b, const std::vector<TBalanceRow>& rows, const std::vector<std::vector<bool>>& orders)
{
    const double sum = Sum(rows);
    const int preferred = b.PreferredSign < 0 ? -1 : 1;
    // Oldest first before newest first: a chain of one step fits either way.
    const TSigns order[] = { { preferred, 1, false }, { preferred, -1, false }, { -preferred, 1, false },
        { -preferred, -1, false }, { preferred, 1, true }, { preferred, -1, true }, { -preferred, 1, true },
        { -preferred, -1, true } };
    TSigns best = order[0];
    int bestScore = -1;
    const auto consider = [&](const TSigns& signs) {
        const int score = (TotalsFit(b, sum, signs.Sign) ? 1 : 0) + WalkChain(b, rows, signs, nullptr);
        if (score > bestScore) {
            best = signs;
            bestScore = score;
        }
    };
    for (const TSigns& signs : order)
        consider(signs);
    for (const std::vector<bool>& byRow : orders) {
        for (int k = 0; k < 4; ++k)
            consider({ order[k].Sign, order[k].Orientation, false, &byRow });
    }
    return best;
}

void CheckTotals(const TStatementBalances& b, const std::vector<TBalanceRow>& rows, int sign, TBalanceCheck& out)
{
    if (!b.HasOpening || !b.HasClosing)
        return;
    out.HasBalances = true;
    out.TotalsChecked = true;
    out.Difference = sign * b.Opening + Sum(rows) - sign * b.Closing;
}

// Money in and out as the rows have them, against the printed totals. Only
// where the opening and closing are not both printed: a summary's "money
// out" often leaves fees or checks to lines of their own, which the
// opening and closing do not.
void CheckFlows(const TStatementBalances& b, const std::vector<TBalanceRow>& rows, TBalanceCheck& out)
{
    if ((!b.HasCredits && !b.HasDebits) || (b.HasOpening && b.HasClosing))
        return;
    double in = 0;
    double outflow = 0;
    for (const TBalanceRow& row : rows)
        (row.Amount > 0 ? in : outflow) += std::fabs(row.Amount);
    out.HasBalances = true;
    if (b.HasCredits) {
        out.CreditsChecked = true;
        out.CreditsPrinted = b.Credits;
        out.CreditsDifference = in - b.Credits;
    }
    if (b.HasDebits) {
        out.DebitsChecked = true;
        out.DebitsPrinted = b.Debits;
        out.DebitsDifference = outflow - b.Debits;
    }
}

void CheckPeriod(const TStatementBalances& b, const std::vector<TBalanceRow>& rows, TBalanceCheck& out)
{
    if (b.PeriodStart <= 0)
        return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double day = std::floor(rows[i].Date);
        if (rows[i].Date <= 0
            || (day >= b.PeriodStart - kPeriodCheckSlackDays && day <= b.PeriodEnd + kPeriodCheckSlackDays))
            continue;
        if (out.OutsidePeriod++ == 0)
            out.FirstOutsideRow = static_cast<int>(i);
    }
}

QString Money(double v)
{
    return QString::number(v, 'f', 2);
}

QString RowText(const std::vector<TBalanceRow>& rows, int i)
{
    const TBalanceRow& row = rows[static_cast<std::size_t>(i)];
    const QDate date = TDateHelper::ToQDate(row.Date);
    QString s = QStringLiteral("row %1 (").arg(row.Number > 0 ? row.Number : i + 1);
    if (date.isValid())
        s += date.toString(QStringLiteral("yyyy-MM-dd")) + u' ';
    s += Money(row.Amount);
    if (!row.Description.isEmpty()) {
        s += u' ';
        s += row.Description;
    }
    s += u')';
    return s;
}

} // namespace

bool TBalanceCheck::Reconciles() const
{
    return HasBalances && FirstBrokenRow < 0 && (!TotalsChecked || std::fabs(Difference) < kBalanceTolerance)
        && (!CreditsChecked || std::fabs(CreditsDifference) < kBalanceTolerance)
        && (!DebitsChecked || std::fabs(DebitsDifference) < kBalanceTolerance);
}

TBalanceCheck CheckBalances(const TStatementBalances& balances, const std::vector<TBalanceRow>& rows)
{
    TBalanceCheck out;
    const std::vector<std::vector<bool>> orders = NewestFirstByDates(rows);
    const TSigns signs = ChooseSigns(balances, rows, orders);
    out.Sign = signs.Sign;
    CheckTotals(balances, rows, signs.Sign, out);
    WalkChain(balances, rows, signs, &out);
    CheckFlows(balances, rows, out);
    CheckPeriod(balances, rows, out);
    return out;
}

QString BalanceCheckText(const TBalanceCheck& check, const std::vector<TBalanceRow>& rows)
{
    QString s;
    if (!check.HasBalances) {
        s = QStringLiteral("no balances found");
    } else if (check.Reconciles()) {
        s = QStringLiteral("Balances check: OK");
    } else {
        QStringList parts;
        if (check.TotalsChecked && std::fabs(check.Difference) >= kBalanceTolerance)
            parts << QStringLiteral("off by %1").arg(Money(check.Difference));
        if (check.FirstBrokenRow >= 0)
            parts << QStringLiteral("first broken %1: balance %2 expected, %3 printed")
                         .arg(RowText(rows, check.FirstBrokenRow), Money(check.ExpectedBalance),
                             Money(check.PrintedBalance));
        if (check.CreditsChecked && std::fabs(check.CreditsDifference) >= kBalanceTolerance)
            parts << QStringLiteral("credits %1 printed, %2 found")
                         .arg(Money(check.CreditsPrinted), Money(check.CreditsPrinted + check.CreditsDifference));
        if (check.DebitsChecked && std::fabs(check.DebitsDifference) >= kBalanceTolerance)
            parts << QStringLiteral("debits %1 printed, %2 found")
                         .arg(Money(check.DebitsPrinted), Money(check.DebitsPrinted + check.DebitsDifference));
        s = QStringLiteral("Balances check: ") + parts.join(QStringLiteral(", "));
    }
    if (check.OutsidePeriod > 0)
        s += QStringLiteral("; %1 date(s) outside the statement period (first: %2)")
                 .arg(check.OutsidePeriod)
                 .arg(RowText(rows, check.FirstOutsideRow));
    return s;
}
