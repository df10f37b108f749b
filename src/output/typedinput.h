#pragma once
// A written value entered into a workbook cell the way a spreadsheet enters
// typed input: a number becomes a numeric cell, a date a date cell, nothing a
// blank cell, and whatever reads as neither stays text.

#include "output/parsedtransactionview.h"

#include <QString>

struct TTypedCell {
    enum class Kind { Blank, Text, Number, Date };
    Kind kind = Kind::Blank;
    double number = 0; // the number, or the day count of a date
    QString text;
    // Number format that shows the value as written: "0.00" for two
    // decimals, "#,##0.00" with grouping, empty (General) for whole numbers.
    QString numberFormat;
};

// Reads a value of a column of kind `kind`. Number columns accept what the
// output formats write: an optional "-", digits (grouped by "," in threes
// or not) and an optional "." with decimals. Date columns accept the text of
// `datePattern` (see dateformat.h) with `dateSeparator` for an unquoted "/".
// Text columns, and values that do not read, give text.
TTypedCell TypedCell(
    const QString& value, TColumnKind kind, const QString& datePattern, const QString& dateSeparator);
