#pragma once
// A statement file may hold several accounts, or several statements of one
// account. Each has its own opening, closing, totals and period, and its
// rows are checked against those, not against the file's first opening and
// its last closing.
//
// The sections follow the printed order of the balance facts (balancefind.h)
// and of the rows:
//   - an account heading whose number differs from the current section's
//     starts a new section, or goes back to the earlier section of that
//     number (a summary that lists every account before their details);
//   - an opening balance printed after the current section's closing starts
//     a new section of the same account (a second statement period, or an
//     account whose heading prints no number, or the same masked number)
//     when rows were printed between the two or when its value is another
//     one; not when it is the running balance of the row just before it
//     ("Balance brought forward" at the top of a page) and not the closing;
//   - a balance printed again within a section (a summary's opening above the
//     table's "Beginning balance" line) is passed over: the first counts;
//   - where a section prints no opening, the earliest dated balance ("Solde
//     au 03/09/2012") on or before its first row's day is its opening;
//     where it prints no closing, the latest dated balance after that day
//     is its closing.
//
// Pure functions of their arguments.

#include "pdfparser/balance/balancefind.h"

#include <QString>

#include <cstddef>
#include <vector>

// Where a row is printed (page 0: not known), its printed running balance
// and its date (day count, 0: none).
struct TRowPlace {
    int Page = 0;
    int Top = 0;
    bool HasBalance = false;
    double Balance = 0;
    double Date = 0;
};

struct TStatementSection {
    TStatementBalances Balances;
    // The account heading's number and name; empty when none was printed.
    QString Number;
    QString Name;
    // Indices into the rows, in row order.
    std::vector<std::size_t> Rows;
};

// The sections that hold rows, in the order of their first row. A row whose
// place is not known goes with the row before it. Without any row, one
// section with the first facts of the whole file. `creditCard` sets each
// section's PreferredSign.
std::vector<TStatementSection> SplitIntoSections(
    const std::vector<TBalanceFactAt>& facts, const std::vector<TRowPlace>& rows, bool creditCard);
