#pragma once
// Which account a statement's rows are written under, the same way for every
// statement format and every run: importers take a new BANKID/ACCTID (or a
// new journal account) for a new account, so the choice must depend on the
// account alone.
//
// The number is, in this order: the number the account mapping gives the
// rows' account, the account number the statement prints, its IBAN; else
// "UNKNOWN" (the user gives one in the account mapping).

#include "output/exportbatch.h"

#include <QString>

struct TExportAccount {
    bool CreditCard = false;
    // Letters, digits and "-" only, at most 22 characters (OFX's ACCTID).
    QString Number;
    // The routing number, else the settings' BANKID, else "000000000".
    QString BankId;
    // The account's name (mapping, else statement), else Number.
    QString Name;
    // OFX ACCTTYPE of a bank account: CHECKING, SAVINGS, MONEYMRKT or
    // CREDITLINE.
    QString OfxType;
    // The IBAN without blanks, empty when unknown.
    QString Iban;
    // ISO 4217: the statement's, else the rows', else the settings' (a value
    // that is no three-letter code is passed over), else "USD".
    QString Currency;
    // QFX's financial institution values (the account's, else the settings').
    QString Organisation;
    QString OrganisationId;
    QString IntuBid;
};

TExportAccount ExportAccountOf(const TExportStatement& statement, const TExportOptions& options);

// The key under which the export memory files the account's transactions:
// "card:" or "bank:" followed by the number.
QString ExportAccountKey(const TExportAccount& account);
