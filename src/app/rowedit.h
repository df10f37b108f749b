#pragma once
// A correction the user types into a cell of the grid, read with the same
// recognisers that read the statement: a date as the date recogniser reads
// it (the context's day/month order and year), an amount as the amount
// recogniser reads it (the regional decimal separator, signs and marks), a
// check number as the parser cleans it (digits only). A description is
// taken as typed, blanks trimmed.

#include "recognition/recognitioncontext.h"

#include <QString>

enum class TEditField { Date, Description, Amount, CheckNumber };

struct TEditValue {
    bool ok = false;
    // Why the text was refused, for the cell's tool tip.
    QString error;
    double number = 0; // the date (day count) or the amount
    QString text; // the description or the check number
};

// `year` is the year of a date typed without one.
TEditValue ReadEdit(TRecognitionContext& ctx, TEditField field, const QString& typed, int year);
