#include "output/statementformat.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "recognition/datehelper.h"

#include <algorithm>
#include <cmath>

namespace {

double Cents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

} // namespace

QString MoneyText(double amount)
{
    const double v = Cents(amount);
    return QString::number(v == 0 ? 0.0 : v, 'f', 2);
}

QString MagnitudeText(double amount)
{
    return MoneyText(std::fabs(amount));
}

QString IsoDay(double dayCount)
{
    const QDate d = TDateHelper::ToQDate(dayCount);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString CompactDay(double dayCount)
{
    const QDate d = TDateHelper::ToQDate(dayCount);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

double TAccountGroup::From() const
{
    double from = 0;
    for (const TLedgerBalances& s : Statements) {
        if (s.From > 0 && (from == 0 || s.From < from))
            from = s.From;
    }
    return from;
}

double TAccountGroup::To() const
{
    double to = 0;
    for (const TLedgerBalances& s : Statements)
        to = std::max(to, s.To);
    return to;
}

std::optional<double> TAccountGroup::LastClosing() const
{
    const TLedgerBalances* last = nullptr;
    for (const TLedgerBalances& s : Statements) {
        if (!last || s.To >= last->To)
            last = &s;
    }
    return last ? last->Closing : std::nullopt;
}

std::vector<const TParsedTransaction*> TAccountGroup::Rows() const
{
    std::vector<const TParsedTransaction*> rows;
    for (const TLedgerBalances& s : Statements) {
        for (const TLedgerRow& r : s.Rows)
            rows.push_back(r.Transaction);
    }
    return rows;
}

namespace {

bool Overlap(const TLedgerBalances& a, const TLedgerBalances& b)
{
    return a.From <= b.To && b.From <= a.To;
}

bool OverlapsAny(const TAccountGroup& g, const TLedgerBalances& b)
{
    return std::any_of(
        g.Statements.begin(), g.Statements.end(), [&](const TLedgerBalances& s) { return Overlap(s, b); });
}

} // namespace

std::vector<TAccountGroup> GroupByAccount(const TExportBatch& batch, const TExportOptions& options)
{
    std::vector<TAccountGroup> groups;
    for (const TExportStatement& s : batch) {
        TLedgerBalances b = LedgerBalancesOf(s);
        if (b.Rows.empty())
            continue;
        TExportAccount account = ExportAccountOf(s, options);
        // Two statements of one number over the same days are two accounts
        // whose numbers the statement masks alike: the second gets "-2".
        const QString number = account.Number;
        for (int n = 2;; ++n) {
            const QString key = ExportAccountKey(account);
            auto it = std::find_if(groups.begin(), groups.end(),
                [&](const TAccountGroup& g) { return ExportAccountKey(g.Account) == key; });
            if (it == groups.end()) {
                groups.push_back({ account, {} });
                groups.back().Statements.push_back(std::move(b));
                break;
            }
            if (!OverlapsAny(*it, b)) {
                it->Statements.push_back(std::move(b));
                break;
            }
            account.Number = number + u'-' + QString::number(n);
            account.Name = account.Name == number ? account.Number : account.Name + u' ' + QString::number(n);
        }
    }
    return groups;
}

QString PayeeOf(const TParsedTransaction& t)
{
    const QString payee = TrimBlanks(t.MappedPayee());
    return payee.isEmpty() ? TrimBlanks(t.Memo()) : payee;
}

TExportBatch BatchOfRows(const std::vector<const TParsedTransaction*>& rows)
{
    TExportStatement s;
    s.Rows = rows;
    return { s };
}
