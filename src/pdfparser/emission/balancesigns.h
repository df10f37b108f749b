#pragma once
// The running balance as the last word on a row's sign. A table that prints
// a balance after every row shows which way each row moved the money; where
// the section, a check column or a mark gave a row the other sign, the
// balance is right and the row is turned (and the log says so).
//
// Only neighbouring rows that both print a balance are compared, in the
// order the table lists them (oldest or newest first, whichever the balances
// follow). Rows are turned only when they are fewer than the rows the
// balances confirm: a balance column printed with the opposite convention
// (what a card owes) disagrees with every row, and is left to the balance
// check.

#include "model/parsedtransaction.h"

#include <memory>
#include <vector>

#include <cstddef>

using TBalanceSignRows = std::vector<std::unique_ptr<TParsedTransaction>>;

// Turns the rows first..last-1 of `rows` that the running balance
// contradicts; returns how many were turned.
int TurnSignsByRunningBalance(TBalanceSignRows& rows, std::size_t first, std::size_t last);
