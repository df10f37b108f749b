#pragma once
// The debit or credit mark a statement prints with an amount, apart from its
// sign: "CR"/"Cr" and the German "H" (Haben) for money in, "DR"/"Dr"/"DB",
// "S" (Soll) and "OD" (overdrawn) for money out. The mark may follow the
// number with or without a blank ("85.40 DR", "20.00Cr", "85,40 S",
// "85.40-OD") or stand in a cell of its own beside it.
//
// A mark says which way the money went whatever the kind of statement, so the
// emission trusts it over a section's or a table's direction. Plain minus
// signs and parentheses are no marks: what they mean depends on the kind of
// statement, and the amount recogniser folds them into the value.
//
// Free functions without state.

#include <QStringView>

enum class TAmountMark { None, Credit, Debit };

// The mark after the last digit of `text`, None when there is none (or
// `text` has no digit).
TAmountMark AmountMark(QStringView text);

// The mark `text` is when it holds nothing else ("Cr", "DR", "S", "H"),
// None otherwise.
TAmountMark MarkWord(QStringView text);
