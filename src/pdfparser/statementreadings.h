#pragma once
// The other readings of a statement that did not reconcile (see
// ParseStatement in parsedstatement.h): which ones there are, how each is
// named in the check line, and the one made on the rows already read (one
// table's signs turned).

#include "pdfparser/parsedstatement.h"

#include <QString>

#include <vector>

// The balance check of `s`'s rows as they now are, against the facts its
// last check read from the pages (read now when there was none).
TStatementCheck CheckRows(const TParsedStatement& s);

// Some account of the check prints balances.
bool PrintsBalances(const TStatementCheck& check);

// The readings to try after `first` (what `asked` gave), in order: the
// other kind of statement, then the other engine with the kind learnt and
// with the other kind. After a first reading that found no balances, only
// the other engine (the same engine reads the same lines). Each reports its
// extraction through `asked`'s progress; none asks for the password (the
// caller hands the one given on) or checks itself again.
std::vector<TParseRequest> OtherReadings(const TParseRequest& asked, const TParsedStatement& first);

// How reading `r` differs from `asked`, for the check line: "read with
// engine 1", "read as a card statement" (the kind `s` was read as).
QString ReadingText(const TParseRequest& asked, const TParseRequest& r, const TParsedStatement& s);

// Turns the signs of the one table of `s` that makes it reconcile and names
// its rows in s.Reading ("signs of rows 5-8 turned"); false, and `s`
// unchanged, when there is none. Only tables whose section title does not
// say which way their money goes are tried, never the only table, and a
// table whose turn reconciles with the balances as printed comes first.
bool TurnOneTable(TParsedStatement& s);

// "Balances check: OK" becomes "Balances check: OK (READING)", and
// "Balances check: OK (2 accounts)" "Balances check: OK (2 accounts,
// READING)"; any other text, or an empty reading, stays as it is.
QString WithReading(const QString& text, const QString& reading);

// A statement that reconciles only with its balances taken the other way
// round from how its kind prints them (a card's amount owed printed
// positive, a bank account in credit positive) was read with every sign
// turned: turns them all back when the statement then reconciles with its
// balances as printed, and names that in s.Reading; false, and `s`
// unchanged, otherwise.
bool TurnAllRows(TParsedStatement& s);
