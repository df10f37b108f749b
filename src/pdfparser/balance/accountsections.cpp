#include "pdfparser/balance/accountsections.h"

#include "pdfparser/balance/balancecheck.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using TPlace = std::pair<int, int>;

bool Same(double a, double b)
{
    return std::fabs(a - b) < kBalanceTolerance;
}

class TSectionBuilder {
public:
    TSectionBuilder(const std::vector<TRowPlace>& rows, bool creditCard)
        : FRows(rows)
        , FCard(creditCard)
    {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Page > 0)
                FSorted.emplace_back(TPlace(rows[i].Page, rows[i].Top), i);
        }
        std::sort(FSorted.begin(), FSorted.end());
        Open(TPlace(0, 0), QString(), QString());
    }

    void Take(const TBalanceFactAt& fact)
    {
        const TPlace at(fact.Page, fact.Top);
        switch (fact.Fact) {
        case TBalanceFact::Account:
            TakeHeading(fact, at);
            break;
        case TBalanceFact::Opening:
            TakeOpening(fact, at);
            break;
        case TBalanceFact::Closing:
            if (!Current().Balances.HasClosing)
                FClosingAt[FCurrent] = at;
            TakeFirst(Current().Balances, fact);
            break;
        case TBalanceFact::Period:
            FLastPeriod = fact;
            FLastPeriodAt = at;
            TakeFirst(Current().Balances, fact);
            break;
        default:
            TakeFirst(Current().Balances, fact);
            break;
        }
    }

    std::vector<TStatementSection> Finish(const std::vector<TBalanceFactAt>& facts)
    {
        AssignRows();
        std::vector<TStatementSection> out;
        std::vector<std::size_t> order(FSections.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // In the order of their first row.
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            const bool ea = FSections[a].Rows.empty();
            const bool eb = FSections[b].Rows.empty();
            if (ea || eb)
                return !ea && eb;
            return FSections[a].Rows.front() < FSections[b].Rows.front();
        });
        for (std::size_t i : order) {
            if (!FSections[i].Rows.empty())
                out.push_back(std::move(FSections[i]));
        }
        if (out.empty()) {
            TStatementSection whole;
            whole.Balances.PreferredSign = FCard ? -1 : 1;
            for (const TBalanceFactAt& fact : facts)
                TakeFirst(whole.Balances, fact);
            out.push_back(std::move(whole));
        }
        return out;
    }

private:
    TStatementSection& Current() { return FSections[FCurrent]; }

    // A new section opens where its opening or heading is printed; the
    // period printed just above that (after the section before ended) is
    // its own.
    void Open(const TPlace& at, const QString& number, const QString& name)
    {
        const bool periodAbove = !FSections.empty() && FLastPeriodAt > FSectionEnd();
        TStatementSection& s = FSections.emplace_back();
        if (periodAbove)
            TakeFirst(s.Balances, FLastPeriod);
        s.Balances.PreferredSign = FCard ? -1 : 1;
        s.Number = number;
        s.Name = name;
        FClosingAt.emplace_back(0, 0);
        SwitchTo(FSections.size() - 1, at);
    }

    // Where the current section's own text last ended: its first closing,
    // else where it began.
    TPlace FSectionEnd() const
    {
        if (FSections[FCurrent].Balances.HasClosing)
            return FClosingAt[FCurrent];
        for (auto s = FSwitches.rbegin(); s != FSwitches.rend(); ++s) {
            if (s->second == FCurrent)
                return s->first;
        }
        return TPlace(0, 0);
    }

    void SwitchTo(std::size_t section, const TPlace& at)
    {
        FCurrent = section;
        FSwitches.emplace_back(at, section);
    }

    void TakeHeading(const TBalanceFactAt& fact, const TPlace& at)
    {
        TStatementSection& s = Current();
        if (s.Number.isEmpty()) {
            s.Number = fact.Number;
            if (s.Name.isEmpty())
                s.Name = fact.Name;
            return;
        }
        if (s.Number == fact.Number)
            return;
        for (std::size_t i = 0; i < FSections.size(); ++i) {
            if (FSections[i].Number == fact.Number) {
                SwitchTo(i, at);
                return;
            }
        }
        Open(at, fact.Number, fact.Name);
    }

    void TakeOpening(const TBalanceFactAt& fact, const TPlace& at)
    {
        TStatementBalances& b = Current().Balances;
        if (b.HasOpening && b.HasClosing && StartsAnother(fact.Value, at)) {
            const QString number = Current().Number;
            const QString name = Current().Name;
            Open(at, number, name);
        }
        TakeFirst(Current().Balances, fact);
    }

    bool StartsAnother(double value, const TPlace& at) const
    {
        const TStatementBalances& b = FSections[FCurrent].Balances;
        const TPlace closing = FClosingAt[FCurrent];
        const auto from = std::upper_bound(FSorted.begin(), FSorted.end(), std::make_pair(closing, FRows.size()));
        const auto to = std::lower_bound(FSorted.begin(), FSorted.end(), std::make_pair(at, std::size_t(0)));
        const bool rowsBetween = from < to;
        if (!rowsBetween && Same(value, b.Opening))
            return false;
        // The balance carried over a page break, printed again above the
        // next page's rows: the running balance of the row before it.
        if (to != FSorted.begin() && !Same(value, b.Closing)) {
            const TRowPlace& before = FRows[std::prev(to)->second];
            if (before.HasBalance && Same(std::fabs(before.Balance), std::fabs(value)))
                return false;
        }
        return true;
    }

    void AssignRows()
    {
        std::size_t section = FSwitches.front().second;
        for (std::size_t i = 0; i < FRows.size(); ++i) {
            if (FRows[i].Page > 0) {
                const TPlace at(FRows[i].Page, FRows[i].Top);
                const auto next = std::upper_bound(FSwitches.begin(), FSwitches.end(), at,
                    [](const TPlace& p, const std::pair<TPlace, std::size_t>& s) { return p < s.first; });
                section = std::prev(next)->second;
            }
            FSections[section].Rows.push_back(i);
        }
    }

    const std::vector<TRowPlace>& FRows;
    const bool FCard;
    // The rows with a known place, sorted by place, with their index.
    std::vector<std::pair<TPlace, std::size_t>> FSorted;
    std::vector<TStatementSection> FSections;
    // Where each section's first closing is printed.
    std::vector<TPlace> FClosingAt;
    // From each place on, the section that text belongs to; in place order.
    std::vector<std::pair<TPlace, std::size_t>> FSwitches;
    std::size_t FCurrent = 0;
    // The last period printed, and where.
    TBalanceFactAt FLastPeriod;
    TPlace FLastPeriodAt { -1, -1 };
};

} // namespace

std::vector<TStatementSection> SplitIntoSections(
    const std::vector<TBalanceFactAt>& facts, const std::vector<TRowPlace>& rows, bool creditCard)
{
    TSectionBuilder builder(rows, creditCard);
    for (const TBalanceFactAt& fact : facts)
        builder.Take(fact);
    return builder.Finish(facts);
}
