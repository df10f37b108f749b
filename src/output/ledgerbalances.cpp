#include "output/ledgerbalances.h"

#include "model/parsedtransaction.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 0.005;

bool Same(double a, double b)
{
    return std::fabs(a - b) < kTolerance;
}

std::vector<const TParsedTransaction*> InDateOrder(const std::vector<const TParsedTransaction*>& given)
{
    std::vector<const TParsedTransaction*> rows;
    for (const TParsedTransaction* t : given) {
        if (t)
            rows.push_back(t);
    }
    if (rows.size() > 1 && rows.front()->Date() > rows.back()->Date())
        std::reverse(rows.begin(), rows.end());
    std::stable_sort(rows.begin(), rows.end(),
        [](const TParsedTransaction* a, const TParsedTransaction* b) { return a->Date() < b->Date(); });
    return rows;
}

// A transaction whose balance is 0 prints none.
bool HasBalance(const TParsedTransaction* t)
{
    return t->Balance() != 0;
}

// How many printed balances agree with `opening` taken with `orientation`.
int Agreeing(const std::vector<const TParsedTransaction*>& rows, double opening, int orientation)
{
    int n = 0;
    double running = opening;
    for (const TParsedTransaction* t : rows) {
        running += t->Amount();
        if (HasBalance(t) && Same(running, orientation * t->Balance()))
            ++n;
    }
    return n;
}

// The opening from the first printed balance, under `orientation`.
std::optional<double> OpeningFromRows(const std::vector<const TParsedTransaction*>& rows, int orientation)
{
    double before = 0;
    for (const TParsedTransaction* t : rows) {
        before += t->Amount();
        if (HasBalance(t))
            return orientation * t->Balance() - before;
    }
    return std::nullopt;
}

// The opening and the orientation of the balance column that most printed
// balances agree with; the statement's kind decides a tie (a card's column
// is more often printed as what is owed).
std::optional<double> ChooseOpening(
    const std::vector<const TParsedTransaction*>& rows, const TStatementFacts& f, double sum, int& orientation)
{
    std::optional<double> opening;
    if (f.HasOpening)
        opening = f.Opening;
    else if (f.HasClosing)
        opening = f.Closing - sum;
    const int preferred = f.CreditCard ? -1 : 1;
    int best = -1;
    orientation = preferred;
    for (const int o : { preferred, -preferred }) {
        const std::optional<double> start = opening ? opening : OpeningFromRows(rows, o);
        if (!start)
            continue;
        const int n = Agreeing(rows, *start, o);
        if (n > best) {
            best = n;
            orientation = o;
        }
    }
    return opening ? opening : OpeningFromRows(rows, orientation);
}

} // namespace

double RowsSum(const TLedgerBalances& b)
{
    double sum = 0;
    for (const TLedgerRow& r : b.Rows)
        sum += r.Transaction->Amount();
    return sum;
}

TLedgerBalances LedgerBalancesOf(const TExportStatement& statement)
{
    TLedgerBalances b;
    const TStatementFacts& f = statement.Facts;
    const std::vector<const TParsedTransaction*> rows = InDateOrder(statement.Rows);
    double sum = 0;
    for (const TParsedTransaction* t : rows)
        sum += t->Amount();
    int orientation = 1;
    b.Opening = ChooseOpening(rows, f, sum, orientation);
    double running = b.Opening.value_or(0);
    for (const TParsedTransaction* t : rows) {
        running += t->Amount();
        TLedgerRow r { t, std::nullopt };
        if (b.Opening && HasBalance(t) && Same(running, orientation * t->Balance())) {
            r.Balance = running;
        }
        b.Rows.push_back(r);
    }
    // A running balance printed before the last row is carried over the
    // rows after it, which is the opening plus all rows.
    if (f.HasClosing)
        b.Closing = f.Closing;
    else if (!b.Rows.empty() && b.Rows.back().Balance)
        b.Closing = b.Rows.back().Balance;
    else if (b.Opening)
        b.Closing = *b.Opening + sum;
    b.From = f.PeriodFrom;
    b.To = f.PeriodTo;
    if (!rows.empty()) {
        if (b.From <= 0 || rows.front()->Date() < b.From)
            b.From = rows.front()->Date();
        if (b.To <= 0 || rows.back()->Date() > b.To)
            b.To = rows.back()->Date();
    }
    return b;
}
