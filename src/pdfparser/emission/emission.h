#pragma once
// From tables to transactions: the last phase of a statement parse.
//
// Each table that is not skipped maps its header titles to column kinds
// (date, post date, debit, credit, signed amount, check number, description,
// type, balance, reference, currency; a second and third set of columns for
// statements that print two or three transactions side by side), and each
// of its rows becomes one TParsedTransaction. Here money in and money out are
// decided (a debits table makes every amount money out, a credits table money
// in, a credit-card statement inverts the printed signs), a wrapped
// description line without amount is appended to the transaction before it,
// opening balances, totals and empty lines are dropped, and a date is moved
// into the right year of a statement period that crosses a new year.
//
// Every transaction is filed under the registry account labelled "Default"
// (model/accountregistry.h) and appended to the caller's list, which owns
// it. Dates are day counts with the time 13:00 (recognition/datehelper.h).
//
// Reads the context's learnt date state (it may make the confirmed date order the
// preferred one first, so that every date of the statement is read with the
// order its unambiguous dates proved). Never throws on table content.

#include "pdfparser/knowledge/parsestate.h"
#include "recognition/recognitioncontext.h"

#include <QStringList>

#include <memory>
#include <vector>

class TCompleteTable;
class TPage;
class TParsedTransaction;

// The caller's transaction list; the parser only appends to it.
using TTransactionList = std::vector<std::unique_ptr<TParsedTransaction>>;
// The tables of one run, in opening order; owning.
using TCompleteTableList = std::vector<std::unique_ptr<TCompleteTable>>;
using TPageList = std::vector<std::unique_ptr<TPage>>;

// Columns of a transaction printed beside the row's first transaction.
struct TSideColumns {
    int Date = -1;
    int Check = -1;
    int Reference = -1;
    int Description = -1;
    int Type = -1;
    int Amount = -1;
    // Mapped (so no other column takes the title) but not read.
    int Balance = -1;
};

// For each column kind, the index of the header title that stands for it,
// or -1. A row's element at index k is the cell of the title at index k.
struct TColumnMap {
    int Date = -1;
    int PostDate = -1;
    int Credit = -1;
    int Debit = -1;
    int Amount = -1;
    int Check = -1;
    int Description = -1;
    int Type = -1;
    int Balance = -1;
    int Reference = -1;
    // Kept only so that no other column takes a currency title.
    int Currency = -1;
    TSideColumns Second;
    TSideColumns Third;
};

// Maps `titles` (a header's title values in order) to columns: three passes
// (exact, starts-with, contains), each title taken by at most one column,
// first come first served. A "ROW" title serves as check number in a check
// table (`checkTable`).
TColumnMap MapColumns(const QStringList& titles, bool checkTable);

// `date` moved into the year the period `fromdate`-`todate` (a period over a
// new year) gives its month: months from the period's first month on belong
// to the first year, months up to the period's last month to the second.
// Returns `date` unchanged when the period is not set (0) or when the day
// does not exist in that year (29 February): the printed day is kept rather
// than made up.
double CorrectYearForPeriod(double date, double fromdate, double todate);

// Appends one transaction per usable row of every table that is not skipped
// to `transactions`, adjusting the tables' flags (reversed, debits, credits,
// checks, HasNegatives, HasPositives) on the way. `state` is the run's bank
// and statement type; before anything is emitted, a day/month order that the
// statement's dates proved replaces the preferred one in `ctx`. With the
// `pages` the tables were read from, every transaction learns where its row
// is printed (TParsedTransaction::Source); without them only its table.
void EmitTransactions(TRecognitionContext& ctx, const TCompleteTableList& tables, const TParseState& state,
    TTransactionList& transactions, const TPageList* pages = nullptr);
