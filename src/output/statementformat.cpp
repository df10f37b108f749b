#include "output/statementformat.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "recognition/datehelper.h"

#include <algorithm>
#include <QSet>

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

// The first and last day a statement covers: its period, widened to its rows.
std::pair<double, double> Span(const TExportStatement& s)
{
    double from = s.Facts.PeriodFrom;
    double to = s.Facts.PeriodTo;
    for (const TParsedTransaction* t : s.Rows) {
        if (!t || t->Date() <= 0)
            continue;
        if (from <= 0 || t->Date() < from)
            from = t->Date();
        to = std::max(to, t->Date());
    }
    return { from, to };
}

bool Overlap(const TExportStatement& a, const TExportStatement& b)
{
    const auto [af, at] = Span(a);
    const auto [bf, bt] = Span(b);
    return af <= bt && bf <= at;
}

bool ShareARow(const TExportStatement& a, const TExportStatement& b)
{
    QSet<QString> ids;
    for (const TParsedTransaction* t : a.Rows) {
        if (t && !t->Reference().isEmpty())
            ids.insert(t->Reference());
    }
    return std::any_of(b.Rows.begin(), b.Rows.end(),
        [&](const TParsedTransaction* t) { return t && ids.contains(t->Reference()); });
}

// Two overlapping statements of one account as one: every row once (by its
// ID), the opening of the one that starts first, the closing of the one
// that ends last.
void Merge(TExportStatement& into, const TExportStatement& other)
{
    const auto [intoFrom, intoTo] = Span(into);
    const auto [otherFrom, otherTo] = Span(other);
    QSet<QString> ids;
    for (const TParsedTransaction* t : into.Rows)
        ids.insert(t->Reference());
    for (const TParsedTransaction* t : other.Rows) {
        if (t && (t->Reference().isEmpty() || !ids.contains(t->Reference())))
            into.Rows.push_back(t);
    }
    TStatementFacts& f = into.Facts;
    if (otherFrom < intoFrom) {
        f.HasOpening = other.Facts.HasOpening;
        f.Opening = other.Facts.Opening;
    }
    if (otherTo > intoTo) {
        f.HasClosing = other.Facts.HasClosing;
        f.Closing = other.Facts.Closing;
    }
    f.PeriodFrom = std::min(intoFrom, otherFrom);
    f.PeriodTo = std::max(intoTo, otherTo);
    std::stable_sort(into.Rows.begin(), into.Rows.end(),
        [](const TParsedTransaction* a, const TParsedTransaction* b) { return a->Date() < b->Date(); });
}

struct TRawGroup {
    TExportAccount account;
    std::vector<TExportStatement> statements;
};

// Files `s` under its account: with a statement of that account whose days
// it overlaps and with which it shares a row, it is merged (the same
// account printed twice); overlapping without a shared row it is another
// account whose number the statement masks alike, written as "<number>-2".
void File(std::vector<TRawGroup>& groups, const TExportStatement& s, TExportAccount account)
{
    const QString number = account.Number;
    for (int n = 2;; ++n) {
        const QString key = ExportAccountKey(account);
        auto it = std::find_if(groups.begin(), groups.end(),
            [&](const TRawGroup& g) { return ExportAccountKey(g.account) == key; });
        if (it == groups.end()) {
            groups.push_back({ account, { s } });
            return;
        }
        bool clash = false;
        for (TExportStatement& other : it->statements) {
            if (!Overlap(other, s))
                continue;
            if (ShareARow(other, s)) {
                Merge(other, s);
                return;
            }
            clash = true;
        }
        if (!clash) {
            it->statements.push_back(s);
            return;
        }
        account.Number = number + u'-' + QString::number(n);
        account.Name = account.Name == number ? account.Number : account.Name + u' ' + QString::number(n);
    }
}

} // namespace

std::vector<TAccountGroup> GroupByAccount(const TExportBatch& batch, const TExportOptions& options)
{
    std::vector<TRawGroup> raw;
    for (const TExportStatement& s : batch) {
        TExportStatement rows = s;
        std::erase(rows.Rows, nullptr);
        if (!rows.Rows.empty())
            File(raw, rows, ExportAccountOf(rows, options));
    }
    std::vector<TAccountGroup> groups;
    for (const TRawGroup& g : raw) {
        TAccountGroup out { g.account, {} };
        for (const TExportStatement& s : g.statements)
            out.Statements.push_back(LedgerBalancesOf(s));
        groups.push_back(std::move(out));
    }
    return groups;
}

QString OneLine(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029 || u == 0xFFFE
            || u == 0xFFFF)
            c = u' ';
    }
    return TrimBlanks(out);
}

QString PayeeOf(const TParsedTransaction& t)
{
    const QString payee = OneLine(t.MappedPayee());
    return payee.isEmpty() ? OneLine(t.Memo()) : payee;
}

TExportBatch BatchOfRows(const std::vector<const TParsedTransaction*>& rows)
{
    TExportStatement s;
    s.Rows = rows;
    return { s };
}
