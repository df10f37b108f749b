#pragma once
// TPDFStatementParser: the page walk over one statement's extracted pages,
// its transactions appended to the caller's list. ParseStatement
// (parsedstatement.h) is the whole parse: extraction, this walk, the check.
//
// The page walk (Run) goes page by page and element by element: it repairs the text (words the
// PDF split or glued together), learns the bank, the kind of statement and
// the statement's year, follows the statement's sections (deposits,
// withdrawals, checks, totals, summaries), finds column titles
// (headersearch.h) and assembles rows (rowassembly.h), closing a table
// (FlushTable) whenever a section or the page layout says it has ended.
// Finally every table is turned into transactions (emission.h).
//
// The walk is a cascade of ordered heuristics tuned on real statements; the
// order of its rules matters. Every stage is an object of its own over one
// TWalkState (walkstate.h: the bank and its profile, the switches, the
// tables and the table flush), so each can be run alone in a test:
//   pagestartstage.h   page start, first-page learning, later pages
//   preparestage.h     the preparation pass and the page-break flush
//   textrepairstage.h  text repair, the main pass's first step
//   periodstage.h      learning the statement year and period
//   sectionstage.h     section titles and the section rules
//   rowstage.h         header search and rows
//
// Ownership: the parser owns every table it opened (CompleteTables, in
// opening order) until TakeTables; CurrentTable and LastGoodTable point into
// that list. Tables refer to the elements of the pages they were read from,
// so a caller of Run keeps its pages alive as long as it reads the tables.
// Transactions appended to the caller's list belong to the list; each is
// filed under the registry account labelled "Default".
//
// State: the walk reads and moves the statement year and the dot-separator
// flags of the recognition context it was made with (the pages' context);
// nothing of it lives in the process. One thread per parser.

#include "pdfparser/tables/completetable.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/elements/page.h"
#include "pdfparser/knowledge/parsestate.h"
#include "pdfparser/period/statementperiod.h"
#include "pdfparser/walk/statementparser_walk.h"
#include "pdfparser/walk/pagestartstage.h"
#include "pdfparser/walk/periodstage.h"
#include "pdfparser/walk/preparestage.h"
#include "pdfparser/walk/rowstage.h"
#include "pdfparser/walk/sectionstage.h"
#include "pdfparser/walk/textrepairstage.h"
#include "pdfparser/walk/walkstate.h"
#include "recognition/recognitioncontext.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TPDFStatementParser {
public:
    // The switches of a run (walkstate.h).
    using TSwitches = TWalkSwitches;

    // A walk in `ctx`, the context the pages were extracted in; it outlives
    // the parser.
    explicit TPDFStatementParser(TRecognitionContext& ctx);
    ~TPDFStatementParser();
    TPDFStatementParser(const TPDFStatementParser&) = delete;
    TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

    // The page walk over `pages`, then the emission into `transactions`.
    // Starts afresh: bank, statement type, switches and tables of an earlier
    // run are dropped. `pages` must outlive any reading of the tables.
    void Run(TPageList& pages, TTransactionList& transactions);

    // Reads the next runs as `type` instead of learning the kind from the
    // pages (TPageStartStage::ForceKind).
    void ForceStatementType(int type);
    // Told before each page is walked (its number from 1, the page count);
    // it may throw to stop the run.
    void SetPageCallback(std::function<void(int page, int count)> callback) { FPageCallback = std::move(callback); }

    // The tables of the last run, handed over (the parser keeps none).
    TCompleteTableList TakeTables();

    // Closes the current table and opens the next one, which becomes
    // CurrentTable and takes flags from the one before (debits, credits,
    // checks, alltransactions, the period; its skip flag when `keepskip`;
    // its header when `keepheader`, subject to the bank rules), with
    // `NewHeaderText` as its section title.
    void FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip);

    // --- what the run has learnt -------------------------------------------
    TRecognitionContext& Context() const { return FWalk.Context; }
    const TParseState& State() const { return FWalk.State; }
    // The date the statement was drawn up; 0 when it prints none.
    double StatementDate() const { return FStatementDate; }
    // The period settled before the walk (statementperiod.h).
    const TStatementPeriod& SettledPeriod() const { return FPeriodSettled; }
    const TSwitches& Switches() const { return FWalk.Switches; }
    // The statement was printed from a web page.
    bool WebPrinted() const { return FWalk.WebPrinted; }
    const TCompleteTableList& CompleteTables() const { return FWalk.Tables; }
    // The table being filled; null before the first table is opened.
    TCompleteTable* CurrentTable() const { return FWalk.CurrentTable; }
    // A recent table that received rows and lends its section title and
    // flags to tables without one; null when none.
    TCompleteTable* LastGoodTable() const { return FWalk.LastGoodTable; }

private:
    // statementparser.cpp
    void ResetRun();
    void WalkPage(TPage& page, TPageList& pages);
    void MainPass(TPage& page);
    TFlow MainPassStep(TPage& page, int& i);

    // The state every stage works on, and the stages, in the order they are
    // constructed: a stage may use one made before it.
    TWalkState FWalk;
    TPageStartStage FPageStart;
    TTextRepairStage FTextRepair;
    TPeriodStage FPeriod;
    TPrepareStage FPrepare;
    TSectionStage FSections;
    TRowStage FRows;
    double FStatementDate = 0;
    TStatementPeriod FPeriodSettled;
    std::function<void(int page, int count)> FPageCallback;
};
