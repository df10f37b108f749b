#pragma once
// The stage of the main pass that learns the statement's year and period:
// from a period printed on the page ("01/01/2024 - 01/31/2024", "from ...
// to ..."), from the first date under a date column title, from a year
// after "20" in a phrase, from two dates on one line far apart. What it
// learns goes into the walk state's context (the statement year) and onto
// the current table (its period). It also continues a table on a new page.

#include "pdfparser/elements/page.h"
#include "pdfparser/walk/statementparser_walk.h"
#include "pdfparser/walk/walkstate.h"

class TPeriodStage {
public:
    explicit TPeriodStage(TWalkState& walk) : FWalk(walk) {}

    // The step of the main pass for the element at `i`.
    TFlow Run(TPage& page, int i);
    // A period d1..d2 found by another stage (`marker` names the rule in
    // the log): kept on the current table, and its start's year becomes the
    // statement year when believable. True when it was taken.
    bool ApplyPeriodRule(double d1, double d2, const char* marker);

private:
    void ContinueTableOnNewPage(const TPage& page, int i);
    bool ApplyFoundPeriodRule(double d1, double d2);
    void KeepPeriodOnTable(double d1, double d2, bool believableOnly);
    bool LearnYearFromPeriodStart(double d1, double d2, const char* marker);
    bool FirstHeaderColumnRule(const TTextElement& g, const char* marker);
    void TwentyRule(const TTextElement& g);
    TFlow LearnYearWithoutHeader(TPage& page, int i);
    void LearnPeriodFromDatePair(const TPage& page, int i);
    void SetStatementYearFromPeriod(int y, const char* marker);

    TWalkState& FWalk;
};
