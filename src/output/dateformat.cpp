#include "output/dateformat.h"

#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>

#include <vector>

namespace {

// Two-digit years below this are read as 20xx, the others as 19xx: the
// window spreadsheets use when a typed date has a two-digit year.
constexpr int kTwoDigitYearPivot = 30;

enum class TDatePart { Day, Month, Year, Separator, Literal };

struct TDateToken {
    TDatePart part;
    int count = 0; // run length of a pattern letter
    QString text; // a literal's text
};

TDatePart partOf(QChar c)
{
    switch (c.toUpper().unicode()) {
    case u'D':
        return TDatePart::Day;
    case u'M':
        return TDatePart::Month;
    case u'Y':
        return TDatePart::Year;
    case u'/':
        return TDatePart::Separator;
    default:
        return TDatePart::Literal;
    }
}

void appendLiteral(std::vector<TDateToken>& tokens, QChar c)
{
    if (tokens.empty() || tokens.back().part != TDatePart::Literal)
        tokens.push_back({ TDatePart::Literal, 0, QString() });
    tokens.back().text += c;
}

std::vector<TDateToken> tokenize(const QString& pattern)
{
    std::vector<TDateToken> tokens;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        const TDatePart part = quoted ? TDatePart::Literal : partOf(c);
        if (part == TDatePart::Literal) {
            appendLiteral(tokens, c);
            continue;
        }
        int count = 1;
        while (part != TDatePart::Separator && i + 1 < pattern.size()
            && pattern[i + 1].toUpper() == c.toUpper()) {
            ++count;
            ++i;
        }
        tokens.push_back({ part, count, QString() });
    }
    return tokens;
}

// Writers format every date of a file with the same pattern, so the last
// one is kept taken apart.
const std::vector<TDateToken>& cachedTokens(const QString& pattern)
{
    thread_local QString lastPattern;
    thread_local std::vector<TDateToken> lastTokens;
    if (pattern != lastPattern || lastTokens.empty()) {
        lastTokens = tokenize(pattern);
        lastPattern = pattern;
    }
    return lastTokens;
}

// `v` (never negative: days, months and years of valid dates) with zeros in
// front up to `width` digits.
QString padded(int v, int width)
{
    QString s = QString::number(v);
    if (s.size() < width)
        s.prepend(QString(width - s.size(), u'0'));
    return s;
}

QString twoDigits(int v)
{
    return padded(v, 2);
}

QString monthName(int month, int count)
{
    const TRegionalSettings& r = Regional();
    const QStringList& names = count == 3 ? r.shortMonthNames : r.longMonthNames;
    return month - 1 < names.size() ? names[month - 1] : twoDigits(month);
}

QString formatToken(const TDateToken& t, const QDate& d, const QString& dateSeparator)
{
    switch (t.part) {
    case TDatePart::Day:
        return t.count == 1 ? QString::number(d.day()) : twoDigits(d.day());
    case TDatePart::Month:
        if (t.count >= 3)
            return monthName(d.month(), qMin(t.count, 4));
        return t.count == 1 ? QString::number(d.month()) : twoDigits(d.month());
    case TDatePart::Year:
        if (t.count >= 3)
            return padded(d.year(), 4);
        return t.count == 1 ? QString::number(d.year() % 100) : twoDigits(d.year() % 100);
    case TDatePart::Separator:
        return dateSeparator;
    case TDatePart::Literal:
        break;
    }
    return t.text;
}

// Reads up to `maxDigits` digits (at least `minDigits`) at `pos`.
bool readNumber(const QString& text, qsizetype& pos, int minDigits, int maxDigits, int& value)
{
    int n = 0;
    value = 0;
    while (n < maxDigits && pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++n;
    }
    return n >= minDigits;
}

bool readMonthName(const QString& text, qsizetype& pos, int count, int& month)
{
    const TRegionalSettings& r = Regional();
    const QStringList& names = count == 3 ? r.shortMonthNames : r.longMonthNames;
    for (int m = 0; m < names.size(); ++m) {
        if (!names[m].isEmpty() && QStringView(text).mid(pos).startsWith(names[m], Qt::CaseInsensitive)) {
            pos += names[m].size();
            month = m + 1;
            return true;
        }
    }
    return false;
}

bool readExact(const QString& text, qsizetype& pos, const QString& expected)
{
    if (!QStringView(text).mid(pos).startsWith(expected))
        return false;
    pos += expected.size();
    return true;
}

int fullYear(int year, int count)
{
    if (count >= 3)
        return year;
    return year < kTwoDigitYearPivot ? 2000 + year : 1900 + year;
}

} // namespace

QString FormatDate(double dayCount, const QString& pattern, const QString& dateSeparator)
{
    const QDate d = TDateHelper::ToQDate(dayCount);
    if (!d.isValid())
        return QString();
    QString out;
    for (const TDateToken& t : cachedTokens(pattern))
        out += formatToken(t, d, dateSeparator);
    return out;
}

bool ParseDate(const QString& text, const QString& pattern, const QString& dateSeparator, double& dayCount)
{
    dayCount = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    bool hasDay = false;
    bool hasMonth = false;
    bool hasYear = false;
    qsizetype pos = 0;
    for (const TDateToken& t : tokenize(pattern)) {
        bool ok = false;
        switch (t.part) {
        case TDatePart::Day:
            ok = hasDay = readNumber(text, pos, t.count == 1 ? 1 : 2, 2, day);
            break;
        case TDatePart::Month:
            ok = hasMonth = t.count >= 3 ? readMonthName(text, pos, qMin(t.count, 4), month)
                                         : readNumber(text, pos, t.count == 1 ? 1 : 2, 2, month);
            break;
        case TDatePart::Year:
            ok = hasYear = t.count >= 3 ? readNumber(text, pos, 4, 4, year)
                                        : readNumber(text, pos, t.count == 1 ? 1 : 2, 2, year);
            year = fullYear(year, t.count);
            break;
        case TDatePart::Separator:
            ok = readExact(text, pos, dateSeparator);
            break;
        case TDatePart::Literal:
            ok = readExact(text, pos, t.text);
            break;
        }
        if (!ok)
            return false;
    }
    if (pos != text.size() || !hasDay || !hasMonth || !hasYear)
        return false;
    const QDate d(year, month, day);
    dayCount = TDateHelper::DayCount(d);
    return dayCount > 0;
}

QString SpreadsheetDateFormat(const QString& pattern)
{
    QString out;
    for (const TDateToken& t : tokenize(pattern)) {
        switch (t.part) {
        case TDatePart::Day:
            out += t.count == 1 ? QStringLiteral("d") : QStringLiteral("dd");
            break;
        case TDatePart::Month:
            out += QString(qMin(t.count, 4), u'm');
            break;
        case TDatePart::Year:
            out += t.count >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            break;
        case TDatePart::Separator:
            out += u'/';
            break;
        case TDatePart::Literal:
            // Each literal character escaped, so letters such as "e" or
            // quotes never read as format codes.
            for (QChar c : t.text) {
                out += u'\\';
                out += c;
            }
            break;
        }
    }
    return out;
}
