#pragma once
// The preparation pass over a page, before the main pass: separators
// cleared, titles and dates glued into one element broken apart, a statement
// period printed as one text, the year under a date column title, two dates
// printed as one piece split, and elements of one printed line put on the
// same Top. Then the page-break flush: a header row on a later page starts
// a new table.

#include "pdfparser/elements/page.h"
#include "pdfparser/walk/periodstage.h"
#include "pdfparser/walk/statementparser_walk.h"
#include "pdfparser/walk/walkstate.h"

class TPrepareStage {
public:
    // A period found here is applied through `period`.
    TPrepareStage(TWalkState& walk, TPeriodStage& period) : FWalk(walk), FPeriod(period) {}

    // The preparation pass over `page`.
    void Run(TPage& page);
    // Opens the page's first table, or closes the current one when a header
    // row on this later page starts a new table.
    void PageBreakFlush(TPage& page);

    // The text a piece of `value` is first typed as in the pass: its
    // underscores made blanks, then as the piece trims it.
    static QString FirstTypedText(const QString& value);

private:
    TFlow PrepareElement(TPage& page, int i);
    void LearnPeriodFromDateText(TPage& page, int i);
    void LearnYearAfterDateTitle(const TTextElement& g);
    bool SplitTwoDates(TPage& page, int i);
    void StraightenOffsets(TPage& page, int i);

    TWalkState& FWalk;
    TPeriodStage& FPeriod;
};
