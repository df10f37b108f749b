#pragma once
// What the amount column of one table says about its signs, read before the
// table's rows are emitted: plain signs (a minus or parentheses), and the
// debit or credit marks printed with the amounts. Only rows that can become
// transactions are read: a total, subtotal, balance or carried-forward line
// ("Total withdrawals -1,234.56") repeats the rows' money with a sign of its
// own and would make a one-signed section look mixed.

#include "pdfparser/tables/completetable.h"
#include "recognition/amountmark.h"

struct TSignSurvey {
    // Amounts without a mark printed negative / positive.
    bool Negatives = false;
    bool Positives = false;
    // Amounts printed with a credit / debit mark: 1 when there are any.
    int CreditMarks = 0;
    int DebitMarks = 0;

    // Both plain signs occur: the column is signed as printed.
    bool MixedSigns() const { return Negatives && Positives; }
    // What an amount printed without a mark means: the opposite of the one
    // mark the table prints ("Cr" on every deposit and nothing on the
    // withdrawals), None when the table prints both marks, none, or plain
    // negative amounts.
    TAmountMark UnmarkedMeaning() const;
};

// The word "total", looked for inside a row's text.
const TKeywordList& TotalWord();

// A total, balance or carried-forward line: one of its cells starts with a
// balance phrase or holds the word "total".
bool IsSummaryRow(const TLine& row);

// The survey of the cells in column `amountColumn` (an index into each row's
// cells; negative: an empty survey).
TSignSurvey SurveyAmountColumn(const TCompleteTable& table, int amountColumn);

// How many unmarked amounts of column `amountColumn` are printed negative and
// positive (totals and balance lines left out, as in the survey).
struct TSignCount {
    int Negative = 0;
    int Positive = 0;
};
TSignCount CountUnmarkedSigns(const TCompleteTable& table, int amountColumn);
