// The preparation pass over a page (separator clean-up, early breaks, the
// statement period in a date text, the year after a date title, two dates in
// one element, small vertical offsets) and the flush at a page break.

#include "pdfparser/walk/preparestage.h"

#include "pdfparser/elements/wordsplit.h"
#include "pdfparser/tables/headermatch.h"
#include "recognition/datehelper.h"
#include "services/log/applog.h"

#include <cstdlib>

using Walk::At;
using Walk::Matches;

namespace {

// Elements printed on one line can differ in Top by a unit or two (mixed
// fonts, rounding of the PDF's baseline); up to this they count as one line.
constexpr int kLineOffsetTolerance = 2;
// A date under a date column title gives the statement year only when it is
// one of the last few years (not a birth date or a card's expiry).
constexpr int kRecentYears = 5;
// Gap left between a date printed inside an amount's box and the amount.
constexpr int kDateInAmountGap = 2;

QString WithBlanksFor(const QString& s, QChar separator)
{
    // Most texts hold neither separator: no copy to rewrite then.
    if (!s.contains(separator))
        return s.trimmed();
    return QString(s).replace(separator, QLatin1Char(' ')).trimmed();
}

} // namespace

QString TPrepareStage::FirstTypedText(const QString& value)
{
    return TrimBlanksAndControls(WithBlanksFor(value, QLatin1Char('_')));
}

void TPrepareStage::Run(TPage& page)
{
    // The last two elements are not prepared: their neighbours are missing.
    for (int i = 0; i < Walk::Count(page) - 2;) {
        if (PrepareElement(page, i) != TFlow::Again)
            ++i;
    }
}

TFlow TPrepareStage::PrepareElement(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    g->SetValue(WithBlanksFor(g->Value(), QLatin1Char('_')));
    g->SetValue(WithBlanksFor(g->Value(), QLatin1Char('|')));
    if (g->Value().isEmpty()) {
        Walk::RemoveAt(page, i);
        return TFlow::Again;
    }
    if (Matches(g, Keywords::TableHeaders(), TMatchMode::Starts)
        && !Matches(g, Sections::NonTransactionPhrases(), TMatchMode::Starts)
        && !Matches(g, Keywords::NoBreakPhrases(), TMatchMode::Starts))
        TTextElement::BreakIt(g, i, page);
    if (g->isText() && g->StartsWithDate())
        LearnPeriodFromDateText(page, i);
    if (!FWalk.Switches.PeriodYear && Matches(g, Keywords::DateHeaders(), TMatchMode::Starts))
        FWalk.Switches.DateHeader = true;
    if (FWalk.Switches.DateHeader && g->isDate())
        LearnYearAfterDateTitle(*g);
    if (SplitTwoDates(page, i))
        return TFlow::Again;
    StraightenOffsets(page, i);
    return TFlow::Next;
}

// A text that begins with a date is either a statement period ("01/01/2024
// - 01/31/2024") or a date glued to its description, which is broken apart.
void TPrepareStage::LearnPeriodFromDateText(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    double d1 = 0;
    double d2 = 0;
    if (!TDateHelper::FindDateRange(FWalk.Context, g->Value(), d1, d2)) {
        TTextElement::BreakIt(g, i, page);
        return;
    }
    if (d1 <= 0 || d2 <= 0)
        return;
    if (FWalk.CurrentTable == nullptr) {
        FWalk.FlushTable(false, QString(), false);
        LogText("flush for new page for dtae range");
    }
    FPeriod.ApplyPeriodRule(d1, d2, "--------1");
}

void TPrepareStage::LearnYearAfterDateTitle(const TTextElement& g)
{
    const int y = Walk::YearOf(g.DateValue());
    const int today = FWalk.Context.Today().year();
    if (y != TDateHelper::StatementYear(FWalk.Context) && today - kRecentYears < y && y <= today) {
        TDateHelper::SetStatementYear(FWalk.Context, y);
        FWalk.Switches.DateHeader = false;
    }
}

// "15 Jan 16 Jan" printed as one piece: two elements of half the width each.
bool TPrepareStage::SplitTwoDates(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    QString s1;
    QString s2;
    if (!TDateHelper::TwoDatesTogether(FWalk.Context, g->Value(), s1, s2))
        return false;
    g->Width = g->Width / 2;
    g->SetValue(s1);
    auto second = std::make_unique<TTextElement>(FWalk.Context, s2, g->Top, g->Left + g->Width, g->Height, g->Width);
    page.Texts.insert(page.Texts.begin() + i + 1, std::move(second));
    return true;
}

void TPrepareStage::StraightenOffsets(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    TTextElement* n = At(page, i + 1);
    TTextElement* q = At(page, i + 2);
    if (n == nullptr || q == nullptr)
        return;
    if (g->Top == q->Top && std::abs(n->Top - g->Top) <= kLineOffsetTolerance)
        n->Top = g->Top;
    else if (n->Top == q->Top && std::abs(g->Top - n->Top) <= kLineOffsetTolerance)
        g->Top = n->Top;
    else if (g->Top == n->Top && std::abs(q->Top - g->Top) <= kLineOffsetTolerance)
        q->Top = g->Top;
    // A date drawn inside an amount's box belongs beside it.
    if (g->Top == n->Top && g->isAmount() && n->isDate() && g->Left < n->Left && n->Right() < g->Right())
        g->Left = n->Right() + kDateInAmountGap;
}

void TPrepareStage::PageBreakFlush(TPage& page)
{
    if (FWalk.CurrentTable == nullptr) {
        FWalk.FlushTable(false, QString(), false);
        LogText("flush for new page");
        return;
    }
    if (page.Number <= 1)
        return;
    // A header row on the new page starts a new table.
    for (int i = 0; i + 2 < Walk::Count(page); ++i) {
        TTextElement* g = At(page, i);
        if (HeaderMatchSure(*g, At(page, i + 1), FWalk.State.BankCode, QString())
            && TTextElement::TextOnlyOnLine(g, i, page)) {
            if (FWalk.WebPrinted || FWalk.State.Profile().PageHeaderContinuesSection)
                FWalk.FlushTable(true, FWalk.CurrentTable->HeaderText, false);
            else
                FWalk.FlushTable(false, QString(), false);
            return;
        }
    }
}
