// The year box: every transaction moves to the chosen year.

#include "workflowtest.h"
#include "common/testcontext.h"

#include <cmath>

namespace {

class WorkflowYear : public WorkflowTest { };

double Day(int y, int m, int d)
{
    return TDateHelper::DayCount(QDate(y, m, d));
}

TEST_F(WorkflowYear, Year2020MovesEveryDate)
{
    // statement.pdf prints its years, two_columns.pdf does not.
    ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("statement.pdf"), PdfFixture("two_columns.pdf") }));
    const QStringList before = Dates();
    ASSERT_FALSE(before.isEmpty());

    ASSERT_TRUE(workflow->SetYear(2020));

    const QStringList after = Dates();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], QStringLiteral("2020") + before[i].mid(4)) << "row " << i;
    EXPECT_EQ(workflow->Options().year, 2020);
    EXPECT_TRUE(
        workflow->Row(0).cells.value(TParsedTransactionView::ColDate).endsWith(QStringLiteral("2020")))
        << "the rows are rebuilt";
}

TEST_F(WorkflowYear, LeapDayIntoACommonYearBecomesThe28th)
{
    ASSERT_TRUE(workflow->LoadFiles({ WorkflowFixture("leap_day.pdf") }));
    ASSERT_EQ(Dates(), QStringList({ "2024-02-27", "2024-02-29", "2024-03-01" }));

    ASSERT_TRUE(workflow->SetYear(2023));
    EXPECT_EQ(Dates(), QStringList({ "2023-02-27", "2023-02-28", "2023-03-01" }));
}

TEST_F(WorkflowYear, AdjustYearKeepsTimeAndLeavesUndatedTransactions)
{
    ASSERT_TRUE(workflow->LoadFiles({ WorkflowFixture("leap_day.pdf") }));
    TParsedTransaction& dated = *workflow->Transactions()[1];
    TParsedTransaction& undated = *workflow->Transactions()[2];
    const double time = 13.0 / 24.0;

    struct Case {
        const char* what;
        double from;
        int year;
        double expected;
    };
    const Case cases[] = {
        { "leap day into a leap year stays", Day(2024, 2, 29) + time, 2028, Day(2028, 2, 29) + time },
        { "leap day into a common year", Day(2024, 2, 29) + time, 2100, Day(2100, 2, 28) + time },
        { "31 December", Day(2019, 12, 31), 1999, Day(1999, 12, 31) },
    };
    for (const Case& c : cases) {
        dated.SetDate(c.from);
        undated.SetDate(0);
        workflow->AdjustYear(c.year);
        EXPECT_NEAR(dated.Date(), c.expected, 1e-9) << c.what;
        EXPECT_EQ(undated.Date(), 0) << c.what << ": no date stays no date";
        EXPECT_NEAR(dated.Date() - std::floor(dated.Date()), c.expected - std::floor(c.expected), 1e-9)
            << c.what;
    }
}

TEST_F(WorkflowYear, YearStaysInTheBoxRange)
{
    EXPECT_EQ(workflow->Options().year, TestToday().year()) << "starts at the current year";
    EXPECT_EQ(TConverterWorkflow::MinYear(), 1900);
    EXPECT_EQ(TConverterWorkflow::MaxYear(), TestToday().year() + 100);
    ASSERT_TRUE(workflow->SetYear(1500));
    EXPECT_EQ(workflow->Options().year, 1900);
    ASSERT_TRUE(workflow->SetYear(9999));
    EXPECT_EQ(workflow->Options().year, TestToday().year() + 100);
}

TEST_F(WorkflowYear, ParsingUsesTheYearBoxForDatesWithoutAYear)
{
    ASSERT_TRUE(workflow->SetYear(2019));
    ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("two_columns.pdf") }));
    for (const QString& d : Dates())
        EXPECT_TRUE(d.startsWith(QStringLiteral("2019"))) << qPrintable(d);
}

} // namespace

namespace {

// Changing the year used to rebuild the rows, ticking every row again and
// undoing a sort: the user's unticked rows were silently converted.
TEST_F(WorkflowYear, YearChangeKeepsTicksSignsAndOrder)
{
    ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("statement.pdf") }));
    ASSERT_GT(workflow->RowCount(), 2);
    workflow->SortRows(TParsedTransactionView::ColAmount, true);
    std::vector<const TParsedTransaction*> order;
    for (const TTransactionRow& r : workflow->Rows())
        order.push_back(r.transaction);
    workflow->SetTicked(1, false);
    workflow->FlipSign(2);
    const double turned = workflow->Row(2).transaction->Amount();

    ASSERT_TRUE(workflow->SetYear(2021));

    for (int r = 0; r < workflow->RowCount(); ++r) {
        EXPECT_EQ(workflow->Row(r).transaction, order[size_t(r)]) << "row " << r;
        EXPECT_EQ(workflow->Row(r).ticked, r != 1) << "row " << r;
        EXPECT_TRUE(workflow->Row(r).cells.value(TParsedTransactionView::ColDate).endsWith(QStringLiteral("2021")))
            << "row " << r;
    }
    EXPECT_DOUBLE_EQ(workflow->Row(2).transaction->Amount(), turned);
    EXPECT_EQ(workflow->PrepareTransactionList().size(), size_t(workflow->RowCount() - 1));
}

} // namespace
