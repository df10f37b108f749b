#pragma once
// The balances a statement prints about itself: its opening and closing
// balance and its period, read from the text of its pages.
//
// A line is a balance line when it matches the parser's balance vocabulary
// (Sections::BalancePhrases); it is an opening or a closing balance when it
// also names one of the two (the lists in balancefind.cpp) but not both (a
// title row such as "Opening balance  Closing balance" has its values on
// another line and is passed over). Its value is the first amount after the
// label, as printed (its sign is settled by the check, balancecheck.h).
// The first opening and the first closing line of the document are
// used: statements repeat them in a summary and above or below the table,
// and a statement of several accounts names its first account first.
//
// Printed totals of money in and out ("Total deposits 3,243.35",
// "Withdrawals and other debits -8,461.00") are read the same way, from the
// first line that begins with one of their labels; their value is the first
// amount with cents after the label, so an item count between label and
// value is passed over. They are kept as magnitudes: statements print money
// out with and without a minus.
//
// The period is the first date range on the pages ("01/01/2024 - 01/31/2024",
// "January 1 through January 31, 2024", see TDateHelper::FindDateRange)
// whose first day comes before its second and that spans at most
// kMaxPeriodDays. Dates are read in the pages' recognition context, so call
// this after the parse that learnt the statement's year in it.

#include "pdfparser/elements/page.h"

// Statement periods run a month, two or a quarter; a longer range is a
// product term or a date of birth and no period.
inline constexpr double kMaxPeriodDays = 100;

struct TStatementBalances {
    // The printed opening and closing balance, as read.
    bool HasOpening = false;
    double Opening = 0;
    bool HasClosing = false;
    double Closing = 0;
    // Day counts of the first and last day; both 0 when no period was found.
    double PeriodStart = 0;
    double PeriodEnd = 0;
    // Printed totals of money in and money out, as magnitudes.
    bool HasCredits = false;
    double Credits = 0;
    bool HasDebits = false;
    double Debits = 0;
    // How printed balances turn into the signed convention when the numbers
    // themselves cannot tell: -1 for a card (what is owed is printed
    // positive), +1 otherwise.
    int PreferredSign = 1;
};

// `creditCard` sets PreferredSign.
TStatementBalances FindStatementBalances(const TPageList& pages, bool creditCard);
