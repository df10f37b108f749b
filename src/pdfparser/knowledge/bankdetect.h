#pragma once
// What a statement is: the bank that issued it, the codes of the two kinds
// of statement (statementkind.h weighs which one it is), and the plain title
// of a section whose heading starts with a count ("3 CHECKS PAID").
//
// The statement parser feeds these the file name and the texts near the top
// of each page and keeps the answers for the whole run (BankCode). None of
// them keeps state or throws.

#include "pdfparser/knowledge/bankprofile.h"
#include "pdfparser/knowledge/vocabulary.h"

#include <QString>

#include <vector>

// Statement types as the parser keeps them.
inline constexpr int StatementTypeUnknown = 0;
inline constexpr int StatementTypeBankAccount = 1;
inline constexpr int StatementTypeCreditCard = 2;

// One rule of bank detection: when the bank found so far is one of
// `appliesTo` and `s` matches `markers` in `mode`, the bank is `code`.
struct TBankRow {
    TBank code;
    std::vector<TBank> appliesTo;
    TKeywordList markers;
    TMatchMode mode;

    bool AppliesTo(TBank currentOption) const;
};

// The detection rules in the order they are tried; the first that fires wins.
// Card products come before their bank (RBC cards before RBC) and a bank's
// regional arm before the bank (BMO Harris before BMO), so that a more
// specific marker is never shadowed.
const std::vector<TBankRow>& BankRows();

// The bank the first applicable row of BankRows() gives for `s`, or
// `currentOption` unchanged when none fires. A known result is logged as
// "bank:<code>" (BankNumber).
TBank DetermineBank(const QString& s, TBank currentOption);

// `s` without a leading count: "3 CHECKS PAID" gives "CHECKS PAID". Only a
// whole number above 0 before the first blank is removed; anything else
// leaves `s` unchanged.
QString SectionCleanUp(const QString& s);
