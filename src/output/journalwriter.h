#pragma once
// Plain-text accounting journals: hledger (read by Ledger too) and
// Beancount.
//
// One transaction per row: the statement's account, then the other posting
// in the mapped category. The statement's account is the account mapping's
// name where it is written as a journal account ("Assets:Checking"), else
// Assets:Bank:<number> for a bank account and Liabilities:Card:<number> for
// a card; the category is the mapped category where it is a journal account,
// else Expenses:<category> or Income:<category> by the amount's sign
// (Expenses:Unknown / Income:Unknown without one). Payee and narration come
// from the cleaned description, the check number is the transaction's code
// (Beancount: "check" metadata), the transaction identifier a "fitid" tag
// (Beancount: metadata).
//
// Balances (ledgerbalances.h): each statement starts with its opening
// balance, written as a balance assignment against Equity:Opening Balances
// (hledger) or a pad (Beancount), so the journals of consecutive statements
// can be read together and only a gap between them moves equity. A printed
// running balance that agrees with the rows becomes a balance assertion
// (Beancount, whose assertions hold at the start of a day: after the last
// row of a day only), and so does the closing balance where it agrees with
// the rows. UTF-8, LF line ends.

#include "output/exportbatch.h"

#include <QString>

QString HledgerJournal(const TExportBatch& batch, const TExportOptions& options);
QString BeancountJournal(const TExportBatch& batch, const TExportOptions& options);
