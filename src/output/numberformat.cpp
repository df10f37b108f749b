#include "output/numberformat.h"

#include <QStringList>

#include <cmath>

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

// The magnitude's decimal digits rounded to `decimals` places: the integer
// digits (no leading zeros, possibly empty) and exactly `decimals` fraction
// digits.
void roundedDigits(double magnitude, int decimals, QString& integerDigits, QString& fractionDigits)
{
    // "d.dddddddddddddde+XX": kSignificantDigits digits and an exponent.
    const QString sci = QString::number(magnitude, 'e', kSignificantDigits - 1);
    const qsizetype ePos = sci.indexOf(u'e');
    QString digits = sci.left(ePos).remove(u'.');
    int pointPos = sci.mid(ePos + 1).toInt() + 1; // digits before the point
    const int keep = pointPos + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        int i = keep - 1;
        for (; up && i >= 0; --i) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (up && i < 0) {
            digits.prepend(u'1');
            ++pointPos;
        }
    }
    // Place the point: pad with zeros on either side as needed.
    if (pointPos < 0) {
        digits.prepend(QString(-pointPos, u'0'));
        pointPos = 0;
    }
    const int needed = pointPos + decimals;
    if (digits.size() < needed)
        digits.append(QString(needed - digits.size(), u'0'));
    integerDigits = digits.left(pointPos);
    fractionDigits = digits.mid(pointPos, decimals);
    while (integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
}

QString groupThousands(const QString& digits, QChar separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString formatMagnitude(double magnitude, const TNumberSection& s, TNumberSeparators separators)
{
    QString integerDigits;
    QString fractionDigits;
    roundedDigits(magnitude, s.maxDecimals, integerDigits, fractionDigits);
    while (fractionDigits.size() > s.minDecimals && fractionDigits.endsWith(u'0'))
        fractionDigits.chop(1);
    if (integerDigits.size() < s.minIntegerDigits)
        integerDigits.prepend(QString(s.minIntegerDigits - integerDigits.size(), u'0'));
    if (s.grouping)
        integerDigits = groupThousands(integerDigits, separators.thousands);
    QString out = s.prefix + integerDigits;
    if (!fractionDigits.isEmpty())
        out += separators.decimal + fractionDigits;
    return out + s.suffix;
}

bool roundsToZero(double magnitude, int decimals)
{
    QString integerDigits;
    QString fractionDigits;
    roundedDigits(magnitude, decimals, integerDigits, fractionDigits);
    return integerDigits.isEmpty() && fractionDigits.count(u'0') == fractionDigits.size();
}

} // namespace

QString FormatNumber(double value, const QString& pattern, TNumberSeparators separators)
{
    if (!std::isfinite(value))
        return QString();
    const QStringList sections = splitSections(pattern);
    const TNumberSection positive = parseSection(sections[0]);
    const double magnitude = std::fabs(value);
    if (value >= 0 || roundsToZero(magnitude, positive.maxDecimals))
        return formatMagnitude(magnitude, positive, separators);
    if (sections.size() > 1)
        return formatMagnitude(magnitude, parseSection(sections[1]), separators);
    return u'-' + formatMagnitude(magnitude, positive, separators);
}
