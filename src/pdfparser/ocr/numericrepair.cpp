#include "pdfparser/ocr/numericrepair.h"

#include "pdfparser/ocr/amountreread.h"

#include <QRegularExpression>

namespace {

QChar DigitFor(QChar c)
{
    switch (c.unicode()) {
    case u']':
    case u'[':
    case u'|':
    case u'l':
    case u'I':
    case u'!':
        return u'1';
    case u'O':
    case u'o':
    case u'D':
        return u'0';
    case u'S':
        return u'5';
    case u'B':
        return u'8';
    default:
        return c;
    }
}

} // namespace

bool LooksLikeDate(const QString& text)
{
    static const QRegularExpression date(QStringLiteral("^\\d{1,2}[/.-]\\d{1,2}([/.-]\\d{2}(\\d{2})?)?$"));
    return date.match(text).hasMatch();
}

QString RepairedNumber(const QString& text)
{
    if (LooksLikeAmount(text) || LooksLikeDate(text))
        return text;
    int digits = 0;
    for (QChar c : text)
        digits += c.isDigit();
    // Mostly digits already: a word with one or two odd marks.
    if (digits < 2 || digits * 2 < text.size())
        return text;
    QString repaired = text;
    for (QChar& c : repaired)
        c = DigitFor(c);
    return LooksLikeAmount(repaired) || LooksLikeDate(repaired) ? repaired : text;
}

int RepairNumbers(std::vector<TOcrWord>& words)
{
    int changed = 0;
    for (TOcrWord& w : words) {
        const QString repaired = RepairedNumber(w.Text);
        if (repaired != w.Text) {
            w.Text = repaired;
            ++changed;
        }
    }
    return changed;
}
