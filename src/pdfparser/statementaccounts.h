#pragma once
// The accounts a statement's rows belong to. The parse files every row under
// the registry account labelled "Default"; a statement that prints account
// headings (balancefind.h) has its rows moved to an account per heading,
// labelled with the heading's name and number ("Everyday
// Checking:1111-2222", model/parsedaccount.h), so that the account panel
// groups them by the statement's own accounts and the targets with an
// account column name them. Rows of a section without a heading stay where
// they are.

#include "pdfparser/balance/balancestatement.h"

#include <QString>

#include <cstddef>

// `check` is the check of transactions[first..] (balancestatement.h).
void FileUnderPrintedAccounts(
    const TStatementCheck& check, const TTransactionList& transactions, std::size_t first, const QString& fileName);
