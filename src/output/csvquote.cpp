#include "output/csvquote.h"

namespace {

// All-digit fields longer than this are quoted: 11 digits still read back
// exactly in a spreadsheet, longer ones (card and account numbers) get
// rounded or turned into exponent notation.
constexpr qsizetype kLongestUnquotedDigitRun = 11;

bool allDigits(const QString& s)
{
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QString QuoteCSVField(const QString& field, QChar separator, QChar listSeparator)
{
    if (field.isEmpty())
        return field;
    bool wrap = field.size() > kLongestUnquotedDigitRun && allDigits(field);
    QString out;
    out.reserve(field.size() + 2);
    for (QChar c : field) {
        out += c;
        if (c == u'"')
            out += c;
        if (c == u'\n' || c == u'\r' || c == u'"' || c == separator || c == listSeparator)
            wrap = true;
    }
    if (wrap) {
        out.prepend(u'"');
        out.append(u'"');
    }
    return out;
}

namespace {

// Signs, then figures with their grouping and decimal marks: a number.
bool IsPlainNumber(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    bool digit = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit())
            digit = true;
        else if (c != u'.' && c != u',' && c != u'\'' && c != u' ')
            return false;
    }
    return digit;
}

} // namespace

QString GuardFormula(const QString& field)
{
    if (field.isEmpty())
        return field;
    const QChar first = field.front();
    if ((first == u'=' || first == u'+' || first == u'-' || first == u'@') && !IsPlainNumber(field))
        return u'\'' + field;
    return field;
}

QString JoinCSVFields(const QStringList& fields, QChar separator, QChar listSeparator)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += QuoteCSVField(fields[i], separator, listSeparator);
    }
    return line;
}
