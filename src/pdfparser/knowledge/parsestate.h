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

#include "pdfparser/knowledge/bankdetect.h"
#include "pdfparser/knowledge/bankprofile.h"

struct TParseState {
    // The detected bank; Unknown until one is detected (bankdetect.h).
    TBank BankCode = TBank::Unknown;
    // StatementTypeUnknown, StatementTypeBankAccount or
    // StatementTypeCreditCard (bankdetect.h).
    int StatementType = StatementTypeUnknown;

    // What the walk and the table logic do differently for the bank.
    const TBankProfile& Profile() const { return BankProfile(BankCode); }
};
