// BreakIt, BreakHeader and the look-ahead scans, on hand-built pages.

#include "pdfparser/elements/page.h"
#include "common/testcontext.h"
#include "textelement_fixture.h"

#include <string>
#include <vector>

namespace {

// Expected state of one element after a split. The broken flag is true for the pieces BreakIt adds
// and false for the element that was split; BreakHeader leaves it false throughout.
struct Piece {
    std::string value;
    int left;
    int width;
    TTextElementType type;
    bool broken;
};

// Compares the page from index `from` to its end, so surplus elements fail as well as missing
// ones.
void ExpectPieces(const TPage& page, int from, const std::vector<Piece>& expected, const char* what)
{
    // A fatal check, because the loop below indexes page.Texts by the expected count. It leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(page.Texts.size(), from + expected.size()) << what;
    for (size_t k = 0; k < expected.size(); ++k) {
        const TTextElement& e = *page.Texts[from + k];
        const Piece& p = expected[k];
        EXPECT_EQ(e.Value().toStdString(), p.value) << what << " #" << k;
        EXPECT_EQ(e.Left, p.left) << what << " #" << k;
        EXPECT_EQ(e.Width, p.width) << what << " #" << k;
        EXPECT_EQ(e.ElementType(), p.type) << what << " #" << k;
        EXPECT_EQ(e.Broken(), p.broken) << what << " #" << k;
    }
}

class Splitting : public TextElementTest { };

// ---- BreakIt ---------------------------------------------------------------

struct BreakRow {
    // Used for both BreakIt and BreakHeader; a text that must not be split has itself as its
    // single expected piece.
    const char* what;
    const char* text;
    int left;
    int width;
    std::vector<Piece> expected;
};

TEST_F(Splitting, BreakItSplitsWordsRightToLeftKeepingDatesAndAmounts)
{
    // Widths are shared out by character: 280 units for 28 characters is 10 each. New pieces are
    // laid from the right edge leftwards without room for blanks: the edge is 100 + 280 - 1 = 379,
    // so "4.50" starts at 379 - 40 = 339, "shop" at 299 and "Coffee" at 239. The first piece keeps
    // its Left, so the unused space gathers behind it. With 283 units, 11 characters get 111.17,
    // cut to 111. Quotes are dropped, even when nothing is split.
    const std::vector<BreakRow> rows = {
        { "date, words and amount", "12 Jan 2024 Coffee shop 4.50", 100, 280,
            { { "12 Jan 2024", 100, 110, tedate, false }, { "Coffee", 239, 60, tetext, true },
                { "shop", 299, 40, tetext, true }, { "4.50", 339, 40, tenumber, true } } },
        { "widths truncate", "12 Jan 2024 Coffee shop 4.50", 100, 283,
            { { "12 Jan 2024", 100, 111, tedate, false }, { "Coffee", 242, 60, tetext, true },
                { "shop", 302, 40, tetext, true }, { "4.50", 342, 40, tenumber, true } } },
        { "amount written with a blank stays whole", "Payment 1 234.50", 0, 160,
            { { "Payment", 0, 70, tetext, false }, { "1 234.50", 79, 80, tenumber, true } } },
        { "quoted words stay together", "Say \"hello world\" now", 0, 210,
            { { "Say", 0, 30, tetext, false }, { "hello world", 69, 110, tetext, true },
                { "now", 179, 30, tetext, true } } },
        { "runs of blanks and controls separate", "A  \tB", 0, 50,
            { { "A", 0, 10, tetext, false }, { "B", 39, 10, tetext, true } } },
        { "single word: nothing happens", "Coffee", 10, 60, { { "Coffee", 10, 60, tetext, false } } },
        { "blank inside quotes only", "\"Coffee shop\"", 0, 130,
            { { "Coffee shop", 0, 110, tetext, false } } },
    };
    for (const BreakRow& row : rows) {
        // The pieces are typed as they are created, and an amount such as "4.50" changes the
        // recogniser's dot state, which must not reach the next row.
        ResetTestContext();
        TPage page(Ctx());
        TTextElement* t = Put(page, QString::fromUtf8(row.text),
            { .top = 50, .left = row.left, .width = row.width, .height = 20 });
        TTextElement::BreakIt(t, 0, page);
        ExpectPieces(page, 0, row.expected, row.what);
        // The pieces share the line of the text they came from, so position and height must be
        // carried over unchanged.
        for (const auto& e : page.Texts) {
            EXPECT_EQ(e->Top, 50) << row.what;
            EXPECT_EQ(e->Height, 20) << row.what;
        }
    }
}

TEST_F(Splitting, BreakItInsertsDirectlyAfterTheElement)
{
    TPage page(Ctx());
    Put(page, QStringLiteral("Before"), { .top = 0, .left = 0, .width = 60, .height = 20 });
    TTextElement* t
        = Put(page, QStringLiteral("Card purchase"), { .top = 30, .left = 0, .width = 130, .height = 20 });
    Put(page, QStringLiteral("After"), { .top = 60, .left = 0, .width = 50, .height = 20 });
    // The original object stays at index 1 with the first word, so pointers to it remain usable.
    // "After" moves from index 2 to 3, so an index kept for a later element is out of date after
    // the call.
    TTextElement::BreakIt(t, 1, page);
    EXPECT_EQ(Values(page), QStringList({ "Before", "Card", "purchase", "After" }));
    EXPECT_EQ(page.Texts[1].get(), t) << "the element keeps its place";
}

TEST_F(Splitting, BreakItIgnoresAnIndexThatDoesNotHoldTheElement)
{
    TPage page(Ctx());
    Put(page, QStringLiteral("Before"), { .top = 0, .left = 0, .width = 60, .height = 20 });
    TTextElement* t
        = Put(page, QStringLiteral("Card purchase"), { .top = 30, .left = 0, .width = 130, .height = 20 });
    // The index must be the element's own position. A neighbour's index, one past the end, a
    // negative one and a null element all leave the page unchanged.
    TTextElement::BreakIt(t, 0, page);
    TTextElement::BreakIt(t, 5, page);
    TTextElement::BreakIt(t, -1, page);
    TTextElement::BreakIt(nullptr, 0, page);
    EXPECT_EQ(Values(page), QStringList({ "Before", "Card purchase" }));
}

// ---- BreakHeader -----------------------------------------------------------

TEST_F(Splitting, BreakHeaderSplitsRunTogetherTitles)
{
    // A split needs at least two kinds of title; otherwise the text stays as it is, blanks
    // included, unless the whole text is a table title such as "Date Posted". Here the blanks
    // between titles do take up room: at 740 / 37 = 20 units a character, "Balance" starts at 739
    // - 140 = 599 and "Credit" at 599 - 20 - 120 = 459. Words of one title are joined, and the
    // width counts only the joined letters: "Dateoftransaction" has 17 and gets 170.
    const std::vector<BreakRow> rows = {
        { "five titles, proportional widths", "Date Description Debit Credit Balance", 0, 740,
            { { "Date", 0, 80, tetext, false }, { "Description", 99, 220, tetext, false },
                { "Debit", 339, 100, tetext, false }, { "Credit", 459, 120, tetext, false },
                { "Balance", 599, 140, tetext, false } } },
        { "several-word title rejoined without blanks", "Date of transaction Amount", 0, 260,
            { { "Dateoftransaction", 0, 170, tetext, false }, { "Amount", 199, 60, tetext, false } } },
        { "two kinds of title", "Posting Date Amount", 0, 190,
            { { "PostingDate", 0, 110, tetext, false }, { "Amount", 129, 60, tetext, false } } },
        { "TRANSPOST counts as a second kind", "Trans Post", 0, 100,
            { { "Trans", 0, 50, tetext, false }, { "Post", 59, 40, tetext, false } } },
        { "a table title as a whole is rejoined", "Date Posted", 0, 110,
            { { "DatePosted", 0, 100, tetext, false } } },
        { "no-break phrase", "PAYMENT DUE DATE", 0, 160, { { "PAYMENT DUE DATE", 0, 160, tetext, false } } },
        { "one title only", "Amount", 0, 60, { { "Amount", 0, 60, tetext, false } } },
        { "one kind of title", "Check Number", 0, 120, { { "Check Number", 0, 120, tetext, false } } },
        { "no title", "Opening balance", 0, 150, { { "Opening balance", 0, 150, tetext, false } } },
    };
    for (const BreakRow& row : rows) {
        TPage page(Ctx());
        TTextElement* t = Put(page, QString::fromUtf8(row.text),
            { .top = 40, .left = row.left, .width = row.width, .height = 20 });
        TTextElement::BreakHeader(t, 0, page);
        ExpectPieces(page, 0, row.expected, row.what);
    }
}

TEST_F(Splitting, BrokenHeaderTitlesRunLeftToRightWithoutOverlap)
{
    TPage page(Ctx());
    TTextElement* t = Put(page, QStringLiteral("Date Description Debit Credit Balance"),
        { .top = 40, .left = 1000, .width = 777, .height = 25 });
    TTextElement::BreakHeader(t, 0, page);
    ASSERT_EQ(page.Texts.size(), 5u);
    for (size_t k = 1; k < page.Texts.size(); ++k) {
        // Right is the last unit inside an element, so strictly less means that neighbours share
        // no unit and later column matching can tell them apart.
        EXPECT_LT(page.Texts[k - 1]->Right(), page.Texts[k]->Left) << k;
        EXPECT_EQ(page.Texts[k]->Top, 40);
        EXPECT_EQ(page.Texts[k]->Height, 25);
    }
    // 1776 is the inclusive right edge of the text before the split. The 37 characters get 777 /
    // 37 = 21 units each.
    EXPECT_LE(page.Texts.back()->Right(), 1000 + 777 - 1) << "within the former width";
}

// ---- look-ahead scans --------------------------------------------------------

// A page of one or more lines: each element is (value, line); lines are 30
// units apart, elements 20 high, placed left to right.
struct Cell {
    const char* value;
    int line;
};

void BuildLines(TPage& page, const std::vector<Cell>& cells)
{
    int left = 0;
    int lastLine = -1;
    for (const Cell& c : cells) {
        if (c.line != lastLine)
            left = 0;
        lastLine = c.line;
        const QString value = QString::fromUtf8(c.value);
        Put(page, value,
            { .top = 100 + 30 * c.line, .left = left, .width = 10 * int(value.size()), .height = 20 });
        left += 10 * int(value.size()) + 15;
    }
}

struct ScanRow {
    const char* what;
    std::vector<Cell> cells;
    // Index of the element the scan starts from; the tests use it both to fetch the element and as
    // the index argument, which must match.
    int first;
    bool expected;
};

TEST_F(Splitting, AmountOnLine)
{
    // The scan runs forward from the element after the start and ends with the line, so an amount
    // in front of the start does not count. A whole number such as "2024" does not count either.
    const std::vector<ScanRow> rows = {
        { "amount on the line", { { "Total fees", 0 }, { "charged", 0 }, { "12.50", 0 } }, 0, true },
        { "amount behind multi-word text",
            { { "Total", 0 }, { "fees charged this period", 0 }, { "12.50", 0 } }, 0, true },
        { "amount on the next line", { { "Total fees", 0 }, { "charged", 0 }, { "12.50", 1 } }, 0, false },
        { "whole number is no amount", { { "Year", 0 }, { "2024", 0 } }, 0, false },
        { "nothing follows", { { "Total", 0 } }, 0, false },
        { "earlier amounts do not count", { { "12.50", 0 }, { "Total", 0 }, { "fees", 0 } }, 1, false },
    };
    for (const ScanRow& row : rows) {
        TPage page(Ctx());
        BuildLines(page, row.cells);
        EXPECT_EQ(TTextElement::AmountOnLine(page.Texts[row.first].get(), row.first, page), row.expected)
            << row.what;
    }
}

TEST_F(Splitting, AmountOnLineBreaksTheTextItPasses)
{
    TPage page(Ctx());
    BuildLines(page, { { "Total", 0 }, { "fees charged", 0 }, { "12.50", 0 } });
    // The scan changes the page: passing "fees charged" splits it, and three elements become four.
    // Indexes behind the start may therefore be wrong after a call that only seems to ask a
    // question.
    ASSERT_TRUE(TTextElement::AmountOnLine(page.Texts[0].get(), 0, page));
    EXPECT_EQ(Values(page), QStringList({ "Total", "fees", "charged", "12.50" }));
}

TEST_F(Splitting, ScansLookAtMostTwentyOneElements)
{
    // With 20 fillers the amount is the 21st element after "Total" and is still reached; with 21
    // it is the 22nd and is not. The fillers are single letters, so no splitting alters the count.
    for (const int fillers : { 20, 21 }) {
        TPage page(Ctx());
        std::vector<Cell> cells = { { "Total", 0 } };
        for (int k = 0; k < fillers; ++k)
            cells.push_back({ "x", 0 });
        cells.push_back({ "12.50", 0 });
        cells.push_back({ "12/05/2024", 0 });
        BuildLines(page, cells);
        const bool reached = fillers == 20;
        EXPECT_EQ(TTextElement::AmountOnLine(page.Texts[0].get(), 0, page), reached) << fillers << " fillers";
        // The date stands one further: with 20 fillers it is the 22nd.
        EXPECT_FALSE(TTextElement::DateOnLine(page.Texts[0].get(), 0, page)) << fillers << " fillers";
    }
}

TEST_F(Splitting, AmountOnLineAndDateOnLineDifferAtTheLowerEdge)
{
    // An element whose Top is exactly tfirst's Bottom: past the line for the
    // amount scan, still on it for the date scan.
    TPage page(Ctx());
    TTextElement* first = Put(
        page, QStringLiteral("Paid"), { .top = 100, .left = 0, .width = 40, .height = 20 }); // Bottom 119
    Put(page, QStringLiteral("12.50"), { .top = 119, .left = 50, .width = 50, .height = 20 });
    Put(page, QStringLiteral("12/05/2024"), { .top = 119, .left = 120, .width = 100, .height = 20 });
    EXPECT_FALSE(TTextElement::AmountOnLine(first, 0, page));
    EXPECT_TRUE(TTextElement::DateOnLine(first, 0, page));

    // One unit lower, at 120, the date scan stops as well, which fixes its limit exactly at the
    // Bottom of 119.
    TPage lower(Ctx());
    TTextElement* f2
        = Put(lower, QStringLiteral("Paid"), { .top = 100, .left = 0, .width = 40, .height = 20 });
    Put(lower, QStringLiteral("12/05/2024"), { .top = 120, .left = 120, .width = 100, .height = 20 });
    EXPECT_FALSE(TTextElement::DateOnLine(f2, 0, lower));
}

TEST_F(Splitting, DateOnLine)
{
    // The date may stand inside a longer text, unlike in ExtractDate, which needs it at the start.
    // Amounts passed on the way do not end the scan.
    const std::vector<ScanRow> rows = {
        { "date on the line", { { "Coffee", 0 }, { "4.50", 0 }, { "12/05/2024", 0 } }, 0, true },
        { "date inside a text", { { "Coffee", 0 }, { "paid on 12/05/2024 online", 0 } }, 0, true },
        { "date on the next line", { { "Coffee", 0 }, { "12/05/2024", 1 } }, 0, false },
        { "no date", { { "Coffee", 0 }, { "4.50", 0 } }, 0, false },
    };
    for (const ScanRow& row : rows) {
        TPage page(Ctx());
        BuildLines(page, row.cells);
        EXPECT_EQ(TTextElement::DateOnLine(page.Texts[row.first].get(), row.first, page), row.expected)
            << row.what;
    }
}

TEST_F(Splitting, TextOnlyOnLine)
{
    // Looks at no more than four neighbours on each side, within the same line. In the "fifth
    // after" row the start is index 0 and the amount index 5, just out of reach; the "fifth
    // before" row mirrors this. Numbers and dates both spoil the answer, but the start itself is
    // not judged, so an amount as the start can still give true.
    const std::vector<ScanRow> rows = {
        { "heading among text", { { "Deposits", 0 }, { "and", 0 }, { "other", 0 }, { "credits", 0 } }, 0,
            true },
        { "heading alone", { { "Deposits", 0 } }, 0, true },
        { "number among the next four", { { "Deposits", 0 }, { "and", 0 }, { "credits", 0 }, { "12.50", 0 } },
            0, false },
        { "date right after", { { "Deposits", 0 }, { "12/05/2024", 0 } }, 0, false },
        { "number fifth after is not looked at",
            { { "Deposits", 0 }, { "a", 0 }, { "b", 0 }, { "c", 0 }, { "d", 0 }, { "12.50", 0 } }, 0, true },
        { "number on the next line", { { "Deposits", 0 }, { "12.50", 1 } }, 0, true },
        { "number before on the line", { { "12.50", 0 }, { "Deposits", 0 } }, 1, false },
        { "number on the line above", { { "12.50", 0 }, { "Deposits", 1 }, { "and", 1 } }, 1, true },
        { "number fifth before is not looked at",
            { { "12.50", 0 }, { "a", 0 }, { "b", 0 }, { "c", 0 }, { "d", 0 }, { "Deposits", 0 } }, 5, true },
        { "the element itself is not tested", { { "12.50", 0 }, { "Deposits", 1 } }, 0, true },
    };
    for (const ScanRow& row : rows) {
        TPage page(Ctx());
        BuildLines(page, row.cells);
        EXPECT_EQ(TTextElement::TextOnlyOnLine(page.Texts[row.first].get(), row.first, page), row.expected)
            << row.what;
    }
}

TEST_F(Splitting, TextOnlyOnLineBackwardScanEndsAtAShorterNeighbour)
{
    // The element before ends higher than the heading (its Bottom is
    // smaller), so the backward scan stops there without testing it.
    TPage page(Ctx());
    Put(page, QStringLiteral("12.50"), { .top = 100, .left = 0, .width = 50, .height = 15 }); // Bottom 114
    TTextElement* heading = Put(page, QStringLiteral("Deposits"),
        { .top = 100, .left = 60, .width = 80, .height = 20 }); // Bottom 119
    // With equal heights the same arrangement gives false, as the "number before on the line" row
    // shows. Here 114 against 119 is enough to end the backward scan.
    EXPECT_TRUE(TTextElement::TextOnlyOnLine(heading, 1, page));
}

TEST_F(Splitting, ScansIgnoreAnIndexThatDoesNotHoldTheElement)
{
    TPage page(Ctx());
    // With the correct index 0 the amount scan would find "12.50", so its false below comes from
    // the index check alone.
    BuildLines(page, { { "Total", 0 }, { "12.50", 0 } });
    TTextElement* first = page.Texts[0].get();
    EXPECT_FALSE(TTextElement::AmountOnLine(first, 1, page));
    EXPECT_FALSE(TTextElement::DateOnLine(first, 7, page));
    // A wrong index gives false here too, so false does not by itself prove that a number or date
    // is on the line.
    EXPECT_FALSE(TTextElement::TextOnlyOnLine(first, -1, page));
}

} // namespace
