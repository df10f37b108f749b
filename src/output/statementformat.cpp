#include "output/statementformat.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "recognition/datehelper.h"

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

std::vector<TAccountGroup> GroupByAccount(const TExportBatch& batch, const TExportOptions& options)
{
    std::vector<TAccountGroup> groups;
    for (const TExportStatement& s : batch) {
        TLedgerBalances b = LedgerBalancesOf(s);
        if (b.Rows.empty())
            continue;
        const TExportAccount account = ExportAccountOf(s, options);
        const QString key = ExportAccountKey(account);
        auto it = std::find_if(groups.begin(), groups.end(),
            [&](const TAccountGroup& g) { return ExportAccountKey(g.Account) == key; });
        if (it == groups.end()) {
            groups.push_back({ account, {} });
            it = groups.end() - 1;
        }
        it->Statements.push_back(std::move(b));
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
