#pragma once
// QIF, the Quicken Interchange Format: per account an "!Account" block
// (N name, T type) followed by "!Type:Bank" or "!Type:CCard" and one record
// per transaction: D date, T amount, P payee, M memo, N check number, L
// category, "^". QIF names no date order, so dates follow the output date
// format's order of day, month and year (the importing program must be told
// the same order), always with a four-digit year; amounts have "." as
// decimal point and no thousands separator. UTF-8, CR LF line ends.

#include "output/exportbatch.h"

#include <QString>

QString QifText(const TExportBatch& batch, const TExportOptions& options);

// `dayCount` in the order of `pattern`'s D, M and Y (a normalised or plain
// output date format), two-digit day and month, four-digit year, joined by
// the pattern's first separator ("/" when it has none).
QString QifDate(double dayCount, const QString& pattern);
