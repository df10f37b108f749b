#pragma once
// Before the passes over a page: the page-start log lines and the switches
// reset on every page; on the first page, the bank and the kind of statement
// (from the file name, the page head, and, when page 1 does not tell, the
// small print of the last pages), with the page markers removed; on later
// pages, page markers and dot leaders removed.

#include "pdfparser/elements/page.h"
#include "pdfparser/knowledge/statementkind.h"
#include "pdfparser/walk/statementparser_walk.h"
#include "pdfparser/walk/walkstate.h"

class TPageStartStage {
public:
    explicit TPageStartStage(TWalkState& walk) : FWalk(walk) {}

    // Logs the page and resets the per-page switches.
    void Start(const TPage& page);
    // Learns bank and kind from page 1 (and, when page 1 does not tell the
    // kind, the last pages of `pages`), repairing the few pieces the
    // learning reads. The kind is weighed from the texts outside the
    // transaction rows unless the bank's profile fixes it.
    void LearnFromFirstPage(TPage& page, const TPageList& pages);
    // Clears markers and leaders from a later page; notes a web print.
    void CleanLaterPage(TPage& page);
    // Reads the statement as `type` (StatementTypeBankAccount or
    // StatementTypeCreditCard) whatever page 1 says: the reading a failed
    // balance check tries next. StatementTypeUnknown learns it again.
    void ForceKind(int type) { FForcedKind = type; }

private:
    TFlow FirstPageElement(TPage& page, int i, int& dates, TKindEvidence& kind);
    // True when the bank's profile fixes the kind of statement.
    bool LearnBankFromText(const TTextElement& g, int dates, const TPage& page);
    void LearnFromLastPages(const TPageList& pages, TKindEvidence& kind);

    TWalkState& FWalk;
    // The bank's profile fixed the kind while page 1 was read.
    bool FKindFixed = false;
    int FForcedKind = StatementTypeUnknown;
};
