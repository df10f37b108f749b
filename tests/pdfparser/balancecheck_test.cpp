// The balance check's logic on hand-made rows: the totals, the running
// balance chain (either orientation, rows carried without a balance), the
// period and the one-line text.

#include "pdfparser/balance/balancecheck.h"
#include "pdfparser/balance/listingorder.h"
#include "statementparser_fixture.h"

#include <gtest/gtest.h>

namespace {

double D(int m, int d)
{
    return TDateHelper::DayCount(QDate(2024, m, d)) + 13.0 / 24.0;
}

TBalanceRow Row(double date, double amount, double balance, const char* text = "")
{
    return { date, amount, true, balance, QString::fromUtf8(text) };
}

TBalanceRow NoBalance(double date, double amount)
{
    return { date, amount, false, 0, QString() };
}

TStatementBalances Balances(bool opening, double o, bool closing, double c, bool period = true, int sign = 1)
{
    TStatementBalances b;
    b.PreferredSign = sign;
    b.HasOpening = opening;
    b.Opening = o;
    b.HasClosing = closing;
    b.Closing = c;
    if (period) {
        b.PeriodStart = TDateHelper::DayCount(QDate(2024, 1, 1));
        b.PeriodEnd = TDateHelper::DayCount(QDate(2024, 1, 31));
    }
    return b;
}

// `b` with printed totals of money in and out (a negative value: none).
TStatementBalances Flows(TStatementBalances b, double credits, double debits)
{
    b.HasCredits = credits >= 0;
    b.Credits = credits;
    b.HasDebits = debits >= 0;
    b.Debits = debits;
    return b;
}

struct TCheckCase {
    const char* what;
    TStatementBalances balances;
    std::vector<TBalanceRow> rows;
    bool hasBalances;
    bool reconciles;
    double difference;
    int firstBroken;
    int outside;
    const char* text;
};

class BalanceCheckTest : public ParserTest {
};

TEST_F(BalanceCheckTest, Cases)
{
    const TCheckCase cases[] = {
        { "totals and running balance agree", Balances(true, 1000, true, 1950),
            { Row(D(1, 5), 1000, 2000, "Salary"), Row(D(1, 8), -50, 1950, "Shop") }, true, true, 0, -1, 0,
            "Balances check: OK" },
        { "a dropped row: totals differ and the next row breaks the chain", Balances(true, 1000, true, 1940),
            { Row(D(1, 5), 1000, 2000, "Salary"), Row(D(1, 9), -10, 1940, "Fee") }, true, false, 50, 1, 0,
            "Balances check: off by 50.00, first broken row 2 (2024-01-09 -10.00 Fee): balance 1990.00 "
            "expected, 1940.00 printed" },
        { "a flipped sign", Balances(true, 1000, true, 1950),
            { Row(D(1, 5), 1000, 2000, "Salary"), Row(D(1, 8), 50, 1950, "Shop") }, true, false, 100, 1, 0,
            "Balances check: off by 100.00, first broken row 2 (2024-01-08 50.00 Shop): balance 2050.00 expected, "
            "1950.00 printed" },
        { "no balances at all", Balances(false, 0, false, 0), { NoBalance(D(1, 8), -50) }, false, false, 0, -1, 0,
            "no balances found" },
        { "an opening alone checks nothing", Balances(true, 10, false, 0), { NoBalance(D(1, 8), -5) }, false, false,
            0, -1, 0, "no balances found" },
        { "a date outside the period still reconciles", Balances(true, 1000, true, 950),
            { Row(D(2, 12), -50, 950, "Shop") }, true, true, 0, -1, 1,
            "Balances check: OK; 1 date(s) outside the statement period (first: row 1 (2024-02-12 -50.00 Shop))" },
        { "a date a few days past the period is no fault", Balances(true, 1000, true, 950),
            { Row(D(2, 3), -50, 950, "Shop") }, true, true, 0, -1, 0, "Balances check: OK" },
        { "nor one a few days before it", Balances(true, 1000, true, 950),
            { Row(D(1, 1) - 4, -50, 950, "Shop") }, true, true, 0, -1, 0, "Balances check: OK" },
        { "newest first: each balance is the one below plus its row", Balances(true, 1000, true, 1640),
            { Row(D(1, 28), -500, 1640), Row(D(1, 15), 1200, 2140), Row(D(1, 2), -60, 940) }, true, true, 0, -1, 0,
            "Balances check: OK" },
        { "newest first without opening and closing", Balances(false, 0, false, 0),
            { Row(D(1, 28), -500, 1640), NoBalance(D(1, 20), 100), Row(D(1, 15), 1200, 2040), Row(D(1, 2), -60, 840) },
            true, true, 0, -1, 0, "Balances check: OK" },
        { "newest first, a dropped row breaks the chain where it is printed", Balances(true, 1000, true, 1640),
            { Row(D(1, 28), -500, 1640), Row(D(1, 2), -60, 940, "Coffee") }, true, false, -1200, 1, 0,
            "Balances check: off by -1200.00, first broken row 2 (2024-01-02 -60.00 Coffee): balance 2140.00 expected, "
            "940.00 printed" },
        { "newest first, the closing alone is compared with the chain's end", Balances(false, 0, true, 1640),
            { Row(D(1, 28), -500, 1640), Row(D(1, 15), 1200, 2140), Row(D(1, 2), -60, 940) }, true, true, 0, -1, 0,
            "Balances check: OK" },
        { "a card prints what is owed as a positive balance", Balances(true, 100, true, 115, true, -1),
            { Row(D(1, 3), -20, 120), Row(D(1, 4), 5, 115) }, true, true, 0, -1, 0, "Balances check: OK" },
        { "a card's summary owed positive, its balance column signed", Balances(true, 100, true, 115, true, -1),
            { Row(D(1, 3), -20, -120), Row(D(1, 4), 5, -115) }, true, true, 0, -1, 0, "Balances check: OK" },
        { "a bank statement taken for a card still reconciles", Balances(true, 1000, true, 950, true, -1),
            { Row(D(1, 3), -50, 950) }, true, true, 0, -1, 0, "Balances check: OK" },
        { "a balance printed as negative (\"CR\") on a bank statement", Balances(true, -1000, true, -950),
            { Row(D(1, 3), -50, -950) }, true, true, 0, -1, 0, "Balances check: OK" },
        { "a card's amount owed is negative in the difference", Balances(true, 100, true, 130, true, -1),
            { NoBalance(D(1, 3), -20) }, true, false, 10, -1, 0, "Balances check: off by 10.00" },
        { "rows without a balance are carried to the next printed one", Balances(true, 100, true, 70),
            { NoBalance(D(1, 3), -10), NoBalance(D(1, 3), -15), Row(D(1, 3), -5, 70) }, true, true, 0, -1, 0,
            "Balances check: OK" },
        { "running balances alone: the first row starts the chain", Balances(false, 0, false, 0),
            { Row(D(1, 3), -10, 90), Row(D(1, 4), -10, 80), Row(D(1, 5), -10, 75, "X") }, true, false, 0, 2, 0,
            "Balances check: first broken row 3 (2024-01-05 -10.00 X): balance 70.00 expected, 75.00 printed" },
        { "a closing balance without opening is compared with the chain's end", Balances(false, 0, true, 60),
            { Row(D(1, 3), -10, 90), Row(D(1, 4), -10, 80), NoBalance(D(1, 5), -10) }, true, false, 10, -1, 0,
            "Balances check: off by 10.00" },
        { "printed totals of money in and out alone, agreeing", Flows(Balances(false, 0, false, 0), 1000, 60),
            { NoBalance(D(1, 3), 1000), NoBalance(D(1, 4), -10), NoBalance(D(1, 5), -50) }, true, true, 0, -1, 0,
            "Balances check: OK" },
        { "a dropped debit: money out falls short of its printed total", Flows(Balances(false, 0, false, 0), 1000, 60),
            { NoBalance(D(1, 3), 1000), NoBalance(D(1, 5), -50) }, true, false, 0, -1, 0,
            "Balances check: debits 60.00 printed, 50.00 found" },
        { "a flipped sign moves money between the two totals", Flows(Balances(false, 0, false, 0), 1000, 60),
            { NoBalance(D(1, 3), 1000), NoBalance(D(1, 4), 10), NoBalance(D(1, 5), -50) }, true, false, 0, -1, 0,
            "Balances check: credits 1000.00 printed, 1010.00 found, debits 60.00 printed, 50.00 found" },
        { "with an opening and closing, a summary's money out that leaves fees out is not checked",
            Flows(Balances(true, 100, true, 40), 0, 50), { NoBalance(D(1, 4), -50), NoBalance(D(1, 5), -10) }, true,
            true, 0, -1, 0, "Balances check: OK" },
        { "a single balance with nothing before it checks nothing", Balances(false, 0, false, 0, false),
            { Row(D(1, 3), -10, 90) }, false, false, 0, -1, 0, "no balances found" },
        { "tables in different orders: each chain runs its own way", Balances(false, 0, false, 0),
            { Row(D(1, 3), 1500, 2500), Row(D(1, 10), -120.50, 2379.50), Row(D(1, 21), -89.99, 2289.51),
                Row(D(1, 28), -300, 1989.51), Row(D(1, 28), 300, 5312.40), Row(D(1, 15), 12.40, 5012.40),
                Row(D(1, 2), 1000, 5000) },
            true, true, 0, -1, 0, "Balances check: OK" },
        { "tables in different orders: a wrong amount in the second still breaks its chain",
            Balances(false, 0, false, 0),
            { Row(D(1, 3), 1500, 2500), Row(D(1, 10), -120.50, 2379.50), Row(D(1, 21), -89.99, 2289.51),
                Row(D(1, 28), -300, 1989.51), Row(D(1, 28), 300, 5312.40), Row(D(1, 15), 21.40, 5012.40),
                Row(D(1, 2), 1000, 5000, "Deposit") },
            true, false, 0, 6, 0,
            "Balances check: first broken row 7 (2024-01-02 1000.00 Deposit): balance 4991.00 expected, 5000.00 "
            "printed" },
        { "one row out of date order turns nothing", Balances(true, 100, true, 50),
            { Row(D(1, 3), -10, 90), Row(D(1, 10), -10, 80), Row(D(1, 8), -10, 70), Row(D(1, 12), -10, 60),
                Row(D(1, 20), -10, 50) },
            true, true, 0, -1, 0, "Balances check: OK" },
    };
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TBalanceCheck check = CheckBalances(c.balances, c.rows);
        EXPECT_EQ(check.HasBalances, c.hasBalances);
        EXPECT_EQ(check.Reconciles(), c.reconciles);
        EXPECT_NEAR(check.Difference, c.difference, 0.001);
        EXPECT_EQ(check.FirstBrokenRow, c.firstBroken);
        EXPECT_EQ(check.OutsidePeriod, c.outside);
        EXPECT_EQ(BalanceCheckText(check, c.rows).toStdString(), c.text);
    }
}

// Which rows the dates put in a table listed newest first: two readings where
// the order turns (the turning row in the later or the earlier table), none
// where the list keeps one order.
TEST_F(BalanceCheckTest, TheDatesTellWhereTheListingsOrderTurns)
{
    const auto rows = [](std::initializer_list<int> days) {
        std::vector<TBalanceRow> r;
        for (int day : days)
            r.push_back(day > 0 ? NoBalance(D(1, day), -1) : NoBalance(0, -1));
        return r;
    };
    const struct {
        const char* what;
        std::vector<TBalanceRow> rows;
        std::vector<std::vector<bool>> expected;
    } cases[] = {
        { "oldest first", rows({ 1, 5, 5, 9, 20 }), {} },
        { "newest first", rows({ 20, 9, 5, 1 }), {} },
        { "one row out of order", rows({ 1, 5, 3, 9, 20 }), {} },
        { "a last table of one step is no table", rows({ 1, 5, 9, 20, 3 }), {} },
        { "rows without dates", rows({ 0, 0, 0 }), {} },
        { "oldest then newest first, the turn shared", rows({ 1, 5, 10, 28, 20, 12 }),
            { { false, false, false, true, true, true }, { false, false, false, false, true, true } } },
        { "newest then oldest first, undated rows follow their table", rows({ 28, 0, 20, 12, 3, 9, 0, 15 }),
            { { true, true, true, true, false, false, false, false },
                { true, true, true, true, true, false, false, false } } },
        { "equal dates at the turn", rows({ 3, 10, 21, 28, 28, 15, 2 }),
            { { false, false, false, false, true, true, true }, { false, false, false, false, true, true, true } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewestFirstByDates(c.rows), c.expected) << c.what;
}

TEST_F(BalanceCheckTest, ADifferenceBelowHalfACentIsNone)
{
    const std::vector<TBalanceRow> rows { Row(D(1, 3), -0.1, 0.2), Row(D(1, 4), -0.2, 0.0000001) };
    const TBalanceCheck check = CheckBalances(Balances(true, 0.3, true, 0.004), rows);
    EXPECT_TRUE(check.Reconciles());
}

} // namespace
