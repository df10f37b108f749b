/*
 * Corrects recognised words from their text and line number alone, without looking at the image.
 * RepairNumbers swaps look-alike characters for digits, RepairAmountMarks mends the letters after
 * an amount, and StripRuleMarks removes table rules and may change the number of words. The order
 * of the calls matters for a bracket: RepairNumbers can turn "]" into a 1, while StripRuleMarks
 * drops it from a word's end.
 */
#include "pdfparser/ocr/numericrepair.h"

#include "pdfparser/ocr/amountreread.h"

#include <QRegularExpression>

#include <algorithm>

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
    // Only the shape is tested, not the ranges of day and month, and the year may be absent:
    // "06/18" passes, and so does "12.50".
    static const QRegularExpression date(QStringLiteral("^\\d{1,2}[/.-]\\d{1,2}([/.-]\\d{2}(\\d{2})?)?$"));
    return date.match(text).hasMatch();
}

QString RepairedNumber(const QString& text)
{
    if (LooksLikeAmount(text) || LooksLikeDate(text))
        return text;
    // "1O0.00" has 4 digits among 6 characters and goes on; "1O" has a single digit and is left
    // alone.
    int digits = 0;
    for (QChar c : text)
        digits += c.isDigit();
    // Mostly digits already: a word with one or two odd marks.
    if (digits < 2 || digits * 2 < text.size())
        return text;
    QString repaired = text;
    for (QChar& c : repaired)
        c = DigitFor(c);
    // Every character was mapped, so the result counts only if the whole word now reads as an
    // amount or a date; otherwise the original text is returned, with none of the swaps kept.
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

namespace {

// The marks as read and as printed.
struct TMarkReading {
    const char16_t* Read;
    const char16_t* Printed;
};
constexpr TMarkReading kMarkReadings[] = { { u"0D", u"OD" }, { u"0R", u"DR" } };

// `text` with a misread mark at its end mended when what is before it is an
// amount (or nothing, for a mark read as a word of its own); empty when no
// mark was misread.
QString MendedMark(const QString& text, bool alone)
{
    for (const TMarkReading& m : kMarkReadings) {
        const QString read = QString::fromUtf16(m.Read);
        if (!text.endsWith(read))
            continue;
        // For "45.000R" the part before the mark is "45.00", which must be an amount. With `alone`
        // set, the mark has to be the whole word.
        const QString before = text.chopped(read.size());
        if (alone ? before.isEmpty() : LooksLikeAmount(before))
            return before + QString::fromUtf16(m.Printed);
    }
    return QString();
}

} // namespace

int RepairAmountMarks(std::vector<TOcrWord>& words)
{
    int changed = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        // The line must match as well, or an amount ending one line would vouch for a word that
        // begins the next.
        const bool afterAmount = i > 0 && words[i - 1].Line == words[i].Line && LooksLikeAmount(words[i - 1].Text);
        QString mended = MendedMark(words[i].Text, false);
        if (mended.isEmpty() && afterAmount)
            mended = MendedMark(words[i].Text, true);
        if (!mended.isEmpty()) {
            words[i].Text = mended;
            ++changed;
        }
    }
    return changed;
}

namespace {

bool IsRuleMark(QChar c)
{
    return c == u'|' || c == u'[' || c == u']';
}

// `word` cut at its "|" marks, each part with its share of the box by
// characters.
std::vector<TOcrWord> PartsOf(const TOcrWord& word)
{
    std::vector<TOcrWord> parts;
    // At least 1, so that an empty text does not divide by zero.
    const qsizetype length = std::max<qsizetype>(word.Text.size(), 1);
    const double perCharacter = double(word.Right - word.Left) / double(length);
    qsizetype start = 0;
    // Runs one step past the last character, so the end of the text closes the final part as a "|"
    // would.
    for (qsizetype i = 0; i <= word.Text.size(); ++i) {
        if (i < word.Text.size() && word.Text.at(i) != u'|')
            continue;
        QString text = word.Text.mid(start, i - start);
        qsizetype from = start;
        while (!text.isEmpty() && IsRuleMark(text.front())) {
            text.remove(0, 1);
            ++from;
        }
        while (!text.isEmpty() && IsRuleMark(text.back()))
            text.chop(1);
        if (!text.isEmpty()) {
            TOcrWord part = word;
            part.Text = text;
            // Characters are taken as equally wide. With "1/01/2025|Transaction" (21 characters)
            // in a box 210 pixels wide, the first part covers 0 to 90 and the second 100 to 210.
            // `from` has moved past stripped leading marks, so their width is left out of the box.
            part.Left = word.Left + static_cast<int>(perCharacter * double(from));
            part.Right = std::min(word.Right, part.Left + static_cast<int>(perCharacter * double(text.size())));
            parts.push_back(part);
        }
        start = i + 1;
    }
    return parts;
}

} // namespace

int StripRuleMarks(std::vector<TOcrWord>& words)
{
    int changed = 0;
    std::vector<TOcrWord> out;
    out.reserve(words.size());
    for (const TOcrWord& w : words) {
        const bool marked = std::any_of(w.Text.begin(), w.Text.end(), IsRuleMark);
        if (!marked) {
            out.push_back(w);
            continue;
        }
        // Counted even when PartsOf returns nothing, which is how a word made up of marks alone
        // disappears from the list.
        ++changed;
        for (TOcrWord& part : PartsOf(w))
            out.push_back(std::move(part));
    }
    words = std::move(out);
    return changed;
}
