// Following the statement's sections: a title alone on its line (deposits,
// withdrawals, checks, totals, summaries, daily balances) closes the table
// before it and opens one whose flags say what its amounts mean. The rules
// are tried in a fixed order and the first that fires decides.

#include "pdfparser/walk/sectionstage.h"

#include "model/descriptioncleanup.h"
#include "pdfparser/knowledge/bankdetect.h"
#include "pdfparser/tables/headermatch.h"
#include "services/log/applog.h"

using Walk::At;
using Walk::Matches;
using Walk::HasDigit;

namespace {

// Words of a section title printed in pieces are put together while the
// title stays shorter than this; longer runs are sentences, not titles.
constexpr int kSectionTitleMaxLength = 40;
// An activity title has fewer letters than this ("ACCOUNT ACTIVITY", not a
// paragraph that mentions it).
constexpr int kActivityTitleMaxLetters = 40;
// A check-section title is at most this long unless it is a continuation.
constexpr int kCheckTitleMaxLength = 39;
// A gap below the last row of more than this many times the row's element
// height ends the table.
constexpr int kTableGapFactor = 2;

bool NoNotSectionWords(const QString& R)
{
    return !MatchesIn(R, WalkKeywords::NotSectionWords(), TMatchMode::Contains);
}

// A title that is, word for word, one of a section list's titles is that
// section even when it holds a word that otherwise marks prose or a card
// product ("ATM & DEBIT CARD WITHDRAWALS" holds "CARD"): the lists name
// such titles themselves.
bool TitleOf(const QString& R, const TKeywordList& sections)
{
    return NoNotSectionWords(R) || MatchesIn(R, sections, TMatchMode::Exact);
}

// N is absent, text, or on a lower line than g: g stands alone as a title.
bool NextIsTextOrBelow(const TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    return n == nullptr || n->isText() || g->Top < n->Top;
}

// N is a number or date on g's line: g is the label of a value.
bool NextIsValueOnLine(const TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    return n != nullptr && !n->isText() && g->Top >= n->Top;
}

// Joins page.Texts[j] into page.Texts[i] (value, width) and removes it.
void JoinInto(TPage& page, int i, int j)
{
    TTextElement* g = At(page, i);
    const TTextElement* e = At(page, j);
    g->SetValue(g->Value() + QLatin1Char(' ') + e->Value());
    g->Width = e->Right() - g->Left;
    Walk::RemoveAt(page, j);
}

} // namespace

TFlow TSectionStage::Run(TPage& page, int& i)
{
    AssembleSectionTitle(page, i);
    const TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    // Two titles in a row start a new header: the table before has ended.
    // The new table stands under the same section title, so it keeps the
    // section's skip flag: a header row under "DAILY BALANCE SUMMARY" does
    // not turn daily balances into transactions.
    if (!FWalk.State.Profile().TitlePairKeepsTable && n != nullptr && FWalk.HeaderSure(*g, n) && FWalk.HeaderSure(*n, nullptr)) {
        FWalk.FlushTable(false, FWalk.CurrentTable->HeaderText, true);
        LogText("non td new header found flush");
    }
    if (!IsSectionCandidate(page, i))
        return TFlow::Continue;
    return ApplySectionRules(page, i);
}

// "DEPOSITS AND" "OTHER CREDITS": words of one title printed as pieces.
void TSectionStage::AssembleSectionTitle(TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if (!g->isText() || n == nullptr || !n->isText() || !Walk::SameTop(g, n))
        return;
    if (FWalk.HeaderSure(*g, n) || FWalk.HeaderSure(*n, nullptr))
        return;
    QString title = g->Value() + n->Value();
    if (title.length() >= kSectionTitleMaxLength)
        return;
    const TTextElement* q = At(page, i + 2);
    if (q != nullptr && q->isText() && Walk::SameTop(g, q) && !FWalk.HeaderSure(*q, nullptr)
        && (title + q->Value()).length() < kSectionTitleMaxLength)
        title += q->Value();
    const bool bothKinds = MatchesIn(title, Sections::CreditSections(), TMatchMode::Contains)
        && MatchesIn(title, Sections::DebitSections(), TMatchMode::Contains);
    if (!MatchesIn(title, Sections::NonTransactionPhrases(), TMatchMode::Contains) || bothKinds)
        return;
    Walk::JoinNext(page, i);
    n = At(page, i + 1);
    if (n != nullptr && n->isText() && Walk::SameTop(g, n))
        Walk::JoinNext(page, i);
}

bool TSectionStage::IsSectionCandidate(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    const TLine& header = FWalk.CurrentTable->Header;
    if (!g->isText() || (header.Right > 0 && header.Right < g->Left) || FWalk.State.Profile().NoAssembledSectionTitles
        || !TTextElement::TextOnlyOnLine(g, i, page))
        return false;
    const TTextElement* n = At(page, i + 1);
    if (i == 0 || n == nullptr)
        return true;
    // "DEPOSITS" beside "WITHDRAWALS": column titles of a summary, not a
    // section title.
    if (Matches(n, WalkKeywords::DebitOrCheckSections(), TMatchMode::Starts)
        && Matches(g, Sections::CreditSections(), TMatchMode::Starts))
        return false;
    return !(Matches(g, WalkKeywords::DebitOrCheckSections(), TMatchMode::Starts)
        && Matches(At(page, i - 1), Sections::CreditSections(), TMatchMode::Starts));
}

TFlow TSectionStage::ApplySectionRules(TPage& page, int& i)
{
    const QString R = SectionCleanUp(At(page, i)->Value()).toUpper();
    if (FlushForTotals(page, i, R) || FlushForTableStop(R))
        return TFlow::Next;
    FlushForGap(page, i);
    if (OpenSkippedSection(R) || CloseForStatementInfo(R) || OpenActivitySection(page, i, R)
        || OpenTransfersSection(page, i, R) || OpenDebitSection(page, i, R) || OpenHardBreak(page, i, R))
        return TFlow::Next;
    if (OpenCheckSection(page, i, R))
        return TFlow::Resume;
    if (OpenCreditSection(page, i, R))
        return TFlow::Next;
    if (FlushForTotalsLine(page, i, R))
        return TFlow::Continue;
    if (StopAtCheckImages(page, i))
        return TFlow::Next;
    if (OpenTitledTable(page, i, R))
        return TFlow::Next;
    return TFlow::Continue;
}

// Does the line that begins with page.Texts[i] hold a description title?
bool LineHasDescriptionTitle(const TPage& page, int i)
{
    const TTextElement* first = At(page, i);
    for (const TTextElement* e = first; e != nullptr && Walk::SameTop(first, e); e = At(page, ++i)) {
        if (Matches(e, Keywords::MemoHeaders(), TMatchMode::Exact))
            return true;
    }
    return false;
}

// Last rule: words alone on their line right above a header row, while the
// rows of the table before are skipped ("ACCOUNT SUMMARY" with its own
// header, then "Electronic Credits" over "Date Description Amount"). The
// line titles a new table of transactions; without this its header would be
// read as a row of the summary and its rows skipped with it. Only a header
// with a description column counts: a daily balance listing has none and
// stays skipped.
bool TSectionStage::OpenTitledTable(const TPage& page, int i, const QString& R)
{
    const TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    const TTextElement* q = At(page, i + 2);
    if (!FWalk.CurrentTable->skip || R.length() >= kSectionTitleMaxLength || n == nullptr || q == nullptr
        || n->Top <= g->Top || !Walk::SameTop(n, q) || !FWalk.HeaderSure(*n, q) || !FWalk.HeaderSure(*q, nullptr)
        || !LineHasDescriptionTitle(page, i + 1))
        return false;
    FWalk.FlushTable(false, R, false);
    // The skipped section's flags (money in and out at once) are no sign
    // for the rows under the new title.
    ClearSectionFlags();
    LogText("table title ", R);
    return true;
}

// Rule 1: a totals line ends the table.
bool TSectionStage::FlushForTotals(const TPage& page, int i, const QString& R)
{
    if (!MatchesIn(R, Sections::TotalsPhrases(), TMatchMode::Contains) || FWalk.State.Profile().TotalsKeepTable
        || NextIsValueOnLine(page, i))
        return false;
    FWalk.FlushTable(false, R, false);
    LogText("totals ", R);
    return true;
}

// Rule 2: "continued on", "NEW BALANCE" and the like after rows.
bool TSectionStage::FlushForTableStop(const QString& R)
{
    if (!MatchesIn(R, WalkKeywords::TableStopPhrases(), TMatchMode::Contains) || !NoNotSectionWords(R)
        || FWalk.CurrentTable->Lines.empty())
        return false;
    FWalk.FlushTable(false, R, false);
    LogText("tablestop ", R);
    return true;
}

// Rule 3: a title far below the last row; the table ends but keeps its
// header for what follows. The next rules are still tried.
void TSectionStage::FlushForGap(const TPage& page, int i)
{
    if (FWalk.CurrentTable->Lines.empty() || FWalk.CurrentTable->Lines.back()->Texts.empty())
        return;
    const TTextElement* g = At(page, i);
    const TLine& row = *FWalk.CurrentTable->Lines.back();
    const TTextElement* last = row.Texts.back();
    if (last->Height * kTableGapFactor >= g->Top - row.Bottom)
        return;
    LogText("flush:", g->Value(), ":", g->Top, ";", row.Bottom, ";", last->Height);
    FWalk.FlushTable(true, QString(), false);
}

// Rule 4: summaries, daily balances, returned checks: rows that are not
// transactions.
bool TSectionStage::OpenSkippedSection(const QString& R)
{
    if (!MatchesIn(R, Sections::SkipSections(), TMatchMode::Starts) || !NoNotSectionWords(R))
        return false;
    FWalk.FlushTable(false, R, false);
    FWalk.CurrentTable->skip = true;
    FWalk.CurrentTable->debits = true;
    FWalk.CurrentTable->credits = true;
    FWalk.LastGoodTable = nullptr;
    LogText("non transactions ", R);
    return true;
}

// Rule 5: account information lines end the table's money flags.
bool TSectionStage::CloseForStatementInfo(const QString& R)
{
    if (!MatchesIn(R, WalkKeywords::StatementInfoPhrases(), TMatchMode::Starts) || FWalk.State.Profile().StatementInfoKeepsTable
        || !NoNotSectionWords(R))
        return false;
    FWalk.FlushTable(false, FWalk.CurrentTable->HeaderText, false);
    FWalk.CurrentTable->debits = false;
    FWalk.CurrentTable->credits = false;
    FWalk.CurrentTable->checks = false;
    return true;
}

// Rule 6: a listing of all activity.
bool TSectionStage::OpenActivitySection(const TPage& page, int i, const QString& R)
{
    if (!MatchesIn(R, Sections::ActivitySections(), TMatchMode::Starts)
        || StripNumbers(R).length() >= kActivityTitleMaxLetters || !NextIsTextOrBelow(page, i)
        || !NoNotSectionWords(R))
        return false;
    const bool keepheader = MatchesIn(R, WalkKeywords::StatementWord(), TMatchMode::Starts);
    FWalk.FlushTable(keepheader, At(page, i)->Value(), false);
    ClearSectionFlags();
    LogText("transactions ", R);
    return true;
}

// Rule 7: "TRANSFERS" alone; bank 16 lists them on the side they went.
bool TSectionStage::OpenTransfersSection(const TPage& page, int i, const QString& R)
{
    if (!MatchesIn(R, WalkKeywords::TransfersWord(), TMatchMode::Exact) || !NextIsTextOrBelow(page, i)
        || !NoNotSectionWords(R))
        return false;
    const bool wasDebits = FWalk.CurrentTable->debits;
    FWalk.FlushTable(FWalk.Switches.KeepHeader, R, false);
    ClearSectionFlags();
    if (FWalk.State.Profile().TransfersKeepDebitFlag) {
        if (wasDebits)
            FWalk.CurrentTable->debits = true;
        else
            FWalk.CurrentTable->credits = true;
    }
    LogText("transfers ", R);
    return true;
}

// Rule 8: withdrawals and other money out.
bool TSectionStage::OpenDebitSection(const TPage& page, int i, const QString& R)
{
    const bool debitTitle = MatchesIn(R, Sections::DebitSections(), TMatchMode::Starts)
        || (MatchesIn(R, WalkKeywords::PaymentsWord(), TMatchMode::Starts) && !FWalk.IsCreditCard());
    if (!debitTitle || FWalk.State.Profile().IgnoresDebitTitles || !NextIsTextOrBelow(page, i) || !TitleOf(R, Sections::DebitSections()))
        return false;
    const TTextElement* n = At(page, i + 1);
    const TTextElement* q = At(page, i + 2);
    const bool headerFollows = n != nullptr && q != nullptr && HeaderMatchSure(*n, q, FWalk.State.BankCode, QString());
    if (headerFollows || FWalk.State.Profile().DebitSectionHasOwnHeader)
        FWalk.FlushTable(false, R, false);
    else
        FWalk.FlushTable(FWalk.Switches.KeepHeader, R, false);
    ClearSectionFlags();
    FWalk.CurrentTable->debits = true;
    if (!FWalk.IsCreditCard() && FWalk.RepeatsFullListing(false))
        FWalk.CurrentTable->skip = true;
    LogText("withdrawals ", R);
    return true;
}

// Rule 9: titles that always end what came before.
bool TSectionStage::OpenHardBreak(const TPage& page, int i, const QString& R)
{
    if (!MatchesIn(R, WalkKeywords::HardBreakPhrases(), TMatchMode::Starts))
        return false;
    FWalk.FlushTable(false, At(page, i)->Value(), false);
    ClearSectionFlags();
    LogText("hard brake ", At(page, i)->Value());
    return true;
}

// Rule 10: a check listing (money out, with check numbers). Words that follow
// the title on its line become part of it; the walk resumes below the line.
bool TSectionStage::OpenCheckSection(TPage& page, int& i, const QString& R)
{
    if (!MatchesIn(R, Sections::CheckSections(), TMatchMode::Starts)
        || (R.length() > kCheckTitleMaxLength && !MatchesIn(R, WalkKeywords::ContinuedWord(), TMatchMode::Starts))
        || Matches(At(page, i), WalkKeywords::EndingOrBalance(), TMatchMode::Contains))
        return false;
    if (FWalk.State.Profile().CheckSectionHasOwnHeader) {
        FWalk.FlushTable(false, R, false);
    } else {
        const TTextElement* n = At(page, i + 1);
        if (n != nullptr && HeaderMatchSure(*n, At(page, i + 2), FWalk.State.BankCode, R))
            FWalk.Switches.KeepHeader = false;
        FWalk.FlushTable(FWalk.Switches.KeepHeader, R, false);
    }
    ClearSectionFlags();
    FWalk.CurrentTable->debits = true;
    FWalk.CurrentTable->checks = true;
    if (!FWalk.IsCreditCard() && FWalk.RepeatsFullListing(false))
        FWalk.CurrentTable->skip = true;
    LogText("checks ", R);
    i = JoinCheckTitleLine(page, i);
    return true;
}

// The index at which the walk resumes after a check-section title.
int TSectionStage::JoinCheckTitleLine(TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    int j = i + 1;
    while (j < Walk::Count(page) - 2) {
        const TTextElement* e = At(page, j);
        if (e->Top > g->Bottom())
            return j;
        if (FWalk.HeaderSure(*e, nullptr))
            return i + 1;
        if (e->Top == g->Top)
            JoinInto(page, i, j);
        else
            ++j;
    }
    return i + 1;
}

// Rule 11: deposits and other money in.
bool TSectionStage::OpenCreditSection(const TPage& page, int i, const QString& R)
{
    const bool creditTitle = MatchesIn(R, Sections::CreditSections(), TMatchMode::Starts)
        || (MatchesIn(R, WalkKeywords::PaymentsWord(), TMatchMode::Starts) && FWalk.IsCreditCard());
    if (!creditTitle || MatchesIn(R, Sections::DebitSections(), TMatchMode::Contains)
        || !TitleOf(R, Sections::CreditSections())
        || FWalk.State.Profile().IgnoresCreditTitles || NextIsValueOnLine(page, i))
        return false;
    if (FWalk.State.Profile().CreditSectionHasOwnHeader)
        FWalk.FlushTable(false, R, false);
    else
        FWalk.FlushTable(FWalk.Switches.KeepHeader, R, false);
    ClearSectionFlags();
    FWalk.CurrentTable->credits = true;
    LogText("deposits ", At(page, i)->Value());
    return true;
}

// Rule 12: "DEPOSITS 3" and the like: a count or total under a section
// title; the table ends and the element may still start a row.
bool TSectionStage::FlushForTotalsLine(const TPage& page, int i, const QString& R)
{
    if (!MatchesIn(R, WalkKeywords::AllMoneySections(), TMatchMode::Starts) || !HasDigit(At(page, i)->Value()))
        return false;
    FWalk.FlushTable(false, QString(), false);
    LogText("flush for a totals line ", At(page, i)->Value());
    return true;
}

// Rule 13: pages of check images carry no transactions.
bool TSectionStage::StopAtCheckImages(const TPage& page, int i)
{
    if (!Matches(At(page, i), WalkKeywords::CheckImagesTitle(), TMatchMode::Starts))
        return false;
    FWalk.Switches.PageStop = true;
    LogText("IMAGES FOR CHECKS - SKIPPING PAGE");
    return true;
}

void TSectionStage::ClearSectionFlags()
{
    FWalk.CurrentTable->skip = false;
    FWalk.CurrentTable->debits = false;
    FWalk.CurrentTable->credits = false;
    FWalk.CurrentTable->checks = false;
    FWalk.CurrentTable->alltransactions = false;
}
