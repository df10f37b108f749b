#pragma once
// Column-title recognition: could a text be a column title, and is a text
// element certainly the first title of a transaction table's header row.
//
// The header search asks HeaderMatch of every piece of a candidate header row
// and HeaderMatchSure of the element where a row may begin; a false "sure"
// answer costs a missed table, a false "maybe" only a rejected candidate, so
// the sure test is the stricter one. Neither keeps state or throws.

#include "pdfparser/knowledge/bankprofile.h"

#include <QString>

class TTextElement;

// True when `s` (at most 45 characters) contains a known column title and is
// not itself one of the words that only look like one ("TRANSFER").
bool HeaderMatch(const QString& s);

// True when `t` certainly opens a transaction table's header row:
// - its text (at most 30 characters, not starting with a look-alike word)
//   starts with a table title and with no section title; or is a check-number
//   title inside a check, credit or activity section (`lastheader` is that
//   section's title, empty when none); or is a balance title on a statement
//   of a bank whose header rows may begin with it (`bank`);
// - or it forms a title pair with `tnext`, the element after it in reading
//   order (null at the end): an instrument title before a table title, or a
//   debit title and a credit title side by side;
// and in both cases `tnext` is not a date, which would make `t` a row's text.
bool HeaderMatchSure(
    const TTextElement& t, const TTextElement* tnext, TBank bank, const QString& lastheader);
