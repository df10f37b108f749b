#pragma once
// The order a statement lists its rows in, read from their dates, for a
// statement whose tables do not all run the same way (one account oldest
// first, the next newest first). The running balance chain of each table is
// walked in that table's own direction.

#include "pdfparser/balance/balancecheck.h"

#include <vector>

// Per row, true where the rows are listed newest first. Empty when the dates
// show one order for the whole list (or none). Otherwise two readings, which
// differ only in who owns the row where the order turns: the table before
// the turn or the one after it (the dates alone cannot tell). A turn counts
// only when the dates keep the new order for at least two steps, so that a
// single row printed out of date order is no turn.
std::vector<std::vector<bool>> NewestFirstByDates(const std::vector<TBalanceRow>& rows);
