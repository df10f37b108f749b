#include "recognition/amountmark.h"

#include <QString>

namespace {

// Marks with their meaning, compared in upper case. "C" and "D" alone are
// the short forms some banks print in a narrow column.
TAmountMark MarkOf(const QString& upper)
{
    if (upper == u"CR" || upper == u"C" || upper == u"H")
        return TAmountMark::Credit;
    if (upper == u"DR" || upper == u"DB" || upper == u"D" || upper == u"S" || upper == u"OD")
        return TAmountMark::Debit;
    return TAmountMark::None;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

TAmountMark AmountMark(QStringView text)
{
    qsizetype last = text.size();
    while (last > 0 && !IsDigit(text.at(last - 1)))
        --last;
    if (last == 0)
        return TAmountMark::None;
    // What follows the number, without blanks and the minus that joins "-OD".
    QString tail;
    for (QChar c : text.mid(last)) {
        if (c != u' ' && c != u'-' && c != u'\u00A0')
            tail += c.toUpper();
    }
    return MarkOf(tail);
}

TAmountMark MarkWord(QStringView text)
{
    return MarkOf(text.trimmed().toString().toUpper());
}
