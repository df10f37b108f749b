// Splitting a statement file into its accounts and statement periods: the
// balance facts and the rows in printed order, and which rows each section
// checks against which balances.

#include "pdfparser/balance/accountsections.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TBalanceFactAt Fact(TBalanceFact kind, int page, int top, double value = 0)
{
    TBalanceFactAt f;
    f.Fact = kind;
    f.Page = page;
    f.Top = top;
    f.Value = value;
    return f;
}

TBalanceFactAt Opening(int page, int top, double v)
{
    return Fact(TBalanceFact::Opening, page, top, v);
}

TBalanceFactAt Closing(int page, int top, double v)
{
    return Fact(TBalanceFact::Closing, page, top, v);
}

// A balance printed without cents: points or miles.
TBalanceFactAt Points(int page, int top, double v)
{
    TBalanceFactAt f = Opening(page, top, v);
    f.Cents = false;
    return f;
}

TBalanceFactAt Heading(int page, int top, const char* number, const char* name = "")
{
    TBalanceFactAt f = Fact(TBalanceFact::Account, page, top);
    f.Number = QString::fromUtf8(number);
    f.Name = QString::fromUtf8(name);
    return f;
}

TBalanceFactAt Period(int page, int top, double first, double last)
{
    TBalanceFactAt f = Fact(TBalanceFact::Period, page, top, first);
    f.Last = last;
    return f;
}

TRowPlace Row(int page, int top, std::optional<double> balance = std::nullopt, double date = 0)
{
    return { page, top, balance.has_value(), balance.value_or(0), date };
}

TRowPlace DatedRow(int page, int top, double date)
{
    return Row(page, top, std::nullopt, date);
}

TBalanceFactAt Dated(int page, int top, double value, double day)
{
    TBalanceFactAt f = Fact(TBalanceFact::Dated, page, top, value);
    f.Last = day;
    return f;
}

// What one section should come to.
struct TWanted {
    std::vector<std::size_t> rows;
    std::optional<double> opening;
    std::optional<double> closing;
    const char* number = "";
};

struct TSectionCase {
    const char* name;
    std::vector<TBalanceFactAt> facts;
    std::vector<TRowPlace> rows;
    std::vector<TWanted> sections;
};

void PrintTo(const TSectionCase& c, std::ostream* os)
{
    *os << c.name;
}

std::optional<double> Read(bool has, double v)
{
    return has ? std::optional<double>(v) : std::nullopt;
}

class AccountSections : public ::testing::TestWithParam<TSectionCase> {
};

TEST_P(AccountSections, GiveEachRowTheBalancesOfItsOwnAccount)
{
    const TSectionCase& c = GetParam();
    const std::vector<TStatementSection> found = SplitIntoSections(c.facts, c.rows, false);
    ASSERT_EQ(found.size(), c.sections.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].Rows, c.sections[i].rows);
        EXPECT_EQ(Read(found[i].Balances.HasOpening, found[i].Balances.Opening), c.sections[i].opening);
        EXPECT_EQ(Read(found[i].Balances.HasClosing, found[i].Balances.Closing), c.sections[i].closing);
        EXPECT_EQ(found[i].Number.toStdString(), c.sections[i].number);
    }
}

const TSectionCase kSections[] = {
    { "OneAccount", { Opening(1, 100, 10), Closing(1, 120, 20) }, { Row(1, 200), Row(1, 240) },
        { { { 0, 1 }, 10, 20 } } },
    // A summary above the table and the table's own balance lines print the
    // same balances again.
    { "BalancesPrintedTwiceInOneAccount",
        { Opening(1, 100, 10), Closing(1, 120, 20), Opening(1, 180, 10), Closing(1, 400, 20) },
        { Row(1, 200), Row(1, 240) }, { { { 0, 1 }, 10, 20 } } },
    // Two accounts with the same (masked) number: the second opening comes
    // after the first account's closing and its rows.
    { "SecondOpeningAfterRowsStartsTheNextAccount",
        { Opening(1, 100, 10), Closing(1, 120, 20), Opening(2, 100, 500), Closing(2, 120, 600) },
        { Row(1, 200), Row(1, 240), Row(2, 200) }, { { { 0, 1 }, 10, 20 }, { { 2 }, 500, 600 } } },
    // The next statement period begins where the last one ended: no row
    // between its closing and the next opening, but another value.
    { "NextPeriodPrintedRightAfterTheClosing",
        { Opening(1, 100, 10), Closing(1, 400, 20), Opening(2, 100, 20), Closing(2, 400, 35) },
        { Row(1, 200), Row(1, 240), Row(2, 200) }, { { { 0, 1 }, 10, 20 }, { { 2 }, 20, 35 } } },
    // A page that starts with the balance carried over from the page before
    // (the last row's running balance) goes on with the same account.
    { "BalanceBroughtForwardOnTheNextPage",
        { Opening(1, 100, 10), Closing(1, 120, 30), Opening(2, 100, 15) },
        { Row(1, 200, 12), Row(1, 240, 15), Row(2, 200, 30) }, { { { 0, 1, 2 }, 10, 30 } } },
    // A rewards box after the closing ("Previous balance 26,227" points)
    // starts no account.
    { "PointsBalanceAfterTheClosing",
        { Opening(1, 100, 10), Closing(1, 120, 20), Points(1, 500, 26227) },
        { Row(1, 200), Row(2, 200) }, { { { 0, 1 }, 10, 20 } } },
    // Headings with different numbers split the file even without balances
    // between them; a page header that repeats the number changes nothing.
    { "HeadingsWithAnotherNumber",
        { Heading(1, 50, "1111"), Opening(1, 100, 10), Heading(2, 50, "1111"), Heading(2, 300, "2222"),
            Opening(2, 320, 70) },
        { Row(1, 200), Row(2, 200), Row(2, 400) },
        { { { 0, 1 }, 10, std::nullopt, "1111" }, { { 2 }, 70, std::nullopt, "2222" } } },
    // A summary lists both accounts' balances before their details: each
    // detail goes back to its account's section.
    { "SummaryBeforeTheDetails",
        { Heading(1, 100, "1111"), Opening(1, 110, 10), Closing(1, 120, 20), Heading(1, 200, "2222"),
            Opening(1, 210, 50), Closing(1, 220, 40), Heading(2, 50, "1111"), Heading(3, 50, "2222") },
        { Row(2, 100), Row(2, 140), Row(3, 100) },
        { { { 0, 1 }, 10, 20, "1111" }, { { 2 }, 50, 40, "2222" } } },
    // Rows whose place is not known stay with the row before.
    { "RowsWithoutAPlaceFollowTheRowBefore",
        { Opening(1, 100, 10), Closing(1, 120, 20), Opening(2, 100, 500) },
        { Row(1, 200), Row(0, 0), Row(2, 200), Row(0, 0) },
        { { { 0, 1 }, 10, 20 }, { { 2, 3 }, 500, std::nullopt } } },
    // Balances printed with their day: the one before the first row opens,
    // the latest after it closes (the one at the page break does not).
    { "DatedBalances",
        { Dated(1, 100, 10, 100), Dated(1, 400, 15, 110), Dated(2, 400, 20, 130) },
        { DatedRow(1, 200, 101), DatedRow(2, 200, 120), DatedRow(2, 240, 129) }, { { { 0, 1, 2 }, 10, 20 } } },
    // A printed opening wins over a dated balance; a dated balance on the
    // first row's day still opens.
    { "PrintedOpeningBeforeDatedBalances",
        { Opening(1, 50, 7), Dated(1, 100, 10, 101), Dated(2, 400, 20, 130) },
        { DatedRow(1, 200, 101), DatedRow(2, 200, 120) }, { { { 0, 1 }, 7, 20 } } },
    // No row at all: one section with the file's first balances.
    { "NoRows", { Opening(1, 100, 10), Closing(1, 120, 20), Opening(2, 100, 500) }, {},
        { { {}, 10, 20 } } },
};

INSTANTIATE_TEST_SUITE_P(Files, AccountSections, ::testing::ValuesIn(kSections),
    [](const ::testing::TestParamInfo<TSectionCase>& info) { return std::string(info.param.name); });

// A period printed just above a section's opening is that section's, not
// the earlier one's.
TEST(AccountSectionPeriods, EachStatementKeepsThePeriodPrintedAboveIt)
{
    const std::vector<TBalanceFactAt> facts { Period(1, 50, 100, 130), Opening(1, 100, 10), Closing(1, 400, 20),
        Period(2, 50, 131, 160), Opening(2, 100, 20), Closing(2, 400, 30) };
    const std::vector<TStatementSection> found = SplitIntoSections(facts, { Row(1, 200), Row(2, 200) }, true);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Balances.PeriodStart, 100);
    EXPECT_EQ(found[0].Balances.PeriodEnd, 130);
    EXPECT_EQ(found[1].Balances.PeriodStart, 131);
    EXPECT_EQ(found[1].Balances.PeriodEnd, 160);
    EXPECT_EQ(found[1].Balances.PreferredSign, -1);
}

} // namespace
