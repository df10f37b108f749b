#include "output/numberformat.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Significant digits a double carries reliably; formatting rounds there first
// so 0.1 + 0.2 prints as 0.30 and 2.675 as 2.68.
constexpr int kSignificantDigits = 15;

// One section of a pattern, taken apart.
struct TNumberSection {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

// Splits at ";" outside double quotes.
QStringList splitSections(const QString& pattern)
{
    QStringList sections(QString {});
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted)
            sections.append(QString());
        else
            sections.last().append(c);
    }
    return sections;
}

TNumberSection parseSection(const QString& text)
{
    TNumberSection s;
    bool quoted = false;
    bool seenPlaceholder = false;
    bool afterPoint = false;
    QString pendingLiteral; // literal text met after a placeholder
    for (QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        const bool numberPart = !quoted && (isPlaceholder(c) || c == u'.' || c == u',');
        if (!numberPart || (c == u'.' && afterPoint)) {
            (seenPlaceholder ? pendingLiteral : s.prefix).append(c);
            continue;
        }
        if (c == u',') {
            s.grouping = s.grouping || !afterPoint;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (afterPoint) {
            ++s.maxDecimals;
            if (c == u'0')
                s.minDecimals = s.maxDecimals;
        } else if (c == u'0') {
            ++s.minIntegerDigits;
        }
        seenPlaceholder = seenPlaceholder || isPlaceholder(c);
        // Literal text between placeholders is dropped; only a tail counts.
        pendingLiteral.clear();
    }
    s.suffix = pendingLiteral;
    return s;
}

// The rounded digits of a magnitude: the integer digits (no leading zeros,
// possibly empty) and exactly `decimals` fraction digits.
struct TRoundedDigits {
    std::string integer;
    std::string fraction;
    bool IsZero() const
    {
        return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Keeps the first `keep` of `digits` (fewer than there are), rounded half
// up on the next one. Answers whether the carry ran past the first digit,
// which then adds a leading "1".
bool keepRoundedHalfUp(std::string& digits, int keep)
{
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    for (int i = keep - 1; up && i >= 0; --i) {
        char& d = digits[static_cast<size_t>(i)];
        if (d != '9') {
            ++d;
            return false;
        }
        d = '0';
    }
    if (up)
        digits.insert(digits.begin(), '1');
    return up;
}

// Rounds `digits` (a point after the first `pointPos` of them) half away from
// zero to `decimals` places and splits them at the point.
TRoundedDigits placePoint(std::string digits, int pointPos, int decimals)
{
    const int keep = pointPos + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        if (keepRoundedHalfUp(digits, keep))
            ++pointPos;
    }
    // Place the point: pad with zeros on either side as needed.
    if (pointPos < 0) {
        digits.insert(0, static_cast<size_t>(-pointPos), '0');
        pointPos = 0;
    }
    const size_t needed = static_cast<size_t>(pointPos + decimals);
    if (digits.size() < needed)
        digits.append(needed - digits.size(), '0');
    TRoundedDigits out;
    const size_t firstNonZero = std::min(digits.find_first_not_of('0'), static_cast<size_t>(pointPos));
    out.integer = digits.substr(firstNonZero, static_cast<size_t>(pointPos) - firstNonZero);
    out.fraction = digits.substr(static_cast<size_t>(pointPos), static_cast<size_t>(decimals));
    return out;
}

// The significant digits of `magnitude` and the exponent of its first one,
// as printed in scientific notation with `precision` digits after the point.
void scientificDigits(double magnitude, int precision, std::string& digits, int& exponent)
{
    char buffer[64];
    const std::to_chars_result r
        = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
    const std::string_view text(buffer, static_cast<size_t>(r.ptr - buffer));
    const size_t ePos = text.find('e');
    digits.assign(text.substr(0, ePos));
    std::erase(digits, '.');
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
}

// The magnitude's digits rounded to kSignificantDigits digits, half away from
// zero, the way a reader of the printed amount rounds. They are read from a
// correctly rounded 17-digit rendering; only when its last two digits are
// "50" could that rendering hide a tie at the 15th digit, and then the value
// is rendered again at 15 digits by the general formatter.
void significantDigits(double magnitude, std::string& digits, int& exponent)
{
    constexpr int kExtraDigits = 2;
    scientificDigits(magnitude, kSignificantDigits + kExtraDigits - 1, digits, exponent);
    if (digits.compare(kSignificantDigits, kExtraDigits, "50") == 0) {
        const QString sci = QString::number(magnitude, 'e', kSignificantDigits - 1);
        const qsizetype ePos = sci.indexOf(u'e');
        digits = sci.left(ePos).remove(u'.').toStdString();
        exponent = sci.mid(ePos + 1).toInt();
        return;
    }
    if (keepRoundedHalfUp(digits, kSignificantDigits)) {
        digits.pop_back();
        ++exponent;
    }
}

TRoundedDigits roundedDigits(double magnitude, int decimals)
{
    std::string digits;
    int exponent = 0;
    significantDigits(magnitude, digits, exponent);
    return placePoint(std::move(digits), exponent + 1, decimals);
}

// The integer digits with `separator` between groups of three.
QString groupThousands(const std::string& digits, QChar separator)
{
    QString out;
    out.reserve(static_cast<qsizetype>(digits.size() + digits.size() / 3));
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += QLatin1Char(digits[i]);
    }
    return out;
}

QString formatDigits(TRoundedDigits d, const TNumberSection& s, TNumberSeparators separators)
{
    size_t fractionSize = d.fraction.size();
    while (fractionSize > static_cast<size_t>(s.minDecimals) && d.fraction[fractionSize - 1] == '0')
        --fractionSize;
    d.fraction.resize(fractionSize);
    if (d.integer.size() < static_cast<size_t>(s.minIntegerDigits))
        d.integer.insert(0, static_cast<size_t>(s.minIntegerDigits) - d.integer.size(), '0');
    QString out = s.prefix;
    if (s.grouping)
        out += groupThousands(d.integer, separators.thousands);
    else
        out += QLatin1StringView(d.integer.data(), static_cast<qsizetype>(d.integer.size()));
    if (!d.fraction.empty()) {
        out += separators.decimal;
        out += QLatin1StringView(d.fraction.data(), static_cast<qsizetype>(d.fraction.size()));
    }
    return out + s.suffix;
}

// A pattern taken apart into its sections.
struct TNumberPattern {
    TNumberSection positive;
    std::optional<TNumberSection> negative;
};

TNumberPattern parsePattern(const QString& pattern)
{
    const QStringList sections = splitSections(pattern);
    TNumberPattern parsed { parseSection(sections[0]), std::nullopt };
    if (sections.size() > 1)
        parsed.negative = parseSection(sections[1]);
    return parsed;
}

// Writers format every amount of a file with the same pattern, so the last
// one is kept taken apart.
const TNumberPattern& cachedPattern(const QString& pattern)
{
    thread_local QString lastText;
    thread_local TNumberPattern last = parsePattern(QString());
    if (pattern != lastText) {
        last = parsePattern(pattern);
        lastText = pattern;
    }
    return last;
}

} // namespace

QString FormatNumber(double value, const QString& pattern, TNumberSeparators separators)
{
    if (!std::isfinite(value))
        return QString();
    const TNumberPattern& parsed = cachedPattern(pattern);
    const TNumberSection& positive = parsed.positive;
    const double magnitude = std::fabs(value);
    TRoundedDigits digits = roundedDigits(magnitude, positive.maxDecimals);
    if (value >= 0 || digits.IsZero())
        return formatDigits(std::move(digits), positive, separators);
    if (parsed.negative) {
        const TNumberSection& negative = *parsed.negative;
        if (negative.maxDecimals != positive.maxDecimals)
            digits = roundedDigits(magnitude, negative.maxDecimals);
        return formatDigits(std::move(digits), negative, separators);
    }
    return u'-' + formatDigits(std::move(digits), positive, separators);
}
