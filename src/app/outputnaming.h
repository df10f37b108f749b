#pragma once
// Rules of the convert step that need no window: the output date format a
// target proposes, the extension a target writes, and the name the save
// dialog proposes.

#include "output/outputtargets.h"

#include <QString>

#include <optional>

// The output date format after the user picks `target`, from the format in
// the box (`current`) and the system's short date format:
//   Regular CSV, XLSX, XLS, Clipboard  "YYYY-MM-DD";
//   QuickBooks Online, Xero            year-first formats become
//                                      "MM/DD/YYYY" or "DD/MM/YYYY" by the
//                                      first letter of the short date format
//                                      (M or D), others stay;
//   Mint                               year-first becomes "MM/DD/YYYY";
//   POSH                               year-first becomes "DD/MM/YYYY";
//   QIF                                year-first becomes "MM/DD/YYYY".
// Unknown target numbers leave the format as it is.
QString OutputDateFormatForTarget(TCSVTarget target, const QString& current, const QString& shortDateFormat);

// The extension a target writes: ".xls", ".xlsx", ".ofx", ".qfx", ".qif",
// ".xml" (CAMT.053), ".journal" (hledger), ".beancount"; ".csv" for every
// other target.
QString TargetExtension(TCSVTarget target);

// The target whose own extension `extension` (with its dot, any case) is:
// those above, and ".ledger" and ".hledger" for the hledger journal.
// Nothing for ".csv", which every delimited target writes, and for others.
std::optional<TCSVTarget> TargetOfExtension(const QString& extension);

// What the save dialog starts with.
struct TSaveProposal {
    QString folder; // start folder; empty when nothing suggests one
    QString fileName; // proposed name, without folder
    QString extension; // the target's extension, with its dot
    QString filter; // "(*.csv)|*.csv"
};

// The proposal for writing `target` when the file box holds `inputPath`
// (empty: no file). The name is "file1" without an input, else the input's
// base name, with the target's extension; when that equals the input's own
// name (upper-cased), "-new" goes before the extension. The folder is
// `lastSaveFolder` when there is one, else the input's folder.
TSaveProposal ProposeOutputName(const QString& inputPath, TCSVTarget target, const QString& lastSaveFolder);

// `fileName` with its extension replaced by `extension` (added when it has
// none). The folder part is kept.
QString ForceExtension(const QString& fileName, const QString& extension);
