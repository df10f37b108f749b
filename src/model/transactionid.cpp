#include "model/transactionid.h"

#include "model/parsedtransaction.h"
#include "recognition/datehelper.h"
#include "recognition/parallelparts.h"

#include <QCryptographicHash>
#include <QHash>

#include <cmath>

namespace {

constexpr int kDigestDigits = 20;

// Rows per thread below which a statement's identifiers are worked out on
// one thread (see recognition/parallelparts.h).
constexpr std::size_t kMinRowsPerPart = 2000;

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

namespace {

// The identifier of the row whose IdKey is `key`.
QString IdOfKey(const QString& key, int duplicateIndex)
{
    const QString text = key + u'|' + QString::number(duplicateIndex);
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Made at its size in one piece: every row keeps its identifier, and a
    // text appended to another is given room to grow (some twice its size).
    return QString::fromLatin1(QByteArray(kTransactionIdPrefix) + digest.left(kDigestDigits).toUpper());
}

} // namespace

QString StableTransactionId(
    double dayCount, long long cents, const QString& description, const QString& checkNumber, int duplicateIndex)
{
    return IdOfKey(IdKey(dayCount, cents, description, checkNumber), duplicateIndex);
}

void AssignStableIds(const std::vector<TParsedTransaction*>& statementRows)
{
    // Each row's key and digest depend on that row alone and are made on
    // several threads; only the count of identical rows before each one
    // needs the statement's order.
    const std::size_t count = statementRows.size();
    std::vector<QString> keys(count);
    ForEachPart(count, kMinRowsPerPart, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const TParsedTransaction* t = statementRows[i];
            if (t)
                keys[i] = IdKey(t->Date(), AmountInCents(t->Amount()), t->Memo(), t->CheckNum());
        }
    });
    std::vector<int> indexes(count, 0);
    QHash<QString, int> seen;
    for (std::size_t i = 0; i < count; ++i) {
        if (!statementRows[i])
            continue;
        int& next = seen[keys[i]];
        indexes[i] = next++;
    }
    ForEachPart(count, kMinRowsPerPart, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (TParsedTransaction* t = statementRows[i])
                t->SetReference(IdOfKey(keys[i], indexes[i]));
        }
    });
}
