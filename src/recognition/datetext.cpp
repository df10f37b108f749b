/*
 * Searches, reads numbers and changes case on plain UTF-16 units, without building patterns. The
 * case-blind functions go through FoldUnit, which turns one unit into exactly one unit, so a
 * position found in folded text is also valid in the original. TLetterSet is a cheap test to run
 * before a search: it can rule a word out, but a yes must still be confirmed by searching.
 */
#include "recognition/datetext.h"

#include <limits>
#include <string_view>

namespace DateText {

// The value is written only on success; an empty text, a bare sign or a trailing blank leaves it
// as it was.
bool ReadWholeNumber(QStringView text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        return false;
    // Accumulate as a negative number so that INT_MIN fits as well.
    constexpr int lowest = std::numeric_limits<int>::min();
    int acc = 0;
    for (; i < n; ++i) {
        if (!IsAsciiDigit(text[i]))
            return false;
        const int digit = text[i].unicode() - u'0';
        // Tested before multiplying, since signed overflow is undefined. With acc at -214748364,
        // digit 8 gives the bound -214748364 and passes, reaching INT_MIN; digit 9 gives
        // -214748363 and is refused.
        if (acc < (lowest + digit) / 10)
            return false;
        acc = acc * 10 - digit;
    }
    // INT_MIN has no positive counterpart, so 2147483648 without a minus is refused before -acc
    // could overflow.
    if (!negative && acc == lowest)
        return false;
    value = negative ? acc : -acc;
    return true;
}

qsizetype Find(QStringView hay, QStringView needle, qsizetype from)
{
    if (from < 0 || from > hay.size())
        return -1;
    const std::u16string_view h(hay.utf16(), static_cast<size_t>(hay.size()));
    const std::u16string_view n(needle.utf16(), static_cast<size_t>(needle.size()));
    const size_t at = h.find(n, static_cast<size_t>(from));
    return at == std::u16string_view::npos ? -1 : static_cast<qsizetype>(at);
}

char16_t FoldUnit(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    if (QChar::isSurrogate(c))
        return c;
    return static_cast<char16_t>(QChar::toCaseFolded(char32_t(c)));
}

QString FoldCase(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < s.size(); ++i)
        dst[i] = FoldUnit(s[i].unicode());
    return out;
}

qsizetype FindIgnoringCase(QStringView hay, QStringView foldedNeedle)
{
    const qsizetype n = foldedNeedle.size();
    if (n == 0)
        return 0;
    const char16_t first = foldedNeedle[0].unicode();
    for (qsizetype i = 0; i + n <= hay.size(); ++i) {
        if (FoldUnit(hay[i].unicode()) != first)
            continue;
        qsizetype j = 1;
        while (j < n && FoldUnit(hay[i + j].unicode()) == foldedNeedle[j].unicode())
            ++j;
        if (j == n)
            return i;
    }
    return -1;
}

QString UpperCased(const QString& s)
{
    qsizetype firstLower = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // Beyond ASCII, upper-casing can change the length, as when ß becomes SS, which the
        // in-place loop below cannot do.
        if (c >= 0x80)
            return s.toUpper();
        if (firstLower < 0 && c >= u'a' && c <= u'z')
            firstLower = i;
    }
    if (firstLower < 0)
        return s;
    QString out = s;
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = firstLower; i < out.size(); ++i) {
        if (d[i] >= u'a' && d[i] <= u'z')
            d[i] = static_cast<char16_t>(d[i] - (u'a' - u'A'));
    }
    return out;
}

int TLetterSet::Bit(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return 26 + (c - u'a');
    return -1;
}

TLetterSet::TLetterSet(QStringView s, bool folded)
{
    for (const QChar ch : s) {
        const int bit = Bit(folded ? FoldUnit(ch.unicode()) : ch.unicode());
        if (bit >= 0)
            FBits |= std::uint64_t(1) << bit;
    }
}

// A set built with `folded` holds only a-z bits, so the word must be folded too: one capital in it
// makes the answer false.
bool TLetterSet::MayHold(QStringView word) const
{
    for (const QChar ch : word) {
        const int bit = Bit(ch.unicode());
        if (bit >= 0 && (FBits & (std::uint64_t(1) << bit)) == 0)
            return false;
    }
    return true;
}

} // namespace DateText
