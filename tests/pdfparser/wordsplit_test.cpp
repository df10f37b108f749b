/*
 * Checks two ways of cutting a text into pieces, and the trimming of its ends. SplitWords cuts at
 * blanks and never yields an empty word, while SplitCommaList cuts at commas and keeps empty
 * items, since their position may count. In both, quotes protect the separator and are themselves
 * removed.
 */
#include "pdfparser/elements/wordsplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitRow {
    const char* what;
    const char* input;
    std::vector<std::string> expected;
};

// Turns the result into UTF-8 strings, so it can be compared directly with the expected vectors.
std::vector<std::string> Std(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

TEST(WordSplit, SplitWords)
{
    // In the doubled-quote row the three quotes after hi are one literal quote followed by the
    // closing one.
    const std::vector<SplitRow> rows = {
        { "single blanks", "Date Description Amount", { "Date", "Description", "Amount" } },
        { "runs of blanks, tabs and line breaks", "  A \t\r\n B  ", { "A", "B" } },
        { "quoted part is one word without quotes", "Pay \"Joe Smith\" now", { "Pay", "Joe Smith", "now" } },
        { "doubled quote inside quotes", "\"say \"\"hi\"\"\" x", { "say \"hi\"", "x" } },
        { "quote glued to a word", "ab\"c d\"e f", { "abc de", "f" } },
        { "unclosed quote runs to the end", "a \"b c", { "a", "b c" } },
        { "empty quotes give no word", "a \"\" b", { "a", "b" } },
        { "no-break space separates", "a\u00A0b", { "a", "b" } },
        { "empty", "", {} },
    };
    for (const SplitRow& row : rows)
        EXPECT_EQ(Std(SplitWords(QString::fromUtf8(row.input))), row.expected) << row.what;
}

TEST(WordSplit, SplitCommaList)
{
    // "a,,b," has three commas and so four items, the last one empty; only a wholly empty text
    // gives none.
    const std::vector<SplitRow> rows = {
        { "quoted items", "\"Total\",\"Balance due\"", { "Total", "Balance due" } },
        { "unquoted items trimmed", " Total , Balance due ", { "Total", "Balance due" } },
        { "blanks inside quotes kept", "\" ING \",x", { " ING ", "x" } },
        { "comma inside quotes", "\"a,b\",c", { "a,b", "c" } },
        { "empty items kept", "a,,b,", { "a", "", "b", "" } },
        { "one item", "Balance", { "Balance" } },
        { "empty text", "", {} },
    };
    for (const SplitRow& row : rows)
        EXPECT_EQ(Std(SplitCommaList(QString::fromUtf8(row.input))), row.expected) << row.what;
}

TEST(WordSplit, TrimBlanksAndControls)
{
    // Only the ends are trimmed; the blank between x and y stays.
    EXPECT_EQ(TrimBlanksAndControls(QStringLiteral("\x01\t x y \r\n\x7f")).toStdString(), "x y");
    EXPECT_EQ(TrimBlanksAndControls(QStringLiteral("   ")).toStdString(), "");
    EXPECT_EQ(TrimBlanksAndControls(QStringLiteral("ab")).toStdString(), "ab");
}

} // namespace
