// Post-processing of extracted pages on hand-built pages: line grouping,
// merging by gap, dash and space clean-up, duplicate removal; the comparers;
// the order of Process's steps.

#include "extractor_fixture.h"
#include "common/testcontext.h"

#include "pdfparser/extraction/pdfextractor.h"

#include <QRandomGenerator>

#include <vector>

namespace {

// Runs the post-processing on pages built in memory, so its rules are checked without a PDF or an
// engine. A test adds pages with NewPage, places raw pieces with PutChar, calls Run and then reads
// page.Texts, page.Lines or the pieces themselves. Tests that go through a table clear FPages
// before each case, so that Run sees just that case's page.
class PostParseTest : public ExtractorTest {
protected:
    // The page is held through a pointer, so the returned reference stays valid when more pages
    // are added; FPages.clear() ends it. The number shows up in the log, as in ":final page:2".
    TPage& NewPage(int number = 1)
    {
        FPages.push_back(std::make_unique<TPage>(Ctx()));
        FPages.back()->Number = number;
        return *FPages.back();
    }
    // PostParse needs no extractor object and changes the pages in place, so a pointer taken from
    // PutChar before the call can be read afterwards for the line number, value and type given to
    // the raw piece.
    void Run() { TPDFExtractor::PostParse(FPages); }
    TPageList FPages;
};

// --- merging by gap ------------------------------------------------------------
// Two pieces 20 units high on one line: the line is 19 high, so the gap unit
// is max(round(19 * 20 / 100), 3) = 4 (and stays 4 as the running average of
// 20-high elements). Below 2 units the pieces join without a blank, below 4
// units with one, otherwise they stay apart.
struct TGapCase {
    const char* what;
    const char* first;
    const char* second;
    // Distance from the first piece's Right(), which is the last unit it covers, to the second
    // piece's left edge. The first piece covers 100 to 119, so 0 puts the second at 119, 5 at 124
    // and -3 at 116, inside the first.
    int gap;
    std::vector<const char*> expected;
};

// With a unit of 4 the limits are gaps of 8 and 16: 7 / 4 = 1.75 joins closed, 15 / 4 = 3.75 joins
// with a blank, 16 / 4 = 4 no longer joins. The rows with a number or a date use a gap of 1, which
// would join two texts, so the type alone keeps them apart.
const TGapCase GapCases[] = {
    { "touching pieces join", "A", "B", 0, { "AB" } },
    { "5 apart join without a blank", "A", "B", 5, { "AB" } },
    { "7 apart, just under 2 units", "A", "B", 7, { "AB" } },
    { "8 apart, 2 units: one blank", "A", "B", 8, { "A B" } },
    { "12 apart join with a blank", "A", "B", 12, { "A B" } },
    { "15 apart, just under 4 units", "A", "B", 15, { "A B" } },
    { "16 apart, 4 units: apart", "A", "B", 16, { "A", "B" } },
    { "20 apart stay apart", "A", "B", 20, { "A", "B" } },
    { "overlapping pieces stay apart", "A", "B", -3, { "A", "B" } },
    { "a number is never joined after text", "Fee", "12.50", 1, { "Fee", "12.50" } },
    { "text is never joined after a number", "12.50", "Fee", 1, { "12.50", "Fee" } },
    { "a date is never joined", "11/03/2026", "Fee", 1, { "11/03/2026", "Fee" } },
};

TEST_F(PostParseTest, MergesTextPiecesByGap)
{
    for (const TGapCase& c : GapCases) {
        SCOPED_TRACE(c.what);
        // Destroys the previous case's page together with its pieces, so no pointer from an
        // earlier case may be used after this.
        FPages.clear();
        TPage& page = NewPage();
        const TTextElement* a = PutChar(
            page, QString::fromUtf8(c.first), { .top = 100, .left = 100, .width = 20, .height = 20 });
        PutChar(page, QString::fromUtf8(c.second),
            { .top = 100, .left = a->Right() + c.gap, .width = 20, .height = 20 });
        Run();
        QStringList expected;
        for (const char* v : c.expected)
            expected.append(QString::fromUtf8(v));
        EXPECT_EQ(Values(page), expected);
    }
}

// "Coffee" covers 100 to 159, so "shop" at 170 is 11 away, 2.75 units of 4, and joins with a
// blank. Both pieces end at 119 (100 + 20 - 1 and 102 + 18 - 1), which leaves the height at 20,
// while the right edge moves to 170 + 40 - 1 = 209.
TEST_F(PostParseTest, MergedElementKeepsItsFirstPieceAndSpansTheLast)
{
    TPage& page = NewPage();
    PutChar(page, "Coffee", { .top = 100, .left = 100, .width = 60, .height = 20 });
    PutChar(page, "shop", { .top = 102, .left = 170, .width = 40, .height = 18 });
    Run();
    ASSERT_EQ(page.Texts.size(), 1u);
    const TTextElement& e = *page.Texts[0];
    EXPECT_EQ(e.Value(), "Coffee shop");
    EXPECT_EQ(e.Top, 100);
    EXPECT_EQ(e.Left, 100);
    EXPECT_EQ(e.Height, 20);
    EXPECT_EQ(e.Right(), 209);
    EXPECT_EQ(e.LineNumber, 1);
    EXPECT_TRUE(e.isText());
}

// The gap unit follows the average height of the elements made so far on the
// line, not the line's height. Here the line is 28 high (pieces at 100 and
// 109), which alone would give a unit of 6 and join "A" and "B" 11 apart
// without a blank; the 20-high element made from "A" gives 4, and 11 is then
// between 2 and 4 units.
TEST_F(PostParseTest, GapUnitRunsWithTheElementsMadeSoFar)
{
    TPage& page = NewPage();
    PutChar(page, "A", { .top = 100, .left = 100, .width = 20, .height = 20 });
    PutChar(page, "B", { .top = 109, .left = 130, .width = 20, .height = 20 });
    Run();
    // Makes sure that the gap rule was reached at all: 109 is the last top that still falls on the
    // first piece's line, and at 110 "B" would have started a line of its own.
    ASSERT_EQ(page.Lines.size(), 1u);
    EXPECT_EQ(Values(page), QStringList({ "A B" }));
}

// --- dash and space clean-up ---------------------------------------------------
TEST_F(PostParseTest, DashesAndNoBreakSpacesAreCleanedAndRetyped)
{
    TPage& page = NewPage();
    // The three pieces lie on lines far apart, so none joins another and each value shows the
    // clean-up alone.
    PutChar(page, QString::fromUtf8("Transfer\u00A0\u2014\u00A0savings"),
        { .top = 100, .left = 100, .width = 200, .height = 20 });
    TTextElement* date = PutChar(page, QString::fromUtf8("12\u201305\u20132026"),
        { .top = 200, .left = 100, .width = 100, .height = 20 });
    // U+C2A0 is what the two UTF-8 bytes of a no-break space, C2 and A0, give when taken as one
    // 16-bit character. It is cleaned like a blank, and the element's value then starts at "Fee",
    // although NormalizeDashesAndSpaces by itself keeps a leading blank.
    PutChar(page, QString(QChar(0xC2A0)) + "Fee", { .top = 300, .left = 100, .width = 60, .height = 20 });
    // Has to be read before Run, which sets the new type on this same object.
    const TTextElementType dateTypeBefore = date->ElementType();
    Run();
    EXPECT_EQ(Values(page), QStringList({ "Transfer - savings", "12-05-2026", "Fee" }));
    // The raw piece itself is cleaned and typed again, and so is its copy.
    EXPECT_EQ(date->Value(), "12-05-2026");
    EXPECT_NE(dateTypeBefore, tedate) << "en dashes kept the piece from being a date";
    EXPECT_EQ(date->ElementType(), tedate);
    EXPECT_EQ(page.Texts[1]->ElementType(), tedate);
}

TEST(TextCleanUp, NormalizeSpacesLeavesDashes)
{
    EXPECT_EQ(NormalizeSpaces(QString::fromUtf8("a\u00A0b\u2013c")), QString::fromUtf8("a b\u2013c"));
    EXPECT_EQ(NormalizeSpaces(QString(QChar(0xC2A0))), " ");
    EXPECT_EQ(NormalizeDashesAndSpaces(QString::fromUtf8("a\u2014b\u2013c\u00A0d")), "a-b-c d");
    EXPECT_EQ(NormalizeDashesAndSpaces(QString()), QString());
    // Direction marks and isolates around a run, and a byte order mark.
    EXPECT_EQ(NormalizeDashesAndSpaces(QString::fromUtf8("\u202A03/05/2024\u202C \u200E-45.10\u200F")),
        "03/05/2024 -45.10");
    // These characters are dropped and not turned into blanks, so the word is left with nothing
    // around it.
    EXPECT_EQ(NormalizeDashesAndSpaces(QString::fromUtf8("\u2066Rent\u2069\uFEFF\u202E\u202D\u061C")), "Rent");
    // A text without any of them comes back as it is; each one alone at
    // either end of a text is still found.
    EXPECT_EQ(NormalizeDashesAndSpaces(QStringLiteral("Opening balance 1,000.00")), "Opening balance 1,000.00");
    EXPECT_EQ(NormalizeDashesAndSpaces(QStringLiteral("")), QString());
    const struct {
        char16_t c;
        // An empty replacement means that the character is dropped.
        const char* becomes;
    } marks[] = { { u'\u00A0', " " }, { u'\uC2A0', " " }, { u'\u2013', "-" }, { u'\u2014', "-" }, { u'\u200E', "" },
        { u'\u061C', "" }, { u'\u202E', "" }, { u'\u2069', "" }, { u'\uFEFF', "" } };
    // Each character is tried first and last in the text, where a search that starts one too late
    // or stops one too early would miss it. For the en dash the results are "-x" and "x-". The
    // int() makes a failure name the code as a number, 8211 for the en dash.
    for (const auto& m : marks) {
        const QString one(QChar(m.c));
        EXPECT_EQ(NormalizeDashesAndSpaces(one + QStringLiteral("x")), QLatin1String(m.becomes) + u'x') << int(m.c);
        EXPECT_EQ(NormalizeDashesAndSpaces(QStringLiteral("x") + one), u'x' + QLatin1String(m.becomes)) << int(m.c);
    }
}

// --- duplicate removal ---------------------------------------------------------
struct TDuplicateCase {
    const char* what;
    bool withFirstLine; // a line above, so the page holds more than two elements
    const char* first;
    const char* second;
    // The first piece covers 100 to 249. A second one at 100 lies exactly on it; at 400 it is 151
    // away, too far to join, so both remain.
    int secondLeft;
    std::vector<const char*> expected;
};

// A copy must match in both text and place, and the last two rows change one of these at a time.
// "Bank" is there to bring the page to three elements; without it the two equal pieces are both
// kept.
const TDuplicateCase DuplicateCases[] = {
    { "text drawn twice leaves one", true, "Summary", "Summary", 100, { "Bank", "Summary" } },
    { "an amount drawn twice leaves one", true, "812.40", "812.40", 100, { "Bank", "812.40" } },
    { "only with more than two elements on the page", false, "Summary", "Summary", 100,
        { "Summary", "Summary" } },
    { "other text at the same place stays", true, "Summary", "Total", 100, { "Bank", "Summary", "Total" } },
    { "the same text elsewhere stays", true, "Summary", "Summary", 400, { "Bank", "Summary", "Summary" } },
};

TEST_F(PostParseTest, RemovesTextDrawnTwice)
{
    for (const TDuplicateCase& c : DuplicateCases) {
        SCOPED_TRACE(c.what);
        FPages.clear();
        TPage& page = NewPage();
        if (c.withFirstLine)
            PutChar(page, "Bank", { .top = 50, .left = 100, .width = 80, .height = 20 });
        PutChar(page, QString::fromUtf8(c.first), { .top = 200, .left = 100, .width = 150, .height = 20 });
        PutChar(page, QString::fromUtf8(c.second),
            { .top = 200, .left = c.secondLeft, .width = 150, .height = 20 });
        Run();
        QStringList expected;
        for (const char* v : c.expected)
            expected.append(QString::fromUtf8(v));
        EXPECT_EQ(Values(page), expected);
    }
}

// After a copy is removed, the earlier element is the one later pieces join.
TEST_F(PostParseTest, PieceAfterARemovedCopyJoinsTheOriginal)
{
    TPage& page = NewPage();
    PutChar(page, "Bank", { .top = 50, .left = 100, .width = 80, .height = 20 });
    PutChar(page, "Account", { .top = 200, .left = 100, .width = 100, .height = 20 });
    PutChar(page, "Account", { .top = 200, .left = 100, .width = 100, .height = 20 });
    // "Account" ends at 199, so this piece is 11 away and joins with one blank. If the removed
    // copy still counted as the line's latest element, "Summary" would not end up in the "Account"
    // that stays on the page.
    PutChar(page, "Summary", { .top = 200, .left = 210, .width = 100, .height = 20 });
    Run();
    EXPECT_EQ(Values(page), QStringList({ "Bank", "Account Summary" }));
}

// --- line grouping -----------------------------------------------------------
struct TPieceShape {
    int top;
    int left;
    int height;
};

struct TLineCase {
    const char* what;
    std::vector<TPieceShape> pieces;
    std::vector<int> lineNumbers; // per piece, in the order given
};

// A piece 20 high at 100 covers 100 to 119, so its middle is 109: a top of 109 stays and 110
// starts a line. The height ratio matters only for a piece that starts lower: 31 against 20 splits
// at a top of 105 but not at 100. The last row gives its tops out of order, which shows that
// numbers follow position and not insertion.
const TLineCase LineCases[] = {
    { "equal pieces side by side share a line", { { 100, 100, 20 }, { 100, 300, 20 } }, { 1, 1 } },
    { "a piece starting at the line's middle stays", { { 100, 100, 20 }, { 109, 300, 20 } }, { 1, 1 } },
    { "a piece starting below the line's middle starts a line", { { 100, 100, 20 }, { 110, 300, 20 } },
        { 1, 2 } },
    { "1.6 times as tall and lower starts a line though it overlaps the middle",
        { { 100, 100, 20 }, { 105, 300, 31 } }, { 1, 2 } },
    { "1.6 times as tall at the same top stays", { { 100, 100, 20 }, { 100, 300, 31 } }, { 1, 1 } },
    { "much shorter and lower starts a line", { { 100, 100, 40 }, { 110, 300, 20 } }, { 1, 2 } },
    { "a little shorter and lower stays", { { 100, 100, 30 }, { 105, 300, 20 } }, { 1, 1 } },
    { "three lines numbered from 1", { { 300, 100, 20 }, { 100, 100, 20 }, { 200, 100, 20 } }, { 3, 1, 2 } },
};

TEST_F(PostParseTest, GroupsPiecesIntoLinesByPositionAndHeightRatio)
{
    for (const TLineCase& c : LineCases) {
        SCOPED_TRACE(c.what);
        FPages.clear();
        TPage& page = NewPage();
        std::vector<TTextElement*> pieces;
        int i = 0;
        // The texts w0, w1 and so on differ, which keeps duplicate removal out of the result, and
        // at 40 wide the pieces at 100 and 300 are too far apart to join.
        for (const TPieceShape& p : c.pieces)
            pieces.push_back(PutChar(page, QStringLiteral("w%1").arg(i++),
                { .top = p.top, .left = p.left, .width = 40, .height = p.height }));
        Run();
        std::vector<int> numbers;
        for (const TTextElement* p : pieces)
            numbers.push_back(p->LineNumber);
        EXPECT_EQ(numbers, c.lineNumbers);
        // Lines are numbered from 1 without gaps, so the highest expected number is also the line
        // count. A mismatch must end the test here, because the loop below indexes page.Lines up
        // to that count.
        const int lineCount = *std::max_element(c.lineNumbers.begin(), c.lineNumbers.end());
        ASSERT_EQ(static_cast<int>(page.Lines.size()), lineCount);
        for (int n = 0; n < lineCount; ++n)
            EXPECT_EQ(page.Lines[n]->LineNumber, n + 1);
    }
}

TEST_F(PostParseTest, LinesAndElementsComeInReadingOrder)
{
    TPage& page = NewPage();
    // The pieces are added in neither top nor left order. On the second line the gaps are far
    // above 4 units (the date ends at 219, "Rent" starts at 300), so each piece keeps its own
    // element.
    PutChar(page, "12.50", { .top = 200, .left = 900, .width = 60, .height = 20 });
    PutChar(page, "Rent", { .top = 200, .left = 300, .width = 60, .height = 20 });
    PutChar(page, "Title", { .top = 100, .left = 100, .width = 60, .height = 20 });
    PutChar(page, "11/03/2026", { .top = 200, .left = 100, .width = 120, .height = 20 });
    Run();
    EXPECT_EQ(Values(page), QStringList({ "Title", "11/03/2026", "Rent", "12.50" }));
    ASSERT_EQ(page.Lines.size(), 2u);
    ASSERT_EQ(page.Lines[1]->Texts.size(), 3u);
    EXPECT_EQ(page.Lines[1]->Texts[0]->Value(), "11/03/2026");
    EXPECT_EQ(page.Lines[1]->Texts[2]->Value(), "12.50");
    // Compares pointers, not values: the line's date and amount must be the very elements in its
    // Texts.
    EXPECT_EQ(page.Lines[1]->DateText, page.Lines[1]->Texts[0]);
    EXPECT_EQ(page.Lines[1]->AmountText, page.Lines[1]->Texts[2]);
    std::vector<int> lines;
    for (const auto& e : page.Texts)
        lines.push_back(e->LineNumber);
    EXPECT_EQ(lines, std::vector<int>({ 1, 2, 2, 2 }));
}

TEST_F(PostParseTest, EmptyPageStaysEmptyAndEveryPageIsLogged)
{
    NewPage(1);
    // The empty page comes first, so a run that stopped at a page without pieces would show here
    // as well.
    TPage& second = NewPage(2);
    PutChar(second, "Total", { .top = 100, .left = 100, .width = 60, .height = 20 });
    Run();
    EXPECT_TRUE(FPages[0]->Lines.empty());
    EXPECT_TRUE(FPages[0]->Texts.empty());
    EXPECT_EQ(Values(second), QStringList({ "Total" }));
    EXPECT_TRUE(LogHas(":final page:1"));
    EXPECT_TRUE(LogHas(":final page:2"));
}

TEST_F(PostParseTest, ProcessLogsItsStepsInOrder)
{
    // The base extractor has no engine: it logs that instead of parsing, adds no page and still
    // goes on to the post parse step. Without pages there is no ":final page" line, so the count
    // is exactly three.
    TPDFExtractor base;
    TPageList pages;
    base.Process(Ctx(), QStringLiteral("whatever.pdf"), pages);
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(LogLines().size(), 3);
    EXPECT_TRUE(LogLines()[0].endsWith(":parse"));
    EXPECT_TRUE(LogLines()[1].endsWith(":no PDFExtractor descendent defined"));
    EXPECT_TRUE(LogLines()[2].endsWith(":post parse"));
}

// --- comparers ------------------------------------------------------------------
struct TElementShape {
    const char* value;
    TBox box;
};

struct TComparerCase {
    const char* what;
    TTextElementComparer comparer;
    TElementShape a;
    TElementShape b;
    // Gives both elements the same HeaderElement, which makes the column comparer look at lines
    // before left edges.
    bool sameHeader;
    int sign; // -1 a first, 0 no order, 1 b first
};

int Sign(int v)
{
    // Each comparison gives 0 or 1, so -400 becomes 0 - 1 = -1. The table fixes only the sign of a
    // comparer's result, not its size.
    return (v > 0) - (v < 0);
}

// Several rows set two rules against each other. In "overlapping on one line" a is higher (100
// against 105) but b is further left (100 against 110), so the 1 shows that left decided.
const TComparerCase ComparerCases[] = {
    { "char: higher first", TextElementCharComparer,
        { "a", { .top = 100, .left = 500, .width = 40, .height = 20 } },
        { "b", { .top = 200, .left = 100, .width = 40, .height = 20 } }, false, -1 },
    { "char: same top, left first", TextElementCharComparer,
        { "a", { .top = 100, .left = 500, .width = 40, .height = 20 } },
        { "b", { .top = 100, .left = 100, .width = 40, .height = 20 } }, false, 1 },
    { "char: same place", TextElementCharComparer,
        { "a", { .top = 100, .left = 100, .width = 40, .height = 20 } },
        { "b", { .top = 100, .left = 100, .width = 40, .height = 20 } }, false, 0 },
    { "left: only the left edge counts", TextElementStrictLeftComparer,
        { "a", { .top = 900, .left = 100, .width = 40, .height = 20 } },
        { "b", { .top = 100, .left = 200, .width = 40, .height = 20 } }, false, -1 },
    { "column: left edge first", TextElementColumnComparer,
        { "a", { .top = 900, .left = 100, .width = 40, .height = 20 } },
        { "b", { .top = 100, .left = 300, .width = 40, .height = 20 } }, false, -1 },
    { "column: overlapping and on different lines count as one column, top first", TextElementColumnComparer,
        { "a", { .top = 300, .left = 110, .width = 100, .height = 20 } },
        { "b", { .top = 100, .left = 100, .width = 100, .height = 20 } }, false, 1 },
    { "column: overlapping on one line keep left order", TextElementColumnComparer,
        { "a", { .top = 100, .left = 110, .width = 100, .height = 20 } },
        { "b", { .top = 105, .left = 100, .width = 100, .height = 20 } }, false, 1 },
    { "column: tops 1 apart are level", TextElementColumnComparer,
        { "a", { .top = 101, .left = 100, .width = 40, .height = 20 } },
        { "b", { .top = 100, .left = 100, .width = 40, .height = 20 } }, false, 0 },
    { "column: same value and place", TextElementColumnComparer,
        { "x", { .top = 100, .left = 100, .width = 40, .height = 20 } },
        { "x", { .top = 100, .left = 100, .width = 40, .height = 20 } }, false, 0 },
    { "column, same title: lines first", TextElementColumnComparer,
        { "a", { .top = 100, .left = 500, .width = 40, .height = 20 } },
        { "b", { .top = 200, .left = 100, .width = 40, .height = 20 } }, true, -1 },
    { "column, same title: overlapping lines by left", TextElementColumnComparer,
        { "a", { .top = 100, .left = 500, .width = 40, .height = 20 } },
        { "b", { .top = 110, .left = 100, .width = 40, .height = 20 } }, true, 1 },
};

std::unique_ptr<TTextElement> Make(const TElementShape& s)
{
    return MakeElement(QString::fromUtf8(s.value), s.box);
}

TEST_F(PostParseTest, ComparersOrderAsDescribed)
{
    // Declared outside the loop so that it outlives the elements that point to it.
    TTextElement header(Ctx(), QStringLiteral("Amount"));
    for (const TComparerCase& c : ComparerCases) {
        SCOPED_TRACE(c.what);
        auto a = Make(c.a);
        auto b = Make(c.b);
        if (c.sameHeader) {
            a->HeaderElement = &header;
            b->HeaderElement = &header;
        }
        EXPECT_EQ(Sign(c.comparer(a.get(), b.get())), c.sign);
        // An element is level with itself, and a null on either side gives no order; this holds
        // for every comparer in the table.
        EXPECT_EQ(c.comparer(a.get(), a.get()), 0);
        EXPECT_EQ(c.comparer(a.get(), nullptr), 0);
        EXPECT_EQ(c.comparer(nullptr, b.get()), 0);
    }
}

// The column comparer is not a consistent ordering; sorting with it must
// still keep every element and stay inside the list.
TEST_F(PostParseTest, SortingWithTheColumnComparerKeepsEveryElement)
{
    // The fixed seed repeats the same boxes on each run. Tops and lefts are 0 to 299, widths 1 to
    // 200 and heights 1 to 60, so no box is empty and many overlap.
    QRandomGenerator random(42);
    std::vector<std::unique_ptr<TTextElement>> owned;
    std::vector<TTextElement*> list;
    for (int i = 0; i < 500; ++i) {
        owned.push_back(MakeElement(QStringLiteral("e%1").arg(i),
            { .top = random.bounded(300),
                .left = random.bounded(300),
                .width = 1 + random.bounded(200),
                .height = 1 + random.bounded(60) }));
        list.push_back(owned.back().get());
    }
    // The copy is sorted while list stays as the record of what went in. An inconsistent
    // comparison breaks std::sort's precondition and may send it past the ends of the list, so a
    // change to SortTextElements has to cope with such comparers.
    std::vector<TTextElement*> sorted = list;
    SortTextElements(sorted, TextElementColumnComparer);
    // The order reached is not checked. Once both lists are in address order, they are equal only
    // if each pointer is there as often as before, so a lost or doubled element shows.
    std::sort(sorted.begin(), sorted.end());
    std::sort(list.begin(), list.end());
    EXPECT_EQ(sorted, list);
}

} // namespace
