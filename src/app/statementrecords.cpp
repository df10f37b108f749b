#include "app/statementrecords.h"

#include "pdfparser/elements/currencyhint.h"
#include "pdfparser/elements/page.h"
#include "pdfparser/elements/textline.h"
#include "pdfparser/knowledge/bankdetect.h"
#include "pdfparser/parsedstatement.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A currency code, or a sign that names one currency alone; "$" names
// several and is left to the settings.
const QRegularExpression& CurrencyWords()
{
    static const QRegularExpression re(QStringLiteral(
        "(?<![A-Z])(USD|EUR|GBP|CAD|AUD|NZD|CHF|INR|SGD|BRL|JPY|SEK|NOK|DKK|PLN|CZK|HUF|ZAR|MXN|HKD)(?![A-Z])|(\u20AC)|(\u00A3)|(\u20B9)|(R\\$)"));
    return re;
}

QString CodeOf(const QRegularExpressionMatch& m)
{
    if (m.capturedLength(1) > 0)
        return m.captured(1);
    if (m.capturedLength(2) > 0)
        return QStringLiteral("EUR");
    if (m.capturedLength(3) > 0)
        return QStringLiteral("GBP");
    if (m.capturedLength(4) > 0)
        return QStringLiteral("INR");
    return QStringLiteral("BRL");
}

} // namespace

QString PrintedCurrency(const TPageList& pages)
{
    QHash<QString, int> counts;
    for (const auto& page : pages) {
        for (const auto& line : page->Lines) {
            for (const TTextElement* e : line->Texts) {
                if (!MayNameCurrency(e->Value()))
                    continue;
                for (auto it = CurrencyWords().globalMatch(e->Value().toUpper()); it.hasNext();)
                    ++counts[CodeOf(it.next())];
            }
        }
    }
    QString best;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (best.isEmpty() || it.value() > counts.value(best) || (it.value() == counts.value(best) && it.key() < best))
            best = it.key();
    }
    return best;
}

namespace {

TStatementFacts FactsOf(const TParsedStatement& statement, const TStatementBalances& b, int sign)
{
    TStatementFacts f;
    f.CreditCard = statement.State.StatementType == StatementTypeCreditCard;
    f.HasOpening = b.HasOpening;
    f.Opening = sign * b.Opening;
    f.HasClosing = b.HasClosing;
    f.Closing = sign * b.Closing;
    f.PeriodFrom = b.PeriodStart;
    f.PeriodTo = b.PeriodEnd;
    if (f.PeriodFrom <= 0 && statement.Period.Printed()) {
        f.PeriodFrom = statement.Period.From;
        f.PeriodTo = statement.Period.To;
    }
    return f;
}

} // namespace

QString IbanOf(const QString& number)
{
    QString compact = number;
    compact.remove(u' ');
    static const QRegularExpression iban(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    return iban.match(compact.toUpper()).hasMatch() ? compact.toUpper() : QString();
}

std::vector<TStatementRecord> StatementRecords(
    const TParsedStatement& statement, const std::vector<TParsedTransaction*>& rows)
{
    std::vector<TStatementRecord> records;
    const TStatementCheck& check = statement.Check;
    const QString currency = PrintedCurrency(statement.Pages);
    std::vector<bool> taken(rows.size(), false);
    for (const TSectionCheck& s : check.Sections) {
        TStatementRecord r;
        r.Facts = FactsOf(statement, s.Section.Balances, s.Check.Sign);
        r.Facts.AccountNumber = s.Section.Number.trimmed();
        r.Facts.Iban = IbanOf(s.Section.Number);
        for (const std::size_t i : s.Section.Rows) {
            if (i < rows.size() && !taken[i]) {
                r.Rows.push_back(rows[i]);
                taken[i] = true;
            }
        }
        if (!r.Rows.empty())
            records.push_back(std::move(r));
    }
    if (records.empty() && !rows.empty()) {
        TStatementRecord r;
        r.Facts = FactsOf(statement, check.Balances, check.Check.Sign);
        r.Rows = rows;
        r.Facts.Currency = currency;
        records.push_back(std::move(r));
        return records;
    }
    // Rows no section holds are still written, without balances: the
    // balances of a section that does not hold them would not agree.
    TStatementRecord rest;
    rest.Facts = FactsOf(statement, TStatementBalances(), 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!taken[i])
            rest.Rows.push_back(rows[i]);
    }
    if (!rest.Rows.empty())
        records.push_back(std::move(rest));
    for (TStatementRecord& r : records)
        r.Facts.Currency = currency;
    return records;
}
