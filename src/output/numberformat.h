#pragma once
// Number format patterns of the two-section kind ("0.00;-0.00",
// ",0.00;-,0.00", "0.000000;-0.000000"), applied with separators the caller
// passes in. Nothing here reads the regional settings, so the grid (user's
// separators) and the writers (always ".") format through the same code.

#include <QChar>
#include <QString>

struct TNumberSeparators {
    QChar decimal = u'.';
    QChar thousands = u',';
};

// Formats `value` by `pattern`:
// - The part before ";" formats positive values and zero, the part after it
//   negative values (written as given, so it carries its own "-"); without a
//   second part a negative value gets a leading "-".
// - "0" is a digit that is always written, "#" one written only when
//   significant; the placeholders after "." fix the decimals (trailing "#"
//   decimals are dropped when zero). A "," among the placeholders turns on
//   grouping by threes with `separators.thousands`.
// - Text before the first placeholder and after the last one is written as
//   it is; double-quoted text is written without the quotes.
// Rounding is half away from zero on the value's 15 significant digits, as a
// reader of the printed amount would round. A value that rounds to zero is
// formatted by the first part, so no "-0.00" is ever written. NaN and
// infinities give an empty text.
QString FormatNumber(double value, const QString& pattern, TNumberSeparators separators);
