#pragma once
// Assembling one transaction row of a table from the page's elements.
//
// Starting at the element that opens a row (usually a date under the date
// column), the walk collects the cells on the same printed line and the
// continuation lines of a wrapped description; on the way it repairs what the
// PDF delivered badly (a date or amount glued to text, a sign or decimal part
// printed apart, a month and day in separate pieces), and it stops at the
// first element that starts the next row, a total or balance line, or text
// too far below. The cells are then mapped onto the header's columns
// (TCompleteTable::AdjustLineToHeader).
//
// Never throws; indexes never leave page.Texts.

#include <memory>

class TCompleteTable;
class TLine;
class TPage;
class TTextElement;
struct TParseState;

// Builds the row that starts at `first` = page.Texts[ifirst] for `table`.
// Returns the new row, which the caller owns (normally handing it to
// table.AddLine). On return `ifirst` holds the position of the last element
// examined (where the walk stopped, or the page's last element); the page
// walk goes on from there.
//
// Side effects: elements of page.Texts may be split (new elements inserted,
// owned by the page), joined (elements removed from the page and freed),
// retyped or moved; cells the row makes up (a date taken from the table's
// LastDate, a date split off a number's neighbour) are owned by the table;
// the header may gain "Date"/"Amount" titles; the table's `debits` or
// `credits` flag may be set from the row's amount ("DR"/"CR"). `first` and
// every element examined get the statement year as their Year. Reads the
// bank from `state`.
//
// When `ifirst` does not hold `first` the result is an empty row and nothing
// changes.
std::unique_ptr<TLine> FindLine(
    TCompleteTable& table, TPage& page, TTextElement* first, int& ifirst, const TParseState& state);
