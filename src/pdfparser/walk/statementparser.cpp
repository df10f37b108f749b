// The parser's entry points, the order of the page walk, and the table flush.

#include "pdfparser/walk/statementparser.h"

#include "model/parsedtransaction.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/tables/headermatch.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/emission/statementdate.h"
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
    : FContext(ctx)
{
}

TPDFStatementParser::~TPDFStatementParser() = default;

TCompleteTableList TPDFStatementParser::TakeTables()
{
    FCurrentTable = nullptr;
    FLastGoodTable = nullptr;
    return std::move(FCompleteTables);
}

void TPDFStatementParser::Run(TPageList& pages, TTransactionList& transactions)
{
    // Whether a dot separates the parts of a date is learnt from each
    // statement afresh: a statement with dotted dates must not make the next
    // one read its "1.23" amounts as dates.
    TDateHelper::ConsiderDotAsSeparator(FContext, true);
    TDateHelper::DateDotSeparatorConfirmed(FContext, false);
    ResetRun();
    for (const std::unique_ptr<TPage>& page : pages)
        WalkPage(*page, pages);
    const std::size_t first = transactions.size();
    EmitTransactions(FContext, FCompleteTables, FState, transactions);
    FStatementDate = FindStatementDate(pages);
    KeepDatesBeforeStatementDate(transactions, first, FStatementDate);
}

void TPDFStatementParser::ResetRun()
{
    FCompleteTables.clear();
    FCurrentTable = nullptr;
    FLastGoodTable = nullptr;
    FWebPrinted = false;
    FState = TParseState {};
    FSwitches = TSwitches {};
    FStatementDate = 0;
}

void TPDFStatementParser::WalkPage(TPage& page, TPageList& pages)
{
    StartPage(page);
    if (page.Number == 1)
        LearnFromFirstPage(page, pages);
    else
        CleanLaterPage(page);
    PreparePage(page);
    PageBreakFlush(page);
    MainPass(page);
}

void TPDFStatementParser::MainPass(TPage& page)
{
    int i = 0;
    int revisits = 0;
    while (i < Walk::Count(page) - 1 && !FSwitches.PageStop) {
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
    TFlow flow = RepairText(page, i);
    if (flow != TFlow::Continue)
        return flow;
    flow = LearnYear(page, i);
    if (flow != TFlow::Continue)
        return flow;
    flow = FollowSections(page, i);
    if (flow != TFlow::Continue)
        return flow;
    return BuildRows(page, i);
}

void TPDFStatementParser::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip)
{
    TCompleteTable* old = FCurrentTable;
    if (old != nullptr && old->skip && keepheader && NewHeaderText.isEmpty())
        keepheader = false;
    if (FState.Profile().NeverKeepsHeader)
        keepheader = false;
    if (NewHeaderText.isEmpty() && FState.Profile().UntitledTableDropsHeader)
        keepheader = false;

    if (old != nullptr) {
        if (old->alltransactions && old->Lines.empty())
            old->alltransactions = false;
        if (!old->Lines.empty() && !old->skip)
            FLastGoodTable = old;
    }

    auto fresh = std::make_unique<TCompleteTable>(FContext);
    fresh->LastDate.clear();
    if (old != nullptr)
        PrepareFlushedTable(*fresh, old, keepheader, keepskip, NewHeaderText.isEmpty());
    fresh->HeaderText = NewHeaderText;
    FCurrentTable = fresh.get();
    FCompleteTables.push_back(std::move(fresh));
    LogText("flush table");
}

// What the next table inherits from the table it follows (`old`); `untitled`
// when it opens without a section title. Its HeaderText is still empty here.
void TPDFStatementParser::PrepareFlushedTable(
    TCompleteTable& fresh, TCompleteTable* old, bool keepheader, bool keepskip, bool untitled)
{
    fresh.debits = old->debits;
    fresh.credits = old->credits;
    fresh.checks = old->checks;
    fresh.alltransactions = old->alltransactions;
    fresh.fromdate = old->fromdate;
    fresh.todate = old->todate;
    fresh.skip = keepskip ? old->skip : false;
    if (keepheader) {
        // The titles are shared, not copied: they belong to the page (or to
        // the table that made them up), which outlives both tables.
        for (TTextElement* title : old->Header.Texts) {
            title->Top = 0;
            fresh.Header.AddText(title);
        }
        if (!old->Lines.empty() && FState.Profile().KeptHeaderDropsSigns) {
            fresh.debits = false;
            fresh.credits = false;
        }
    } else if (untitled) {
        fresh.debits = false;
        fresh.credits = false;
        fresh.alltransactions = false;
        fresh.checks = false;
        fresh.skip = false;
    }
    if (FState.Profile().TablesUnsigned) {
        fresh.debits = false;
        fresh.credits = false;
        fresh.checks = false;
    }
    if (FLastGoodTable != nullptr && FLastGoodTable->HeaderText == fresh.HeaderText) {
        fresh.debits = FLastGoodTable->debits;
        fresh.credits = FLastGoodTable->credits;
        fresh.checks = FLastGoodTable->checks;
    }
}

bool TPDFStatementParser::HeaderSure(const TTextElement& t, const TTextElement* next) const
{
    const QString lastheader = FCurrentTable != nullptr ? FCurrentTable->HeaderText : QString();
    return HeaderMatchSure(t, next, FState.BankCode, lastheader);
}

bool TPDFStatementParser::IsCreditCard() const
{
    return FState.StatementType == StatementTypeCreditCard;
}

