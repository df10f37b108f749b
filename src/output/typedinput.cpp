#include "output/typedinput.h"

#include "output/dateformat.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The integer part: plain digits, or groups of three after a first group of
// one to three digits. `grouped` tells whether "," was used.
bool readIntegerPart(const QString& s, qsizetype& pos, QString& digits, bool& grouped)
{
    const qsizetype start = pos;
    while (pos < s.size() && isDigit(s[pos]))
        digits += s[pos++];
    const qsizetype first = pos - start;
    grouped = false;
    while (first >= 1 && first <= 3 && pos < s.size() && s[pos] == u',') {
        int n = 0;
        ++pos;
        while (n < 3 && pos < s.size() && isDigit(s[pos])) {
            digits += s[pos++];
            ++n;
        }
        if (n != 3 || (pos < s.size() && isDigit(s[pos])))
            return false;
        grouped = true;
    }
    return !digits.isEmpty();
}

bool readNumber(const QString& s, TTypedCell& cell)
{
    qsizetype pos = 0;
    QString plain;
    if (s.startsWith(u'-')) {
        plain += u'-';
        ++pos;
    }
    QString digits;
    bool grouped = false;
    if (!readIntegerPart(s, pos, digits, grouped))
        return false;
    plain += digits;
    int decimals = 0;
    if (pos < s.size() && s[pos] == u'.') {
        plain += s[pos++];
        while (pos < s.size() && isDigit(s[pos])) {
            plain += s[pos++];
            ++decimals;
        }
        if (decimals == 0)
            return false;
    }
    if (pos != s.size())
        return false;
    bool ok = false;
    cell.number = plain.toDouble(&ok);
    if (!ok)
        return false;
    cell.kind = TTypedCell::Kind::Number;
    QString format = grouped ? QStringLiteral("#,##0") : (decimals > 0 ? QStringLiteral("0") : QString());
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    cell.numberFormat = format;
    return true;
}

} // namespace

TTypedCell TypedCell(
    const QString& value, TColumnKind kind, const QString& datePattern, const QString& dateSeparator)
{
    TTypedCell cell;
    if (value.isEmpty())
        return cell;
    if (kind == TColumnKind::Number && readNumber(value, cell))
        return cell;
    if (kind == TColumnKind::Date && ParseDate(value, datePattern, dateSeparator, cell.number)) {
        cell.kind = TTypedCell::Kind::Date;
        cell.numberFormat = SpreadsheetDateFormat(datePattern);
        return cell;
    }
    cell.kind = TTypedCell::Kind::Text;
    cell.number = 0;
    cell.text = value;
    return cell;
}
