#include "pdfparser/elements/textline.h"
#include "common/testcontext.h"

#include "recognition/matchhelper.h"
#include "textelement_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class Lines : public TextElementTest {
protected:
    // Elements live here, as they would on a page; the line only refers.
    TTextElement* Make(const char* value, int top, int left, int height, int width)
    {
        FOwned.push_back(std::make_unique<TTextElement>(Ctx(), QString::fromUtf8(value), top, left, height, width));
        return FOwned.back().get();
    }

private:
    std::vector<std::unique_ptr<TTextElement>> FOwned;
};

TEST_F(Lines, CreatedEmpty)
{
    const TLine line;
    EXPECT_TRUE(line.Texts.empty());
    EXPECT_EQ(line.DateText, nullptr);
    EXPECT_EQ(line.AmountText, nullptr);
    EXPECT_EQ(line.LineNumber, 0);
    EXPECT_EQ(line.AverageElementHeight, 0);
    EXPECT_EQ(line.Height(), 1) << "never below 1";
}

TEST_F(Lines, BoxGrowsWithEachElement)
{
    struct Step {
        int top, left, height, width;
        int boxTop, boxLeft, boxBottom, boxRight, middle;
    };
    const std::vector<Step> steps = {
        // The first element sets the box.
        { 100, 200, 20, 50, 100, 200, 119, 249, 109 },
        // Left of it and taller: grows left and down; Middle from this one.
        { 98, 50, 30, 40, 98, 50, 127, 249, 112 },
        // Inside the box: the box stays, Middle still follows the last.
        { 105, 100, 10, 10, 98, 50, 127, 249, 122 },
        // Right and above.
        { 90, 300, 11, 20, 90, 50, 127, 319, 122 },
    };
    TLine line;
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        line.AddText(Make("x", s.top, s.left, s.height, s.width));
        EXPECT_EQ(line.Top, s.boxTop) << "step " << k;
        EXPECT_EQ(line.Left, s.boxLeft) << "step " << k;
        EXPECT_EQ(line.Bottom, s.boxBottom) << "step " << k;
        EXPECT_EQ(line.Right, s.boxRight) << "step " << k;
        EXPECT_EQ(line.Middle, s.middle) << "step " << k;
        EXPECT_EQ(line.LastLineHeight, s.height) << "step " << k;
        EXPECT_EQ(line.Texts.size(), k + 1);
    }
    EXPECT_EQ(line.Height(), 127 - 90);
}

TEST_F(Lines, FirstDateAndFirstAmountAreRemembered)
{
    TLine line;
    TTextElement* year = Make("2024", 0, 0, 20, 40);
    TTextElement* nil = Make("NIL", 0, 50, 20, 30);
    TTextElement* date = Make("12/05/2024", 0, 100, 20, 100);
    TTextElement* amount = Make("12.50", 0, 250, 20, 50);
    TTextElement* laterDate = Make("13/05/2024", 0, 300, 20, 100);
    TTextElement* laterAmount = Make("4.50", 0, 400, 20, 40);
    for (TTextElement* e : { year, nil, date, amount, laterDate, laterAmount })
        line.AddText(e);
    EXPECT_EQ(line.DateText, date);
    EXPECT_EQ(line.AmountText, amount) << "whole numbers (a year, NIL) are skipped";
}

TEST_F(Lines, LargeWholeNumberIsNoAmountButItsFirstDecimalNeighbourIs)
{
    TLine line;
    TTextElement* reference = Make("123456", 0, 0, 20, 60); // a number, but read as a whole number
    TTextElement* withComma = Make("1,234", 0, 70, 20, 50); // a number with a mark: not whole
    line.AddText(reference);
    line.AddText(withComma);
    EXPECT_EQ(line.AmountText, withComma);
}

TEST_F(Lines, ClearForgetsElementsAndBoxOnly)
{
    TLine line;
    TTextElement* date = Make("12/05/2024", 100, 10, 20, 100);
    TTextElement* amount = Make("12.50", 100, 200, 20, 50);
    line.AddText(date);
    line.AddText(amount);
    line.Clear();
    EXPECT_TRUE(line.Texts.empty());
    EXPECT_EQ(line.Top, 0);
    EXPECT_EQ(line.Left, 0);
    EXPECT_EQ(line.Bottom, 0);
    EXPECT_EQ(line.Right, 0);
    EXPECT_EQ(line.Middle, 109) << "kept";
    EXPECT_EQ(line.LastLineHeight, 20) << "kept";
    EXPECT_EQ(line.DateText, date) << "kept";
    EXPECT_EQ(line.AmountText, amount) << "kept";
    EXPECT_EQ(amount->Value().toStdString(), "12.50") << "the elements survive";

    // Reused: the next element sets the box afresh, not grown from zero.
    line.AddText(Make("Coffee", 300, 500, 10, 60));
    EXPECT_EQ(line.Top, 300);
    EXPECT_EQ(line.Left, 500);
    EXPECT_EQ(line.Bottom, 309);
    EXPECT_EQ(line.Right, 559);
}

struct HasRow {
    const char* what;
    const char* words;
    int checkuntil;
    bool expected;
};

TEST_F(Lines, HasText)
{
    TLine line;
    line.AddText(Make("Date", 0, 0, 20, 40));
    line.AddText(Make("Description", 0, 50, 20, 110));
    line.AddText(Make("Closing Balance", 0, 200, 20, 150));
    const std::vector<HasRow> rows = {
        { "case-insensitive substring", "balance", -1, true },
        { "any of several words", "AMOUNT,descr", -1, true },
        { "quoted word keeps its blank", "\"ING BAL\"", -1, true },
        { "blank inside a word counts", "\"CLOSINGBALANCE\"", -1, false },
        { "blanks around unquoted words are layout", " amount , balance ", -1, true },
        { "checkuntil limits the elements", "balance", 1, false },
        { "checkuntil includes its position", "balance", 2, true },
        { "checkuntil 0 is the first element only", "DESCRIPTION", 0, false },
        { "checkuntil beyond the end looks at all", "balance", 7, true },
        { "empty word never matches", "\"\",", -1, false },
        { "empty list", "", -1, false },
        { "absent word", "Amount", -1, false },
    };
    for (const HasRow& row : rows)
        EXPECT_EQ(line.HasText(QString::fromUtf8(row.words), row.checkuntil), row.expected) << row.what;
}

TEST_F(Lines, HasTextMatchIgnoresBlanksAndPunctuation)
{
    TLine line;
    line.AddText(Make("Check No.", 0, 0, 20, 90));
    line.AddText(Make("Money Out ($)", 0, 100, 20, 130));
    line.AddText(Make("Balance", 0, 250, 20, 70));
    const std::vector<HasRow> rows = {
        { "blank and dot do not count", "CHECKNO", -1, true },
        { "words in the list lose blanks too", "\"money out\"", -1, true },
        { "plain substring", "bal", -1, true },
        { "checkuntil limits the elements", "BALANCE", 1, false },
        { "checkuntil beyond the end looks at all", "BALANCE", 9, true },
        { "empty word never matches", "\"\"", -1, false },
        { "absent", "DEPOSIT", -1, false },
    };
    for (const HasRow& row : rows)
        EXPECT_EQ(line.HasTextMatch(QString::fromUtf8(row.words), row.checkuntil), row.expected) << row.what;

    EXPECT_TRUE(line.HasTextMatch(Keywords::MoneyHeaders())) << "a shared keyword list";
    EXPECT_FALSE(line.HasTextMatch(Keywords::MoneyHeaders(), 0));
    EXPECT_FALSE(line.HasText(QStringLiteral("CHECKNO"))) << "HasText compares the text as it stands";
}

TEST_F(Lines, EmptyLineHasNoText)
{
    const TLine line;
    EXPECT_FALSE(line.HasText(QStringLiteral("A"), -1));
    EXPECT_FALSE(line.HasText(QStringLiteral("A"), 0));
    EXPECT_FALSE(line.HasTextMatch(QStringLiteral("A"), 3));
}

} // namespace
