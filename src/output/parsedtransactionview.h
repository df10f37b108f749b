#pragma once
// A transaction as a row of texts, for the review grid and for the writers.
//
// One column model serves both: the grid asks for values in the "view"
// formats (the user's separators), the writers in the "output" formats
// (always "." as decimal point, no grouping). Besides this regular layout
// there are four fixed layouts that accounting programs expect: QuickBooks
// Online, Xero, Mint (Quicken for Mac) and POSH.
//
// State: the eight format texts, the four current ones, and the cached
// column lists are process-wide, held here and shared by the grid and the
// writers. Everything runs on the main thread; nothing is guarded.
//
// Sign convention: Amount is money in minus money out, so money out is
// negative in every layout except Mint, which writes the magnitude and puts
// the direction into "Transaction Type".

#include "output/outputtargets.h"

#include <QString>
#include <QStringList>

class TParsedTransaction;

// What kind of value a regular-layout column holds; a workbook stores
// numbers and dates as typed cells and everything else as text.
enum class TColumnKind { Text, Number, Date };

// The four format texts of one kind ("view", "output" or "current").
struct TViewFormats {
    QString date;
    QString amount;
    QString price;
    QString quantity;
};

class TParsedTransactionView {
public:
    // Positions of the regular layout.
    static constexpr int ColRowNo = 0;
    static constexpr int ColDate = 1;
    static constexpr int ColAmount = 2;
    static constexpr int ColWithdrawal = 3;
    static constexpr int ColDeposit = 4;
    static constexpr int ColNamePayee = 5;
    static constexpr int ColDescription = 6;
    static constexpr int ColDocCheckNo = 7;
    static constexpr int ColReference = 8;
    static constexpr int ColBalance = 9;

    // --- Regular layout ----------------------------------------------------
    // The column titles, built from the current titles on first use and
    // kept for the life of the process (a later language change does not
    // rebuild it). Shared; do not keep the reference across a call that may
    // rebuild it.
    static const QStringList& Header();
    static int ColumnCount();
    // SetFormats(output), then the value of every column of Header.
    static QStringList Row(const TParsedTransaction& T, bool output);
    // The same into `existingRow`, which is cleared first; answers it.
    static QStringList& Row(const TParsedTransaction& T, bool output, QStringList& existingRow);
    // Row in the formats made current before (SetFormats), which it leaves
    // as they are: rows formatted on several threads at once read the
    // formats and never write them.
    static QStringList& RowInCurrentFormats(const TParsedTransaction& T, QStringList& existingRow);
    // The value of column `N` in the current formats; empty outside 0..9.
    static QString ColumnValue(const TParsedTransaction& T, int N);
    // Whether column `N` of Header holds a number, a date or text, by the
    // column's identity (not its translated title, which may have changed
    // since Header was built).
    static TColumnKind ColumnKind(int N);

    // Titles of numeric columns (the grid right-aligns them); built on
    // first use.
    static const QStringList& RightColumns();
    // RightColumns followed by the date titles: the columns a workbook
    // stores as typed values. Rebuilds both lists from the current titles
    // on every call.
    static const QStringList& DateAmountColumns();

    // --- Fixed layouts (new lists owned by the caller) ----------------------
    static QStringList QBHeader();
    static QStringList QBRow(const TParsedTransaction& T);
    static QStringList XeroHeader();
    static QStringList XeroRow(const TParsedTransaction& T);
    static QStringList MintHeader();
    static QStringList MintRow(const TParsedTransaction& T);
    static QStringList POSHHeader();
    static QStringList POSHRow(const TParsedTransaction& T);

    // "€" becomes "E" (either case), and the accented letters Mint's import
    // refuses become plain ones (á â é í ó ú ü ñ Á Â É Í Ó Ú Ý Ñ).
    static QString MintCleanup(const QString& s);

    // --- Formats -----------------------------------------------------------
    // Makes the output formats (true) or the view formats (false) current,
    // with the separators that go with them: "." and "," for output, the
    // regional ones (read when a value is formatted) for view.
    static void SetFormats(bool output);
    static void SetViewDateFormat(const QString& s);
    static void SetViewAmountFormat(const QString& s);
    static void SetViewPriceFormat(const QString& s);
    static void SetViewQuantityFormat(const QString& s);
    static void SetOutputDateFormat(const QString& s);
    static void SetOutputAmountFormat(const QString& s);
    static void SetOutputPriceFormat(const QString& s);
    static void SetOutputQuantityFormat(const QString& s);
    static TViewFormats ViewFormats();
    static TViewFormats OutputFormats();
    static TViewFormats CurrentFormats();
    static bool CurrentFormatsAreOutput();
    // The start-up state: default view and output formats, view current.
    static void RestoreDefaultFormats();

    // An amount in the current amount format and separators; a day in the
    // current date format.
    static QString FormatAmount(double v);
    static QString FormatDate(double dayCount);

    static void FillCSVTargets(QStringList* list) { ::FillCSVTargets(list); }
};
