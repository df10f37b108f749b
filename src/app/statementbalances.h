#pragma once
// The balance check of each loaded statement, kept so that it can be made
// again whenever the rows change (a tick, a sign, the year, a re-read): what
// the statement's pages print is read once, at the parse, and the check then
// runs against the rows as the user has them, the unticked ones left out.

#include "model/parsedtransaction.h"
#include "pdfparser/balance/balancefind.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/knowledge/parsestate.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct TParsedStatement;

// One loaded statement: its file, how many transactions it appended (they
// follow the ones of the statements before it in the workflow's list) and
// what its check needs.
struct TLoadedStatement {
    QString fileName;
    std::size_t count = 0;
    std::vector<TBalanceFactAt> facts;
    TParseState state;
    double periodFrom = 0;
    double periodTo = 0;
    // How the kept reading differs from the one asked for (parsedstatement.h).
    QString reading;
    // The statement printed no year: the check line says which was assumed.
    bool yearAssumed = false;
    // The engine the kept reading used (pdflibraries.h), for the preview.
    std::uint8_t engine = 0;
};

// What `statement` (just parsed from `fileName`, its transactions not yet
// moved out) leaves for later checks.
TLoadedStatement KeepStatementCheck(const QString& fileName, const TParsedStatement& statement);

// One account of a loaded statement (a statement of one account is one),
// checked against the ticked rows: what it prints and what the rows make
// of it. The printed balances are given with the sign the check took them
// with, so that closing and opening + net compare directly.
struct TAccountTotals {
    // The statement's file name, then for a statement of several accounts
    // the account ("account 2 (3333-4444 Savings)").
    QString label;
    bool hasOpening = false;
    double opening = 0;
    bool hasClosing = false;
    double closing = 0;
    // The sum of the account's ticked rows' amounts.
    double net = 0;
    // The account prints balances and the rows reconcile with them.
    bool hasBalances = false;
    bool reconciles = false;
    // The first ticked row at which the running balance breaks; null when
    // none does (also when only the totals disagree).
    const TParsedTransaction* firstBroken = nullptr;
};

// What StatementChecks answers: the check lines and the accounts.
struct TStatementChecks {
    QStringList lines;
    std::vector<TAccountTotals> accounts;
};

// The check lines of every statement (see StatementCheckLines) and the
// totals of each of their accounts, from one check per statement.
TStatementChecks StatementChecks(const std::vector<TLoadedStatement>& statements,
    TTransactionList& transactions, const std::function<bool(const TParsedTransaction&)>& ticked);

// The check lines of every statement, in load order, over `transactions`
// (the statements' rows one after the other). A transaction for which
// `ticked` answers false is left out. Each line starts with the statement's
// file name; a statement of several accounts has a line per account. The
// list is only borrowed: it is the same when this returns.
QStringList StatementCheckLines(const std::vector<TLoadedStatement>& statements,
    TTransactionList& transactions, const std::function<bool(const TParsedTransaction&)>& ticked);
