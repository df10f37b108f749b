// The engine-facing parts of extraction on made-up engine output: the engine
// list and number rule, the block path's conversion and height correction,
// the cutting of engine lines into blocks, the character page of the
// character path and its word splitting.

#include "extractor_fixture.h"
#include "common/testcontext.h"

#include "pdfparser/engines/poppler/characterpage.h"
#include "pdfparser/engines/mupdf/textblocks.h"
#include "pdfparser/extraction/pdfextractormupdf.h"
#include "pdfparser/extraction/pdfextractorpoppler.h"
#include "pdfparser/extraction/pdflibraries.h"

#include <array>
#include <vector>

namespace {

// --- engine list ----------------------------------------------------------------
TEST(PDFLibraries, ListsTheTwoEnginesInIndexOrder)
{
    // The list starts with an entry of its own, so the comparison below fails if the fill appends
    // to what is there instead of replacing it.
    QStringList list = { QStringLiteral("stale") };
    FillPDFLibraries(list);
    EXPECT_EQ(list, QStringList({ "MuPDF", "Poppler" }));
    // An engine's place in the list is also its selection number, so reordering the names without
    // the constants would make a choice open the other engine.
    EXPECT_EQ(list.indexOf("MuPDF"), kMuPDFLibrary);
    EXPECT_EQ(list.indexOf("Poppler"), kPopplerLibrary);
}

// One selection number and the extractor class it must create; `engine` is an int for readable
// tables and is narrowed to the byte the factory takes.
struct TEngineCase {
    const char* what;
    int engine;
    bool poppler;
};

// The rule has no range check to fail: 1 gives Poppler, and the numbers around it up to 255, the
// largest a byte holds, fall back to MuPDF.
const TEngineCase EngineCases[] = {
    { "1 is Poppler", 1, true },
    { "0 is MuPDF", 0, false },
    { "2 is MuPDF", 2, false },
    { "255 (nothing selected) is MuPDF", 255, false },
};

// Both casts are checked for each row, so a null result fails as well: it would be neither class,
// while one of the two is always expected.
TEST(PDFLibraries, OnlyPopplersIndexSelectsPoppler)
{
    for (const TEngineCase& c : EngineCases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TPDFExtractor> e = CreatePDFExtractor(static_cast<std::uint8_t>(c.engine));
        EXPECT_EQ(dynamic_cast<TPDFExtractorPoppler*>(e.get()) != nullptr, c.poppler);
        EXPECT_EQ(dynamic_cast<TPDFExtractorMuPDF*>(e.get()) != nullptr, !c.poppler);
    }
}

struct TNameCase {
    const char* name;
    int index;
};

// The rows pin the tolerance of the lookup: lower case "pdfium" and "Poppler" with blanks around
// it still give 1. An empty or unknown name gives 0, the same fallback as for an unknown number.
const TNameCase NameCases[] = {
    { "MuPDF", 0 },
    { "Poppler", 1 },
    { "Foxit", 0 },
    { "PDFium", 1 },
    { "pdfium", 1 },
    { " Poppler ", 1 },
    { "", 0 },
    { "Ghostscript", 0 },
};

TEST(PDFLibraries, StoredNamesOfOlderVersionsSelectTheEngineInTheirRole)
{
    for (const TNameCase& c : NameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PDFLibraryIndexFromName(QString::fromUtf8(c.name)), c.index);
    }
}

// --- block path: height correction and conversion --------------------------------
struct THeightCase {
    const char* what;
    int h;
    int width;
    int characters;
    int expected;
};

// The width per character times 8/5 is the height to expect. For 30 wide and 3 characters that is
// 16, and 40/16 = 2.5 is over 2, so 16 replaces 40. The check starts above 10: the row with 10
// high stays although 1/5*8/5 = 0.32 is far smaller. The minimum of 8 is for the height given, not
// for the corrected one, which may come out as 2 or 1. No width must not lead to a division by
// zero.
const THeightCase HeightCases[] = {
    { "3 characters, 30 wide, 40 high: 30/3*8/5 = 16", 40, 30, 3, 16 },
    { "the same 60 wide keeps 40 (40/32 is not over 2)", 40, 60, 3, 40 },
    { "6 high is raised to 8", 6, 100, 3, 8 },
    { "10 high is not checked against the width", 10, 1, 5, 10 },
    { "300 high, 400 wide, 2 characters: capped at 100", 300, 400, 2, 100 },
    { "no width at all gives 1", 40, 0, 3, 1 },
    { "round half to even: 25/16*8/5 = 2.5 gives 2", 11, 25, 16, 2 },
};

TEST(BlockHeight, IsCorrectedAsDescribed)
{
    for (const THeightCase& c : HeightCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CorrectedBlockHeight(c.h, c.width, c.characters), c.expected);
    }
}

// Corners run from upper left over upper right and lower right to lower left, as the text reads.
// For upright text X[0] equals X[3] and Y[0] is above Y[3]; a turned block is told by breaking
// this.
TTextBlock Block(const QString& text, std::array<double, 4> x, std::array<double, 4> y)
{
    TTextBlock b;
    b.Text = text;
    for (int i = 0; i < 4; ++i) {
        b.X[i] = x[i];
        b.Y[i] = y[i];
    }
    return b;
}

using BlockToElementTest = ExtractorTest;

// Letter page: 2550 x 3300 units. Corners in points, y upwards.
TEST_F(BlockToElementTest, ConvertsAnUprightBlockToPageUnits)
{
    // 2550 units for 612 points make 300/72 = 4.1666 units a point, and fractions are cut off. The
    // top is 700 points up, 2916 units, measured from the page's upper edge as 3300 - 2916 = 384.
    // The width is cut from the 40 points themselves, 166; subtracting the cut edges, 208 - 41,
    // would give 167.
    auto e = BlockToElement(Ctx(), Block("Total", { 10, 50, 50, 10 }, { 700, 700, 690, 690 }), 2550, 3300);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Value(), "Total");
    EXPECT_EQ(e->Top, 3300 - 2916);
    EXPECT_EQ(e->Left, 41);
    EXPECT_EQ(e->Width, 166);
    EXPECT_EQ(e->Height, 41);
}

// The order matters: the type is found on the cleaned text. The no-break space and the trailing
// blank go and the en dash becomes a minus, so the value is a number and keeps its negative sign.
TEST_F(BlockToElementTest, CleansBlanksAndDashesBeforeTyping)
{
    auto e = BlockToElement(Ctx(), 
        Block(QString::fromUtf8("\u00A0\u201312.50 "), { 10, 50, 50, 10 }, { 700, 700, 690, 690 }), 2550,
        3300);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Value(), "-12.50");
    EXPECT_EQ(e->ElementType(), tenumber);
    EXPECT_LT(e->AmountValue(), 0);
}

struct TSkipCase {
    const char* what;
    QString text;
    std::array<double, 4> x;
    std::array<double, 4> y;
    // Whether the skip leaves a line in the log: turned text does, blank or overlong text is
    // dropped silently.
    bool logged;
};

TEST_F(BlockToElementTest, SkipsEmptyLongAndTurnedBlocks)
{
    // In the upside-down row both left corners are at x 50, so comparing their x alone would take
    // it for upright; it differs in that its first corner lies below its fourth and to the right
    // of its second.
    const TSkipCase cases[] = {
        { "blanks only", QStringLiteral(" \u00A0 "), { 10, 50, 50, 10 }, { 700, 700, 690, 690 }, false },
        { "over 1000 characters", QString(1001, u'x'), { 10, 50, 50, 10 }, { 700, 700, 690, 690 }, false },
        { "turned by 90 degrees", QStringLiteral("Form 1234"), { 20, 20, 10, 10 }, { 500, 540, 540, 500 },
            true },
        { "upside down", QStringLiteral("Form 1234"), { 50, 10, 10, 50 }, { 690, 690, 700, 700 }, true },
    };
    for (const TSkipCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The log keeps growing over the rows of this loop, so each row compares with the size
        // just before its own call.
        const qsizetype before = LogLines().size();
        EXPECT_FALSE(BlockToElement(Ctx(), Block(c.text, c.x, c.y), 2550, 3300));
        if (c.logged) {
            // This must stop the test on failure, since the next line reads the last entry and the
            // log could be empty.
            ASSERT_EQ(LogLines().size(), before + 1);
            EXPECT_TRUE(LogLines().back().endsWith(":Form 1234 - skipped, text orientation is not default"));
        } else {
            EXPECT_EQ(LogLines().size(), before);
        }
    }
    // The limit is inclusive: 1000 characters still make an element, 1001 in the table above do
    // not.
    EXPECT_TRUE(
        BlockToElement(Ctx(), Block(QString(1000, u'x'), { 10, 50, 50, 10 }, { 700, 700, 690, 690 }), 2550, 3300));
}

TEST_F(BlockToElementTest, TextPastTheRightEdgeIsCutAtTheEdge)
{
    // On a page 100 units wide the block would reach 41 + 166 = 207. It is cut to 58, so that 41 +
    // 58 = 99 stays inside the page.
    auto e = BlockToElement(Ctx(), Block("Total", { 10, 50, 50, 10 }, { 700, 700, 690, 690 }), 100, 3300);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Left, 41);
    EXPECT_EQ(e->Width, 58);
    EXPECT_LT(e->Right(), 100);
    // This block starts at 30 points, about 125 units, past the edge already. It is still
    // returned, with width 0 and not a negative one.
    auto beyond = BlockToElement(Ctx(), Block("Total", { 30, 50, 50, 30 }, { 700, 700, 690, 690 }), 100, 3300);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->Width, 0);
}

// --- block path: cutting engine lines into blocks ---------------------------------
// Helvetica-like glyphs: each character 0.5 em wide, a blank 0.28 em.
constexpr double kBaseline = 100;
constexpr double kPageHeight = 792;

// Appends the glyphs of `text` to `line` and leaves `x` after the last one, so that the next call
// goes on from there. The y values grow downwards, as opposed to those of the blocks: at size 10 a
// glyph reaches from 92 to 102 around the baseline of 100.
void AddGlyphs(std::vector<TGlyph>& line, double& x, const QString& text, double size)
{
    for (QChar ch : text) {
        const double w = (ch == u' ' ? 0.28 : 0.5) * size;
        TGlyph g;
        g.Code = ch.unicode();
        g.UL = { x, kBaseline - 0.8 * size };
        g.UR = { x + w, kBaseline - 0.8 * size };
        g.LL = { x, kBaseline + 0.2 * size };
        g.LR = { x + w, kBaseline + 0.2 * size };
        g.Size = size;
        line.push_back(g);
        x += w;
    }
}

struct TRunPart {
    const char* text;
    double gapBeforeEm; // extra room before the text, in em of `size`
    double size;
};

// The parts are laid out one after the other on a single line; `blocks` holds the texts expected
// from it, in reading order.
struct TSplitCase {
    const char* what;
    std::vector<TRunPart> parts;
    std::vector<const char*> blocks;
};

// Together the rows fence in the limit: a gap of 0.73 em, blank included, holds a block together
// and 0.88 em cuts it. The em is that of the larger neighbour: 10 points are 0.5 em beside size 20
// and hold, but 1 em between letters of size 10 and cut. A gap that holds adds no blank of its
// own, hence "Totaldue".
const TSplitCase SplitCases[] = {
    { "a description with word blanks is one block", { { "Coffee shop Main Street", 0, 10 } },
        { "Coffee shop Main Street" } },
    { "cells 2 em apart are blocks", { { "11/03", 0, 10 }, { "Coffee shop", 2, 10 }, { "-4.50", 6, 10 } },
        { "11/03", "Coffee shop", "-4.50" } },
    { "a wide blank (0.28 + 0.45 em) keeps words together", { { "Coffee ", 0, 10 }, { "shop", 0.45, 10 } },
        { "Coffee shop" } },
    { "a blank and 0.6 em more (0.88 em) cuts", { { "Rent ", 0, 10 }, { "Groceries", 0.6, 10 } },
        { "Rent", "Groceries" } },
    { "the larger size sets the limit", { { "Total", 0, 20 }, { "due", 1.0, 10 } }, { "Totaldue" } },
    { "the same gap between small letters cuts", { { "Total", 0, 10 }, { "due", 1.0, 10 } },
        { "Total", "due" } },
    { "blanks at either end are dropped", { { "  Total  ", 0, 10 } }, { "Total" } },
    { "a line of blanks gives no block", { { "   ", 0, 10 } }, {} },
};

TEST(SplitLineIntoBlocks, KeepsWordsTogetherAndCellsApart)
{
    for (const TSplitCase& c : SplitCases) {
        SCOPED_TRACE(c.what);
        std::vector<TGlyph> line;
        double x = 72;
        for (const TRunPart& part : c.parts) {
            // The gap counts in the size of the part that follows it: 1.0 before "due" at size 10
            // is 10 points, even after a "Total" of size 20.
            x += part.gapBeforeEm * part.size;
            AddGlyphs(line, x, QString::fromUtf8(part.text), part.size);
        }
        QStringList texts;
        for (const TTextBlock& b : SplitLineIntoBlocks(line, { 1, 0 }, kPageHeight))
            texts.append(b.Text);
        QStringList expected;
        for (const char* b : c.blocks)
            expected.append(QString::fromUtf8(b));
        // Comparing whole lists checks number, order and text at once; the line of blanks has to
        // give an empty list.
        EXPECT_EQ(texts, expected);
    }
}

TEST(SplitLineIntoBlocks, UprightBlockIsItsBoundingBoxInPdfOrientation)
{
    std::vector<TGlyph> line;
    double x = 72;
    AddGlyphs(line, x, QStringLiteral("Rent"), 10);
    // Four letters of 5 points lead from x 72 to 92. The glyphs' y values 92 and 102 are turned
    // over at the page height, giving 700 and 690, so the corners come out in the order and
    // direction BlockToElement expects.
    const std::vector<TTextBlock> blocks = SplitLineIntoBlocks(line, { 1, 0 }, kPageHeight);
    ASSERT_EQ(blocks.size(), 1u);
    const TTextBlock& b = blocks[0];
    EXPECT_DOUBLE_EQ(b.X[0], 72);
    EXPECT_DOUBLE_EQ(b.X[3], 72);
    EXPECT_DOUBLE_EQ(b.X[1], 92);
    EXPECT_DOUBLE_EQ(b.X[2], 92);
    EXPECT_DOUBLE_EQ(b.Y[0], kPageHeight - 92);
    EXPECT_DOUBLE_EQ(b.Y[1], kPageHeight - 92);
    EXPECT_DOUBLE_EQ(b.Y[2], kPageHeight - 102);
    EXPECT_DOUBLE_EQ(b.Y[3], kPageHeight - 102);
}

// Text running upwards (turned by 90 degrees): the block keeps its turned
// corners, so its left edge is not vertical.
TEST(SplitLineIntoBlocks, TurnedLineKeepsTurnedCorners)
{
    std::vector<TGlyph> line;
    double y = 500;
    for (QChar ch : QStringLiteral("Form")) {
        TGlyph g;
        g.Code = ch.unicode();
        // Reading upwards: the glyph's "up" points to the left.
        g.LL = { 40, y };
        // The line advances towards smaller y, 4 points a letter, which is half an em at size 8.
        g.LR = { 40, y - 4 };
        g.UL = { 32, y };
        g.UR = { 32, y - 4 };
        g.Size = 8;
        line.push_back(g);
        y -= 4;
    }
    const std::vector<TTextBlock> blocks = SplitLineIntoBlocks(line, { 0, -1 }, kPageHeight);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Text, "Form");
    // The glyphs' upper corners are at x 32 and the lower ones at 40. A plain bounding box would
    // give both left corners the same x, and the turned text would pass for upright.
    EXPECT_NE(blocks[0].X[0], blocks[0].X[3]);
    auto e = BlockToElement(Ctx(), blocks[0], 2550, 3300);
    EXPECT_FALSE(e);
}

// --- character path: the character page ---------------------------------------------
// Words on a baseline at y 700 (points, upwards), 10 high; characters share
// the word's width evenly.
TEngineWord Word(
    const QString& text, double left, double right, bool spaceAfter, double bottom = 700, bool upright = true)
{
    // Boxes are given as left, top, right, bottom, with y upwards, so the top is the larger value.
    // "Coffee" from 10 to 40 gets six character boxes of 5 points each.
    TEngineWord w;
    w.Text = text;
    w.Box = { left, bottom + 10, right, bottom };
    w.SpaceAfter = spaceAfter;
    w.Upright = upright;
    const double step = (right - left) / text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        w.CharBoxes.push_back({ left + i * step, bottom + 10, left + (i + 1) * step, bottom });
    return w;
}

TEST(CharacterPage, JoinsWordsOfALineWhereTheEngineSawABlank)
{
    // Six words make five rectangles, as "Coffee" and "shop" alone are joined. "shop" has no blank
    // after it, so "4.50" starts a new run although it is on the same line.
    const TCharacterPage page({ Word("Coffee", 10, 40, true), Word("shop", 43, 60, false),
        Word("4.50", 200, 220, true), Word("Rent", 10, 30, true, 680), Word("Form", 5, 8, true, 600, false),
        Word("1234", 5, 8, false, 620, false) });
    ASSERT_EQ(page.RectangleCount(), 5);
    const TEngineRect run = page.GetRectangle(0);
    EXPECT_DOUBLE_EQ(run.Left, 10);
    EXPECT_DOUBLE_EQ(run.Right, 60);
    EXPECT_DOUBLE_EQ(run.Top, 710);
    EXPECT_DOUBLE_EQ(run.Bottom, 700);
    EXPECT_EQ(page.TextInRectangle(run.Left, run.Top, run.Right, run.Bottom), "Coffee shop");
    const TEngineRect amount = page.GetRectangle(1);
    EXPECT_EQ(page.TextInRectangle(amount.Left, amount.Top, amount.Right, amount.Bottom), "4.50");
    // "4.50" had a blank after it, but "Rent" is on the next line; turned
    // words stand alone.
    EXPECT_DOUBLE_EQ(page.GetRectangle(2).Bottom, 680);
    EXPECT_DOUBLE_EQ(page.GetRectangle(3).Bottom, 600);
    EXPECT_DOUBLE_EQ(page.GetRectangle(4).Bottom, 620);
    // An index past the last rectangle is allowed and gives an empty one.
    EXPECT_EQ(page.GetRectangle(5).Right, 0);
}

TEST(CharacterPage, LaysOutCharactersWithAGeneratedBlankOfNoWidth)
{
    const TCharacterPage page({ Word("ab", 10, 20, true), Word("cd", 30, 40, false) });
    // Two letters, the generated blank and two letters: the blank takes index 2 and moves "c" to
    // 3, so indexes follow the text with its blanks, not the engine's characters.
    ASSERT_EQ(page.CharacterCount(), 5);
    EXPECT_EQ(page.GetCharacter(0), "a");
    EXPECT_EQ(page.GetCharacter(2), " ");
    EXPECT_EQ(page.GetCharacter(3), "c");
    const TEngineRect blank = page.GetCharacterRectangle(2);
    EXPECT_DOUBLE_EQ(blank.Left, 20);
    EXPECT_DOUBLE_EQ(blank.Right, 20);
    EXPECT_DOUBLE_EQ(page.GetCharacterRectangle(3).Left, 30);
    // Indexes outside the page on either side give an empty string, so a walk over the characters
    // may run past the end.
    EXPECT_EQ(page.GetCharacter(5), QString());
    EXPECT_EQ(page.GetCharacter(-1), QString());
}

TEST(CharacterPage, FindsTheCharacterAtAPoint)
{
    const TCharacterPage page({ Word("ab", 10, 20, true), Word("cd", 30, 40, false) });
    EXPECT_EQ(page.CharacterIndexAtPos(11, 701, 0, 0), 0);
    EXPECT_EQ(page.CharacterIndexAtPos(16, 705, 0, 0), 1);
    EXPECT_EQ(page.CharacterIndexAtPos(31, 701, 0, 0), 3);
    // x 25 lies between the words, and the blank there has no width to be hit, so nothing is
    // found.
    EXPECT_EQ(page.CharacterIndexAtPos(25, 705, 0, 0), -1);
    EXPECT_EQ(page.CharacterIndexAtPos(11, 712, 0, 0), -1);
    // The last argument is the tolerance in y: 712 is 2 points above the box's top at 710, missed
    // with 0 and found with 3.
    EXPECT_EQ(page.CharacterIndexAtPos(11, 712, 0, 3), 0);
}

TEST(CharacterPage, MissingCharacterBoxesFallBackToTheWordBox)
{
    TEngineWord w = Word("abc", 10, 40, false);
    // One box is left for three characters. The first keeps its own, 10 to 20, and the others take
    // the whole word's, 10 to 40.
    w.CharBoxes.resize(1);
    const TCharacterPage page({ w });
    EXPECT_DOUBLE_EQ(page.GetCharacterRectangle(0).Right, 20);
    EXPECT_DOUBLE_EQ(page.GetCharacterRectangle(2).Left, 10);
    EXPECT_DOUBLE_EQ(page.GetCharacterRectangle(2).Right, 40);
}

// --- character path: word splitting ---------------------------------------------------
// Pieces as the character path makes them from the page's rectangles: 10
// points high gives trunc(10 * 4.16666666) + 1 = 42 units, so characters more
// than 42 units (about 10 points) apart start a new word.
class SplitPiecesTest : public ExtractorTest {
protected:
    // Turns each rectangle of the page into a piece in page units and keeps its engine rectangle
    // beside it. Call it before Split, which needs both.
    void ReadPieces(const TCharacterPage& chars)
    {
        for (int i = 0; i < chars.RectangleCount(); ++i) {
            const TEngineRect r = chars.GetRectangle(i);
            PutChar(FPage, chars.TextInRectangle(r.Left, r.Top, r.Right, r.Bottom),
                { .top = 3300 - static_cast<int>(r.Top * kPixelsPerPoint),
                    .left = static_cast<int>(r.Left * kPixelsPerPoint),
                    .width = static_cast<int>((r.Right - r.Left) * kPixelsPerPoint) + 1,
                    .height = static_cast<int>((r.Top - r.Bottom) * kPixelsPerPoint) + 1 });
            // The order here is top, left, bottom, right, unlike the word boxes. One entry per
            // piece, in the same order, keeps FRects[i] the rectangle of FPage.Chars[i].
            FRects.push_back(TPDFRect { r.Top, r.Left, r.Bottom, r.Right });
        }
    }
    void Split(const TCharacterPage& chars) { SplitPiecesAtGaps(chars, FPage, FRects); }
    QStringList Pieces() const
    {
        QStringList values;
        for (const auto& e : FPage.Chars)
            values.append(e->Value());
        return values;
    }
    TPage FPage { Ctx() };
    // The engine rectangle of each piece of FPage.Chars.
    std::vector<TPDFRect> FRects;
};

TEST_F(SplitPiecesTest, RunAcrossCellsBecomesOneElementPerCell)
{
    // The blanks make the engine's words one run, which the gaps must take apart: 35 to 80 and 130
    // to 300 are about 187 and 708 units, over the limit of 42, while 110 to 112 is about 8 and
    // stays.
    const TCharacterPage chars({ Word("11/03", 10, 35, true), Word("Coffee", 80, 110, true),
        Word("shop", 112, 130, true), Word("4.50", 300, 320, false) });
    ReadPieces(chars);
    ASSERT_EQ(Pieces(), QStringList({ "11/03 Coffee shop 4.50" }));
    const int top = FPage.Chars[0]->Top;
    Split(chars);
    ASSERT_EQ(Pieces(), QStringList({ "11/03", "Coffee shop", "4.50" }));
    EXPECT_EQ(FPage.Chars[0]->ElementType(), tedate);
    EXPECT_EQ(FPage.Chars[2]->ElementType(), tenumber);
    for (const auto& e : FPage.Chars) {
        EXPECT_EQ(e->Top, top);
        EXPECT_EQ(e->Height, 42);
    }
    // The new element is measured by its own characters, from 80 to 130 points: left 333 and width
    // 208 + 1 = 209.
    EXPECT_EQ(FPage.Chars[1]->Left, static_cast<int>(80 * kPixelsPerPoint));
    EXPECT_EQ(FPage.Chars[1]->Width, static_cast<int>(50 * kPixelsPerPoint) + 1);
}

TEST_F(SplitPiecesTest, NormalWordSpacingKeepsTheRunWhole)
{
    const TCharacterPage chars(
        { Word("Coffee", 80, 110, true), Word("shop", 112, 130, true), Word("Main", 132, 152, false) });
    ReadPieces(chars);
    Split(chars);
    EXPECT_EQ(Pieces(), QStringList({ "Coffee shop Main" }));
}

// The last run of a line is followed, in the engine's order, by the next
// line's characters starting further left; they are not part of the run.
TEST_F(SplitPiecesTest, WalkStopsAtTheEndOfTheRun)
{
    // "due" lies between x 100 and 115, within the first run's 80 to 130 but a line lower, so
    // being inside the run's width does not make a character part of it.
    const TCharacterPage chars({ Word("Coffee", 80, 110, true), Word("shop", 112, 130, false),
        Word("Rent", 10, 30, false, 680), Word("due", 100, 115, false, 680) });
    ReadPieces(chars);
    Split(chars);
    EXPECT_EQ(Pieces(), QStringList({ "Coffee shop", "Rent", "due" }));
}

TEST_F(SplitPiecesTest, PieceWhoseFirstCharacterIsNotFoundStays)
{
    const TCharacterPage chars({ Word("Coffee", 80, 110, true), Word("shop", 112, 130, false) });
    ReadPieces(chars);
    // No character is at x 75, so the lookup gives no index to start the walk from and the piece
    // has to be kept as it is.
    FRects[0].Left -= 5; // the probe point now falls before the run
    Split(chars);
    EXPECT_EQ(Pieces(), QStringList({ "Coffee shop" }));
}

TEST_F(SplitPiecesTest, PiecesWithoutBlanksAreNotExamined)
{
    const TCharacterPage chars({ Word("Total", 80, 110, false) });
    ReadPieces(chars);
    // A plain pointer to the element the page owns, taken to show later that the same object is
    // still there and was not replaced by an equal one.
    TTextElement* piece = FPage.Chars[0].get();
    FRects[0].Left -= 5;
    Split(chars);
    ASSERT_EQ(FPage.Chars.size(), 1u);
    EXPECT_EQ(FPage.Chars[0].get(), piece);
}

} // namespace
