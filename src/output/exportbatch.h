#pragma once
// The input of the statement formats (OFX, QFX, QIF, CAMT.053, journals):
// the rows to write grouped by the statement they came from, with what that
// statement says about its account, and the values the settings supply.

#include "model/statementfacts.h"

#include <QDateTime>
#include <QString>

#include <vector>

class TParsedTransaction;

struct TExportStatement {
    TStatementFacts Facts;
    // The rows to write, in the order the user sees them; not owned.
    std::vector<const TParsedTransaction*> Rows;
};

using TExportBatch = std::vector<TExportStatement>;

struct TExportOptions {
    // The currency when the statement prints none.
    QString DefaultCurrency = QStringLiteral("USD");
    // BANKID of OFX and QFX when the account has none (the routing number).
    QString BankId;
    // QFX's <FI><ORG>, <FID> and <INTU.BID> when the account has none.
    QString Organisation;
    QString OrganisationId;
    QString IntuBid;
    // When the file is made (OFX DTSERVER, CAMT CreDtTm); invalid: now.
    QDateTime Now;
    // QIF's date order, an output date pattern ("MM/DD/YYYY"); its year is
    // always written with four digits.
    QString QifDateFormat = QStringLiteral("MM/DD/YYYY");
};

// One statement made of `rows` when nothing else is known about them: a
// bank account, no period, no balances.
TExportBatch BatchOfRows(const std::vector<const TParsedTransaction*>& rows);
