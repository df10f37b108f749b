#pragma once
// The balance check of a statement just parsed: the balances its pages
// print (balancefind.h) against the transactions the parse appended
// (balancecheck.h). A window shows Text beside its grid; a windowless
// conversion writes Text to standard error.

#include "pdfparser/balancecheck.h"
#include "pdfparser/statementparser.h"

struct TStatementCheck {
    TStatementBalances Balances;
    std::vector<TBalanceRow> Rows;
    TBalanceCheck Check;
    QString Text;
};

// Call after parser.Parse and before the next parse changes the date
// recogniser's state. The rows are transactions[first..]: the ones this
// parse appended to a list that may hold other statements' rows too. A
// transaction whose balance is 0 counts as one without a printed balance.
TStatementCheck CheckParsedStatement(
    const TPDFStatementParser& parser, const TTransactionList& transactions, std::size_t first = 0);
