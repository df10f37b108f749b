#include "output/journalaccounts.h"

#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"
#include "model/textnormalize.h"

namespace {

QString BeancountPart(const QString& part)
{
    QString out;
    for (const QChar c : part.normalized(QString::NormalizationForm_KD)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
        else if (!out.isEmpty() && !out.endsWith(u'-') && (c.isSpace() || c.isPunct()))
            out += u'-';
    }
    while (out.endsWith(u'-'))
        out.chop(1);
    if (out.isEmpty())
        return QStringLiteral("Unknown");
    if (!out.front().isDigit())
        out[0] = out.front().toUpper();
    return out;
}

QString HledgerPart(const QString& part)
{
    QString out = TrimBlanks(part);
    out.replace(u';', u',').replace(u'\t', u' ');
    while (out.contains(QLatin1StringView("  ")))
        out.replace(QLatin1StringView("  "), QLatin1StringView(" "));
    return out.isEmpty() ? QStringLiteral("Unknown") : out;
}

// A name that already is a journal account: it holds a ":" and begins with
// one of the five account classes both programs know.
bool IsJournalAccount(const QString& name)
{
    static const QStringList roots = { QStringLiteral("Assets"), QStringLiteral("Liabilities"),
        QStringLiteral("Equity"), QStringLiteral("Income"), QStringLiteral("Expenses") };
    const qsizetype colon = name.indexOf(u':');
    return colon > 0 && roots.contains(name.left(colon).trimmed(), Qt::CaseInsensitive);
}

} // namespace

QString CleanAccountName(const QString& name, TJournalDialect dialect)
{
    QStringList parts = name.split(u':');
    for (QString& p : parts)
        p = dialect == TJournalDialect::Beancount ? BeancountPart(p) : HledgerPart(p);
    return parts.join(u':');
}

QString JournalAccount(const TExportAccount& account, const TParsedTransaction* firstRow, TJournalDialect dialect)
{
    const TParsedAccount* a = firstRow ? firstRow->Account() : nullptr;
    const QString mapped = a ? TrimBlanks(a->TargetAccountName()) : QString();
    if (IsJournalAccount(mapped))
        return CleanAccountName(mapped, dialect);
    const QString base = account.CreditCard ? QStringLiteral("Liabilities:Card:") : QStringLiteral("Assets:Bank:");
    return CleanAccountName(base + account.Number, dialect);
}

QString CategoryAccount(const TParsedTransaction& t, TJournalDialect dialect)
{
    const QString category = TrimBlanks(t.MappedCategory());
    if (IsJournalAccount(category))
        return CleanAccountName(category, dialect);
    const QString base = t.Amount() > 0 ? QStringLiteral("Income:") : QStringLiteral("Expenses:");
    return CleanAccountName(base + (category.isEmpty() ? QStringLiteral("Unknown") : category), dialect);
}

QString OpeningAccount(TJournalDialect dialect)
{
    return dialect == TJournalDialect::Beancount ? QStringLiteral("Equity:Opening-Balances")
                                                 : QStringLiteral("Equity:Opening Balances");
}
