#pragma once
// The account names the journals write (journalwriter.h).

#include "output/exportaccount.h"

#include <QString>

class TParsedTransaction;

enum class TJournalDialect { Hledger, Beancount };

// The statement's account: the mapping's name where it holds a ":" (a
// journal account), else Assets:Bank:<number> or Liabilities:Card:<number>.
QString JournalAccount(const TExportAccount& account, const TParsedTransaction* firstRow, TJournalDialect dialect);

// The other posting's account for `t`.
QString CategoryAccount(const TParsedTransaction& t, TJournalDialect dialect);

// The equity account that opening balances come from.
QString OpeningAccount(TJournalDialect dialect);

// `name` as the dialect accepts an account name: hledger takes anything but
// two blanks in a row, tabs and ";"; Beancount wants each ":"-part to begin
// with a capital letter or digit and hold letters, digits and "-" only.
QString CleanAccountName(const QString& name, TJournalDialect dialect);
