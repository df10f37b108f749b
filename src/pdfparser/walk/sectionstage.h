#pragma once
// The stage of the main pass that follows the statement's sections: a title
// alone on its line (deposits, withdrawals, checks, totals, summaries, daily
// balances) closes the table before it and opens one whose flags say what
// its amounts mean. The rules are tried in a fixed order and the first that
// fires decides. Titles printed in pieces are put together first.

#include "pdfparser/elements/page.h"
#include "pdfparser/walk/statementparser_walk.h"
#include "pdfparser/walk/walkstate.h"

#include <QString>

class TSectionStage {
public:
    explicit TSectionStage(TWalkState& walk) : FWalk(walk) {}

    // The step of the main pass for the element at `i`; a rule that reads
    // further elements may move `i` (Resume).
    TFlow Run(TPage& page, int& i);

private:
    void AssembleSectionTitle(TPage& page, int i);
    bool IsSectionCandidate(TPage& page, int i);
    TFlow ApplySectionRules(TPage& page, int& i);
    bool FlushForTotals(const TPage& page, int i, const QString& R);
    bool FlushForTableStop(const QString& R);
    void FlushForGap(const TPage& page, int i);
    bool OpenSkippedSection(const QString& R);
    bool CloseForStatementInfo(const QString& R);
    bool OpenActivitySection(const TPage& page, int i, const QString& R);
    bool OpenTransfersSection(const TPage& page, int i, const QString& R);
    bool OpenDebitSection(const TPage& page, int i, const QString& R);
    bool OpenHardBreak(const TPage& page, int i, const QString& R);
    bool OpenCheckSection(TPage& page, int& i, const QString& R);
    int JoinCheckTitleLine(TPage& page, int i);
    bool OpenCreditSection(const TPage& page, int i, const QString& R);
    bool OpenTitledTable(const TPage& page, int i, const QString& R);
    bool FlushForTotalsLine(const TPage& page, int i, const QString& R);
    bool StopAtCheckImages(const TPage& page, int i);
    void ClearSectionFlags();

    TWalkState& FWalk;
};
