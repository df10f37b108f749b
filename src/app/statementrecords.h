#pragma once
// What the workflow keeps of each statement it loaded besides the rows:
// per account (or statement period) of the file, its facts (kind, period,
// balances, number) and its rows, so that the statement formats can write
// the account and its balances.

#include "model/statementfacts.h"
#include "pdfparser/elements/page.h"

#include <vector>

class TParsedTransaction;
struct TParsedStatement;

struct TStatementRecord {
    TStatementFacts Facts;
    // In the statement's order; owned by the workflow's transaction list.
    std::vector<TParsedTransaction*> Rows;
};

// One record per section of the statement's balance check (one for most
// statements); `rows` are the statement's transactions in its order (the
// ones the check's row indices count). The printed balances are turned with
// the sign the check took them with, so they are signed as the rows are.
std::vector<TStatementRecord> StatementRecords(
    const TParsedStatement& statement, const std::vector<TParsedTransaction*>& rows);

// The currency the pages print most often: an ISO 4217 code as a word, or
// a sign that names one currency ("\u20AC", "\u00A3", "\u20B9", "R$"); empty
// when none ("$" alone names several currencies).
QString PrintedCurrency(const TPageList& pages);

// `number` when it reads as an IBAN (two letters, two digits, then letters
// and digits; blanks left out), else empty.
QString IbanOf(const QString& number);
