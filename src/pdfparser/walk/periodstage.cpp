// Learning the statement's year and period. Dates printed without a year
// take the date recogniser's StatementYear; the walk moves it whenever the
// statement tells its year: a statement period, a year in the first column
// of a table, a phrase such as "Year to date 2023". A period that runs over
// a new year is kept on the table (fromdate, todate) so that the emission can
// give December and January rows their own years.

#include "pdfparser/walk/periodstage.h"

#include "recognition/datehelper.h"
#include "services/log/applog.h"

using Walk::At;
using Walk::Matches;

namespace {

// A year learnt from the statement is believed when it lies strictly
// between these and is not in the future (TDateHelper::CurrentYear).
constexpr int kYearRangeAfter = 2000;
constexpr int kYearRangeBefore = 2100;
// A number in the first column of a table is a year from 2000 to 2100
// inclusive.
constexpr int kColumnYearFirst = 2000;
constexpr int kColumnYearLast = 2100;
// The year after "20" in a phrase: four characters.
constexpr int kYearDigits = 4;

bool InRange(const TRecognitionContext& ctx, int y)
{
    return y > kYearRangeAfter && y < kYearRangeBefore && y <= TDateHelper::CurrentYear(ctx);
}

bool HasFromAndTo(const TTextElement* g)
{
    return Matches(g, WalkKeywords::FromOrDu(), TMatchMode::Contains)
        && Matches(g, WalkKeywords::ToOrAu(), TMatchMode::Contains);
}

// A date element followed within the line by one more than Walk::kPeriodMinDays
// later.
bool IsPeriodEnd(const TTextElement* e, double start)
{
    return e != nullptr && e->isDate() && Walk::DaysBetween(start, e->DateValue()) > Walk::kPeriodMinDays;
}

} // namespace

TFlow TPeriodStage::Run(TPage& page, int i)
{
    if (FWalk.CurrentTable->HeaderFound()) {
        ContinueTableOnNewPage(page, i);
        FirstHeaderColumnRule(*At(page, i), "-------0");
        return TFlow::Continue;
    }
    return LearnYearWithoutHeader(page, i);
}

// At the top of a later page a table with a header goes on (with the same
// header) when the page holds dates; otherwise the page starts afresh.
void TPeriodStage::ContinueTableOnNewPage(const TPage& page, int i)
{
    if (page.Number <= 1 || i != 0 || FWalk.CurrentTable->skip)
        return;
    bool dates = false;
    for (int k = 0; k < Walk::Count(page) - 1 && !dates; ++k)
        dates = At(page, k)->isDate();
    if (dates)
        FWalk.FlushTable(true, FWalk.CurrentTable->HeaderText, false);
    else
        FWalk.FlushTable(false, QString(), false);
}

// The period rule: `d1`-`d2` found by FindDateRange. Answers whether it set
// the statement year from the period's start.
bool TPeriodStage::ApplyPeriodRule(double d1, double d2, const char* marker)
{
    KeepPeriodOnTable(d1, d2, false);
    return LearnYearFromPeriodStart(d1, d2, marker);
}

// The period rule for a period read from a text outside any table header: a
// period within one year sets the year only when that year is believable.
bool TPeriodStage::ApplyFoundPeriodRule(double d1, double d2)
{
    KeepPeriodOnTable(d1, d2, true);
    return LearnYearFromPeriodStart(d1, d2, "--------3");
}

// A period over a new year goes on the table; any other period gives the
// year of its start (only a believable one when `believableOnly`).
void TPeriodStage::KeepPeriodOnTable(double d1, double d2, bool believableOnly)
{
    if (d1 <= 0 || d2 <= 0)
        return;
    if (Walk::YearOf(d1) + 1 == Walk::YearOf(d2)) {
        FWalk.CurrentTable->fromdate = d1;
        FWalk.CurrentTable->todate = d2;
        return;
    }
    FWalk.CurrentTable->fromdate = 0;
    FWalk.CurrentTable->todate = 0;
    const int y = Walk::YearOf(d1);
    if (!believableOnly)
        TDateHelper::SetStatementYear(FWalk.Context, y);
    else if (InRange(FWalk.Context, y) && y != TDateHelper::StatementYear(FWalk.Context))
        SetStatementYearFromPeriod(y, "-----------------3-1");
}

// The year of the period's start (a missing end takes the start and the
// reverse; a start after the end takes the end) becomes the statement year
// and switches the period-year switch on, when believable and new.
bool TPeriodStage::LearnYearFromPeriodStart(double d1, double d2, const char* marker)
{
    if (d1 == 0)
        d1 = d2;
    if (d2 == 0)
        d2 = d1;
    if (d1 > d2)
        d1 = d2;
    const int y = Walk::YearOf(d1);
    if (d1 > 0 && InRange(FWalk.Context, y) && y != TDateHelper::StatementYear(FWalk.Context)) {
        SetStatementYearFromPeriod(y, marker);
        return true;
    }
    return false;
}

void TPeriodStage::SetStatementYearFromPeriod(int y, const char* marker)
{
    TDateHelper::SetStatementYear(FWalk.Context, y);
    FWalk.Switches.PeriodYear = true;
    LogText(marker);
    LogNumber(y);
}

// A year printed in the first column of a table ("2024" above its rows).
bool TPeriodStage::FirstHeaderColumnRule(const TTextElement& g, const char* marker)
{
    const TLine& header = FWalk.CurrentTable->Header;
    if (g.ElementType() != tenumber || header.Texts.size() < 2 || g.Left >= header.Texts.front()->Right())
        return false;
    bool ok = false;
    const int value = g.Value().toInt(&ok);
    if (!ok || value < kColumnYearFirst || value > kColumnYearLast)
        return false;
    TDateHelper::SetStatementYear(FWalk.Context, value);
    LogText(marker);
    LogNumber(value);
    return true;
}

// "as of ... 2024", "Year to date 2023", "01/01 TO 01/31/2024": the four
// characters from the first "20" are the year.
void TPeriodStage::TwentyRule(const TTextElement& g)
{
    if (FWalk.Switches.PeriodYear)
        return;
    const int p = g.Value().indexOf(QLatin1String("20"));
    if (p < 0 || !Matches(&g, WalkKeywords::YearHintWords(), TMatchMode::Contains))
        return;
    bool ok = false;
    const int y = g.Value().mid(p, kYearDigits).toInt(&ok);
    if (ok && InRange(FWalk.Context, y) && y != TDateHelper::StatementYear(FWalk.Context))
        SetStatementYearFromPeriod(y, "-----------------4");
}

TFlow TPeriodStage::LearnYearWithoutHeader(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    // "From" "01/01/2024 to 01/31/2024": the dates join their words.
    if (n != nullptr && n->isDate() && HasFromAndTo(g)) {
        g->SetValue(g->Value() + QLatin1Char(' ') + n->Value());
        Walk::RemoveAt(page, i + 1);
    }
    double d1 = 0;
    double d2 = 0;
    if (g->isText() && HasFromAndTo(g) && TDateHelper::FindDateRange(FWalk.Context, g->Value(), d1, d2))
        ApplyPeriodRule(d1, d2, "--------1-1");
    if (!g->isDate() || FWalk.Switches.PeriodYear) {
        if (!FirstHeaderColumnRule(*g, "------------2") && g->isText()
            && TDateHelper::FindDateRange(FWalk.Context, g->Value(), d1, d2) && ApplyFoundPeriodRule(d1, d2))
            return TFlow::Next;
        TwentyRule(*g);
        return TFlow::Continue;
    }
    LearnPeriodFromDatePair(page, i);
    TwentyRule(*g);
    return TFlow::Continue;
}

// Two dates far apart on one line ("01/01/2024" "01/31/2024") are a period.
void TPeriodStage::LearnPeriodFromDatePair(const TPage& page, int i)
{
    const TTextElement* g = At(page, i);
    const double start = g->DateValue();
    if (start <= 0)
        return;
    const TTextElement* n = At(page, i + 1);
    const TTextElement* q = At(page, i + 2);
    QString period;
    if (IsPeriodEnd(n, start))
        period = g->Value() + QLatin1String(" - ") + n->Value();
    else if (IsPeriodEnd(q, start))
        period = g->Value() + QLatin1String(" - ") + q->Value();
    else
        return;
    double d1 = 0;
    double d2 = 0;
    if (TDateHelper::FindDateRange(FWalk.Context, period, d1, d2))
        ApplyPeriodRule(d1, d2, "--------1");
}
