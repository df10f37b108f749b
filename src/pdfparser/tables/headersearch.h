#pragma once
// Finding the row of column titles that heads a transaction table.
//
// The page walk calls FindHeader at an element that, with the element after
// it, looks like the first title of a header row (HeaderMatchSure). The
// search collects the row's titles into the table's Header, repairs titles
// the PDF split into several pieces ("MONEY" "OUT", a title printed on two
// lines), gives some titles the normal form the emission understands
// ("DESCRIPTION", "AMOUNT", "MONEY OUT", "MONEY IN"), and rejects false alarms
// (a section title or a "continued" line that only contains title words).
//
// Effects on the page: the titles are the page's own elements; the search
// changes their values and sizes, and removes from page.Texts (freeing them)
// the elements it joins into another title. The synthetic titles it adds
// ("DETAILS", "Description") are owned by the table (TCompleteTable::
// MakeElement).
//
// Never throws; indexes never leave page.Texts.

class TCompleteTable;
class TPage;
class TTextElement;
struct TParseState;

// Collects the header of `table` starting at `first` = page.Texts[ifirst].
// Returns whether the table now has a usable header; on false the header is
// left empty (a skipped table keeps an incomplete header); a rejected row
// leaves nothing behind, since its columns need not be those of the rows
// that follow. On return `ifirst` is the
// index just after the last element taken as a title (unchanged when none
// was). A header holding "DUE DATE" marks the table skipped. Reads the bank
// from `state`. Does nothing and returns false when `ifirst` does not hold
// `first`.
bool FindHeader(
    TPage& page, TCompleteTable& table, int& ifirst, TTextElement* first, const TParseState& state);
