// The hledger journal (journalwriter.h).

#include "output/journalwriter.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "output/journalaccounts.h"
#include "output/statementformat.h"

#include <cmath>

namespace {

constexpr TJournalDialect kDialect = TJournalDialect::Hledger;
constexpr double kTolerance = 0.005;

// A description on one line; "|" would split payee from note.
QString Plain(const QString& s)
{
    QString out = OneLine(s);
    out.replace(u'|', u'/').replace(u';', u',');
    return out;
}

QString Amount(double v, const QString& currency)
{
    return MoneyText(v) + u' ' + currency;
}

QString Posting(const QString& account, const QString& amount)
{
    return QStringLiteral("    ") + account + (amount.isEmpty() ? QString() : QStringLiteral("  ") + amount);
}

QString Header(const TParsedTransaction& t)
{
    QString line = IsoDay(t.Date());
    const QString check = Plain(t.CheckNum());
    if (!check.isEmpty())
        line += QStringLiteral(" (") + QString(check).remove(u')') + u')';
    const QString payee = Plain(PayeeOf(t));
    const QString memo = Plain(t.Memo());
    line += u' ' + (payee.isEmpty() ? QStringLiteral("Unknown") : payee);
    if (!memo.isEmpty() && memo != payee)
        line += QStringLiteral(" | ") + memo;
    if (!t.Reference().isEmpty())
        // "name: value" is what hledger reads as a tag and Ledger as metadata.
        line += QStringLiteral("  ; fitid: ") + t.Reference();
    return line;
}

void Statement(QStringList& out, const QString& account, const QString& currency, const TLedgerBalances& b)
{
    if (b.Opening) {
        out << IsoDay(b.From) + QStringLiteral(" Opening balance")
            << Posting(account, QStringLiteral("= ") + Amount(*b.Opening, currency))
            << Posting(OpeningAccount(kDialect), QString()) << QString();
    }
    for (const TLedgerRow& r : b.Rows) {
        const TParsedTransaction& t = *r.Transaction;
        QString amount = Amount(t.Amount(), currency);
        if (r.Balance)
            amount += QStringLiteral(" = ") + Amount(*r.Balance, currency);
        out << Header(t) << Posting(account, amount) << Posting(CategoryAccount(t, kDialect), QString()) << QString();
    }
    if (b.Opening && b.Closing && std::fabs(*b.Opening + RowsSum(b) - *b.Closing) < kTolerance) {
        out << IsoDay(b.To) + QStringLiteral(" Closing balance")
            << Posting(account, Amount(0, currency) + QStringLiteral(" = ") + Amount(*b.Closing, currency))
            << QString();
    }
}

} // namespace

QString HledgerJournal(const TExportBatch& batch, const TExportOptions& options)
{
    QStringList out;
    for (const TAccountGroup& g : GroupByAccount(batch, options)) {
        const std::vector<const TParsedTransaction*> rows = g.Rows();
        const QString account = JournalAccount(g.Account, rows.empty() ? nullptr : rows.front(), kDialect);
        out << QStringLiteral("; %1 (%2)").arg(account, g.Account.Name) << QString();
        for (const TLedgerBalances& b : g.Statements)
            Statement(out, account, g.Account.Currency, b);
    }
    return out.join(u'\n') + (out.isEmpty() ? QString() : QStringLiteral("\n"));
}
