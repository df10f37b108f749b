#pragma once
// The run-wide values of one statement parse that the table logic reads.
//
// The parser driver owns one TParseState per run: it resets it when a run
// starts and updates it as it learns the bank and the kind of statement from
// the pages (bankdetect.h). The table operations that depend on the bank or
// the statement kind (the made-up header of a headerless table, the header
// search, the row assembly) take it as a parameter and never keep a copy, so
// a table, a header search and a row assembly always see what the driver
// knows at the moment it calls them.
//
// The statement year is not kept here: it belongs to the statement's
// recognition context (TDateHelper::StatementYear), which converts every date
// written without a year.

#include "pdfparser/bankdetect.h"

struct TParseState {
    // The detected bank (codes of BankRows()); BankCodeUnknown (0) until one
    // is detected. Several layout rules of the header search and the row
    // assembly apply to one bank only.
    int BankCode = BankCodeUnknown;
    // StatementTypeUnknown, StatementTypeBankAccount or
    // StatementTypeCreditCard (bankdetect.h).
    int StatementType = StatementTypeUnknown;
};

// The banks whose statement layouts the table logic treats specially (codes
// of BankRows() in bankdetect.cpp).
namespace Bank {
inline constexpr int RBC = 1;
inline constexpr int TDCanadaCards = 3;
inline constexpr int HSBC = 4;
inline constexpr int CapitalOne = 5;
inline constexpr int Chase = 6;
inline constexpr int TD = 8;
inline constexpr int RBCCards = 15;
} // namespace Bank
