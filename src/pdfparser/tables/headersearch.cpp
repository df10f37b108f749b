// Collecting the row of column titles: FindHeader and the collection steps.

#include "pdfparser/tables/headersearch.h"

#include "pdfparser/tables/completetable.h"
#include "pdfparser/tables/headermatch.h"
#include "pdfparser/tables/headersearch_p.h"
#include "pdfparser/elements/pageedit.h"
#include "pdfparser/knowledge/titlekinds.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "services/log/applog.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace HeaderWords;

// A full header: balance, debit, credit, description and date titles.
constexpr std::uint8_t kAllColumns
    = ColumnCode::Balance | ColumnCode::Amount | ColumnCode::Description | ColumnCode::Date;
// Two pieces whose tops differ by less than this stand on one printed line.
constexpr int kSameLineTopDifference = 2;
// A piece starting with a character above this code is the accented tail of
// the title before it, cut off by the PDF (as in "D" "ÉBIT").
constexpr int kAccentedTailMinCode = 200;
// The end of the Latin letters with diacritics (Latin Extended-B). A piece
// beginning with a letter of another script (Cyrillic, Greek) is a word of
// its own, never the tail of the title before it.
constexpr int kAccentedTailMaxCode = 0x024F;

bool Match(const TTextElement& e, const TKeywordList& list, TMatchMode mode)
{
    return MatchesIn(e.Value(), list, mode);
}

// What the collection does after looking at one element.
enum class TStep {
    Next, // go on with the next element
    Again, // look at the same position again (the element changed)
    End, // the title row is complete
    Reject, // a false alarm: no header here
};

// The state of one collection.
struct TCollector {
    TPage& page;
    TCompleteTable& table;
    const TParseState& state;
    TTextElement* first;
    // Position of the element looked at.
    int a;
    // The position after the last element taken as a title.
    int last;
    // The value of the last title built by a join.
    QString prev;
    // A right limit for titles on statements of banks 3 and 15.
    int b = 0;

    TTextElement* Next() const { return ElementAt(page, a + 1); }
    TLine& Header() const { return table.Header; }
};

// Joins the element after `item` into it: value, width and (optionally)
// height, then removes it from the page.
void JoinNext(TCollector& c, TTextElement* item, bool height)
{
    TTextElement* next = c.Next();
    item->SetValue(item->Value() + u' ' + next->Value());
    item->Width = next->Right() - item->Left;
    if (height)
        item->Height = next->Bottom() - item->Top;
    RemoveElement(c.page, c.a + 1);
}

// 2.3: a section title ("TOTAL DEPOSITS") that stands on a line of its own
// after the titles ends them.
bool SectionTitleStops(const TCollector& c, const TTextElement* item)
{
    const TTextElement* next = c.Next();
    if (c.a <= 0 || !next)
        return false;
    const TTextElement* before = ElementAt(c.page, c.a - 1);
    bool candidate = Match(*item, Sections::NonTransactionPhrases(), TMatchMode::Starts);
    if (before->Bottom() >= item->Top) {
        candidate = Match(*item, Sections::NonTransactionPhrases(), TMatchMode::Exact)
            && !Match(*item, Keywords::DebitHeaders(), TMatchMode::Starts)
            && !Match(*item, Keywords::CreditHeaders(), TMatchMode::Starts);
    }
    if (!candidate)
        return false;
    if (item->Bottom() < next->Top)
        return true;
    const TTextElement* afterNext = ElementAt(c.page, c.a + 2);
    return Match(*next, Continued(), TMatchMode::Contains) && afterNext && afterNext->Top > item->Bottom();
}

// 2.4: dots inside a title ("Ref.No.") become blanks, then titles run
// together in one piece are split.
void BreakTitles(TCollector& c, TTextElement* item)
{
    if (item->Value() == c.prev)
        return;
    if (item->isText() && item->Value().contains(u'.')) {
        const bool digit
            = std::any_of(item->Value().begin(), item->Value().end(), [](QChar ch) { return ch.isDigit(); });
        if (!digit)
            item->SetValue(QString(item->Value()).replace(u'.', u' '));
    }
    TTextElement::BreakHeader(item, c.a, c.page);
}

// 2.5: an accented tail printed as its own piece joins the title before it.
void JoinAccentedTail(TCollector& c, TTextElement* item)
{
    const TTextElement* next = c.Next();
    if (!next || next->Value().length() < 2 || next->Value().at(0).unicode() <= kAccentedTailMinCode
        || next->Value().at(0).unicode() > kAccentedTailMaxCode)
        return;
    if (item->Right() < next->Right()) {
        item->Width = next->Right() - item->Left;
        RemoveElement(c.page, c.a + 1);
    }
}

// 2.6 and 2.9: two pieces of one title.
bool JoinTitlePieces(TCollector& c, TTextElement* item)
{
    const TTextElement* next = c.Next();
    if (!next)
        return false;
    if (JoinsInTitleRow(*item, *next)) {
        JoinNext(c, item, true);
        c.prev = item->Value();
        return true;
    }
    return false;
}

bool JoinTableTitleWords(TCollector& c, TTextElement* item)
{
    const TTextElement* next = c.Next();
    if (!next || std::abs(item->Top - next->Top) >= kSameLineTopDifference)
        return false;
    if (!MatchesIn(Upper(*item) + Upper(*next), Keywords::TableHeaders(), TMatchMode::Exact))
        return false;
    JoinNext(c, item, false);
    c.prev = item->Value();
    return true;
}

// 2.7 and 2.8: a section title below the titles or a "continued" line.
bool IsFalseAlarm(const TCollector& c, const TTextElement* item)
{
    if (Match(*item, HeaderStopPhrases(), TMatchMode::Starts) && c.Header().Bottom < item->Top) {
        LogText("false header detection, section name");
        return true;
    }
    if (Match(*item, Continue(), TMatchMode::Starts)) {
        LogText("false header detection, continued");
        return true;
    }
    return false;
}

// 2.10.1 to 2.10.3: titles written differently by some banks.
void NormaliseTitle(TCollector& c, TTextElement* item)
{
    if (c.state.Profile().ActivityDescriptionTitle && Upper(*item) == u"ACTIVITY") {
        const TTextElement* next = c.Next();
        if (next && Upper(*next) == u"DESCRIPTION")
            JoinNext(c, item, false);
        else if (next && Match(*next, Amount(), TMatchMode::Contains))
            item->SetValue(QStringLiteral("DESCRIPTION"));
    }
    if (Upper(*item) == u"VALEUR")
        item->SetValue(c.Header().HasText(QStringLiteral("DATE")) ? QStringLiteral("POSTED")
                                                                  : QStringLiteral("DATE POSTED"));
    if (Match(*item, DescriptionTitles(), TMatchMode::Exact))
        item->SetValue(QStringLiteral("DESCRIPTION"));
    else if (Match(*item, DebitCredit(), TMatchMode::Exact))
        item->SetValue(QStringLiteral("Amount"));
}

// 2.10.4: could `item` be one of the row's titles?
bool IsTitleCandidate(const TCollector& c, const TTextElement* item)
{
    if (!item->isText())
        return false;
    const TTextElement* next = c.Next();
    const bool notFirst = item != c.first;
    return !notFirst || item->FitsLineHorizontally(c.Header())
        || (next && HeaderMatchSure(*item, next, c.state.BankCode, c.table.HeaderText))
        || (notFirst && Match(*item, InterestAndCurrencies(), TMatchMode::Exact))
        || (notFirst
            && (Match(*item, Keywords::DebitHeaders(), TMatchMode::Starts)
                || Match(*item, Keywords::CreditHeaders(), TMatchMode::Starts)));
}

// The normal form of an amount title: "AMOUNT", or "FINANCE".
void NormaliseAmountTitle(TTextElement* item)
{
    const bool plainAmount = Match(*item, Amount(), TMatchMode::Contains)
        && !Match(*item, Tax(), TMatchMode::Contains) && !Match(*item, Finance(), TMatchMode::Contains)
        && !item->Value().contains(u'#')
        && !Match(*item, Keywords::DebitCreditHeaders(), TMatchMode::Contains);
    if (plainAmount)
        item->SetValue(QStringLiteral("AMOUNT"));
    if (Match(*item, FinanceAmount(), TMatchMode::Exact))
        item->SetValue(QStringLiteral("FINANCE"));
}

// Adds `item` to the header unless the same title already stands there.
void AddTitle(TCollector& c, TTextElement* item)
{
    LogText("header ", item->Value(), " is found");
    NormaliseAmountTitle(item);
    for (const TTextElement* h : c.Header().Texts) {
        if (h->Value() == item->Value() && h->Left >= item->Left && h->Left <= item->Right()) {
            LogText("DUPLICATE ", item->Value(), " LEFT ", h->Left, " ", item->Left, " TOP ", h->Top, " ",
                item->Top);
            c.last = c.a + 1;
            return;
        }
    }
    c.Header().AddText(item);
    c.last = c.a + 1;
}

// 2.10.5: takes a title candidate. Returns the step to take.
TStep TakeCandidate(TCollector& c, TTextElement* item)
{
    const TBankProfile& bank = c.state.Profile();
    if (bank.AmountTitleBoundsHeader) {
        if (Match(*item, Keywords::AmountHeaders(), TMatchMode::Starts))
            c.b = item->Right();
        if (c.b == 0 && !HeaderMatch(item->Value()))
            c.b = item->Left;
    }
    if (c.Header().HasTextMatch(Payment()) && Match(*item, DebitOrWithdraw(), TMatchMode::Contains)) {
        LogText("false header detection");
        return TStep::Reject;
    }
    if (HeaderMatch(item->Value()) && (c.b == 0 || item->Left < c.b))
        AddTitle(c, item);
    const TTextElement* next = c.Next();
    const bool fullHeader = c.table.HeaderMap() == kAllColumns
        && (bank.FullHeaderWithoutBalance
            || MatchesIn(Upper(*item), Keywords::BalanceHeaders(), TMatchMode::Exact));
    if (fullHeader && !(next && MatchesIn(Upper(*next), Keywords::DateHeadersShort(), TMatchMode::Starts)))
        return TStep::End;
    return TStep::Next;
}

// 2.10.6: an element that is no title ends the row when it stands below the
// titles or is no text, unless it or the next looks like a title.
TStep PassNonTitle(const TCollector& c, const TTextElement* item)
{
    const TTextElement* next = c.Next();
    const bool below = c.Header().Bottom < item->Top;
    const bool looksLikeTitle = Match(*item, Keywords::TableHeaders(), TMatchMode::Starts)
        || (next && Match(*next, Keywords::TableHeaders(), TMatchMode::Starts));
    if (((below || !item->isText()) && !looksLikeTitle) || (below && item->isDate()))
        return TStep::End;
    return TStep::Next;
}

// 2.10: the element as a title, or not.
TStep ConsiderTitle(TCollector& c, TTextElement* item)
{
    if (c.state.Profile().PointedWordsNotTitles && Match(*item, Point(), TMatchMode::Contains))
        return TStep::Next;
    NormaliseTitle(c, item);
    if (IsTitleCandidate(c, item))
        return TakeCandidate(c, item);
    return PassNonTitle(c, item);
}

// Step 2 for the element at c.a.
TStep CollectOne(TCollector& c)
{
    TTextElement* item = ElementAt(c.page, c.a);
    if (c.Header().HasText(QStringLiteral("AMOUNT"))
        && Match(*item, DebitCreditSections(), TMatchMode::Starts))
        return TStep::Next;
    if (c.Header().HasText(QStringLiteral("DATE")) && Match(*item, DescriptionTitles(), TMatchMode::Exact))
        item->SetValue(QStringLiteral("DESCRIPTION"));
    if (SectionTitleStops(c, item))
        return TStep::End;
    BreakTitles(c, item);
    JoinAccentedTail(c, item);
    if (JoinTitlePieces(c, item))
        return TStep::Again;
    if (IsFalseAlarm(c, item))
        return TStep::Reject;
    if (JoinTableTitleWords(c, item))
        return TStep::Again;
    return ConsiderTitle(c, item);
}

// Step 2: walks the row of titles. False on a false alarm.
bool CollectTitles(TCollector& c)
{
    while (c.a < ElementCount(c.page) - 1) {
        switch (CollectOne(c)) {
        case TStep::Next:
            ++c.a;
            break;
        case TStep::Again:
            break;
        case TStep::End:
            return true;
        case TStep::Reject:
            c.Header().Clear();
            return false;
        }
    }
    return true;
}

// Step 1.
void StartSearch(TCollector& c)
{
    c.Header().Clear();
    if (Match(*c.first, Keywords::TableHeaders(), TMatchMode::Contains))
        c.first->SetValue(QString(c.first->Value()).replace(u'.', u' '));
    TTextElement::BreakHeader(c.first, c.a, c.page);
}

// Right edge of the header's first date title and left edge of its first
// money title; false when either is missing.
bool DateAndMoneyBounds(const TCompleteTable& table, int& dateRight, int& moneyLeft)
{
    dateRight = -1;
    moneyLeft = -1;
    for (const TTextElement* t : table.Header.Texts) {
        const TTitleKinds kinds = TitleKinds(t->Value());
        if (kinds.date && dateRight < 0)
            dateRight = t->Right();
        else if (kinds.amount && (moneyLeft < 0 || t->Left < moneyLeft))
            moneyLeft = t->Left;
    }
    return dateRight >= 0 && moneyLeft > dateRight;
}

// A title row with a date and a money title but no description title: the
// widest word the vocabulary does not know, printed on the row between them
// ("Remarks", or a title in a language the vocabulary lacks), names the
// description column. Elements from..to-1 of the page are the row's.
void AdoptUnknownDescription(TPage& page, TCompleteTable& table, int from, int to)
{
    const std::uint8_t map = table.HeaderMap();
    if ((map & ColumnCode::Date) == 0 || (map & ColumnCode::Amount) == 0 || (map & ColumnCode::Description) != 0)
        return;
    int dateRight = 0;
    int moneyLeft = 0;
    if (!DateAndMoneyBounds(table, dateRight, moneyLeft))
        return;
    const TLine& header = table.Header;
    TTextElement* best = nullptr;
    for (int k = from; k < to && k < ElementCount(page); ++k) {
        TTextElement* e = ElementAt(page, k);
        const bool taken = std::find(header.Texts.begin(), header.Texts.end(), e) != header.Texts.end();
        // A word printed a blank after the date title ends that title
        // ("Data lanç.", "Date posted"), it names no column of its own.
        const bool dateTitleTail = e->Left - dateRight < e->Height;
        if (taken || !e->isText() || e->Top > header.Bottom || e->Bottom() < header.Top || e->Left <= dateRight
            || e->Right() >= moneyLeft || dateTitleTail)
            continue;
        if (best == nullptr || e->Width > best->Width)
            best = e;
    }
    if (best == nullptr)
        return;
    LogText("unknown title taken for the description: ", best->Value());
    best->SetValue(QStringLiteral("DESCRIPTION"));
    table.Header.AddText(best);
    std::stable_sort(table.Header.Texts.begin(), table.Header.Texts.end(),
        [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
}

} // namespace

bool FindHeader(
    TPage& page, TCompleteTable& table, int& ifirst, TTextElement* first, const TParseState& state)
{
    if (!first || ElementAt(page, ifirst) != first)
        return false;
    TCollector c { page, table, state, first, ifirst, ifirst, QString() };
    StartSearch(c);
    if (!CollectTitles(c))
        return false;
    LogText("header collected");
    if (table.Header.Texts.empty())
        return false;
    DropSentenceTitles(table);
    AdoptUnknownDescription(page, table, ifirst, c.last);
    const TTextElement* lastAbove = MergeTitlesAbove(page, table, ifirst);
    const bool result = CheckCompleteness(table, lastAbove);
    if (!result)
        return false;
    MergeHeaderTitles(table);
    AddDescriptionTitle(table);
    FinalTitlePass(table);
    NumberDuplicateTitles(table);
    ifirst = c.last;
    if (table.Header.HasText(QStringLiteral("DUE DATE")))
        table.skip = true;
    return result;
}
