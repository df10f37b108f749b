// The parser's entry points, the order of the page walk, and the table flush.

#include "pdfparser/walk/statementparser.h"

#include "pdfparser/walk/datesahead.h"

#include "model/parsedtransaction.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/tables/headermatch.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/period/statementdate.h"
#include "pdfparser/period/statementperiod.h"
#include "recognition/datehelper.h"
#include "services/log/applog.h"

#include <algorithm>

namespace {

// How often the main pass may look at the same index again before it moves
// on regardless. Every rule that asks for another look has removed or split
// something, so a handful suffices; the limit only keeps damaged text from
// holding the walk in place.
constexpr int kMaxRevisits = 16;

} // namespace

TPDFStatementParser::TPDFStatementParser(TRecognitionContext& ctx)
    : FWalk(ctx)
    , FPageStart(FWalk)
    , FTextRepair(FWalk)
    , FPeriod(FWalk)
    , FPrepare(FWalk, FPeriod)
    , FSections(FWalk)
    , FRows(FWalk)
{
}

TPDFStatementParser::~TPDFStatementParser() = default;

TCompleteTableList TPDFStatementParser::TakeTables()
{
    FWalk.CurrentTable = nullptr;
    FWalk.LastGoodTable = nullptr;
    return std::move(FWalk.Tables);
}

void TPDFStatementParser::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip)
{
    FWalk.FlushTable(keepheader, NewHeaderText, keepskip);
}

void TPDFStatementParser::ForceStatementType(int type)
{
    FPageStart.ForceKind(type);
}

void TPDFStatementParser::Run(TPageList& pages, TTransactionList& transactions)
{
    // Whether a dot separates the parts of a date is learnt from each
    // statement afresh: a statement with dotted dates must not make the next
    // one read its "1.23" amounts as dates.
    TDateHelper::ConsiderDotAsSeparator(FWalk.Context, true);
    TDateHelper::DateDotSeparatorConfirmed(FWalk.Context, false);
    ResetRun();
    // The period first: rows printed without a year are dated from it.
    FPeriodSettled = SettleStatementPeriod(FWalk.Context, pages);
    {
        TWalkDatesAhead ahead(FWalk.Context, pages);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (FPageCallback)
                FPageCallback(int(i) + 1, int(pages.size()));
            ahead.Before(i);
            WalkPage(*pages[i], pages);
        }
    }
    const std::size_t first = transactions.size();
    EmitTransactions(FWalk.Context, FWalk.Tables, FWalk.State, transactions, &pages);
    FStatementDate = FindStatementDate(pages);
    KeepDatesBeforeStatementDate(transactions, first, FStatementDate);
}

void TPDFStatementParser::ResetRun()
{
    FWalk.Reset();
    FStatementDate = 0;
    FPeriodSettled = {};
}

void TPDFStatementParser::WalkPage(TPage& page, TPageList& pages)
{
    FPageStart.Start(page);
    if (page.Number == 1)
        FPageStart.LearnFromFirstPage(page, pages);
    else
        FPageStart.CleanLaterPage(page);
    FPrepare.Run(page);
    FPrepare.PageBreakFlush(page);
    MainPass(page);
}

void TPDFStatementParser::MainPass(TPage& page)
{
    int i = 0;
    int revisits = 0;
    while (i < Walk::Count(page) - 1 && !FWalk.Switches.PageStop) {
        const int before = i;
        const TFlow flow = MainPassStep(page, i);
        if (flow == TFlow::Continue || flow == TFlow::Next) {
            i = before + 1;
        } else if (flow == TFlow::Again) {
            i = before;
            if (++revisits > kMaxRevisits)
                i = before + 1;
        } else if (i <= before) {
            // A row or header that ended where it began: never stand still.
            i = before + 1;
        }
        if (i != before)
            revisits = 0;
    }
}

// One element of the main pass: text repair, year learning, sections, rows.
TFlow TPDFStatementParser::MainPassStep(TPage& page, int& i)
{
    TFlow flow = FTextRepair.Run(page, i);
    if (flow != TFlow::Continue)
        return flow;
    flow = FPeriod.Run(page, i);
    if (flow != TFlow::Continue)
        return flow;
    flow = FSections.Run(page, i);
    if (flow != TFlow::Continue)
        return flow;
    return FRows.Run(page, i);
}



