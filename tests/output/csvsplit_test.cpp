// The tests' CSV reader (common/csvsplit.h): quoting, line ends, the
// delimiter, and reading back what the writer's quoting makes of awkward
// fields. Tests of every layer trust it to tell a written file's rows and
// fields apart, so it is checked against the writer here.

#include "common/csvsplit.h"
#include "output/csvquote.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using TRows = std::vector<QStringList>;

struct SplitCase {
    const char* what;
    QString text;
    QChar delimiter;
    TRows expected;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.what;
}

class CsvSplitCases : public ::testing::TestWithParam<SplitCase> { };

TEST_P(CsvSplitCases, Splits)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitCsv(c.text, c.delimiter), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Tests, CsvSplitCases,
    ::testing::Values(SplitCase { "nothing", QString(), u',', {} },
        SplitCase { "CRLF rows", QStringLiteral("a,b,c\r\n1,2,3\r\n"), u',',
            { { "a", "b", "c" }, { "1", "2", "3" } } },
        SplitCase { "LF rows", QStringLiteral("a,b\n1,2\n"), u',', { { "a", "b" }, { "1", "2" } } },
        SplitCase { "no line end after the last row", QStringLiteral("a,b\r\n1,2"), u',',
            { { "a", "b" }, { "1", "2" } } },
        SplitCase {
            "quoted comma", QStringLiteral("\"Smith, John\",5\r\n"), u',', { { "Smith, John", "5" } } },
        SplitCase {
            "doubled quotes", QStringLiteral("\"Say \"\"hi\"\"\",x"), u',', { { "Say \"hi\"", "x" } } },
        SplitCase { "only a quote", QStringLiteral("\"\"\"\""), u',', { { "\"" } } },
        SplitCase { "quoted empty field", QStringLiteral("\"\",b"), u',', { { "", "b" } } },
        SplitCase { "quoted line ends stay in the field",
            QStringLiteral("\"two\r\nlines\",x\r\n\"a\nb\",y\r\n"), u',',
            { { "two\r\nlines", "x" }, { "a\nb", "y" } } },
        SplitCase { "empty fields", QStringLiteral(",,\r\n"), u',', { { "", "", "" } } },
        SplitCase { "a blank line is a row of one empty field", QStringLiteral("a\r\n\r\nb\r\n"), u',',
            { { "a" }, { "" }, { "b" } } },
        SplitCase { "a quote inside a bare field is a character", QStringLiteral("ab\"c,d"), u',',
            { { "ab\"c", "d" } } },
        SplitCase { "a CR without LF is a character", QStringLiteral("a\rb,c"), u',', { { "a\rb", "c" } } },
        SplitCase { "semicolon lists keep decimal commas", QStringLiteral("07/03/2024;-12,50;\"A;B\"\r\n"),
            u';', { { "07/03/2024", "-12,50", "A;B" } } },
        SplitCase { "tabs for the clipboard", QStringLiteral("1\t\"a\tb\"\t2,5\r\n"), u'\t',
            { { "1", "a\tb", "2,5" } } }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Rows written with the writer's quoting read back field for field, whatever
// the delimiter and the regional list separator.
TEST(CsvSplit, ReadsBackWhatTheWriterQuoted)
{
    const TRows rows = {
        { "Row #", "Date", "Amount", "Description" },
        { "1", "03/07/2024", "-12.50", "Smith, John" },
        { "2", "", "1,234.56", "Say \"hi\"" },
        { "3", "03/08/2024", "4.50", "two\r\nlines" },
        { "4", "03/09/2024", "0.10", "A;B\tC" },
        { "5", "123456789012", "\"", "" },
        { "" },
    };
    for (const QChar delimiter : { QChar(u','), QChar(u';'), QChar(u'\t') }) {
        for (const QChar listSeparator : { QChar(u','), QChar(u';') }) {
            QString text;
            for (const QStringList& row : rows)
                text += JoinCSVFields(row, delimiter, listSeparator) + QStringLiteral("\r\n");
            EXPECT_EQ(SplitCsv(text, delimiter), rows) << "delimiter " << int(delimiter.unicode())
                                                       << ", list separator " << int(listSeparator.unicode());
        }
    }
}

} // namespace
