#pragma once
// Date patterns as the user and the layouts write them: D, M and Y (either
// case) for day, month and year; a doubled letter gives two digits with a
// leading zero, a single one no leading zero, YYY and longer the four-digit
// year, MMM and MMMM the short and long month name of the regional settings
// (longer D runs give the two-digit day). Text in double quotes is written
// literally; an unquoted "/" stands for the date separator the caller passes
// (the regional one); every other character is written as it is.
//
// The same reading of a pattern serves three purposes: formatting a day for
// the grid and the files, reading a formatted day back (a workbook cell is
// entered as typed input), and the number format a spreadsheet shows the
// day with.

#include <QString>

// The day `dayCount` (days since 30 December 1899; a time part is ignored)
// in `pattern`. Empty for 0 (no date) and for counts outside the calendar.
QString FormatDate(double dayCount, const QString& pattern, const QString& dateSeparator);

// Reads `text` written in `pattern` back into a day count. False, with
// `dayCount` 0, when the text does not follow the pattern or names no valid
// day. A two-digit year is read as 1930-2029, the rule spreadsheets use.
bool ParseDate(const QString& text, const QString& pattern, const QString& dateSeparator, double& dayCount);

// The spreadsheet number format ("yyyy\-mm\-dd" style) that shows a date the
// way `pattern` writes it; the separator "/" keeps its meaning of "the
// reader's date separator".
QString SpreadsheetDateFormat(const QString& pattern);
