#pragma once
// One transaction table of a statement: the section title above it, its row
// of column titles (the header), its rows, and the flags the parser derives
// from the section (debits, credits, checks, skipped...).
//
// The table-level reasoning lives here too: classifying a column title into a
// column code, deciding whether a header is present and complete, making up a
// header from a table's first row when the statement prints none, adding a
// missing date or amount title, testing whether an element starts a row, and
// assigning the elements of an assembled row to the header's columns.
//
// Ownership:
// - The table owns its rows (Lines) and every element it makes up itself:
//   the titles of a made-up header, the "Date"/"Amount" titles added to a
//   header, the empty cells that AdjustLineToHeader inserts, and whatever the
//   header search or the row assembly make up for it (MakeElement). They are
//   released with the table.
// - Header and rows otherwise refer to the page's own elements, which belong
//   to the page (page.h) and must outlive every use of the table's texts.
// - The parser may hand one table's header elements on to the next table
//   (a section change that keeps the header). Made-up titles then live in the
//   first table; the parser keeps every table it opened until it releases
//   them all together, so a shared title never outlives its owner.
//
// Units are page units (textelement.h). No operation throws on page content.

#include "pdfparser/knowledge/parsestate.h"
#include "pdfparser/elements/textline.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TKeywordList;
class TPage;

// The code of a column title; a header's codes are combined with bitwise or.
namespace ColumnCode {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Balance = 1;
inline constexpr std::uint8_t Debit = 2;
inline constexpr std::uint8_t Credit = 4;
// A signed amount column: debit and credit in one.
inline constexpr std::uint8_t Amount = Debit | Credit;
// Description, also check number and transaction type titles.
inline constexpr std::uint8_t Description = 8;
inline constexpr std::uint8_t Date = 16;
// A title that stands for both the date and the description ("Transaction").
inline constexpr std::uint8_t DateAndDescription = Date | Description;
} // namespace ColumnCode

// A header is complete above this map: it needs a date, a description and a
// debit, credit or amount title (16 + 8 + 1 = 25 has only a balance title).
inline constexpr int HeaderCompleteAbove = 25;

namespace TableKeywords {
// Titles that name the description column and, written alone, also stand for
// the date ("DETAILS", "DESCRIPTION", "TRANSACTION"...): 7 items.
const TKeywordList& MemoTitleWords();
} // namespace TableKeywords

class TCompleteTable {
public:
    // All flags false, texts empty, dates 0, no debit/credit column, empty
    // header and no rows. Made-up elements are typed in `ctx`, the
    // statement's context, which outlives the table.
    explicit TCompleteTable(TRecognitionContext& ctx) : FContext(&ctx) {}
    ~TCompleteTable();
    TCompleteTable(const TCompleteTable&) = delete;
    TCompleteTable& operator=(const TCompleteTable&) = delete;

    // --- column codes (no table state) ------------------------------------
    // The code of title `s` in one matching mode: exact when `fullmatch`,
    // starts-with when only `start`, contains when neither.
    static std::uint8_t HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start);
    // The first non-zero code of the exact, starts-with and contains modes.
    static std::uint8_t HeaderTextMap(const QString& s);
    // A date column title ("Date", "Posting Date"; not "Reference Date").
    static bool IsDateColumn(const QString& s);
    // A money or balance title that is neither a date, a description nor a
    // reference title.
    static bool IsAmountColumn(const QString& s);

    // --- the header ----------------------------------------------------------
    // Bitwise or of HeaderTextMap over the header's titles.
    std::uint8_t HeaderMap() const;
    // HeaderMap() > HeaderCompleteAbove.
    bool HeaderComplete() const;
    // More than two titles.
    bool HeaderFound() const;
    // The first title that starts with a description title word; null when
    // none. Rows use it to tell wrapped descriptions from new cells.
    TTextElement* MemoColumn() const;

    // --- rows ------------------------------------------------------------------
    // Appends `row` to Lines and returns it; the table owns it from now on.
    TLine* AddLine(std::unique_ptr<TLine> row);
    // Is `element` one of the header's titles or a cell of one of the rows?
    bool InLines(const TTextElement* element) const;
    // Does `first`, at position `ifirst` of page.Texts, start a row: is it the
    // first of at least three elements of its printed line in column order
    // (two when it is a date)? False when `ifirst` does not hold `first`.
    bool FirstInLine(const TPage& page, const TTextElement* first, int ifirst) const;

    // --- making up titles --------------------------------------------------------
    // For a statement that prints no column titles: a header made from the
    // table's first row ("Check", "Row #", "Date", "Date 2", "Memo",
    // "Amount", "Amount 2"...). Does nothing when HeaderFound(). Reads the
    // bank and statement kind from `state`.
    void ArtificialHeader(const TLine& line, const TParseState& state);
    // A "Date" title in front of the header when the row starts with a date.
    void AddDateToHeader(const TLine& line);
    // An "Amount" title when the row ends with an amount.
    void AddAmountToHeader(const TLine& line);

    // Assigns every element of the assembled row `line` to a header title
    // (HeaderElement), joins the elements of one column into one cell (a
    // description printed over several lines) and gives every title exactly
    // one cell, inserting empty cells where the row has none. Elements that
    // fit no title leave the row (they stay on the page).
    void AdjustLineToHeader(TLine& line);

    // A new element owned by the table (released with it), for titles and
    // cells that the table logic makes up rather than reads from the page.
    TTextElement* MakeElement(const QString& value, int top, int left, int height, int width);

    // --- fields ----------------------------------------------------------------
    // Every amount's sign is inverted at emission (credit-card statements).
    bool reversed = false;
    // Every amount is money going out.
    bool debits = false;
    // Every amount is money coming in.
    bool credits = false;
    // The rows are not transactions (summaries, daily balances...).
    bool skip = false;
    // The table lists checks.
    bool checks = false;
    // The table lists all activity of the account, with a balance column.
    bool alltransactions = false;
    // The date text given to a row that shows no date of its own.
    QString LastDate;
    // The header was made up by ArtificialHeader.
    bool IsHeaderArtificial = false;
    // The statement period (day counts) when it runs over the turn of a year;
    // both 0 otherwise.
    double fromdate = 0;
    double todate = 0;
    // The section title above the table.
    QString HeaderText;
    // One element per column title, in column order. The line never owns its
    // elements (see Ownership above).
    TLine Header;
    // The rows in order; owned.
    std::vector<std::unique_ptr<TLine>> Lines;
    // An amount of the table's rows was printed with a decimal comma
    // ("4.993,97"): a "6,03" under an amount title is money, not a date.
    bool DecimalComma = false;
    // The amount column was seen to hold negative / positive values.
    bool HasNegatives = false;
    bool HasPositives = false;

    TRecognitionContext& Context() const { return *FContext; }

private:
    TRecognitionContext* FContext;
    std::vector<std::unique_ptr<TTextElement>> FMadeUp;
};
