#pragma once
// Quoting of delimited output, for header titles and values alike.

#include <QChar>
#include <QString>
#include <QStringList>

// Doubles every double quote, and wraps the field in double quotes when it
// holds a line feed, a carriage return, a double quote, `separator` or
// `listSeparator` (the regional one, which spreadsheets may split on), or
// when it is all digits 0-9 and longer than 11 characters (spreadsheets
// would turn a long account or reference number into a rounded number).
// An empty field stays empty.
QString QuoteCSVField(const QString& field, QChar separator, QChar listSeparator);

// `field` with a leading apostrophe when it begins with "=", "+", "-" or "@"
// and is not a number, so that a spreadsheet opening the file shows the
// text instead of evaluating it as a formula ("=HYPERLINK(...)" in a
// description). Numbers such as "-12.50" and "+1,234.00" stay as they are.
QString GuardFormula(const QString& field);

// The quoted fields joined by `separator`; nothing after the last field.
QString JoinCSVFields(const QStringList& fields, QChar separator, QChar listSeparator);
