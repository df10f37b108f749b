// The Beancount journal (journalwriter.h).

#include "output/journalwriter.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "output/journalaccounts.h"
#include "output/statementformat.h"

#include <QSet>

#include <cmath>

namespace {

constexpr TJournalDialect kDialect = TJournalDialect::Beancount;
constexpr double kTolerance = 0.005;
// Beancount lets a balance pass within one unit of its last digit, and
// reports a pad that no balance needed: a pad is written for more than that.
constexpr double kPadThreshold = 0.015;

QString Quoted(const QString& s)
{
    QString v = OneLine(s);
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + v + u'"';
}

QString Amount(double v, const QString& currency)
{
    return MoneyText(v) + u' ' + currency;
}

// Beancount's currencies: capitals, digits and a few signs.
QString Currency(const QString& c)
{
    QString out;
    for (const QChar ch : c.toUpper()) {
        if ((ch >= u'A' && ch <= u'Z') || (ch.isDigit() && !out.isEmpty()))
            out += ch;
    }
    return out.size() >= 2 ? out : QStringLiteral("USD");
}

struct TJournal {
    QStringList opens;
    QStringList body;
    QSet<QString> opened;
    double firstDay = 0;

    void Use(const QString& account, double day)
    {
        opened.insert(account);
        if (firstDay == 0 || day < firstDay)
            firstDay = day;
    }
};

void Transaction(TJournal& j, const QString& account, const QString& currency, const TParsedTransaction& t)
{
    const QString payee = PayeeOf(t);
    const QString memo = OneLine(t.Memo());
    j.body << IsoDay(t.Date()) + QStringLiteral(" * ") + Quoted(payee) + u' ' + Quoted(memo.isEmpty() ? payee : memo);
    if (!t.Reference().isEmpty())
        j.body << QStringLiteral("  fitid: ") + Quoted(t.Reference());
    if (!t.CheckNum().trimmed().isEmpty())
        j.body << QStringLiteral("  check: ") + Quoted(t.CheckNum());
    const QString other = CategoryAccount(t, kDialect);
    j.body << QStringLiteral("  ") + account + QStringLiteral("  ") + Amount(t.Amount(), currency)
           << QStringLiteral("  ") + other << QString();
    j.Use(other, t.Date());
}

void Balance(TJournal& j, double day, const QString& account, double amount, const QString& currency)
{
    j.body << IsoDay(day) + QStringLiteral(" balance ") + account + QStringLiteral("  ") + Amount(amount, currency)
           << QString();
}

// `running`: the account's balance before this statement, in this file.
void Statement(TJournal& j, const QString& account, const QString& currency, const TLedgerBalances& b, double& running)
{
    j.Use(account, b.From - 1);
    if (b.Opening) {
        if (std::fabs(*b.Opening - running) > kPadThreshold) {
            j.body << IsoDay(b.From - 1) + QStringLiteral(" pad ") + account + u' ' + OpeningAccount(kDialect) << QString();
            j.Use(OpeningAccount(kDialect), b.From - 1);
        }
        Balance(j, b.From, account, *b.Opening, currency);
        running = *b.Opening;
    }
    for (std::size_t i = 0; i < b.Rows.size(); ++i) {
        const TLedgerRow& r = b.Rows[i];
        Transaction(j, account, currency, *r.Transaction);
        running += r.Transaction->Amount();
        const bool lastOfDay = i + 1 == b.Rows.size() || b.Rows[i + 1].Transaction->Date() != r.Transaction->Date();
        // The closing below covers the statement's last day.
        if (r.Balance && lastOfDay && i + 1 < b.Rows.size())
            Balance(j, r.Transaction->Date() + 1, account, *r.Balance, currency);
    }
    if (b.Closing && b.Opening && std::fabs(running - *b.Closing) < kTolerance)
        Balance(j, b.To + 1, account, *b.Closing, currency);
}

} // namespace

QString BeancountJournal(const TExportBatch& batch, const TExportOptions& options)
{
    TJournal j;
    QStringList currencies;
    for (const TAccountGroup& g : GroupByAccount(batch, options)) {
        const std::vector<const TParsedTransaction*> rows = g.Rows();
        const QString account = JournalAccount(g.Account, rows.empty() ? nullptr : rows.front(), kDialect);
        const QString currency = Currency(g.Account.Currency);
        if (!currencies.contains(currency))
            currencies << currency;
        double running = 0;
        for (const TLedgerBalances& b : g.Statements)
            Statement(j, account, currency, b, running);
    }
    QStringList names(j.opened.begin(), j.opened.end());
    names.sort();
    QStringList out;
    for (const QString& c : currencies)
        out << QStringLiteral("option \"operating_currency\" %1").arg(Quoted(c));
    out << QString();
    for (const QString& name : names)
        out << IsoDay(j.firstDay - 1) + QStringLiteral(" open ") + name;
    out << QString() << j.body;
    return out.join(u'\n') + u'\n';
}
