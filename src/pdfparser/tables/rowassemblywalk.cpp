// The walk of the row assembly: what happens to each element after the
// row's first.

#include "pdfparser/elements/pageedit.h"
#include "pdfparser/tables/rowassembly_p.h"

#include "pdfparser/knowledge/vocabulary.h"
#include "recognition/amountmark.h"
#include "recognition/datehelper.h"
#include "services/log/applog.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// A "0" and a number whose tops differ by less than this stand on one line.
constexpr int kZeroPlaceholderTopDifference = 3;

const TKeywordList& CashBack()
{
    static const TKeywordList list(QStringLiteral(R"("CASHBACK")"));
    return list;
}

// A debit or credit mark printed as a piece of its own after an amount
// ("Cr", "DR", the German "S" and "H"); the one-letter "C" and "D" are left
// alone, as they are as often a column's code letter.
bool IsSeparateMark(const TTextElement& n)
{
    const QString& v = n.Value();
    if (v.size() == 1 && v != u"S" && v != u"H")
        return false;
    return MarkWord(v) != TAmountMark::None;
}

bool Match(const TTextElement& e, const TKeywordList& list, TMatchMode mode)
{
    return MatchesIn(e.Value(), list, mode);
}

// What the walk's tests ask about the header's last title. Every element
// of every row under one header asks the same questions about the same
// title, and the answers depend on its text alone, so they are kept for the
// last title text asked about.
struct TLastTitleKinds {
    bool balanceExact = false;
    bool moneyContains = false;   // AmountHeaders or BalanceHeaders, contains mode
    bool valueColumn = false;     // dates, money, references or balances, contains mode
};

const TLastTitleKinds& LastTitleKinds(const TTextElement& title)
{
    struct TKept {
        QString value;
        TLastTitleKinds kinds;
        bool used = false;
    };
    thread_local TKept kept;
    if (kept.used && kept.value == title.Value())
        return kept.kinds;
    using namespace Keywords;
    TLastTitleKinds& k = kept.kinds;
    k.balanceExact = Match(title, BalanceHeaders(), TMatchMode::Exact);
    const bool balance = Match(title, BalanceHeaders(), TMatchMode::Contains);
    k.moneyContains = Match(title, AmountHeaders(), TMatchMode::Contains) || balance;
    k.valueColumn = Match(title, DateHeaders(), TMatchMode::Contains)
        || Match(title, MoneyHeaders(), TMatchMode::Contains)
        || Match(title, ReferenceHeaders(), TMatchMode::Contains) || balance;
    kept.value = title.Value();
    kept.used = true;
    return k;
}

bool IsNumber(const TTextElement& e)
{
    return e.ElementType() == tenumber;
}

// 3.2: a balance line ("Closing balance 1,234.56") below a row that has its
// amount ends the row.
bool BalanceLineBelow(TRowBuild& r, int p)
{
    TTextElement* t = ElementAt(r.page, p);
    if (t->Top < r.row.Bottom)
        return false;
    bool balanceLine = false;
    if (t->isAmount()) {
        const TTextElement* after = ElementAt(r.page, p + 1);
        balanceLine = after && Match(*after, Sections::BalancePhrases(), TMatchMode::Starts);
    } else {
        balanceLine = Match(*t, Sections::BalancePhrases(), TMatchMode::Starts)
            && TTextElement::AmountOnLine(t, p, r.page);
    }
    return balanceLine && r.row.AmountText;
}

// 3.3: a number printed inside the description column (a store number) is
// text.
void NumberInDescription(TRowBuild& r, TTextElement* t)
{
    if (!IsNumber(*t) || r.row.Texts.empty() || t->Left - r.row.Right >= t->Height || t->Broken())
        return;
    const auto& titles = r.Header().Texts;
    for (size_t i = 0; i + 1 < titles.size(); ++i) {
        const TTextElement* T = titles[i];
        const TTextElement* U = titles[i + 1];
        if (t->Left < T->Left || U->Left < t->Right())
            continue;
        const bool moneyAfter = Match(*U, Keywords::AmountHeaders(), TMatchMode::Starts)
            || Match(*U, Keywords::DebitCreditHeaders(), TMatchMode::Starts)
            || Match(*U, Keywords::BalanceHeaders(), TMatchMode::Starts);
        if (Match(*T, Keywords::MemoHeaders(), TMatchMode::Starts) && moneyAfter) {
            t->SetTreatAsText(true);
            return;
        }
    }
}

// 3.4: a one-word text holding a title word with dots ("Ref.No.123") loses
// its dots and is broken into its words, and "CASHBACK" keeps its amount as
// text. Other texts stay whole: a description printed as one piece must
// overlap its column title as one piece, and a date or amount glued to a text
// is split off below (SplitLeadingValues), which breaking every text would
// make pointless.
void CleanUpText(TRowBuild& r, int p)
{
    TTextElement* t = ElementAt(r.page, p);
    if (t->isText() && Match(*t, Keywords::TableHeaders(), TMatchMode::Contains)
        && !t->Value().contains(u' ')) {
        t->SetValue(QString(t->Value()).replace(u'.', u' '));
        TTextElement::BreakIt(t, p, r.page);
    }
    const TTextElement* n1 = ElementAt(r.page, p + 1);
    const TTextElement* n2 = ElementAt(r.page, p + 2);
    if (n1 && n2 && Match(*t, CashBack(), TMatchMode::Starts) && n1->isAmount() && n2->isAmount()) {
        t->SetValue(t->Value() + n1->Value());
        RemoveElement(r.page, p + 1);
    }
}

// 3.5: the row ends at its balance, a balance or page-break line, or a
// section title; elements right of an amount or balance column are skipped.
std::optional<TWalk> EndsOrSkips(const TRowBuild& r, const TTextElement* t)
{
    if (r.row.Texts.empty() || r.Header().Texts.empty())
        return std::nullopt;
    const TTextElement* last = r.row.Texts.back();
    const TTextElement* hLast = r.HLast();
    if (t->isDate() && IsNumber(*last) && last->Top < t->Top && LastTitleKinds(*hLast).balanceExact
        && hLast->Left < last->Right())
        return TWalk::Stop;
    if ((Match(*t, Sections::BalancePhrases(), TMatchMode::Starts)
            || Match(*t, Sections::PageBreakPhrases(), TMatchMode::Starts))
        && last->Top < t->Top)
        return TWalk::Stop;
    const TTextElement* rowFirst = r.row.Texts.front();
    if (Match(*t, Sections::NonTransactionPhrases(), TMatchMode::Starts) && rowFirst->Left >= t->Left
        && rowFirst->Top < t->Top)
        return TWalk::Stop;
    if (hLast->Right() < t->Left && LastTitleKinds(*hLast).moneyContains && r.row.AmountText)
        return TWalk::Skip;
    return std::nullopt;
}

// 3.6: dates and amounts seen so far.
void Count(TRowBuild& r, TTextElement* t)
{
    if (t->isDate()) {
        if (r.dateSeen)
            r.secondDateSeen = true;
        else
            r.dateSeen = true;
    }
    if (t->isAmount()) {
        if (r.secondDateSeen || r.amountSeen) {
            if (r.amountSeen && r.dateSeen)
                r.twoAmounts = true;
        } else {
            r.amountSeen = true;
        }
    }
    t->SetYear(TDateHelper::YearForDatesWithoutOne(r.page.Context()));
}

// 3.7: an element well beyond the header's last column, once the row has its
// amount.
bool FarRight(const TRowBuild& r, const TTextElement* t)
{
    const TTextElement* hLast = r.HLast();
    if (!hLast || !r.row.AmountText || r.amountFirst)
        return false;
    if (!LastTitleKinds(*hLast).valueColumn)
        return false;
    const int headerRight = r.Header().Right;
    return headerRight + hLast->Width < t->Left
        || (r.state.Profile().ValueBeyondHeaderRight && headerRight < t->Left);
}

bool Beside(const TTextElement& t, const TTextElement& n)
{
    return n.Top == t.Top || (t.Left < n.Left && n.Left < t.Right());
}

// 3.9: a sign, a decimal part or a placeholder printed as a piece of its own.
void JoinWithNext(TRowBuild& r, int p)
{
    TTextElement* t = ElementAt(r.page, p);
    TTextElement* n = ElementAt(r.page, p + 1);
    if (!n)
        return;
    if (IsNumber(*t) && n->Value() == u"-" && Beside(*t, *n)) {
        t->SetValue(u'-' + t->Value());
        RemoveElement(r.page, p + 1);
    } else if (IsNumber(*t) && IsSeparateMark(*n) && Beside(*t, *n)) {
        // The amount keeps its place; the mark travels with it.
        t->SetValue(t->Value() + u' ' + n->Value());
        RemoveElement(r.page, p + 1);
    } else if (IsNumber(*t) && IsNumber(*n) && n->Value().startsWith(u'.') && !t->Value().contains(u'.')
        && Beside(*t, *n)) {
        t->SetValue(t->Value() + n->Value());
        t->Width = n->Right() - t->Left;
        RemoveElement(r.page, p + 1);
    } else if (t->Value() == u"0" && IsNumber(*n) && std::abs(n->Top - t->Top) < kZeroPlaceholderTopDifference
        && t->Left < n->Left && n->Left < t->Right()) {
        RemoveElement(r.page, p);
    } else if (t->Value() == u"-" && n->isAmount() && n->Top == t->Top && n->Left - t->Right() < n->Width) {
        t->SetValue(u'-' + n->Value());
        t->Left = n->Left;
        RemoveElement(r.page, p + 1);
    }
}

// Splits a leading part (`part`, of `t`) off into a new element before it;
// `t` keeps the rest and the part of its box right of the new element.
void SplitOffFront(TRowBuild& r, int p, const QString& part, const QString& rest)
{
    TTextElement* t = ElementAt(r.page, p);
    const int w = WidthShare(t->Width, part.length(), t->Value().length());
    TTextElement* front = InsertElement(r.page, p, part, t->Top, t->Left, t->Height, w);
    front->SetYear(TDateHelper::YearForDatesWithoutOne(r.page.Context()));
    t->SetValue(rest);
    t->Left += w;
    t->Width = std::max(t->Width - w, 1);
}

// 3.10: a date (when the row has none yet) or an amount glued to the front of
// a text.
void SplitLeadingValues(TRowBuild& r, int p)
{
    QString part;
    QString rest;
    TTextElement* t = ElementAt(r.page, p);
    if (t->isText() && !r.row.DateText && t->ExtractDate(part, rest))
        SplitOffFront(r, p, part, rest);
    t = ElementAt(r.page, p);
    if (t->isText() && t->ExtractAmount(part, rest))
        SplitOffFront(r, p, part, rest);
}

// 3.12: a date under the date column, or a value under the row's amount that
// is not description, starts the next row.
bool NewRowBelow(const TRowBuild& r, const TTextElement* t)
{
    if (t->Top < r.row.Bottom)
        return false;
    if (t->isDate() && r.HeaderCount() >= 2 && t->Left < r.H0()->Right())
        return true;
    const TTextElement* amount = r.row.AmountText;
    return amount && !r.amountFirst && t->FitsElementVertically(*amount)
        && !t->FitsMemoColumn(r.table.MemoColumn());
}

// 3.14: left of the header and of the row.
bool OutsideLeft(const TRowBuild& r, const TTextElement* t)
{
    const TTextElement* h0 = r.H0();
    if (!h0 || t->Right() >= h0->Left)
        return false;
    return r.row.Texts.empty() || t->Right() < r.row.Texts.front()->Left;
}

// 3.15: the element lies under the header or right of it (or there is no
// header to compare with).
bool BelongsToRow(const TRowBuild& r, const TTextElement* t)
{
    return !r.table.HeaderFound() || r.amountFirst || t->FitsLineVertically(r.Header())
        || r.Header().Right < t->Left;
}

} // namespace

TWalk ExamineElement(TRowBuild& r, int p)
{
    TTextElement* t = ElementAt(r.page, p);
    if (t->Value() == u"$")
        return TWalk::Skip;
    if (BalanceLineBelow(r, p))
        return TWalk::Stop;
    NumberInDescription(r, t);
    CleanUpText(r, p);
    if (const std::optional<TWalk> w = EndsOrSkips(r, t))
        return *w;
    Count(r, t);
    if (FarRight(r, t))
        return TWalk::Skip;
    if (t->isText() && r.row.Texts.size() == 1 && r.first->isDate())
        r.descriptionStart = t->Left;
    JoinWithNext(r, p);
    SplitLeadingValues(r, p);
    JoinMonthAndDay(r.page, p);
    t = ElementAt(r.page, p);
    if (NewRowBelow(r, t) || FurtherStops(r, p))
        return TWalk::Stop;
    if (OutsideLeft(r, t)) {
        LogText(t->Value(), " - skipping this because outside header and line boundaries");
        return TWalk::Skip;
    }
    if (!BelongsToRow(r, t))
        return TWalk::Skip;
    r.row.AddText(t);
    LogText("added to line: ", t->Value());
    return TWalk::Take;
}
