#include "output/numberformat.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

const TNumberSeparators kDot { u'.', u',' };
const TNumberSeparators kComma { u',', u'.' };

struct NumberCase {
    const char* what;
    double value;
    const char* pattern;
    TNumberSeparators separators;
    const char* expected;
};

// Failure messages name the case.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.what;
}

class FormatNumberCases : public ::testing::TestWithParam<NumberCase> { };

TEST_P(FormatNumberCases, Formats)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(
        FormatNumber(c.value, QString::fromUtf8(c.pattern), c.separators), QString::fromUtf8(c.expected))
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Output, FormatNumberCases,
    ::testing::Values(
        // The output amount format.
        NumberCase { "positive, two decimals", 12.5, "0.00;-0.00", kDot, "12.50" },
        NumberCase { "negative uses the second part", -12.5, "0.00;-0.00", kDot, "-12.50" },
        NumberCase { "zero uses the first part", 0, "0.00;-0.00", kDot, "0.00" },
        NumberCase { "no grouping without a comma", 1234567.891, "0.00;-0.00", kDot, "1234567.89" },
        NumberCase { "below one keeps the leading zero", 0.5, "0.00;-0.00", kDot, "0.50" },
        // The view amount format.
        NumberCase { "grouping by threes", 1234.5, ",0.00;-,0.00", kDot, "1,234.50" },
        NumberCase { "grouping of millions", -1234567.5, ",0.00;-,0.00", kDot, "-1,234,567.50" },
        NumberCase { "no separator below a thousand", 999.99, ",0.00;-,0.00", kDot, "999.99" },
        NumberCase { "comma-decimal locale", 1234.5, ",0.00;-,0.00", kComma, "1.234,50" },
        NumberCase { "comma-decimal locale, negative", -0.25, ",0.00;-,0.00", kComma, "-0,25" },
        // Price and quantity formats.
        NumberCase { "six decimals", 3.14159265, "0.000000;-0.000000", kDot, "3.141593" },
        NumberCase { "six decimals, grouped", -12345.5, ",0.000000;-,0.000000", kDot, "-12,345.500000" },
        // Rounding.
        NumberCase { "half rounds away from zero", 2.675, "0.00;-0.00", kDot, "2.68" },
        NumberCase { "negative half rounds away from zero", -2.675, "0.00;-0.00", kDot, "-2.68" },
        NumberCase { "binary noise is not printed", 0.1 + 0.2, "0.00;-0.00", kDot, "0.30" },
        NumberCase { "carry into a new digit", 999.995, ",0.00;-,0.00", kDot, "1,000.00" },
        NumberCase { "tiny negative is no minus zero", -0.001, "0.00;-0.00", kDot, "0.00" },
        NumberCase { "large amount", 98765432101.23, "0.00;-0.00", kDot, "98765432101.23" },
        // Pattern variants.
        NumberCase { "one section: minus added", -5, "0.00", kDot, "-5.00" },
        NumberCase { "whole numbers", 41.6, "0", kDot, "42" },
        NumberCase { "optional decimals dropped when zero", 12, "0.##", kDot, "12" },
        NumberCase { "optional decimals kept when needed", 12.5, "0.##", kDot, "12.5" },
        NumberCase { "minimum integer digits", 7, "000", kDot, "007" },
        NumberCase { "literal prefix and suffix", -3, "0.00;(0.00)", kDot, "(3.00)" },
        NumberCase { "quoted literal", 3, "\"USD \"0.00", kDot, "USD 3.00" },
        NumberCase { "parenthesised negative with grouping", -1234, ",0.00;(,0.00)", kDot, "(1,234.00)" }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FormatNumber, NonFiniteValuesGiveEmptyText)
{
    EXPECT_EQ(
        FormatNumber(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("0.00"), kDot), QString());
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), QStringLiteral("0.00"), kDot), QString());
}

} // namespace

// The last pattern is kept taken apart between calls: a change of pattern
// must be seen at once, also back to an earlier one.
TEST(FormatNumber, EachCallUsesItsOwnPattern)
{
    const QString grouped = QStringLiteral(",0.00;(,0.00)");
    const QString plain = QStringLiteral("0.000");
    EXPECT_EQ(FormatNumber(-1234.5, grouped, kDot), QStringLiteral("(1,234.50)"));
    EXPECT_EQ(FormatNumber(-1234.5, plain, kDot), QStringLiteral("-1234.500"));
    EXPECT_EQ(FormatNumber(-1234.5, grouped, kComma), QStringLiteral("(1.234,50)"));
    EXPECT_EQ(FormatNumber(-1234.5, QString(), kDot), QStringLiteral("-1235"));
}

// Values whose 16th and 17th significant digits decide the rounding at the
// 15th, and the largest amounts the grid can show.
TEST(FormatNumber, RoundsOnFifteenSignificantDigits)
{
    EXPECT_EQ(FormatNumber(0.9999999999999995, QStringLiteral("0.00"), kDot), QStringLiteral("1.00"));
    EXPECT_EQ(FormatNumber(99999999999999.95, QStringLiteral("0.0"), kDot), QStringLiteral("100000000000000.0"));
    EXPECT_EQ(FormatNumber(1000000000000005.0, QStringLiteral("0"), kDot), QStringLiteral("1000000000000010"));
    EXPECT_EQ(FormatNumber(1e-300, QStringLiteral("0.00;-0.00"), kDot), QStringLiteral("0.00"));
}
