#pragma once
// The balance check of a statement just parsed: the balances its pages
// print (balancefind.h) against the transactions the parse appended
// (balancecheck.h), account by account (accountsections.h). A window shows
// Text beside its grid; a windowless conversion writes Text to standard
// error.

#include "model/parsedtransaction.h"
#include "pdfparser/balance/accountsections.h"
#include "pdfparser/balance/balancecheck.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/balance/balancefind.h"
#include "pdfparser/knowledge/parsestate.h"

#include <vector>

// One account or statement period of the file and its check.
struct TSectionCheck {
    TStatementSection Section;
    TBalanceCheck Check;
    // "Balances check: ..." for this section alone; its row numbers count
    // over the whole statement.
    QString Text;
};

struct TStatementCheck {
    // The file read as one account: the first opening, closing, totals and
    // period it prints.
    TStatementBalances Balances;
    std::vector<TBalanceRow> Rows;
    // The check of the first section that does not reconcile, else of the
    // first section.
    TBalanceCheck Check;
    // One per section with rows, in the order of their rows.
    std::vector<TSectionCheck> Sections;
    // Every section that prints balances reconciles, and one does.
    bool Reconciles = false;
    // Every section that prints balances took them with the sign its kind
    // of statement prints them with (TStatementBalances::PreferredSign).
    bool SignsAsPrinted = false;
    // The facts the pages print (balancefind.h), read once: a check of the
    // same rows with other signs reads them again from here.
    std::vector<TBalanceFactAt> Facts;
    bool FactsRead = false;
    // One line, "Balances check: OK" or what is off. With several sections
    // the line says how many ("Balances check: OK (2 accounts)"), and one
    // line per section follows it ("account 2 (Savings 3333-4444):
    // Balances check: ...").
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

// The same check against facts read before (TStatementCheck::Facts of an
// earlier check of these rows, whose places have not changed).
TStatementCheck CheckAgainstFacts(std::vector<TBalanceFactAt> facts, const TParseState& state,
    const TTransactionList& transactions, std::size_t first = 0, double periodFrom = 0, double periodTo = 0);

// Adds `note` to the first line of `text` (the notes of a statement belong to
// its summary line, not to its last section's).
void AppendToFirstLine(QString& text, const QString& note);
