#pragma once
// The first stage of the main pass: text repair. The PDF cuts some words
// apart (titles of two words, day and month, a trailing minus) and glues
// others together (a date and its description, several column titles); the
// bank's profile adds repairs of its own (values printed twice, short dotted
// dates). The steps run in this order for every element the walk visits; a
// phrase that names a section may flush the current table.

#include "pdfparser/elements/page.h"
#include "pdfparser/walk/statementparser_walk.h"
#include "pdfparser/walk/walkstate.h"

class TTextRepairStage {
public:
    explicit TTextRepairStage(TWalkState& walk) : FWalk(walk) {}

    // Repairs page.Texts around index `i`; Next when the element is to be
    // passed over, Continue for the next stage.
    TFlow Run(TPage& page, int i);

private:
    void BreakTitlesAndDates(TPage& page, int i);
    void OrderDateRange(TPage& page, int i);
    void RepairBankValues(TPage& page, int i);
    void JoinDayAndMonth(TPage& page, int i);
    void JoinTrailingMinus(TPage& page, int i);
    void JoinTwoWordTitles(TPage& page, int i);
    void JoinSectionWords(TPage& page, int i);
    TFlow JoinPhrases(TPage& page, int i);

    TWalkState& FWalk;
};
