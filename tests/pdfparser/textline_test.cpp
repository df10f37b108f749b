/*
 * Checks how TLine gathers text elements into one line: the box it keeps around them, the first
 * date and first amount it remembers, and its two word searches. Elements are built by Make and
 * fed to AddText in a chosen order, since box, Middle, DateText and AmountText all depend on that
 * order. HasText compares the text as printed apart from case, while HasTextMatch also ignores
 * blanks and punctuation. The line holds bare pointers, so the fixture keeps the elements alive
 * for the whole test.
 */
#include "common/pagebuilder.h"
#include "common/testcontext.h"
#include "pdfparser/elements/textline.h"

#include "recognition/matchhelper.h"
#include "textelement_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The vector holds unique_ptr, so when it grows only the owning pointers move; the addresses Make
// has already handed out stay valid. The fixture outlives the test body, and so outlives the local
// TLine that refers to its elements.
class Lines : public TextElementTest {
protected:
    // Elements live here, as they would on a page; the line only refers.
    TTextElement* Make(const char* value, TBox box)
    {
        FOwned.push_back(MakeElement(QString::fromUtf8(value), box));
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
    // Bottom minus Top is 0 here, and the floor of 1 takes over.
    EXPECT_EQ(line.Height(), 1) << "never below 1";
}

TEST_F(Lines, BoxGrowsWithEachElement)
{
    struct Step {
        TBox element;
        int boxTop, boxLeft, boxBottom, boxRight, middle;
    };
    // Edges are inclusive: top 100 with height 20 ends at 119, left 200 with width 50 at 249. The
    // expected Middle is the bottom of the whole box less half the height of the newest element,
    // in whole numbers: 119 - 10 = 109, 127 - 15 = 112, 127 - 5 = 122, and 127 - 5 = 122 again for
    // height 11. It is therefore not the centre of the box.
    const std::vector<Step> steps = {
        // The first element sets the box.
        { { .top = 100, .left = 200, .width = 50, .height = 20 }, 100, 200, 119, 249, 109 },
        // Left of it and taller: grows left and down; Middle from this one.
        { { .top = 98, .left = 50, .width = 40, .height = 30 }, 98, 50, 127, 249, 112 },
        // Inside the box: the box stays, Middle still follows the last.
        { { .top = 105, .left = 100, .width = 10, .height = 10 }, 98, 50, 127, 249, 122 },
        // Right and above.
        { { .top = 90, .left = 300, .width = 20, .height = 11 }, 90, 50, 127, 319, 122 },
    };
    TLine line;
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        line.AddText(Make("x", s.element));
        EXPECT_EQ(line.Top, s.boxTop) << "step " << k;
        EXPECT_EQ(line.Left, s.boxLeft) << "step " << k;
        EXPECT_EQ(line.Bottom, s.boxBottom) << "step " << k;
        EXPECT_EQ(line.Right, s.boxRight) << "step " << k;
        EXPECT_EQ(line.Middle, s.middle) << "step " << k;
        EXPECT_EQ(line.LastLineHeight, s.element.height) << "step " << k;
        EXPECT_EQ(line.Texts.size(), k + 1);
    }
    // Height is the plain difference of the inclusive edges, 37 here, with no 1 added for the last
    // row.
    EXPECT_EQ(line.Height(), 127 - 90);
}

TEST_F(Lines, FirstDateAndFirstAmountAreRemembered)
{
    TLine line;
    TTextElement* year = Make("2024", { .top = 0, .left = 0, .width = 40, .height = 20 });
    TTextElement* nil = Make("NIL", { .top = 0, .left = 50, .width = 30, .height = 20 });
    TTextElement* date = Make("12/05/2024", { .top = 0, .left = 100, .width = 100, .height = 20 });
    TTextElement* amount = Make("12.50", { .top = 0, .left = 250, .width = 50, .height = 20 });
    TTextElement* laterDate = Make("13/05/2024", { .top = 0, .left = 300, .width = 100, .height = 20 });
    TTextElement* laterAmount = Make("4.50", { .top = 0, .left = 400, .width = 40, .height = 20 });
    // The order matters: the later date and amount come last, so a line that kept the newest match
    // instead of the first would fail both checks.
    for (TTextElement* e : { year, nil, date, amount, laterDate, laterAmount })
        line.AddText(e);
    EXPECT_EQ(line.DateText, date);
    EXPECT_EQ(line.AmountText, amount) << "whole numbers (a year, NIL) are skipped";
}

TEST_F(Lines, LargeWholeNumberIsNoAmountButItsFirstDecimalNeighbourIs)
{
    TLine line;
    TTextElement* reference = Make(
        "123456", { .top = 0, .left = 0, .width = 60, .height = 20 }); // a number, but read as a whole number
    TTextElement* withComma = Make(
        "1,234", { .top = 0, .left = 70, .width = 50, .height = 20 }); // a number with a mark: not whole
    // The reference goes in first, so simply taking the first number would pick 123456. What
    // counts is the mark in the text, not the value, as 1,234 has no fraction either.
    line.AddText(reference);
    line.AddText(withComma);
    EXPECT_EQ(line.AmountText, withComma);
}

TEST_F(Lines, ClearForgetsElementsAndBoxOnly)
{
    TLine line;
    TTextElement* date = Make("12/05/2024", { .top = 100, .left = 10, .width = 100, .height = 20 });
    TTextElement* amount = Make("12.50", { .top = 100, .left = 200, .width = 50, .height = 20 });
    line.AddText(date);
    line.AddText(amount);
    // Only the pointers in Texts are dropped. DateText and AmountText still point at elements no
    // longer in the line, so whoever reuses a line must not read them as belonging to its new
    // content.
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
    line.AddText(Make("Coffee", { .top = 300, .left = 500, .width = 60, .height = 10 }));
    // After Clear the edges are 0, and taking the smaller of old and new would leave Top and Left
    // at 0. The first element must replace the box instead: 300 + 10 - 1 = 309 for Bottom, 500 +
    // 60 - 1 = 559 for Right.
    EXPECT_EQ(line.Top, 300);
    EXPECT_EQ(line.Left, 500);
    EXPECT_EQ(line.Bottom, 309);
    EXPECT_EQ(line.Right, 559);
}

struct HasRow {
    const char* what;
    const char* words;
    // Position of the last element to look at, counted from 0 and included; -1 sets no limit.
    int checkuntil;
    bool expected;
};

TEST_F(Lines, HasText)
{
    TLine line;
    line.AddText(Make("Date", { .top = 0, .left = 0, .width = 40, .height = 20 }));
    line.AddText(Make("Description", { .top = 0, .left = 50, .width = 110, .height = 20 }));
    line.AddText(Make("Closing Balance", { .top = 0, .left = 200, .width = 150, .height = 20 }));
    // "Closing Balance" sits at position 2, so a limit of 1 misses it and 2 finds it. The list is
    // split at commas and a hit on one word is enough. Quotes keep a blank as part of the word:
    // "ING BAL" occurs inside CLOSING BALANCE, but CLOSINGBALANCE does not.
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
    line.AddText(Make("Check No.", { .top = 0, .left = 0, .width = 90, .height = 20 }));
    line.AddText(Make("Money Out ($)", { .top = 0, .left = 100, .width = 130, .height = 20 }));
    line.AddText(Make("Balance", { .top = 0, .left = 250, .width = 70, .height = 20 }));
    // Blanks and punctuation go from both sides before comparing: "Check No." becomes CHECKNO, and
    // "money out" becomes MONEYOUT, which is found within the second header.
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
    // With limit 0 only "Check No." is looked at, and no money header is found in it; the match
    // above comes from a later element.
    EXPECT_FALSE(line.HasTextMatch(Keywords::MoneyHeaders(), 0));
    EXPECT_FALSE(line.HasText(QStringLiteral("CHECKNO"))) << "HasText compares the text as it stands";
}

TEST_F(Lines, EmptyLineHasNoText)
{
    const TLine line;
    // No limit, the first position and a position past the end must all give false without
    // reaching for an element.
    EXPECT_FALSE(line.HasText(QStringLiteral("A"), -1));
    EXPECT_FALSE(line.HasText(QStringLiteral("A"), 0));
    EXPECT_FALSE(line.HasTextMatch(QStringLiteral("A"), 3));
}

} // namespace
