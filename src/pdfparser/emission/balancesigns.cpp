#include "pdfparser/emission/balancesigns.h"

#include "services/log/applog.h"

#include <cmath>

namespace {

// Two amounts closer than half a cent are equal.
constexpr double kTolerance = 0.005;

bool Equal(double a, double b)
{
    return std::fabs(a - b) < kTolerance;
}

bool HasBalance(const TParsedTransaction& t)
{
    return t.Balance() != 0;
}

// What the balances say about the row a pair of neighbours (i, i+1) checks:
// in listing order the later row moved the balance; newest first, the
// earlier one did.
struct TPairVerdict {
    std::size_t row = 0;
    bool confirms = false;
    bool contradicts = false;
};

TPairVerdict Judge(const TBalanceSignRows& rows, std::size_t i, bool newestFirst)
{
    const TParsedTransaction& a = *rows[i];
    const TParsedTransaction& b = *rows[i + 1];
    TPairVerdict v;
    v.row = newestFirst ? i : i + 1;
    const double moved = newestFirst ? a.Balance() - b.Balance() : b.Balance() - a.Balance();
    const double amount = rows[v.row]->Amount();
    if (std::fabs(amount) < kTolerance)
        return v;
    v.confirms = Equal(moved, amount);
    v.contradicts = !v.confirms && Equal(moved, -amount);
    return v;
}

bool Comparable(const TBalanceSignRows& rows, std::size_t i)
{
    return HasBalance(*rows[i]) && HasBalance(*rows[i + 1]);
}

// Which order the balances follow: the one in which more rows' magnitudes
// match the balance moves.
bool NewestFirst(const TBalanceSignRows& rows, std::size_t first, std::size_t last)
{
    int oldest = 0;
    int newest = 0;
    for (std::size_t i = first; i + 1 < last; ++i) {
        if (!Comparable(rows, i))
            continue;
        const double moved = std::fabs(rows[i + 1]->Balance() - rows[i]->Balance());
        if (Equal(moved, std::fabs(rows[i + 1]->Amount())))
            ++oldest;
        if (Equal(moved, std::fabs(rows[i]->Amount())))
            ++newest;
    }
    return newest > oldest;
}

} // namespace

int TurnSignsByRunningBalance(TBalanceSignRows& rows, std::size_t first, std::size_t last)
{
    if (last > rows.size() || last - first < 2)
        return 0;
    const bool newestFirst = NewestFirst(rows, first, last);
    std::vector<std::size_t> contradicted;
    int confirmed = 0;
    for (std::size_t i = first; i + 1 < last; ++i) {
        if (!Comparable(rows, i))
            continue;
        const TPairVerdict v = Judge(rows, i, newestFirst);
        if (v.confirms)
            ++confirmed;
        else if (v.contradicts)
            contradicted.push_back(v.row);
    }
    if (contradicted.empty() || static_cast<int>(contradicted.size()) >= confirmed)
        return 0;
    for (std::size_t k : contradicted) {
        TParsedTransaction& t = *rows[k];
        LogText("sign turned by the running balance: ", t.RawMemo(), " ", t.Amount(), " -> ", -t.Amount());
        t.SetAmount(-t.Amount());
    }
    return static_cast<int>(contradicted.size());
}
