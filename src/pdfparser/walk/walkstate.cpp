// The walk's state and the table flush every stage may ask for.

#include "pdfparser/walk/walkstate.h"

#include "pdfparser/tables/headermatch.h"
#include "services/log/applog.h"

// Opens and closes the tables of a page walk and answers questions about the ones opened so far.
// FlushTable records the outgoing table as the last good one if it earned that, has
// PrepareFlushedTable hand its flags on, and makes the fresh table current. Tables owns the
// objects, while CurrentTable and LastGoodTable only point into it. FullListing searches the same
// list for an earlier complete listing that the current table may repeat.
TWalkState::TWalkState(TRecognitionContext& ctx)
    : Context(ctx)
{
}

void TWalkState::Reset()
{
    Tables.clear();
    // Both pointers aim at tables the clear has just destroyed, so they must be nulled with it.
    CurrentTable = nullptr;
    LastGoodTable = nullptr;
    WebPrinted = false;
    State = TParseState {};
    Switches = TWalkSwitches {};
}

void TWalkState::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip)
{
    TCompleteTable* old = CurrentTable;
    // With the header dropped, an untitled table after a skipped one reaches the branch of
    // PrepareFlushedTable that resets skip, so skipping ends here even when keepskip is true.
    if (old != nullptr && old->skip && keepheader && NewHeaderText.isEmpty())
        keepheader = false;
    if (State.Profile().NeverKeepsHeader)
        keepheader = false;
    if (NewHeaderText.isEmpty() && State.Profile().UntitledTableDropsHeader)
        keepheader = false;

    if (old != nullptr) {
        // Must come before PrepareFlushedTable copies the flag, or a listing that got no rows
        // would pass alltransactions on.
        if (old->alltransactions && old->Lines.empty())
            old->alltransactions = false;
        // An empty or skipped table leaves the earlier pointer in place, so LastGoodTable can be
        // older than the table being closed.
        if (!old->Lines.empty() && !old->skip)
            LastGoodTable = old;
    }

    auto fresh = std::make_unique<TCompleteTable>(Context);
    fresh->LastDate.clear();
    if (old != nullptr)
        PrepareFlushedTable(*fresh, old, keepheader, keepskip, NewHeaderText.isEmpty());
    fresh->HeaderText = NewHeaderText;
    // Taken before the move, which leaves `fresh` null.
    CurrentTable = fresh.get();
    Tables.push_back(std::move(fresh));
    LogText("flush table");
}

// What the next table inherits from the table it follows (`old`); `untitled`
// when it opens without a section title. Its HeaderText is still empty here.
void TWalkState::PrepareFlushedTable(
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
            // Because the titles are shared, this also changes Top as seen through the old table's
            // header.
            title->Top = 0;
            fresh.Header.AddText(title);
        }
        // A table still without rows passes its direction on.
        if (!old->Lines.empty() && State.Profile().KeptHeaderDropsSigns) {
            fresh.debits = false;
            fresh.credits = false;
        }
    } else if (untitled) {
        // Neither a title nor a header vouches for the old flags; only the period stays inherited.
        fresh.debits = false;
        fresh.credits = false;
        fresh.alltransactions = false;
        fresh.checks = false;
        fresh.skip = false;
    }
    if (State.Profile().TablesUnsigned) {
        fresh.debits = false;
        fresh.credits = false;
        fresh.checks = false;
    }
    // Runs last, so a match overrides the debits, credits and checks chosen above, but leaves
    // alltransactions and skip alone.
    if (LastGoodTable != nullptr && LastGoodTable->HeaderText == fresh.HeaderText) {
        fresh.debits = LastGoodTable->debits;
        fresh.credits = LastGoodTable->credits;
        fresh.checks = LastGoodTable->checks;
    }
}

bool TWalkState::HeaderSure(const TTextElement& t, const TTextElement* next) const
{
    const QString lastheader = CurrentTable != nullptr ? CurrentTable->HeaderText : QString();
    return HeaderMatchSure(t, next, State.BankCode, lastheader);
}

bool TWalkState::IsCreditCard() const
{
    return State.StatementType == StatementTypeCreditCard;
}

const TCompleteTable* TWalkState::FullListing(bool needMoneyTitle) const
{
    for (const std::unique_ptr<TCompleteTable>& t : Tables) {
        // A table never repeats itself.
        if (t.get() == CurrentTable)
            continue;
        // The row check matters because alltransactions may be merely inherited.
        if (t->alltransactions && !t->HeaderText.isEmpty() && !t->skip && !t->Lines.empty()
            && t->Header.HasText(QStringLiteral("Balance"))
            && (!needMoneyTitle || t->Header.HasTextMatch(Keywords::MoneyHeaders())))
            return t.get();
    }
    return nullptr;
}

bool TWalkState::RepeatsFullListing(bool needMoneyTitle) const
{
    return FullListing(needMoneyTitle) != nullptr;
}
