/*
 * Puts back on a second reading the sign, brackets or debit or credit mark that only the first
 * reading had, testing the front of the text before its end.
 */
#include "pdfparser/ocr/rereadsign.h"

#include <QStringList>

namespace {

// The match heeds case, so a mark comes back spelt as the first reading had it.
const QStringList& Marks()
{
    static const QStringList marks { QStringLiteral("CR"), QStringLiteral("DR"), QStringLiteral("Cr"),
        QStringLiteral("Dr") };
    return marks;
}

bool EndsWithMark(const QString& text)
{
    for (const QString& mark : Marks()) {
        if (text.endsWith(mark))
            return true;
    }
    return false;
}

bool Signed(const QString& text)
{
    return text.startsWith(u'-') || text.endsWith(u'-') || text.startsWith(u'(') || text.endsWith(u')')
        || text.startsWith(u'+') || text.endsWith(u'+') || EndsWithMark(text);
}

} // namespace

QString WithSignOfFirstReading(const QString& first, const QString& again)
{
    if (again.isEmpty() || Signed(again) || !Signed(first))
        return again;
    // The opening bracket is enough: "(827.69" and then "827.69" give "(827.69)".
    if (first.startsWith(u'('))
        return u'(' + again + u')';
    if (first.startsWith(u'-') || first.startsWith(u'+'))
        return first.front() + again;
    if (first.endsWith(u'-') || first.endsWith(u'+'))
        return again + first.back();
    for (const QString& mark : Marks()) {
        if (first.endsWith(mark))
            return again + mark;
    }
    return again;
}
