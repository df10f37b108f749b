#pragma once
// The balance check of a statement just parsed: the balances its pages
// print (balancefind.h) against the transactions the parse appended
// (balancecheck.h). A window shows Text beside its grid; a windowless
// conversion writes Text to standard error.

#include "model/parsedtransaction.h"
#include "pdfparser/balance/balancecheck.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/balance/balancefind.h"
#include "pdfparser/knowledge/parsestate.h"

struct TStatementCheck {
    TStatementBalances Balances;
    std::vector<TBalanceRow> Rows;
    TBalanceCheck Check;
    QString Text;
};

// `pages` and `state` as the parse left them (dates are read in the pages'
// context). The rows are transactions[first..]: the ones this parse
// appended to a list that may hold other statements' rows too. A
// transaction whose balance is 0 counts as one without a printed balance.
// `periodFrom`-`periodTo` (day counts) is the period the statement prints
// as settled before the walk; the rows are checked against it when the
// balances' own search finds none.
TStatementCheck CheckParsedStatement(const TPageList& pages, const TParseState& state,
    const TTransactionList& transactions, std::size_t first = 0, double periodFrom = 0, double periodTo = 0);
