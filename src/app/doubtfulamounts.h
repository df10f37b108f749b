#pragma once
// Which rows hold an amount the text recognition stayed unsure of
// (pdfparser/ocr/amountreread.h): the grid marks them, so that the user
// checks them against the statement.

#include "pdfparser/ocr/amountreread.h"

#include <QString>

#include <vector>

// True when `amount`, as printed with two decimals, has the digits of
// `printed` ("1,234.56", "-1.234,56", "$1234.56" all match 1234.56 and
// -1234.56): the sign and the marks between the digits may be read in
// either way.
bool AmountReadAs(double amount, const QString& printed);

// True when `amount` is one of `doubtful`.
bool IsDoubtfulAmount(double amount, const std::vector<TDoubtfulAmount>& doubtful);
