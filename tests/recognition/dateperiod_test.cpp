// Dates printed without a year under a settled statement period: the period
// decides the year, by month; a printed year and an explicit year are kept.

#include "datefixture.h"
#include "common/testcontext.h"

using namespace Qt::StringLiterals;

namespace {

using DatePeriodTest = DateTest;

// Statement periods are handed over as day counts in a double, the same form in which ConvertDate
// returns a date.
double Day(int y, int m, int d)
{
    return TDateHelper::DayCount(QDate(y, m, d));
}

// One row: a settled period from first to last day, a printed text, and the date it must become.
struct TPeriodCase {
    const char* what;
    QDate from;
    QDate to;
    QString text; // read in m/d/y with the statement year
    QDate expected;
};

// Over the year end the month decides: for December 10, 2022 to January 9, 2023, "12/30" falls in
// 2022 and "01/03" in 2023. Outside the period the nearer year wins: "12/29" against January 2024
// is 3 days early as 2023 but 333 days late as 2024. If two years fit, as March 15 does in 2022
// and 2023, the later one is taken.
TEST_F(DatePeriodTest, ADateWithoutItsYearTakesTheYearThatPutsItInsideThePeriod)
{
    // The statement year stays at the clock's 2026 throughout: only the
    // period moves the dates.
    const TPeriodCase cases[] = {
        { "inside a period of one month", QDate(2023, 3, 1), QDate(2023, 3, 31), u"03/15"_s, QDate(2023, 3, 15) },
        { "December on a period over the year end", QDate(2022, 12, 10), QDate(2023, 1, 9), u"12/30"_s,
            QDate(2022, 12, 30) },
        { "January on the same period", QDate(2022, 12, 10), QDate(2023, 1, 9), u"01/03"_s, QDate(2023, 1, 3) },
        { "a few days before the period", QDate(2024, 1, 1), QDate(2024, 1, 31), u"12/29"_s, QDate(2023, 12, 29) },
        { "a few days after it", QDate(2023, 12, 1), QDate(2023, 12, 31), u"01/02"_s, QDate(2024, 1, 2) },
        { "the half year around a statement date", QDate(2023, 7, 1).addDays(-182), QDate(2023, 7, 1).addDays(183),
            u"11/20"_s, QDate(2023, 11, 20) },
        { "a period of more than a year takes the later of two", QDate(2022, 1, 1), QDate(2023, 6, 30), u"03/15"_s,
            QDate(2023, 3, 15) },
        { "a printed year is kept", QDate(2023, 3, 1), QDate(2023, 3, 31), u"03/15/2021"_s, QDate(2021, 3, 15) },
    };
    for (const TPeriodCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh context for each row, so that neither the period nor anything learnt from the
        // row before can decide the year. The preferred format has to be set again after it.
        ResetTestContext();
        TDateHelper::SetPreferredDateFormat(Ctx(), u"m/d/y"_s);
        TDateHelper::SetStatementPeriod(Ctx(), Day(c.from.year(), c.from.month(), c.from.day()),
            Day(c.to.year(), c.to.month(), c.to.day()));
        double d = 0;
        // Year 0 means that the caller names no year, which leaves the choice to the period.
        ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), c.text, d, 0));
        EXPECT_EQ(TDateHelper::ToQDate(d), c.expected);
        EXPECT_EQ(TDateHelper::StatementYear(Ctx()), kToday);
    }
}

// The steps build on one context: first no period, then a period that an explicit year overrides,
// then the period taken away again.
TEST_F(DatePeriodTest, AnExplicitYearAndNoPeriodIgnoreIt)
{
    ResetTestContext();
    TDateHelper::SetPreferredDateFormat(Ctx(), u"m/d/y"_s);
    double d = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"03/15"_s, d, 0));
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(kToday, 3, 15)) << "no period: the statement year";
    TDateHelper::SetStatementPeriod(Ctx(), Day(2023, 3, 1), Day(2023, 3, 31));
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"03/15"_s, d, 2019));
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2019, 3, 15)) << "a year handed in is the year";
    // 0 here means that no single year holds for all dates, so it must not be used as a year.
    EXPECT_EQ(TDateHelper::YearForDatesWithoutOne(Ctx()), 0) << "with a period, the period decides";
    // Two zeros clear the period, and the statement year counts again.
    TDateHelper::SetStatementPeriod(Ctx(), 0, 0);
    EXPECT_FALSE(TDateHelper::HasStatementPeriod(Ctx()));
    EXPECT_EQ(TDateHelper::YearForDatesWithoutOne(Ctx()), kToday);
}

TEST_F(DatePeriodTest, APeriodIsPartOfWhatTheContextHasLearnt)
{
    // Answers kept for one period must not be reused under another.
    ResetTestContext();
    // Both the identity and the copy of the context must be taken before the period is set, as
    // they are what the restored state is measured against.
    const TDateHelper::TStateIdentity before = TDateHelper::StateIdentity(Ctx());
    const TRecognitionContext saved(Ctx());
    TDateHelper::SetStatementPeriod(Ctx(), Day(2023, 3, 1), Day(2023, 3, 31));
    EXPECT_FALSE(TDateHelper::StateIdentity(Ctx()) == before);
    TDateHelper::RestoreLearning(Ctx(), saved);
    EXPECT_TRUE(TDateHelper::StateIdentity(Ctx()) == before) << "restored learning is the earlier state";
    EXPECT_FALSE(TDateHelper::HasStatementPeriod(Ctx()));
}

} // namespace
