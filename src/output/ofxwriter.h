#pragma once
// OFX 1.0.2 (SGML), the version every importer that reads OFX accepts, and
// QFX, the same with Quicken's financial-institution block.
//
// One statement response per account: a bank account as STMTRS with
// BANKACCTFROM, a card as CCSTMTRS with CCACCTFROM. Elements follow the
// order of the OFX DTD. Dates are written as YYYYMMDD120000: a date alone
// is taken as midnight UTC by some readers, which then move it to the day
// before. Text is escaped ("<", ">", "&" as entities; numeric references
// break the most used reader) and the file is Windows-1252 with CR LF line
// ends, as the header says. NAME is cut to the 32 characters the format
// allows; the full description goes to MEMO.
//
// LEDGERBAL, which the format requires: the closing balance of the
// account's last statement (ledgerbalances.h); where the statement gives no
// balance at all, the net of the rows written, as of the last day.

#include "output/exportbatch.h"

#include <QString>

enum class TOfxFlavour { Ofx, Qfx };

// The whole file as text (before encoding).
QString OfxText(const TExportBatch& batch, const TExportOptions& options, TOfxFlavour flavour);

// The OFX transaction type of a row: CHECK with a check number; ATM, FEE,
// INT, XFER, POS or DEP where the description says so; else CREDIT or
// DEBIT by the sign.
QString OfxTransactionType(const TParsedTransaction& t);

// `text` escaped for OFX SGML, without line breaks, cut to `maxLength`
// characters before escaping (0: no limit).
QString OfxText(const QString& text, int maxLength);
