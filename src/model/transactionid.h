#pragma once
// Stable transaction identifiers.
//
// Accounting programs recognise a transaction they already have by its
// identifier (OFX's FITID, a journal's tag). The identifier is therefore
// worked out from what the statement prints about the transaction and
// nothing else: the same statement converted twice, or a transaction printed
// on two overlapping statements, gets the same one. It is not derived from
// the file name, the page, the row number or the time of the export.
//
// The identifier is "LL1-" followed by the first 20 hexadecimal digits of
// the SHA-256 digest of
//   ISO date | signed amount in cents | normalised description | check
//   number | index among identical rows
// where the normalised description is the description in Unicode NFKC,
// upper case, letters and digits only, and the index counts the rows of the
// same statement with the same date, amount, description and check number
// before this one (two identical purchases on one day differ). The "1" is
// the version: a change to the recipe changes the prefix, so identifiers of
// different recipes never meet.

#include <QString>

#include <vector>

class TParsedTransaction;

inline constexpr const char* kTransactionIdPrefix = "LL1-";

// The description as the identifier reads it.
QString IdDescription(const QString& description);

// The identifier of one row; `dayCount` as TDateHelper keeps dates.
QString StableTransactionId(
    double dayCount, long long cents, const QString& description, const QString& checkNumber, int duplicateIndex);

// The amount in whole cents, rounded half away from zero.
long long AmountInCents(double amount);

// Gives every transaction of one statement (in the statement's order) its
// identifier as its Reference(). The description read is Memo(), the
// cleaned description line, so that a payee mapping changes nothing.
void AssignStableIds(const std::vector<TParsedTransaction*>& statementRows);
