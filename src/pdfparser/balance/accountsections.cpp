#include "pdfparser/balance/accountsections.h"

#include "pdfparser/balance/balancecheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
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
        if (fact.Fact != TBalanceFact::Account && fact.Fact != TBalanceFact::Period)
            FFactSinceHeading = true;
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
        case TBalanceFact::Dated:
            FDated.emplace_back(FCurrent, fact);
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
        PlaceDatedBalances();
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
        FNumbers.emplace_back();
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

    // Numbers compare without their blanks and separators: a page header
    // may print "1111 2222" where the heading printed "1111-2222".
    static QString Bare(const QString& number)
    {
        QString out;
        for (const QChar c : number) {
            if (c.isLetterOrNumber() || c == u'*')
                out += c.toUpper();
        }
        return out;
    }

    // The section a number belongs to: its own or one of the other numbers
    // printed with its heading (an IBAN beside the account number).
    int SectionOf(const QString& bare) const
    {
        for (std::size_t i = 0; i < FSections.size(); ++i) {
            if (std::find(FNumbers[i].begin(), FNumbers[i].end(), bare) != FNumbers[i].end())
                return static_cast<int>(i);
        }
        return -1;
    }

    void TakeHeading(const TBalanceFactAt& fact, const TPlace& at)
    {
        const QString bare = Bare(fact.Number);
        TStatementSection& s = Current();
        const bool adjacent = FLastHeading && !RowsBetween(*FLastHeading, at) && !FFactSinceHeading;
        FLastHeading = at;
        FFactSinceHeading = false;
        // A second number printed right with the first (nothing between the
        // two headings) is the same account's.
        if (s.Number.isEmpty() || (adjacent && SectionOf(bare) < 0)) {
            if (s.Number.isEmpty())
                s.Number = fact.Number;
            if (s.Name.isEmpty())
                s.Name = fact.Name;
            FNumbers[FCurrent].push_back(bare);
            return;
        }
        const int known = SectionOf(bare);
        if (known == static_cast<int>(FCurrent))
            return;
        if (known >= 0) {
            SwitchTo(static_cast<std::size_t>(known), at);
            return;
        }
        Open(at, fact.Number, fact.Name);
        FNumbers[FCurrent].push_back(bare);
    }

    bool RowsBetween(const TPlace& from, const TPlace& to) const
    {
        const auto a = std::upper_bound(FSorted.begin(), FSorted.end(), std::make_pair(from, FRows.size()));
        const auto b = std::lower_bound(FSorted.begin(), FSorted.end(), std::make_pair(to, std::size_t(0)));
        return a < b;
    }

    void TakeOpening(const TBalanceFactAt& fact, const TPlace& at)
    {
        TStatementBalances& b = Current().Balances;
        // A balance without cents after the closing is a balance of points
        // or miles ("Previous balance 26,227" in a rewards box).
        if (b.HasOpening && b.HasClosing && !fact.Cents)
            return;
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
        const auto to = std::lower_bound(FSorted.begin(), FSorted.end(), std::make_pair(at, std::size_t(0)));
        const bool rowsBetween = RowsBetween(closing, at);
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

    // The earliest row date of a section; 0 without dated rows.
    double FirstRowDate(const TStatementSection& s) const
    {
        double first = 0;
        for (const std::size_t i : s.Rows) {
            const double d = std::floor(FRows[i].Date);
            if (d > 0 && (first == 0 || d < first))
                first = d;
        }
        return first;
    }

    // Per section without a printed opening, the earliest dated balance on
    // or before its first row's day is the opening; without a printed
    // closing, the latest dated balance after that day is the closing (a
    // balance printed at a page break is dated before the last one).
    void PlaceDatedBalances()
    {
        for (std::size_t i = 0; i < FSections.size(); ++i) {
            TStatementSection& s = FSections[i];
            const double first = FirstRowDate(s);
            if (first == 0)
                continue;
            const TBalanceFactAt* opening = nullptr;
            const TBalanceFactAt* closing = nullptr;
            for (const auto& [section, fact] : FDated) {
                if (section != i)
                    continue;
                if (fact.Last <= first) {
                    if (!opening || fact.Last < opening->Last)
                        opening = &fact;
                } else if (!closing || fact.Last >= closing->Last) {
                    closing = &fact;
                }
            }
            if (opening && !s.Balances.HasOpening) {
                TBalanceFactAt f = *opening;
                f.Fact = TBalanceFact::Opening;
                TakeFirst(s.Balances, f);
            }
            if (closing && !s.Balances.HasClosing) {
                TBalanceFactAt f = *closing;
                f.Fact = TBalanceFact::Closing;
                TakeFirst(s.Balances, f);
            }
        }
    }

    const std::vector<TRowPlace>& FRows;
    const bool FCard;
    // The dated balances and the section each was printed in.
    std::vector<std::pair<std::size_t, TBalanceFactAt>> FDated;
    // The rows with a known place, sorted by place, with their index.
    std::vector<std::pair<TPlace, std::size_t>> FSorted;
    std::vector<TStatementSection> FSections;
    // Where each section's first closing is printed.
    std::vector<TPlace> FClosingAt;
    // Each section's numbers, bare (its heading's and those printed with it).
    std::vector<std::vector<QString>> FNumbers;
    // Where the last heading was printed, and whether a balance or total
    // was printed after it.
    std::optional<TPlace> FLastHeading;
    bool FFactSinceHeading = false;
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
