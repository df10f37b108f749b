// Check numbers: finding one in a description and cleaning a check-number
// cell.

#include "model/descriptioncleanup.h"

#include "model/textnormalize.h"

#include <QStringList>

#include <limits>

namespace {

// A decimal whole number that fits 32 bits and is not 0, which is no check
// number.
bool isNonZeroWholeNumber(const QString& s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    if (i == s.size())
        return false;
    long long value = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (!negative && value > std::numeric_limits<int>::max())
        return false;
    return value != 0;
}

// Every keyword holds "CH", which the upper-cased text can only hold where a
// "c" or "C" is followed by an "h", an "H" or a character outside ASCII
// (one of them, U+1E96, upper-cases to an "H" and a mark). Descriptions
// without such a pair, most of them, have no check number.
bool MayHoldKeyword(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t next = text.at(i + 1).unicode();
        if ((c == u'c' || c == u'C') && (next == u'h' || next == u'H' || next >= 0x80))
            return true;
    }
    return false;
}

} // namespace

QString ExtractCheckNumber(const QString& text)
{
    if (!MayHoldKeyword(text))
        return CleanCheckNumber(QString());
    static const QStringList keywords = {
        QStringLiteral("CHECK"), QStringLiteral("CHEQUE"), QStringLiteral("CHQ"), QStringLiteral("CHK"),
    };
    // Words and marks that stand between a keyword and its number.
    static const QStringList numberMarks = {
        QStringLiteral("NUMBER"), QStringLiteral("NBR"), QStringLiteral("NUM"), QStringLiteral("NO"),
        QStringLiteral("."), QStringLiteral(","), QStringLiteral("#"), QStringLiteral(":"),
        QStringLiteral("-"), QStringLiteral("/"),
    };

    QString s = text.toUpper();
    // "PAYMENT FOR CHECK 55": a payment that refers to a check is no check.
    if (s.contains(QStringLiteral(" FOR CHE")))
        return QString();
    for (const QString& mark : numberMarks)
        s.replace(mark, QStringLiteral(" "));

    QString r;
    for (const QString& keyword : keywords) {
        const qsizetype at = s.indexOf(keyword);
        if (at < 0)
            continue;
        s = TrimBlanks(s.mid(at + keyword.size()));
        const qsizetype blank = s.indexOf(u' ');
        r = blank < 0 ? s : s.left(blank);
        if (isNonZeroWholeNumber(r))
            break;
        r.clear();
    }
    return CleanCheckNumber(r);
}

QString CleanCheckNumber(const QString& text)
{
    static const TPhraseList markers = {
        QStringLiteral("^"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("|"),
        QStringLiteral(u"\u2022"),
    };
    QString r = TrimBlanks(text);
    r.remove(u'*');
    r.remove(QStringLiteral(" T"), Qt::CaseInsensitive);
    RemovePhrases(r, markers);
    return TrimBlanks(r);
}
