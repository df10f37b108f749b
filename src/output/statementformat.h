#pragma once
// Small pieces every statement format writes the same way: money with "."
// and two decimals whatever the locale, days, and the statements of a batch
// grouped by account.

#include "output/exportaccount.h"
#include "output/exportbatch.h"
#include "output/ledgerbalances.h"

#include <QString>

#include <vector>

// "-1234.50"; never "-0.00".
QString MoneyText(double amount);
// The magnitude, "1234.50".
QString MagnitudeText(double amount);
// "2024-03-07" and "20240307"; empty for no date.
QString IsoDay(double dayCount);
QString CompactDay(double dayCount);

// The statements of one account, in batch order, with their balances.
struct TAccountGroup {
    TExportAccount Account;
    std::vector<TLedgerBalances> Statements;

    double From() const;
    double To() const;
    // The closing of the statement that ends last, when it has one.
    std::optional<double> LastClosing() const;
    // Every row of every statement, statement after statement.
    std::vector<const TParsedTransaction*> Rows() const;
};

// Statements without rows are left out.
std::vector<TAccountGroup> GroupByAccount(const TExportBatch& batch, const TExportOptions& options);

// `text` on one line: every control character (line breaks and tabs among
// them, none of which a record of these formats may hold; XML does not
// even allow most of them) becomes a blank; trimmed.
QString OneLine(const QString& text);

// The payee the formats write: the mapped payee, else the description line;
// on one line.
QString PayeeOf(const TParsedTransaction& t);
