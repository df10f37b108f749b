#pragma once
// The date a statement was drawn up, and the dates it cannot hold.
//
// A statement prints its own date beside a label ("STATEMENT DATE  01/09/14",
// "Closing Date 11/05/2024", "STATEMENT DATE : 01 AUG 23") or under it, in a
// box of labels over values. Nothing it lists happens after that date. A row
// printed without its year ("12/31") takes the year the user or the
// statement gives; on a statement drawn up in January that puts last
// December's rows eleven months into the future, and such a date belongs a
// year earlier.

#include "pdfparser/emission/emission.h"
#include "pdfparser/elements/page.h"

#include <cstddef>

// A row dated more than half a year after the statement's date took a
// wrong year. Closer dates are left alone: a statement's "date" is
// sometimes its first day, or a sample's rows run past it.
inline constexpr double kStatementDateSlackDays = 183;

// The statement's date: the first date with its year that follows a label
// on its line (or inside the label's own text), or stands first on the next
// line under the label. 0 when the pages print none.
double FindStatementDate(const TPageList& pages);

// Does `line` hold a label of the statement's date? A test of its text
// alone. FindStatementDate reads a line without one not at all, and of the
// other lines only those LastLineUnderDateLabel names (a date under its
// label).
bool HasStatementDateLabel(const TLine& line);

// The last line of `page` that reading a date under the labels of line `i`
// may look at: the next line, and the lines after it that start within a
// line's height under a label.
std::size_t LastLineUnderDateLabel(const TPage& page, std::size_t i);

// Moves transactions[first..] dated more than kStatementDateSlackDays after
// `statementDate` back a year, when the year before is no longer after it.
// Nothing happens when `statementDate` is 0.
void KeepDatesBeforeStatementDate(TTransactionList& transactions, std::size_t first, double statementDate);
