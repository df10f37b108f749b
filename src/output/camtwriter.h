#pragma once
// CAMT.053, the ISO 20022 bank-to-customer statement, in version
// 053.001.04 (the one GnuCash reads through AqBanking). One Stmt per
// statement: the account (its IBAN where the statement prints one, else its
// number as another identification) and currency, the opening (OPBD) and
// closing (CLBD) balance, and one booked entry per row: the amount without
// sign and CRDT or DBIT, the booking date, the transaction identifier as the
// servicer's reference, a bank transaction code (PMNT, received or issued
// credit transfer, or cheque) and the description as additional entry
// information. Where a statement gives no balance at all the opening is
// taken as 0 and the closing as the net of its rows. UTF-8.

#include "output/exportbatch.h"

#include <QByteArray>

// Empty when the XML could not be written.
QByteArray CamtXml(const TExportBatch& batch, const TExportOptions& options);
