#include "output/qifwriter.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "output/statementformat.h"
#include "recognition/datehelper.h"

namespace {

// One line of a record: no line breaks inside a value.
QString Field(QChar code, const QString& value)
{
    const QString v = OneLine(value);
    return v.isEmpty() ? QString() : QString(code) + v;
}

void Add(QStringList& lines, const QString& line)
{
    if (!line.isEmpty())
        lines << line;
}

QChar Separator(const QString& pattern)
{
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (!c.isLetter())
            return c;
    }
    return u'/';
}

} // namespace

QString QifDate(double dayCount, const QString& pattern)
{
    const QDate d = TDateHelper::ToQDate(dayCount);
    if (!d.isValid())
        return {};
    QString order;
    for (const QChar c : pattern.toUpper()) {
        if ((c == u'D' || c == u'M' || c == u'Y') && !order.contains(c))
            order += c;
    }
    if (order.size() != 3)
        order = QStringLiteral("MDY");
    QStringList parts;
    for (const QChar c : order) {
        if (c == u'D')
            parts << QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0'));
        else if (c == u'M')
            parts << QStringLiteral("%1").arg(d.month(), 2, 10, QChar(u'0'));
        else
            parts << QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
    }
    return parts.join(Separator(pattern));
}

QString QifText(const TExportBatch& batch, const TExportOptions& options)
{
    QStringList lines;
    for (const TAccountGroup& g : GroupByAccount(batch, options)) {
        const bool card = g.Account.CreditCard;
        lines << QStringLiteral("!Account");
        Add(lines, Field(u'N', g.Account.Name));
        lines << (card ? QStringLiteral("TCCard") : QStringLiteral("TBank")) << QStringLiteral("^");
        lines << (card ? QStringLiteral("!Type:CCard") : QStringLiteral("!Type:Bank"));
        for (const TParsedTransaction* t : g.Rows()) {
            lines << QStringLiteral("D") + QifDate(t->Date(), options.QifDateFormat);
            lines << QStringLiteral("T") + MoneyText(t->Amount());
            Add(lines, Field(u'P', PayeeOf(*t)));
            Add(lines, Field(u'M', t->Memo()));
            Add(lines, Field(u'N', t->CheckNum()));
            Add(lines, Field(u'L', t->MappedCategory()));
            lines << QStringLiteral("^");
        }
    }
    return lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
