#include "recognition/amounthelper.h"

#include "recognition/answersahead.h"
#include "recognition/regional.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>

namespace {

// Texts longer than this are running prose or glued columns, never one amount.
constexpr qsizetype kMaxAmountTextLength = 120;
// The largest magnitude a statement prints; anything above is an account or
// reference number that happens to be all digits.
constexpr double kMaxAmount = 999999999999.99;

// The characters a text holds, so that the clean-up searches only for marks
// whose first character is there: most texts are plain numbers, and the
// dozens of mark searches would otherwise dominate the cost of a call. Taken
// after upper-casing; the later steps only remove characters or insert "-"
// and ".", so marks beginning with those are always searched for.
class TPresentChars {
public:
    explicit TPresentChars(QStringView w)
    {
        for (QChar c : w) {
            if (c.unicode() < FAscii.size())
                FAscii.set(c.unicode());
            else
                FOther = true;
        }
    }
    bool mayHold(QStringView mark) const
    {
        const QChar first = mark.front();
        if (first == u'-' || first == u'.')
            return true;
        return first.unicode() < FAscii.size() ? FAscii.test(first.unicode()) : FOther;
    }

private:
    std::bitset<128> FAscii;
    bool FOther = false;
};

void RemoveAll(QString& w, const TPresentChars& present, std::initializer_list<QString> marks)
{
    for (const QString& mark : marks) {
        if (present.mayHold(mark))
            w.remove(mark);
    }
}

void ReplaceAll(QString& w, const TPresentChars& present, const QString& mark, const QString& by)
{
    if (present.mayHold(mark))
        w.replace(mark, by);
}

// Replaces the first occurrence only; QString::replace replaces every one.
void ReplaceFirst(QString& w, const TPresentChars& present, const QString& mark, const QString& by)
{
    if (!present.mayHold(mark))
        return;
    const qsizetype i = w.indexOf(mark);
    if (i >= 0)
        w.replace(i, mark.size(), by);
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "(45.00)" is the accountants' way of writing a negative amount.
void FoldParentheses(QString& w)
{
    if (!w.contains(u'(') || !w.contains(u')'))
        return;
    w.remove(w.indexOf(u')'), 1);
    w.remove(w.indexOf(u'('), 1);
    w.prepend(u'-');
}

// Dashes that reached us through a wrong code page: a macron or underscore
// before the dollar sign, and the Windows-1252 en dash read as U+0096.
void FoldDashLookalikes(QString& w, const TPresentChars& p)
{
    ReplaceAll(w, p, QStringLiteral(u"\u00AF$"), QStringLiteral("-"));
    ReplaceAll(w, p, QStringLiteral("_$"), QStringLiteral("-"));
    ReplaceAll(w, p, QStringLiteral(u"\u0096"), QStringLiteral("-"));
}

void RemoveSignNoise(QString& w, const TPresentChars& p)
{
    RemoveAll(w, p,
        { QStringLiteral("--"), QStringLiteral("+"), QStringLiteral("#"), QStringLiteral("("),
            QStringLiteral(")") });
}

// Currency codes and symbols, in this order ("US$" before "$"). The text is
// upper case by now, so the UTF-8 euro sign read as Windows-1252 ("â‚¬")
// arrives here as "Â‚¬"; the trailing mojibake pieces "Â", "¨" and "¤" go too.
void RemoveCurrencyMarks(QString& w, const TPresentChars& p)
{
    RemoveAll(w, p,
        {
            QStringLiteral("US$"),
            QStringLiteral("USD"),
            QStringLiteral("GBP"),
            QStringLiteral("EUR"),
            QStringLiteral("AED"),
            QStringLiteral("RD"),
            QStringLiteral(u"\u00C2\u201A\u00AC"),
            QStringLiteral("$"),
            QStringLiteral(u"\u20AC"),
            QStringLiteral(u"\u00A3"),
            QStringLiteral(u"\u00A5"),
            QStringLiteral(u"\u00C2"),
            QStringLiteral(u"\u00A8"),
            QStringLiteral(u"\u00A4"),
            QStringLiteral("POS"),
        });
}

// The character before the last `n` is a digit: the mark is glued to a number.
bool DigitBeforeLast(const QString& w, qsizetype n)
{
    return w.size() > n && IsAsciiDigit(w.at(w.size() - n - 1));
}

// Debit marks become a minus sign: "-OD", " DR", "DR" glued to the number,
// "OD", " D" and a final "D".
void FoldDebitMarks(QString& w, const TPresentChars& p)
{
    if (w.endsWith(QStringLiteral("-OD")) && DigitBeforeLast(w, 3)) {
        w.chop(3);
        w += u'-';
    }
    if (w.size() > 2 && w.endsWith(QStringLiteral(" DR"))) {
        ReplaceAll(w, p, QStringLiteral(" DR"), QStringLiteral("-"));
    } else if (w.endsWith(QStringLiteral("DR")) && DigitBeforeLast(w, 2)) {
        w.chop(2);
        w += u'-';
    }
    if (w.size() > 1 && w.endsWith(QStringLiteral("OD")))
        ReplaceAll(w, p, QStringLiteral("OD"), QStringLiteral("-"));
    if (w.size() > 1 && w.endsWith(QStringLiteral(" D")))
        ReplaceAll(w, p, QStringLiteral(" D"), QStringLiteral("-"));
    if (w.endsWith(u'D')) {
        w.chop(1);
        w.prepend(u'-');
    }
}

// German statements mark money out with "S" (Soll) and money in with "H"
// (Haben) after the number: "85,40 S" becomes "-85,40", "1.200,00 H" "1.200,00".
void FoldDebitCreditLetters(QString& w)
{
    const bool soll = w.endsWith(u'S');
    if (!soll && !w.endsWith(u'H'))
        return;
    const bool blank = w.size() > 2 && w.at(w.size() - 2) == u' ';
    if (!DigitBeforeLast(w, blank ? 2 : 1))
        return;
    w.chop(blank ? 2 : 1);
    if (soll)
        w += u'-';
}

// A bare final "C" is dropped and the amount stays positive, while "CR" and
// "DB" marks turn into a minus sign like the debit marks above.
void FoldCreditMarks(QString& w, const TPresentChars& p)
{
    if (w.endsWith(u'C'))
        w.chop(1);
    ReplaceFirst(w, p, QStringLiteral(" CR"), QStringLiteral("-"));
    ReplaceFirst(w, p, QStringLiteral("CR "), QStringLiteral("-"));
    if (w.size() > 1 && w.endsWith(QStringLiteral("CR")))
        ReplaceFirst(w, p, QStringLiteral("CR"), QStringLiteral("-"));
    if (w.size() > 1 && w.endsWith(QStringLiteral("DB")))
        ReplaceFirst(w, p, QStringLiteral("DB"), QStringLiteral("-"));
}

// Left-overs of the rand sign ("R 1 234,56"), "KT" marks, and the
// thousands separators of locales that group with no-break spaces or "'".
void RemoveGroupingNoise(QString& w, const TPresentChars& p)
{
    RemoveAll(w, p,
        { QStringLiteral("R"), QStringLiteral("KT"), QStringLiteral(u"\u00A0"), QStringLiteral(u"\u202F"),
            QStringLiteral("'") });
}

// Two digits after a final comma make it a decimal comma: "1.234,56" -> "1234.56".
void FoldDecimalComma(QString& w)
{
    if (w.size() <= 2 || w.at(w.size() - 3) != u',')
        return;
    const qsizetype comma = w.size() - 3;
    QString out;
    out.reserve(w.size());
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (i == comma)
            out += u'.';
        else if (w.at(i) != u'.')
            out += w.at(i);
    }
    w = out;
}

// A plain number as most amounts are printed ("1,234.56", "-45.00"): ASCII
// digits, "," and "." with at most a minus in front. No blank to trim, no
// letter to upper-case, and none of the marks the clean-up below removes or
// rewrites can be in it, except a decimal comma.
bool IsPlainNumber(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!(IsAsciiDigit(c) || c == u',' || c == u'.' || (c == u'-' && i == 0)))
            return false;
    }
    return true;
}

QString Normalize(const QString& s)
{
    if (IsPlainNumber(s)) {
        QString w = s;
        FoldDecimalComma(w);
        return w;
    }
    QString w = s.trimmed().toUpper();
    const TPresentChars present(w);
    FoldParentheses(w);
    FoldDashLookalikes(w, present);
    RemoveSignNoise(w, present);
    RemoveCurrencyMarks(w, present);
    FoldDebitMarks(w, present);
    FoldDebitCreditLetters(w);
    FoldCreditMarks(w, present);
    RemoveGroupingNoise(w, present);
    FoldDecimalComma(w);
    return w;
}

// "1.234.56" and "12.05.20": dots used for grouping and a final two-digit
// group read as a decimal part would give a wrong number (or a date).
bool HasDottedGroups(const QString& w)
{
    if (w.size() < 3)
        return false;
    const qsizetype last = w.size() - 3;
    if (w.at(last) != u'.')
        return false;
    const qsizetype comma = w.indexOf(u',');
    return (comma < 0 || comma < last) && w.indexOf(u'.') < last;
}

void MoveTrailingMinusToFront(QString& w)
{
    if (w.size() >= 1 && w.size() < kMaxAmountTextLength && w.endsWith(u'-')) {
        w.chop(1);
        w.prepend(u'-');
    }
}

void DropLeadingNonNumber(QString& w)
{
    qsizetype i = 0;
    while (i < w.size()) {
        const QChar c = w.at(i);
        if (c == u'+' || c == u',' || c == u'-' || c == u'.' || IsAsciiDigit(c))
            break;
        ++i;
    }
    w.remove(0, i);
}

void DropTrailingNonNumber(QString& w, QChar decimal)
{
    qsizetype n = w.size();
    while (n > 0) {
        const QChar c = w.at(n - 1);
        if (c == u'-' || IsAsciiDigit(c) || c == u'E' || c == u'e' || c == decimal)
            break;
        --n;
    }
    w.truncate(n);
}

// Decides which of "." and "," is the decimal mark and leaves the text with
// "." as decimal mark and "," only as a grouping mark.
void SettleSeparators(QString& w)
{
    const qsizetype dot = w.indexOf(u'.');
    const qsizetype comma = w.indexOf(u',');
    const qsizetype blank = w.indexOf(u' ');
    if (dot >= 0 && comma >= 0) {
        if (dot > comma) {
            w.remove(u',');
        } else {
            w.remove(u'.');
            w.replace(u',', u'.');
        }
    } else if (blank >= 0 && comma > blank) {
        w.remove(u' ');
        w.replace(u',', u'.');
    } else if (comma >= 0 && dot < 0) {
        const qsizetype following = w.size() - comma - 1;
        if (following == 1 || following == 2 || following == 4)
            w.replace(u',', u'.');
    }
}

// Brings the text to the system's notation: grouping marks gone, "." -> D.
void ApplyDecimalSeparator(QString& w, QChar decimal)
{
    if (decimal != u' ')
        w.remove(u' ');
    if (decimal != u',')
        w.remove(u',');
    if (decimal != u'.') {
        const qsizetype dot = w.indexOf(u'.');
        if (dot >= 0)
            w[dot] = decimal;
    }
}

// Reads an optional sign, digits, and optionally D and more digits, with
// blanks around. Exact and locale-free: the digits are handed to
// std::from_chars with "." in place of D. At least one digit is needed, so
// an empty text, a lone sign and a lone D are refused; so is any exponent.
bool ReadDecimal(const QString& w, QChar decimal, double& value)
{
    const QString t = w.trimmed();
    std::string ascii;
    ascii.reserve(static_cast<size_t>(t.size()));
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-')) {
        if (t.at(i) == u'-')
            ascii += '-';
        ++i;
    }
    int digits = 0;
    auto readDigits = [&] {
        for (; i < t.size() && IsAsciiDigit(t.at(i)); ++i, ++digits)
            ascii += static_cast<char>(t.at(i).unicode());
    };
    readDigits();
    if (i < t.size() && t.at(i) == decimal) {
        ascii += '.';
        ++i;
        readDigits();
    }
    if (i != t.size() || digits == 0)
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// The clean-up below only removes characters or inserts "-" and ".", and
// ReadDecimal needs an ASCII digit: a text without one (most description
// words a page offers) can be refused before the costly clean-up.
bool HasAsciiDigit(const QString& s)
{
    return std::any_of(s.cbegin(), s.cend(), IsAsciiDigit);
}

bool ParseAmount(QChar decimal, const QString& s, double& value, bool strict)
{
    if (s.size() > kMaxAmountTextLength || !HasAsciiDigit(s))
        return false;
    QString w = Normalize(s);
    if (HasDottedGroups(w))
        return false;
    MoveTrailingMinusToFront(w);
    if (!strict)
        DropLeadingNonNumber(w);
    w = w.trimmed();
    SettleSeparators(w);
    ApplyDecimalSeparator(w, decimal);
    if (!strict)
        DropTrailingNonNumber(w, decimal);
    double v = 0;
    if (!ReadDecimal(w, decimal, v) || v > kMaxAmount)
        return false;
    value = v;
    return true;
}

} // namespace

QString NormalizeAmountText(const QString& s)
{
    try {
        return Normalize(s);
    } catch (...) {
        // Only an allocation failure can get here; a recogniser answers empty.
        return QString();
    }
}

bool TryParseAmount(const TRecognitionContext& ctx, const QString& s, double& value, bool strict)
{
    value = 0;
    try {
        double v = 0;
        if (!ParseAmount(ctx.Regional().decimalSeparator, s, v, strict))
            return false;
        value = v;
        return true;
    } catch (...) {
        return false;
    }
}

bool IsAmount(const TRecognitionContext& ctx, const QString& s)
{
    // Worked out ahead for the statement walk (answersahead.h).
    if (const bool* ahead = AheadAmountAnswer(ctx.Regional().decimalSeparator, s))
        return *ahead;
    double unused = 0;
    return !s.isEmpty() && TryParseAmount(ctx, s, unused, true);
}

double AmountValue(const TRecognitionContext& ctx, const QString& s)
{
    double v = 0;
    TryParseAmount(ctx, s, v, false);
    return v;
}
