#include "output/csvquote.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct QuoteCase {
    const char* what;
    const char* field;
    char separator;
    char listSeparator;
    const char* expected;
};

// Failure messages name the case.
void PrintTo(const QuoteCase& c, std::ostream* os)
{
    *os << c.what;
}

class QuoteCases : public ::testing::TestWithParam<QuoteCase> { };

TEST_P(QuoteCases, Quotes)
{
    const QuoteCase& c = GetParam();
    EXPECT_EQ(QuoteCSVField(QString::fromUtf8(c.field), QChar(c.separator), QChar(c.listSeparator)),
        QString::fromUtf8(c.expected))
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Output, QuoteCases,
    ::testing::Values(QuoteCase { "plain text stays bare", "Coffee Shop", ',', ',', "Coffee Shop" },
        QuoteCase { "comma separator", "Smith, John", ',', ',', "\"Smith, John\"" },
        QuoteCase {
            "comma even with a semicolon list separator", "Smith, John", ',', ';', "\"Smith, John\"" },
        QuoteCase { "regional list separator", "A;B", ',', ';', "\"A;B\"" },
        QuoteCase { "semicolon is plain where it is not the list separator", "A;B", ',', ',', "A;B" },
        QuoteCase { "tab in clipboard text", "A\tB", '\t', ',', "\"A\tB\"" },
        QuoteCase { "tab is plain in a comma file", "A\tB", ',', ',', "A\tB" },
        QuoteCase { "comma in clipboard text is the list separator", "A,B", '\t', ',', "\"A,B\"" },
        QuoteCase { "quotes doubled", "Say \"hi\"", ',', ',', "\"Say \"\"hi\"\"\"" },
        QuoteCase { "line feed", "two\nlines", ',', ',', "\"two\nlines\"" },
        QuoteCase { "carriage return", "two\rlines", ',', ',', "\"two\rlines\"" },
        QuoteCase { "eleven digits stay bare", "12345678901", ',', ',', "12345678901" },
        QuoteCase { "twelve digits are quoted", "123456789012", ',', ',', "\"123456789012\"" },
        QuoteCase { "twelve characters with a letter stay bare", "12345678901A", ',', ',', "12345678901A" },
        QuoteCase { "long number with a minus stays bare", "-12345678901234", ',', ',', "-12345678901234" },
        QuoteCase { "empty stays empty", "", ',', ',', "" }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(JoinCSVFields, JoinsWithNothingAfterTheLastField)
{
    EXPECT_EQ(JoinCSVFields({ QStringLiteral("a"), QString(), QStringLiteral("b,c"), QString() }, u',', u','),
        QStringLiteral("a,,\"b,c\","));
    EXPECT_EQ(JoinCSVFields({}, u',', u','), QString());
}

} // namespace

namespace {

TEST(GuardFormula, TextThatASpreadsheetWouldRunGetsAnApostrophe)
{
    const std::pair<const char*, const char*> cases[] = {
        { "=HYPERLINK(\"http://x\",\"pay\")", "'=HYPERLINK(\"http://x\",\"pay\")" },
        { "+SUM(A1:A9)", "'+SUM(A1:A9)" },
        { "-Transfer to savings", "'-Transfer to savings" },
        { "@ATM Main Street", "'@ATM Main Street" },
        { "-", "'-" },
        { "-12.50", "-12.50" },
        { "+1,234.00", "+1,234.00" },
        { "-1 234,56", "-1 234,56" },
        { "Coffee = good", "Coffee = good" },
        { "", "" },
    };
    for (const auto& [field, expected] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(GuardFormula(QString::fromUtf8(field)), QString::fromUtf8(expected));
    }
}

} // namespace
