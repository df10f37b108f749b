// The row assembly's stops for an element below the row's first line: text
// too far below, balance and total lines, dates and amounts that start the
// next row, and the layouts of a few banks.

#include "pdfparser/tables/headermatch.h"
#include "pdfparser/elements/pageedit.h"
#include "pdfparser/tables/rowassembly_p.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "services/log/applog.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A text this close to where the description starts is RBC's shifted
// description column of the next row.
constexpr int kRbcColumnTolerance = 2;

// A table's title has at most this many words after its first.
constexpr int kTitleWordsLimit = 5;

const TKeywordList& TotalLines()
{
    static const TKeywordList list(QStringLiteral(R"("TOTAL","CLOSINGBALANCE")"));
    return list;
}

// HSBC prints the payment type in front of every row's description.
bool IsHsbcPaymentType(const QString& s)
{
    static const std::array<QStringView, 9> types { u"VIS", u"DD", u"BP", u"CR", u"ATM", u"TFR", u"SO", u"DR",
        u")))" };
    return std::find(types.begin(), types.end(), QStringView(s)) != types.end();
}

bool StartsWith(const TTextElement& e, const TKeywordList& list)
{
    return MatchesIn(e.Value(), list, TMatchMode::Starts);
}

bool Stop(const char* why)
{
    LogText(why);
    return true;
}

// More than a line below the row, unless an amount-first layout continues
// under its last column.
bool TooLow(const TRowBuild& r, const TTextElement* t)
{
    if (t->Top <= r.row.Bottom + r.row.LastLineHeight)
        return false;
    return !(r.amountFirst && r.HLast() && t->Left >= r.HLast()->Left);
}

// Words on a lower line with a header row right under them title the next
// table ("Electronic Debits" over "Date Description Amount"); they never
// continue this row's description. Engines whose boxes of neighbouring lines
// overlap would otherwise carry the title and the header into a row that has
// not found its amount yet.
bool TitleOverHeader(const TRowBuild& r, int p)
{
    const TTextElement* t = ElementAt(r.page, p);
    // The title's words may stand as pieces of their own; the header row
    // starts with the first element below them.
    int k = p + 1;
    for (; k < ElementCount(r.page) && k <= p + kTitleWordsLimit; ++k) {
        const TTextElement* e = ElementAt(r.page, k);
        if (e->Top > t->Middle())
            break;
        if (!e->isText())
            return false;
    }
    if (k + 1 >= ElementCount(r.page) || !t->isText())
        return false;
    // The upper line of a header printed on two lines ("Post Trans" over
    // "Date Date Description") is no title.
    if (HeaderMatchSure(*t, ElementAt(r.page, p + 1), r.state.BankCode, r.table.HeaderText))
        return false;
    const TTextElement* n = ElementAt(r.page, k);
    const TTextElement* q = ElementAt(r.page, k + 1);
    if (n->Top <= t->Middle() || q->Top != n->Top)
        return false;
    return HeaderMatchSure(*n, q, r.state.BankCode, r.table.HeaderText)
        && HeaderMatchSure(*q, nullptr, r.state.BankCode, r.table.HeaderText);
}

// Below the row's middle: a balance line, a table's title, or text left of
// a row that does not start with text.
bool LowerLineStops(const TRowBuild& r, int p)
{
    const TTextElement* t = ElementAt(r.page, p);
    if (t->Top <= r.row.Middle)
        return false;
    if (StartsWith(*t, Sections::NonTransactionPhrases()) || StartsWith(*t, Sections::BalancePhrases()))
        return Stop("break - lower balance line");
    if (TitleOverHeader(r, p))
        return Stop("break - title over a header");
    const TTextElement* rowFirst = r.row.Texts.empty() ? nullptr : r.row.Texts.front();
    if (rowFirst && t->Left < rowFirst->Left && !rowFirst->isText())
        return Stop("break - new line because it is lefter than the first in line");
    return false;
}

// A text on the next line that has an amount of its own is the next row's.
bool LineWithOwnAmountStops(TRowBuild& r, int p)
{
    TTextElement* t = ElementAt(r.page, p);
    if (!TTextElement::AmountOnLine(t, p, r.page))
        return false;
    const bool continues = r.amountFirst
        && ((!r.row.Texts.empty() && t->Left >= r.row.Texts.back()->Left)
            || (r.HLast() && t->Left >= r.HLast()->Left));
    if (!continues)
        return Stop("text on new line, but this line has amount, and amount is already found");
    LogText("text continues on next line");
    return false;
}

// A text right of the row's left edge followed, on its own line, by an
// amount under the header.
bool AmountFollowsOnLine(const TRowBuild& r, int p)
{
    const TTextElement* t = ElementAt(r.page, p);
    if (!t->isText() || t->Left <= r.row.Left)
        return false;
    for (int q = p + 1; q < ElementCount(r.page); ++q) {
        const TTextElement* e = ElementAt(r.page, q);
        if (e->Top > t->Middle())
            break;
        if (e->isAmount() && (r.Header().Texts.empty() || e->Left < r.Header().Right))
            return Stop("break do break");
    }
    return false;
}

// The row has its amount and `t` lies on a later line.
bool AfterAmountStops(TRowBuild& r, int p)
{
    const TTextElement* amount = r.row.AmountText;
    TTextElement* t = ElementAt(r.page, p);
    if (!amount || !((t->Top > r.row.Middle && !r.Complete()) || t->Top > amount->Middle()))
        return false;
    if ((t->isDate() || t->StartsWithDate()) && t->Left == r.row.Left)
        return Stop("break - date on new line");
    if (StartsWith(*t, TotalLines()))
        return Stop("break total line");
    const TBankProfile& bank = r.state.Profile();
    if (bank.ShiftingDescriptionColumn && std::abs(t->Left - r.descriptionStart) < kRbcColumnTolerance)
        return Stop("break rbc shifter column");
    if (LineWithOwnAmountStops(r, p))
        return true;
    t = ElementAt(r.page, p);
    if (bank.PaymentTypeStartsRow && IsHsbcPaymentType(t->Value()))
        return Stop("break for HSBC");
    if (bank.LowerLineStartsRow && t->Top > r.row.Middle)
        return Stop("break for td or capitalone");
    return AmountFollowsOnLine(r, p);
}

} // namespace

bool FurtherStops(TRowBuild& r, int p)
{
    const TTextElement* t = ElementAt(r.page, p);
    if (TooLow(r, t))
        return Stop("break because lower");
    if (r.state.Profile().AmountEndsRow && r.row.AmountText && !r.amountFirst)
        return Stop("capital one break");
    if (LowerLineStops(r, p))
        return true;
    return AfterAmountStops(r, p);
}
