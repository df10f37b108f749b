#pragma once
// An unsure amount read again on its own (amountreread.h) is cut out with
// a margin, and the second reading often drops the sign at the cut's edge:
// "-$827.69" on the page, "$827.69" on its own. Its digits are the better
// ones, but a sign the first reading saw in the page and the second lost is
// still the amount's: a debit silently turned into a credit is the costliest
// misreading there is.

#include <QString>

// `again` (the second reading) with the minus, the brackets or the debit or
// credit mark of `first` (the first reading) that it lost; `again` itself
// when it has a sign or mark of its own, or `first` had none.
QString WithSignOfFirstReading(const QString& first, const QString& again);
