#pragma once
// What the page walk knows while it goes: the statement's recognition
// context, the bank and kind (with the bank's profile), the switches the
// rules set, the tables opened so far, the one being filled and the last one
// that received rows. Every stage of the walk works on one TWalkState, which
// the parser owns for a run; a stage keeps nothing of its own between
// elements, so a stage can be run alone over a hand-made state and page.

#include "pdfparser/emission/emission.h"
#include "pdfparser/knowledge/parsestate.h"
#include "pdfparser/tables/completetable.h"
#include "recognition/recognitioncontext.h"

#include <QString>

// The switches of a run; see the walk's stages for who reads them.
struct TWalkSwitches {
    // A section change keeps the current header for the next table.
    bool KeepHeader = true;
    // The header search is tried only inside check tables.
    bool CheckTablesOnly = false;
    // The statement year was taken from a statement period.
    bool PeriodYear = false;
    // A date column title was seen, so the next date may give the year
    // (reset on every page).
    bool DateHeader = false;
    // The rest of the page is skipped (reset on every page).
    bool PageStop = false;
};

class TWalkState {
public:
    // A state in `ctx`, the context the pages were extracted in; it outlives
    // the state.
    explicit TWalkState(TRecognitionContext& ctx);
    TWalkState(const TWalkState&) = delete;
    TWalkState& operator=(const TWalkState&) = delete;

    // Back to the start of a run: no bank, no kind, no tables.
    void Reset();

    // Closes the current table and opens the next one, which becomes
    // CurrentTable and takes flags from the one before (debits, credits,
    // checks, alltransactions, the period; its skip flag when `keepskip`;
    // its header when `keepheader`, subject to the bank's profile), with
    // `NewHeaderText` as its section title.
    void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);
    // Is `t` (with `next` after it) certainly the first title of a header
    // row, under the current table's section title?
    bool HeaderSure(const TTextElement& t, const TTextElement* next) const;
    bool IsCreditCard() const;
    // Is there a full account listing (all activity, with a balance column
    // and, when `needMoneyTitle`, a money column) that the current table
    // repeats? Such a repeat is skipped, or every row would count twice.
    bool RepeatsFullListing(bool needMoneyTitle) const;
    // The full listing RepeatsFullListing finds, null when none.
    const TCompleteTable* FullListing(bool needMoneyTitle) const;

    TRecognitionContext& Context;
    TParseState State;
    TWalkSwitches Switches;
    // Every table opened, in opening order; the state owns them.
    TCompleteTableList Tables;
    // The table being filled; null before the first table is opened.
    TCompleteTable* CurrentTable = nullptr;
    // A recent table that received rows and lends its section title and
    // flags to tables without one; null when none.
    TCompleteTable* LastGoodTable = nullptr;
    // The statement was printed from a web page.
    bool WebPrinted = false;

private:
    void PrepareFlushedTable(TCompleteTable& fresh, TCompleteTable* old, bool keepheader, bool keepskip, bool untitled);
};
