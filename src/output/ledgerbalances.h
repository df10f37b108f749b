#pragma once
// The balances a statement format writes: the opening and closing balance
// and, per row, the running balance the statement prints where it agrees
// with the rows. Signed as the rows are (money in positive, on a card what
// is owed negative).
//
// The rows are taken in date order (a statement listed newest first is
// turned round first, so rows of one day keep their printed sequence). The
// opening is the printed one, else the printed closing less the rows' sum,
// else the first printed running balance less the rows up to it. A printed
// running balance is kept for a row only where opening + the rows so far
// equals it (taken as printed or turned: a balance column may be printed
// with the other sign), so every balance written holds. The closing is the
// printed one, else the last row's kept running balance, else opening + the
// sum (a running balance printed on an earlier row carried to the end).

#include "output/exportbatch.h"

#include <optional>
#include <vector>

struct TLedgerRow {
    const TParsedTransaction* Transaction = nullptr;
    // The running balance after this row, where the statement prints one
    // that agrees with the rows.
    std::optional<double> Balance;
};

struct TLedgerBalances {
    // In date order.
    std::vector<TLedgerRow> Rows;
    std::optional<double> Opening;
    std::optional<double> Closing;
    // The first and last day: the period where printed, else the rows'.
    double From = 0;
    double To = 0;
};

TLedgerBalances LedgerBalancesOf(const TExportStatement& statement);

// The rows' sum.
double RowsSum(const TLedgerBalances& b);
