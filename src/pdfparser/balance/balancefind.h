#pragma once
// The balances a statement prints about itself: its opening and closing
// balance, its printed totals, its period and the account headings, read
// from the text of its pages.
//
// A line is an opening or a closing balance line when it names one of the
// two (the lists in balancefind.cpp). Its value is the amount that belongs
// to the label: the first amount after it, or, where the line goes on with
// more amounts with cents right after that one ("Closing balance  125.00
// 300.00  975.00": the debit and credit totals, then the balance in the
// balance column), the last of that run. A label with no amount on its own
// line is a title of a label/value box: its value is the amount printed
// under it on one of the next few lines ("Previous balance  Deposits  New
// balance" above "300.00  125.00  425.00"). Values are kept as printed;
// their sign is settled by the check (balancecheck.h).
//
// Printed totals of money in and out ("Total deposits 3,243.35",
// "Withdrawals and other debits -8,461.00") are read from a line that
// begins with one of their labels; their value is the first amount with
// cents after the label, so an item count between label and value is
// passed over. They are kept as magnitudes: statements print money out
// with and without a minus.
//
// A period is a date range on a line ("01/01/2024 - 01/31/2024", "January 1
// through January 31, 2024", see TDateHelper::FindDateRange) whose first day
// comes before its second and that spans at most kMaxPeriodDays. Dates are
// read in the pages' recognition context, so call this after the parse
// that learnt the statement's year in it.
//
// An account heading is a line that prints an account number label and a
// number ("Account number: 1111-2222", "IBAN DE31 2001 ...", "Konto-Nr.
// 123456", "N° 00099999902") and no money; the words in front of the label
// are the account's name.

#include "pdfparser/elements/page.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Statement periods run a month, two or a quarter; a longer range is a
// product term or a date of birth and no period.
inline constexpr double kMaxPeriodDays = 100;

// Dated: a balance printed with its date and no word for opening or closing
// ("Solde créditeur au 03/09/2012 1.968,07", "Balance as of 01/31/2024");
// which of the two it is, the dates of the rows around it tell.
enum class TBalanceFact : std::uint8_t { Opening, Closing, Credits, Debits, Period, Account, Dated };

// One thing a line says about the statement's balances, and where.
struct TBalanceFactAt {
    TBalanceFact Fact = TBalanceFact::Opening;
    // The balance or total as printed; for a period its first day.
    double Value = 0;
    // A period's last day; a dated balance's day.
    double Last = 0;
    // The balance or total was printed with cents (not a count of points).
    bool Cents = true;
    // The balance's mark: +1 "CR", -1 "DR", 0 none (recognition/amountmark.h).
    int Mark = 0;
    // Page number and the line's top.
    int Page = 0;
    int Top = 0;
    // An account heading's number as printed and the words before its label.
    QString Number;
    QString Name;
};

// Where transaction rows are printed: page number and the row's top.
using TRowTops = std::vector<std::pair<int, int>>;

// Could `line` hold a fact? A test of the line's text and its elements'
// types alone that teaches the context nothing; ReadBalanceFacts reads only
// the lines that pass it, and of the other lines only those up to
// kBalanceLinesAbove above and kBalanceLinesBelow below such a line (a
// label's value printed beside it or under it).
bool MayHoldBalanceFacts(const TLine& line);
inline constexpr std::size_t kBalanceLinesAbove = 3;
inline constexpr std::size_t kBalanceLinesBelow = 4;

// Every fact of the pages in reading order: page by page, line by line.
// `rows` (any order) are the places of the transactions found: a line
// printed there is a row, so a value on it is no value of a label/value box
// above it (a "Closing Balance" column title over its running balances).
std::vector<TBalanceFactAt> ReadBalanceFacts(const TPageList& pages, TRowTops rows = {});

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

// Takes `fact` into `b` unless `b` already has one of its kind (the first
// one printed counts; account headings and dated balances are ignored). A
// balance marked "CR" or "DR" is taken as `b`'s PreferredSign prints it:
// set that first.
void TakeFirst(TStatementBalances& b, const TBalanceFactAt& fact);

// The statement read as one account: the first opening, closing, totals
// and period of the whole document. `creditCard` sets PreferredSign.
TStatementBalances FindStatementBalances(const TPageList& pages, bool creditCard);
