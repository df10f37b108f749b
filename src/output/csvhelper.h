#pragma once
// Writes a list of transactions to one of the output targets: a delimited
// text file, the clipboard, or an XLS/XLSX workbook.
//
// Every number written uses "." as decimal point whatever the regional
// settings: the output formats carry their own separators, so no
// process-wide setting is switched and nothing else is disturbed. Files are
// replaced as a whole (see filereplace.h): a failed write answers false and
// leaves an existing file as it was. The writers ask the layouts for output
// formats and put the grid's current formats back when they return.
// Class-level functions without state; main thread only, like the format
// state they use.

#include "output/outputtargets.h"
#include "output/textencoding.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

class IClipboardSink;
class TParsedTransaction;

// The transactions to write, in order; not owned. Null entries are skipped.
using TTransactionRefs = std::vector<const TParsedTransaction*>;

class TCSVHelper {
public:
    // Targets 1 and 2 go to CreateExcel; the statement formats (8 on) to
    // WriteStatementFormat, as one bank statement without balances. The others write delimited text: a
    // header line and one line per transaction, each followed by CR LF,
    // fields separated by "," (a tab for the Clipboard target) and quoted by
    // QuoteCSVField. The Clipboard target ignores `filename` and hands the
    // text to `clipboard`. False when the file or the clipboard cannot be
    // written, for a target number out of range, and for the Clipboard
    // target without a clipboard.
    // `outcome`, when given, says what the encoding did (textencoding.h).
    static bool CreateCSV(TCSVTarget CSVTarget, const TTransactionRefs& tlist, const QString& filename,
        TTextEncoding Encoding, IClipboardSink* clipboard = nullptr, TEncodingOutcome* outcome = nullptr);

    // One sheet: the regular header as text, then one row per transaction.
    // Values of number and date columns are entered as typed input (numeric
    // and date cells, blank when empty, text when they do not read as a
    // number or date); all other values are text, so an all-digit check
    // number stays text. The extension decides the format (".xls" Excel
    // 97-2003, ".xlsx" Office Open XML); any other name gets the format of
    // the target (XLS for target 2, XLSX otherwise). False when the workbook
    // cannot be written, including more rows than an XLS sheet holds.
    static bool CreateExcel(TCSVTarget CSVTarget, const TTransactionRefs& tlist, const QString& filename);

    // Whether the Regular CSV target guards its fields against formulas
    // (GuardFormula); the other delimited targets always do. On by default.
    static void SetGuardRegularCsv(bool on);
    static bool GuardRegularCsv();

    // Appends the line of `T` in the target's layout, fields joined by `c`.
    static void TransactionToCSV(
        TCSVTarget CSVTarget, const TParsedTransaction& T, QStringList& lines, QChar c);
    // The line of `T` in the target's layout, fields joined by `c`, list
    // separators quoted against `listSeparator`; `fields` is scratch space.
    // The regular layout is read in the current formats (SetFormats), which
    // it leaves as they are, so lines of several rows may be made on several
    // threads at once.
    static QString TransactionLine(
        TCSVTarget CSVTarget, const TParsedTransaction& T, QChar c, QChar listSeparator, QStringList& fields);
    // The QuickBooks Online, Xero, Mint and POSH layouts, whose columns and
    // formats are their own.
    static bool IsFixedLayout(TCSVTarget CSVTarget);

    // The header line's fields of the target's layout.
    static QStringList HeaderFor(TCSVTarget CSVTarget);

    // The field separator of a delimited target: a tab for the clipboard,
    // "," otherwise.
    static QChar SeparatorFor(TCSVTarget CSVTarget);

    static void FillCSVTargets(QStringList* list) { ::FillCSVTargets(list); }
};
