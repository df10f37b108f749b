#pragma once
// What a statement says about the account besides its rows: the kind, the
// period, the opening and closing balances, the currency and the account's
// number. The writers of the statement formats (OFX, CAMT.053, journals)
// need them; the CSV layouts do not. Plain values, filled by whoever read
// the statement.

#include <QString>

struct TStatementFacts {
    // A credit-card statement (else a bank account).
    bool CreditCard = false;
    // Day counts of the first and last day of the period; 0 when unknown.
    double PeriodFrom = 0;
    double PeriodTo = 0;
    // The printed balances, signed as the rows are (money in positive; on a
    // card what is owed is negative).
    bool HasOpening = false;
    double Opening = 0;
    bool HasClosing = false;
    double Closing = 0;
    // ISO 4217 code the statement prints; empty when none was found.
    QString Currency;
    // The account number the statement prints above its rows, and the IBAN
    // where it prints one (without blanks); empty when none.
    QString AccountNumber;
    QString Iban;
};
