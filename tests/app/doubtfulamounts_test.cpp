// Rows whose amount the text recognition stayed unsure of.

#include "app/doubtfulamounts.h"

#include <gtest/gtest.h>

namespace {

TEST(DoubtfulAmounts, AnAmountMatchesTheDigitsItWasReadAs)
{
    struct TCase {
        double amount;
        const char* printed;
        bool same;
    };
    const TCase cases[] = {
        { 1234.56, "1,234.56", true },
        { -1234.56, "1,234.56", true },
        { 1234.56, "-1.234,56", true },
        { 1234.56, "$1234.56", true },
        { 0.5, "0.50", true },
        { 0.5, ".50", true },
        { 1234.56, "1,234.65", false },
        { 1234.5, "1,234.56", false },
        { 12.34, "123.40", false },
        { 12.34, "", false },
        { 12.34, "CR", false },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AmountReadAs(c.amount, QString::fromUtf8(c.printed)), c.same) << c.amount << " " << c.printed;
}

TEST(DoubtfulAmounts, ARowIsDoubtfulWhenItsAmountIsListed)
{
    const std::vector<TDoubtfulAmount> doubtful = { { 1, QStringLiteral("596.34"), 71 },
        { 2, QStringLiteral("-82.40"), 64 } };
    EXPECT_TRUE(IsDoubtfulAmount(596.34, doubtful));
    EXPECT_TRUE(IsDoubtfulAmount(-82.40, doubtful));
    EXPECT_FALSE(IsDoubtfulAmount(82.41, doubtful));
    EXPECT_FALSE(IsDoubtfulAmount(596.34, {}));
}

} // namespace
