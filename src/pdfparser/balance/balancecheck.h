#pragma once
// Balance reconciliation: does the list of transactions found agree with the
// balances the statement prints? Shown to the user beside the result and
// never blocking a conversion.
//
// Three checks, each made when the statement gives what it needs:
//   totals   opening + money in - money out = closing, over all rows;
//   running  each row's printed running balance follows from the balance
//            before it and the amounts since (rows without a printed
//            balance, such as all but the last row of a day, are carried);
//            the first row where the chain breaks is named;
//   flows    where the opening and closing are not both printed: the
//            printed totals of money in and money out equal the sums of
//            the rows' credits and debits;
//   period   rows dated outside the statement period (a wrong year passes
//            the two balance checks, so it is reported on its own).
//
// Signs: amounts are signed as the parser emits them (money in positive).
// Printed balances are not: a card prints what is owed as a positive
// number, some banks print "CR" or "-" on a positive balance, and a balance
// column may come out of the parser negated. So the check takes each
// printed number as read and turns it with a sign (one for the opening and
// closing, one for the balance column): the pair of signs that the most
// checks agree with, TStatementBalances::PreferredSign and a rising column
// winning a tie. The price: a list whose every sign is flipped reconciles
// too - printed numbers alone cannot tell a balance from an amount owed,
// and the statement kind the parser learnt is sometimes wrong. A flipped
// single row, or a flipped section, is still caught.
//
// Pure functions of their arguments; they never throw.

#include "pdfparser/balance/balancefind.h"

#include <QString>

#include <vector>

// One transaction as the checks see it.
struct TBalanceRow {
    double Date = 0; // day count, 0 = none
    double Amount = 0;
    bool HasBalance = false;
    double Balance = 0;
    QString Description;
    // The row's number in the messages, counted from 1 over the whole
    // statement; 0: its place in the rows checked.
    int Number = 0;
};

struct TBalanceCheck {
    // Opening and closing both found, a running balance on at least one
    // row that a balance or the opening precedes, or a printed total of
    // money in or out.
    bool HasBalances = false;
    // opening + sum of amounts - closing (0 when the totals were not checked).
    bool TotalsChecked = false;
    double Difference = 0;
    // Printed totals of money in / out against the rows' sums (found minus
    // printed, as magnitudes; 0 when not checked).
    bool CreditsChecked = false;
    double CreditsDifference = 0;
    double CreditsPrinted = 0;
    bool DebitsChecked = false;
    double DebitsDifference = 0;
    double DebitsPrinted = 0;
    // 0-based row where the running balance first breaks; -1 for none.
    int FirstBrokenRow = -1;
    // The running balance expected on that row and the one printed.
    double ExpectedBalance = 0;
    double PrintedBalance = 0;
    // Rows dated more than kPeriodCheckSlackDays outside the statement
    // period and the first of them (-1).
    int OutsidePeriod = 0;
    int FirstOutsideRow = -1;
    // The sign the opening and closing were taken with (TSigns in
    // balancecheck.cpp): +1 as printed, -1 turned.
    int Sign = 1;

    bool Reconciles() const;
};

// A row dated up to this many days outside the statement period is not
// reported: bought on the last day of one period, it is often listed on the
// next.
inline constexpr double kPeriodCheckSlackDays = 5;

// Two amounts closer than half a cent are equal.
inline constexpr double kBalanceTolerance = 0.005;

TBalanceCheck CheckBalances(const TStatementBalances& balances, const std::vector<TBalanceRow>& rows);

// The one line shown to the user: "Balances check: OK"; the difference and
// the first row that breaks ("Balances check: off by 12.30, first broken
// row 3 (2024-01-10 -850.00 Rent): balance 150.00 expected, 162.30
// printed"); or "no balances found". Followed by "; N date(s) outside the
// statement period (first: row R (...))" when there are such rows. Row
// numbers are the rows' own (TBalanceRow::Number), else count from 1 in the
// order of `rows`.
QString BalanceCheckText(const TBalanceCheck& check, const std::vector<TBalanceRow>& rows);
