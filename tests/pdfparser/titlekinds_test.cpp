#include "pdfparser/tables/completetable.h"
#include "pdfparser/knowledge/titlekinds.h"

#include <gtest/gtest.h>

namespace {

struct TTitleCase {
    const char* title;
    std::uint8_t code;
    bool amount;
    bool date;
};

// Remembered answers must be the answers: asked twice, in any order, each
// title keeps its own kinds (a store keyed wrongly would hand one title's
// kinds to the next).
TEST(TitleKinds, AgreeWithTheTitleTestsWhenAskedAgain)
{
    const TTitleCase cases[] = {
        { "Date", ColumnCode::Date, false, true },
        { "Amount", ColumnCode::Amount, true, false },
        { "Balance", ColumnCode::Balance, true, false },
        { "Withdrawals", ColumnCode::Debit, true, false },
        { "Deposits", ColumnCode::Credit, true, false },
        // Written alone, a description title also stands for the date.
        { "Description", ColumnCode::DateAndDescription, false, false },
        { "Posting Date", ColumnCode::Date, false, true },
        { "", ColumnCode::None, false, false },
    };
    for (int round = 0; round < 2; ++round) {
        for (const TTitleCase& c : cases) {
            const QString title = QString::fromUtf8(c.title);
            SCOPED_TRACE(c.title);
            const TTitleKinds kinds = TitleKinds(title);
            EXPECT_EQ(kinds.code, TCompleteTable::HeaderTextMap(title));
            EXPECT_EQ(kinds.amount, TCompleteTable::IsAmountColumn(title));
            EXPECT_EQ(kinds.date, TCompleteTable::IsDateColumn(title));
            EXPECT_EQ(kinds.code, c.code);
            EXPECT_EQ(kinds.amount, c.amount);
            EXPECT_EQ(kinds.date, c.date);
        }
    }
}

// The store empties itself when full; answers stay right across that.
TEST(TitleKinds, StayRightBeyondTheStoredTitles)
{
    for (int i = 0; i < 5000; ++i)
        TitleKinds(QStringLiteral("Column %1").arg(i));
    EXPECT_EQ(TitleKinds(QStringLiteral("Amount")).code, ColumnCode::Amount);
    EXPECT_TRUE(TitleKinds(QStringLiteral("Date")).date);
}

} // namespace
