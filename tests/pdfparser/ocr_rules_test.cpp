// Table rules taken out of a page image before it is read: upright rules as
// well as level ones, found on the page as drawn, with the grey edge a
// blurred rule leaves; and a ruled table's titles read once its rules are
// gone, from the page as either engine draws it.

#include "extractor_fixture.h"
#include "pdfparser/engines/mupdf/mupdfengine.h"
#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/ocr/rulefilter.h"
#include "pdfparser/ocr/tesseractreader.h"
#include "pdfparser/ocr/uprightrules.h"

#include "greyimagefixture.h"

#include <gtest/gtest.h>

namespace {

TEST(UprightRules, LongUprightStrokesGoWithTheirEdgeLettersStay)
{
    TGreyImage image = WhitePage(400, 400);
    FillBox(image, 100, 20, 104, 380); // a rule 1.2 inches high, 4 pixels wide
    FillBox(image, 98, 20, 100, 380, 200); // its blurred edge: grey, lighter than ink
    FillBox(image, 104, 20, 106, 380, 200);
    FillBox(image, 80, 150, 98, 180); // a letter set against the rule's edge
    FillBox(image, 250, 100, 256, 160); // a letter's stem, 0.2 inches: no rule
    const std::vector<TUprightRun> runs = UprightRuns(image);
    ASSERT_EQ(runs.size(), 4U) << "the rule's four columns; its grey edge is lighter than a rule";
    EXPECT_EQ(runs[0].Top, 20);
    EXPECT_EQ(runs[0].Bottom, 379);
    RemoveRulesBothWays(image);
    for (int x = 98; x < 106; ++x)
        EXPECT_EQ(PixelAt(image, x, 200), 255) << x;
    EXPECT_EQ(PixelAt(image, 90, 160), 0) << "the letter beside the rule";
    EXPECT_EQ(PixelAt(image, 252, 130), 0) << "the stem";
}

TEST(UprightRules, AGapOfNoiseDoesNotPartARule)
{
    TGreyImage image = WhitePage(300, 400);
    FillBox(image, 100, 20, 102, 380);
    FillBox(image, 100, 200, 102, 202, 255); // two pixels of paper
    EXPECT_EQ(UprightRuns(image).size(), 2U);
    FillBox(image, 100, 200, 102, 206, 255); // six: two strokes of 0.6 inches, still rules
    EXPECT_EQ(UprightRuns(image).size(), 4U);
    FillBox(image, 100, 60, 102, 330, 255); // what is left is shorter than a rule
    EXPECT_TRUE(UprightRuns(image).empty());
}

TEST(RuleFilter, EveryRowOfARuleIsFoundBeforeAnyIsWhitened)
{
    // A rule two rows thick: a dark row, and under it a row of ink and grey
    // by turns, all darker than a rule's level. Whitening the first row and
    // its grey edge before the second is looked at would leave the second
    // in dashes of ink too short to be a rule.
    TGreyImage image = WhitePage(1000, 100);
    FillBox(image, 50, 50, 900, 51);
    for (int x = 50; x < 900; x += 4) {
        FillBox(image, x, 51, x + 2, 52, 100);
        FillBox(image, x + 2, 51, x + 4, 52, 150);
    }
    EXPECT_EQ(RemoveRules(image), 2);
    for (int x = 50; x < 900; ++x)
        ASSERT_EQ(PixelAt(image, x, 51), 255) << x;
}

TEST(RuleFilter, TheGreyEdgeOfARuleGoesWithIt)
{
    TGreyImage image = WhitePage(1000, 100);
    FillBox(image, 50, 50, 900, 52); // the rule's core
    FillBox(image, 50, 48, 900, 50, 210); // its blurred edges, lighter than ink
    FillBox(image, 50, 52, 900, 54, 210);
    FillBox(image, 400, 20, 420, 48); // a letter reaching the edge
    EXPECT_GE(RemoveRules(image), 2);
    for (int y = 47; y < 55; ++y)
        EXPECT_EQ(PixelAt(image, 600, y), 255) << y;
    EXPECT_EQ(PixelAt(image, 410, 40), 0);
}

TEST(RuleFilter, OnlyStrokesDarkAlongMostOfTheirLengthAreRules)
{
    struct TCase {
        const char* what;
        int dash, gap; // the stroke's pattern along the row, in pixels
        int thickness; // rows
        bool rule;
    };
    const TCase cases[] = {
        { "a rule", 1, 0, 2, true },
        { "a rule broken by noise here and there", 9, 1, 2, true },
        { "a row through letters joined across their gaps", 4, 2, 1, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TGreyImage image = WhitePage(1000, 100);
        for (int x = 50; x < 900; x += c.dash + c.gap)
            FillBox(image, x, 20, std::min(x + c.dash, 900), 20 + c.thickness);
        RemoveRules(image);
        EXPECT_EQ(PixelAt(image, 450, 20) == 255 && PixelAt(image, 455, 20) == 255, c.rule);
    }
}

class OcrRules : public ExtractorTest {
};

QString RuledGrid()
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/ruled-grid/statement.pdf");
}

QStringList Texts(const std::vector<TOcrWord>& words)
{
    QStringList texts;
    for (const TOcrWord& w : words)
        texts << w.Text;
    return texts;
}

// The titles of a table ruled on every side, each set against an upright
// rule ("Debit|", "Credit|"): with the rules gone each is a word of its own
// and none holds a rule's mark, on the page as either engine draws it.
TEST_F(OcrRules, ARuledTablesTitlesAreReadOnceItsRulesAreGone)
{
    TMuPDFDocument mu(RuledGrid());
    ASSERT_TRUE(mu.FindPage(1));
    TPopplerDocument pop(RuledGrid(), std::nullopt);
    pop.SetPage(1);
    TTesseractReader reader(QStringLiteral("eng"));
    for (TGreyImage image : { mu.RenderGrey(200), pop.RenderGrey(200) }) {
        EXPECT_GT(RemoveRulesBothWays(image), 0);
        const QStringList texts = Texts(reader.ReadWords(image));
        for (const char* title : { "Date", "Description", "Debit", "Credit", "Balance" })
            EXPECT_TRUE(texts.contains(QLatin1StringView(title))) << title << ": " << texts.join(u' ').toStdString();
        for (const QString& t : texts)
            EXPECT_FALSE(t.contains(u'|') || t.contains(u'[') || t.contains(u']')) << t.toStdString();
    }
}

} // namespace
