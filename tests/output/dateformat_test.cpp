#include "output/dateformat.h"

#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>

namespace {

double day(int y, int m, int d)
{
    return TDateHelper::DayCount(QDate(y, m, d));
}

struct DateCase {
    const char* what;
    QDate date;
    const char* pattern;
    const char* separator;
    const char* expected;
};

// Failure messages name the case.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.what;
}

// Month names come from the regional settings: United States English.
class DateFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = Regional();
        SetRegional(TRegionalSettings::english());
    }
    void TearDown() override { SetRegional(FSaved); }

private:
    TRegionalSettings FSaved;
};

class FormatDateCases : public DateFormatTest, public ::testing::WithParamInterface<DateCase> { };

TEST_P(FormatDateCases, FormatsAndReadsBack)
{
    const DateCase& c = GetParam();
    const QString pattern = QString::fromUtf8(c.pattern);
    const QString separator = QString::fromUtf8(c.separator);
    const double dayCount = TDateHelper::DayCount(c.date);
    const QString text = FormatDate(dayCount + 13.0 / 24.0, pattern, separator);
    EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.what;
    double back = -1;
    EXPECT_TRUE(ParseDate(text, pattern, separator, back)) << c.what;
    EXPECT_EQ(back, dayCount) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Output, FormatDateCases,
    ::testing::Values(DateCase { "default output format, quoted slashes", QDate(2024, 3, 7),
                          "MM\"/\"DD\"/\"YYYY", ".", "03/07/2024" },
        DateCase { "ISO after normalisation", QDate(2024, 3, 7), "YYYY\"-\"MM\"-\"DD", "/", "2024-03-07" },
        DateCase {
            "unquoted slash is the date separator", QDate(2024, 3, 7), "DD/MM/YYYY", ".", "07.03.2024" },
        DateCase {
            "lower case letters, no leading zeros", QDate(2024, 3, 7), "m\"/\"d\"/\"yyyy", "-", "3/7/2024" },
        DateCase {
            "Mint: month without zero, day with", QDate(2024, 3, 7), "m\"/\"dd\"/\"yyyy", "/", "3/07/2024" },
        DateCase {
            "two-digit month and day stay two", QDate(2024, 12, 25), "m\"/\"d\"/\"yyyy", "/", "12/25/2024" },
        DateCase { "two-digit year", QDate(2005, 1, 9), "DD\"-\"MM\"-\"YY", "/", "09-01-05" },
        DateCase { "single-letter year has no zero", QDate(2005, 1, 9), "D\".\"M\".\"Y", "/", "9.1.5" },
        DateCase { "unquoted dash stays a dash", QDate(2024, 3, 7), "YYYY-MM-DD", ".", "2024-03-07" },
        DateCase { "month names", QDate(2024, 3, 7), "DD MMM YYYY", "/", "07 Mar 2024" },
        DateCase { "long month names", QDate(2024, 9, 30), "MMMM D, YYYY", "/", "September 30, 2024" },
        DateCase {
            "quoted letters are literal", QDate(2024, 3, 7), "\"Day \"D MMM YYYY", "/", "Day 7 Mar 2024" }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FormatDate, NoDateGivesEmptyText)
{
    EXPECT_EQ(FormatDate(0, QStringLiteral("MM/DD/YYYY"), QStringLiteral("/")), QString());
    EXPECT_EQ(FormatDate(-5, QStringLiteral("MM/DD/YYYY"), QStringLiteral("/")), QString());
}

struct BadDateCase {
    const char* what;
    const char* text;
    const char* pattern;
};

// Failure messages name the case.
void PrintTo(const BadDateCase& c, std::ostream* os)
{
    *os << c.what;
}

class ParseDateRejects : public ::testing::TestWithParam<BadDateCase> { };

TEST_P(ParseDateRejects, AnswersFalseAndZero)
{
    const BadDateCase& c = GetParam();
    double d = 123;
    EXPECT_FALSE(ParseDate(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), QStringLiteral("/"), d))
        << c.what;
    EXPECT_EQ(d, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Output, ParseDateRejects,
    ::testing::Values(BadDateCase { "no such day", "02/30/2024", "MM/DD/YYYY" },
        BadDateCase { "wrong separator", "03-07-2024", "MM/DD/YYYY" },
        BadDateCase { "trailing text", "03/07/2024x", "MM/DD/YYYY" },
        BadDateCase { "missing digit", "3/07/2024", "MM/DD/YYYY" },
        BadDateCase { "an amount", "-12.50", "MM/DD/YYYY" }, BadDateCase { "empty", "", "MM/DD/YYYY" },
        BadDateCase { "pattern without a year", "03/07", "MM/DD" }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ParseDate, TwoDigitYearsUseTheSpreadsheetWindow)
{
    double d = 0;
    ASSERT_TRUE(ParseDate(QStringLiteral("01/02/29"), QStringLiteral("MM/DD/YY"), QStringLiteral("/"), d));
    EXPECT_EQ(d, day(2029, 1, 2));
    ASSERT_TRUE(ParseDate(QStringLiteral("01/02/30"), QStringLiteral("MM/DD/YY"), QStringLiteral("/"), d));
    EXPECT_EQ(d, day(1930, 1, 2));
}

TEST(SpreadsheetDateFormat, WritesCodesAndEscapesLiterals)
{
    EXPECT_EQ(SpreadsheetDateFormat(QStringLiteral("YYYY\"-\"MM\"-\"DD")), QStringLiteral("yyyy\\-mm\\-dd"));
    EXPECT_EQ(SpreadsheetDateFormat(QStringLiteral("MM\"/\"DD\"/\"YYYY")), QStringLiteral("mm\\/dd\\/yyyy"));
    EXPECT_EQ(SpreadsheetDateFormat(QStringLiteral("m/d/yy")), QStringLiteral("m/d/yy"));
    EXPECT_EQ(SpreadsheetDateFormat(QStringLiteral("DD MMM YYYY")), QStringLiteral("dd\\ mmm\\ yyyy"));
}

} // namespace
