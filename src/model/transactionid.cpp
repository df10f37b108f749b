#include "model/transactionid.h"

#include "model/parsedtransaction.h"
#include "recognition/datehelper.h"

#include <QCryptographicHash>
#include <QHash>

#include <cmath>

namespace {

constexpr int kDigestDigits = 20;

QString IsoDate(double dayCount)
{
    const QDate d = TDateHelper::ToQDate(dayCount);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Everything the identifier depends on except the duplicate index.
QString IdKey(double dayCount, long long cents, const QString& description, const QString& checkNumber)
{
    return IsoDate(dayCount) + u'|' + QString::number(cents) + u'|' + IdDescription(description) + u'|'
        + checkNumber.trimmed();
}

} // namespace

QString IdDescription(const QString& description)
{
    const QString folded = description.normalized(QString::NormalizationForm_KC).toUpper();
    QString out;
    out.reserve(folded.size());
    for (const QChar c : folded) {
        if (c.isLetterOrNumber())
            out += c;
    }
    return out;
}

long long AmountInCents(double amount)
{
    return std::llround(amount * 100.0);
}

QString StableTransactionId(
    double dayCount, long long cents, const QString& description, const QString& checkNumber, int duplicateIndex)
{
    const QString key = IdKey(dayCount, cents, description, checkNumber) + u'|' + QString::number(duplicateIndex);
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QLatin1StringView(kTransactionIdPrefix) + QString::fromLatin1(digest.left(kDigestDigits)).toUpper();
}

void AssignStableIds(const std::vector<TParsedTransaction*>& statementRows)
{
    QHash<QString, int> seen;
    for (TParsedTransaction* t : statementRows) {
        if (!t)
            continue;
        const long long cents = AmountInCents(t->Amount());
        const QString key = IdKey(t->Date(), cents, t->Memo(), t->CheckNum());
        const int index = seen.value(key, 0);
        seen.insert(key, index + 1);
        t->SetReference(StableTransactionId(t->Date(), cents, t->Memo(), t->CheckNum(), index));
    }
}
