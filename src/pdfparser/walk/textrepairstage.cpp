// Text repair of the main pass (textrepairstage.h).

#include "pdfparser/walk/textrepairstage.h"

#include "pdfparser/knowledge/bankdetect.h"
#include "recognition/datehelper.h"
#include "services/log/applog.h"

#include <cstdlib>

using Walk::At;
using Walk::Matches;
using Walk::HasDigit;

namespace {

// Bank 1 prints some values twice in one piece ("12345612" style codes of 12
// characters whose ends repeat); the first 6 characters are the value.
constexpr int kDoubledValueLength = 12;
constexpr int kDoubledValueKeep = 6;
constexpr int kDoubledValueEnds = 2;
// Bank 14 writes day and month as "dd.mm" (5 characters, the dot third).
constexpr int kShortDottedDateLength = 5;
constexpr int kShortDottedDateDot = 2;
// A day number is written with at most 2 characters.
constexpr int kDayMaxLength = 2;
constexpr int kFirstDay = 1;
constexpr int kLastDay = 31;
// A year appended to "15 JAN" lies strictly between these.
constexpr int kYearAfter = 2000;
constexpr int kYearBefore = 2100;
// Words of one title print on one line; their Tops differ by less than this.
constexpr int kSameLineTolerance = 2;

bool IsOnlyDots(const QString& v)
{
    if (v.isEmpty())
        return false;
    for (QChar c : v) {
        if (c != QLatin1Char('.'))
            return false;
    }
    return true;
}

bool IsDayNumber(const TTextElement* e)
{
    if (e == nullptr || e->ElementType() != tenumber || e->Value().length() > kDayMaxLength)
        return false;
    bool ok = false;
    const int day = e->Value().toInt(&ok);
    return ok && day >= kFirstDay && day <= kLastDay;
}

bool IsShortDottedDate(const TTextElement* e)
{
    return e != nullptr && e->Value().length() == kShortDottedDateLength
        && e->Value().at(kShortDottedDateDot) == QLatin1Char('.');
}

void AppendNext(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    TTextElement* n = At(page, i + 1);
    g->SetValue(g->Value() + QLatin1Char(' ') + n->Value());
    Walk::RemoveAt(page, i + 1);
}

bool OnOneLine(const TTextElement* g, const TTextElement* n)
{
    return g != nullptr && n != nullptr && std::abs(g->Top - n->Top) < kSameLineTolerance;
}

// The word after `i` begins a line that goes on with more words: a title
// row ("Date" "Description" "Amount"), whose first word is its own title and
// not the second half of a two-word title printed on the line above.
bool BeginsLongerLine(const TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    return !OnOneLine(g, n) && OnOneLine(n, At(page, i + 2));
}

} // namespace

TFlow TTextRepairStage::Run(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    if (IsOnlyDots(g->Value()))
        return TFlow::Next;
    const TTextElement* n = At(page, i + 1);
    if (g->Value() == QLatin1String("-") && n != nullptr && n->Top >= g->Top)
        return TFlow::Next;
    BreakTitlesAndDates(page, i);
    OrderDateRange(page, i);
    if (g->Value().contains(QLatin1Char('=')))
        g->SetValue(QString(g->Value()).remove(QLatin1Char('=')));
    RepairBankValues(page, i);
    JoinDayAndMonth(page, i);
    JoinTrailingMinus(page, i);
    JoinTwoWordTitles(page, i);
    JoinSectionWords(page, i);
    return JoinPhrases(page, i);
}

void TTextRepairStage::BreakTitlesAndDates(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    const bool checkTitleInSection = Matches(g, Keywords::CheckHeaders(), TMatchMode::Starts)
        && MatchesIn(FWalk.CurrentTable->HeaderText, WalkKeywords::CheckOrCreditSections(), TMatchMode::Starts);
    if ((Matches(g, Keywords::TableHeaders(), TMatchMode::Starts) || checkTitleInSection)
        && !Matches(g, Sections::NonTransactionPhrases(), TMatchMode::Starts))
        TTextElement::BreakIt(g, i, page);
    if (g->isText() && g->StartsWithDate())
        TTextElement::BreakIt(g, i, page);
    // "Check No." "Description": the dots of abbreviated titles would keep
    // the header breaker from seeing the titles.
    if (g->isText() && g->Value().contains(QLatin1Char('.')) && !HasDigit(g->Value())
        && Matches(g, WalkKeywords::TableAndCheckHeaders(), TMatchMode::Contains)) {
        g->SetValue(QString(g->Value()).replace(QLatin1Char('.'), QLatin1Char(' ')));
        if (Matches(g, WalkKeywords::DateOrCheckHeaders(), TMatchMode::Starts))
            TTextElement::BreakHeader(g, i, page);
    }
}

// "01/01/2024" "01/31/2024" "TO": the words of a period printed out of
// order are put back as date, "TO", date.
void TTextRepairStage::OrderDateRange(TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    TTextElement* n = At(page, i + 1);
    TTextElement* q = At(page, i + 2);
    if (n == nullptr || q == nullptr || !g->isDate() || !n->isDate()
        || !Matches(q, WalkKeywords::ThroughOrTo(), TMatchMode::Exact))
        return;
    const QString date = n->Value();
    n->SetValue(q->Value());
    q->SetValue(date);
    q->Top = n->Top;
    if (FWalk.CurrentTable->Lines.empty())
        FWalk.FlushTable(false, QString(), false);
}

void TTextRepairStage::RepairBankValues(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    if (FWalk.State.Profile().ValuesPrintedTwice) {
        const QString v = g->Value();
        if (v.length() == kDoubledValueLength && v.left(kDoubledValueEnds) == v.right(kDoubledValueEnds))
            g->SetValue(v.left(kDoubledValueKeep));
    }
    if (FWalk.State.Profile().ShortDottedDates) {
        if (IsShortDottedDate(g)) {
            g->SetValue(QString(g->Value()).replace(QLatin1Char('.'), QLatin1Char('/')));
            LogText(g->Value());
        }
        TTextElement* n = At(page, i + 1);
        if (IsShortDottedDate(n))
            n->SetValue(QString(n->Value()).replace(QLatin1Char('.'), QLatin1Char('/')));
    }
}

// "15" "JAN" ("2024") become "15 JAN 2024"; "JAN" "15" become "JAN 15".
void TTextRepairStage::JoinDayAndMonth(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if (!Walk::SameTop(g, n))
        return;
    if (IsDayNumber(g) && Matches(n, WalkKeywords::MonthNames(), TMatchMode::Exact)) {
        AppendNext(page, i);
        n = At(page, i + 1);
        if (Walk::SameTop(g, n) && n->isWholeNumber() && n->AmountValue() > kYearAfter
            && n->AmountValue() < kYearBefore)
            AppendNext(page, i);
        return;
    }
    if (g->isText() && IsDayNumber(n) && Matches(g, Keywords::MonthAbbreviations(), TMatchMode::Exact))
        AppendNext(page, i);
}

// "25.00" "-": the minus printed after an amount belongs to it.
void TTextRepairStage::JoinTrailingMinus(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if (n == nullptr || g->ElementType() != tenumber || n->Value() != QLatin1String("-"))
        return;
    g->SetValue(QLatin1Char('-') + g->Value());
    g->Width = n->Right() - g->Left;
    Walk::RemoveAt(page, i + 1);
}

void TTextRepairStage::JoinTwoWordTitles(TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if (n == nullptr || BeginsLongerLine(page, i))
        return;
    for (const WalkKeywords::TTitlePair& pair : WalkKeywords::TwoWordTitles()) {
        if (Matches(g, *pair.First, TMatchMode::Exact) && Matches(n, *pair.Second, TMatchMode::Exact)) {
            Walk::JoinNext(page, i);
            return;
        }
    }
}

// A section title or a column title printed in two pieces on one line.
void TTextRepairStage::JoinSectionWords(TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if (OnOneLine(g, n)
        && MatchesIn(SectionCleanUp(g->Value() + QLatin1Char(' ') + n->Value()), WalkKeywords::SectionTitles(),
            TMatchMode::Starts))
        Walk::JoinNext(page, i);
    n = At(page, i + 1);
    if (OnOneLine(g, n) && MatchesIn(g->Value() + n->Value(), Keywords::TableHeaders(), TMatchMode::Exact))
        Walk::JoinNext(page, i);
}

TFlow TTextRepairStage::JoinPhrases(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if (n == nullptr)
        return TFlow::Continue;
    using namespace WalkKeywords;
    if (Matches(g, TransactionWord(), TMatchMode::Exact) && Matches(n, DetailsWord(), TMatchMode::Exact)) {
        Walk::JoinNext(page, i);
        FWalk.FlushTable(false, g->Value(), false);
        FWalk.CurrentTable->HeaderText = g->Value();
        FWalk.CurrentTable->skip = false;
        FWalk.CurrentTable->credits = false;
        FWalk.CurrentTable->checks = false;
        LogText("special Transaction details flush");
        return TFlow::Again;
    }
    if (Matches(g, BalanceWord(), TMatchMode::Exact) && Matches(n, ForwardWord(), TMatchMode::Exact))
        Walk::JoinNext(page, i);
    n = At(page, i + 1);
    if (Matches(g, TransactionsByWords(), TMatchMode::Exact) && Matches(n, DateWord(), TMatchMode::Exact))
        Walk::JoinNext(page, i);
    n = At(page, i + 1);
    if (Matches(g, YourTransactionWords(), TMatchMode::Exact) && Matches(n, DetailsWord(), TMatchMode::Exact))
        Walk::JoinNext(page, i);
    n = At(page, i + 1);
    const TTextElement* q = At(page, i + 2);
    if (g->isDate() && Matches(n, ThroughOrTo(), TMatchMode::Exact) && q != nullptr && q->isDate()) {
        Walk::JoinNext(page, i);
        Walk::JoinNext(page, i);
        LogText(g->Value());
        if (FWalk.CurrentTable->Lines.empty())
            FWalk.FlushTable(false, QString(), false);
    }
    n = At(page, i + 1);
    if (n != nullptr && g->isText() && TDateHelper::HasMonth(FWalk.Context, g->Value()) && n->isWholeNumber())
        Walk::JoinNext(page, i);
    return TFlow::Continue;
}
