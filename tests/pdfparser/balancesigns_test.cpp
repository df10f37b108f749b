// Rows whose sign the running balance contradicts.

#include "pdfparser/emission/balancesigns.h"

#include <gtest/gtest.h>

namespace {

// A negative amount is money out; the balance is the one printed after the row took effect.
struct TRow {
    double amount;
    double balance; // 0: none printed
};

// The expected amounts stand in row order after the call, and turned is the number of rows the
// call reports as changed.
struct TTurnCase {
    const char* what;
    std::vector<TRow> rows;
    std::vector<double> expected;
    int turned;
};

TBalanceSignRows Make(const std::vector<TRow>& rows)
{
    TBalanceSignRows out;
    for (const TRow& r : rows) {
        auto t = std::make_unique<TParsedTransaction>();
        t->SetAmount(r.amount);
        t->SetBalance(r.balance);
        out.push_back(std::move(t));
    }
    return out;
}

TEST(BalanceSigns, TheRunningBalanceTurnsTheRowsItContradicts)
{
    // In the second case 750 to 2250 is a move of +1500, which contradicts -1500, while the moves
    // of -95.5 and -40 confirm their rows: two against one, so the row turns. Newest first, the
    // same moves are read from the row below. At 90, 110, 80 it is one against one, and nothing
    // turns.
    const TTurnCase cases[] = {
        { "every row confirmed", { { -250, 750 }, { 1500, 2250 }, { -95.5, 2154.5 } }, { -250, 1500, -95.5 }, 0 },
        { "a deposit taken for a check, oldest first",
            { { -250, 750 }, { -1500, 2250 }, { -95.5, 2154.5 }, { -40, 2114.5 } }, { -250, 1500, -95.5, -40 }, 1 },
        { "the same listed newest first",
            { { -40, 2114.5 }, { -95.5, 2154.5 }, { -1500, 2250 }, { -250, 750 } }, { -40, -95.5, 1500, -250 }, 1 },
        { "a column with the opposite convention is left alone",
            { { -250, -750 }, { 1500, -2250 }, { -95.5, -2154.5 } }, { -250, 1500, -95.5 }, 0 },
        { "as many contradicted as confirmed: nothing is turned", { { -10, 90 }, { -20, 110 }, { -30, 80 } },
            { -10, -20, -30 }, 0 },
        { "rows without a printed balance are not judged",
            { { -250, 750 }, { -1500, 0 }, { -95.5, 2154.5 }, { -40, 2114.5 } }, { -250, -1500, -95.5, -40 }, 0 },
        { "a move that matches neither sign is not judged",
            { { -250, 750 }, { -99, 2250 }, { -95.5, 2154.5 }, { -40, 2114.5 } }, { -250, -99, -95.5, -40 }, 0 },
    };
    for (const TTurnCase& c : cases) {
        TBalanceSignRows rows = Make(c.rows);
        EXPECT_EQ(TurnSignsByRunningBalance(rows, 0, rows.size()), c.turned) << c.what;
        // The amounts are compared as well, because the right count could come from turning the
        // wrong row.
        for (size_t k = 0; k < rows.size(); ++k)
            EXPECT_DOUBLE_EQ(rows[k]->Amount(), c.expected[k]) << c.what << " row " << k;
    }
}

TEST(BalanceSigns, OnlyTheGivenRangeIsJudged)
{
    TBalanceSignRows rows = Make({ { -1, 10 }, { -250, 750 }, { -1500, 2250 }, { -95.5, 2154.5 }, { -40, 2114.5 } });
    EXPECT_EQ(TurnSignsByRunningBalance(rows, 1, 3), 0); // two rows: one move, nothing confirmed
    // The end is exclusive. With rows 3 and 4 in the range, two confirmed moves outweigh the
    // contradicted one.
    EXPECT_EQ(TurnSignsByRunningBalance(rows, 1, rows.size()), 1);
    EXPECT_DOUBLE_EQ(rows[0]->Amount(), -1);
    EXPECT_DOUBLE_EQ(rows[2]->Amount(), 1500);
    // A range that ends past the last row reports 0.
    EXPECT_EQ(TurnSignsByRunningBalance(rows, 0, rows.size() + 1), 0);
}

} // namespace
