#pragma once
// What a page keeps of its raw pieces once they are merged.
//
// After the merging (extraction/pdfextractor.h) the walk and the emission
// read a page's merged elements (TPage::Texts) only. Its raw pieces and
// their lines (TPage::Chars, TPage::Lines) are read by three readers after
// the walk, each of which looks at a line only when a test of the line's
// own text says it may find something there, and then at a few lines
// around it:
//  - the balance facts (balance/balancefind.h, MayHoldBalanceFacts): the
//    line and kBalanceLinesAbove lines above it, kBalanceLinesBelow below;
//  - the statement's date (period/statementdate.h, HasStatementDateLabel):
//    the line and the one after it;
//  - the printed currency (app/statementrecords.h): every piece for which
//    MayNameCurrency (elements/currencyhint.h) holds, alone.
// The tests read the text and the types the pieces got when they were made,
// which nothing changes after the merging, so they can be asked as soon as
// a page is merged. A statement of rows prints most of its lines for none
// of the three (a row holds no label), and those pieces are most of what a
// long statement holds.

#include "pdfparser/elements/page.h"

// Drops every line of `page` no reader above looks at, with its raw pieces.
// The lines a reader looks at around a line it reads are kept with it, so
// each such run of lines stands as before, one after the other; and the
// lines dropped are lines each reader passes over on its own test. What the
// three readers find on the page is therefore the same as before. Call it on
// a page whose Lines and Texts are built (TPDFExtractor::PostParse); the
// merged elements (TPage::Texts) are left alone.
void DropUnreadPieces(TPage& page);
