// Recognised words into the pieces the post-processing reads, and the words
// read off redaction bars.

#include "common/testcontext.h"
#include "pdfparser/elements/page.h"
#include "pdfparser/ocr/ocrpieces.h"
#include "pdfparser/ocr/redactionfilter.h"

#include "ocrwordfixture.h"

#include <gtest/gtest.h>

namespace {


class OcrPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestContext();
        page = std::make_unique<TPage>(Ctx());
        page->Width = 2550;
        page->Height = 3300;
    }
    std::unique_ptr<TPage> page;
};

TEST_F(OcrPieces, WordsOfOneLineShareTopAndHeightWhateverTheirInk)
{
    // "a" has only x-height ink, "Balance" ascenders, "Day" a descender.
    const std::vector<TOcrWord> words = {
        OcrWord("a", 300, 722, 318, 740, 740, 1),
        OcrWord("Balance", 330, 700, 470, 740, 740, 1),
        OcrWord("1,000.00", 2000, 701, 2160, 745, 740, 1),
    };
    AddOcrPieces(words, 300, *page);
    ASSERT_EQ(page->Chars.size(), 2u);
    const TTextElement& first = *page->Chars[0];
    const TTextElement& second = *page->Chars[1];
    EXPECT_EQ(first.Value(), QStringLiteral("a Balance"));
    EXPECT_EQ(second.Value(), QStringLiteral("1,000.00"));
    EXPECT_EQ(first.Top, second.Top);
    EXPECT_EQ(first.Height, second.Height);
    // 10 points at 300 dpi is 41.7 pixels: the box reaches 1.07 sizes above
    // the baseline and is 1.34 sizes tall, as a text layer's box.
    EXPECT_EQ(first.Top, 740 - 45);
    EXPECT_EQ(first.Height, 56);
    EXPECT_EQ(first.Left, 300);
    EXPECT_EQ(first.Width, 171);
}

TEST_F(OcrPieces, AGapWiderThanThePieceIsHighPartsTheWords)
{
    const std::vector<TOcrWord> words = {
        OcrWord("06/02/2023", 300, 706, 506, 745, 740, 1),
        OcrWord("Grocery", 543, 706, 650, 750, 740, 1),
        OcrWord("store", 662, 706, 760, 745, 740, 1),
    };
    AddOcrPieces(words, 300, *page);
    ASSERT_EQ(page->Chars.size(), 1u) << "gaps of 37 and 12 pixels, pieces 56 high";
    EXPECT_EQ(page->Chars[0]->Value(), QStringLiteral("06/02/2023 Grocery store"));
    page->Chars.clear();
    std::vector<TOcrWord> apart = words;
    apart[1].Left += 60;
    apart[1].Right += 60;
    apart[2].Left += 60;
    apart[2].Right += 60;
    AddOcrPieces(apart, 300, *page);
    ASSERT_EQ(page->Chars.size(), 2u);
    EXPECT_EQ(page->Chars[0]->Value(), QStringLiteral("06/02/2023"));
    EXPECT_EQ(page->Chars[1]->Value(), QStringLiteral("Grocery store"));
}

TEST_F(OcrPieces, PixelsOfAnotherResolutionBecomePageUnits)
{
    // At 150 dpi one pixel is two page units.
    AddOcrPieces({ OcrWord("Total", 150, 350, 220, 370, 370, 1, 10) }, 150, *page);
    ASSERT_EQ(page->Chars.size(), 1u);
    EXPECT_EQ(page->Chars[0]->Left, 300);
    EXPECT_EQ(page->Chars[0]->Width, 142);
    EXPECT_EQ(page->Chars[0]->Top, 740 - 45);
    EXPECT_EQ(page->Chars[0]->Height, 56);
}

TEST_F(OcrPieces, AnImplausibleSizeGivesWayToTheInk)
{
    // Tesseract's size says 2 points; the ink is 31 pixels tall (rows 710 to 740).
    const TOcrWord w = OcrWord("Deposit", 300, 710, 420, 740, 740, 1, 2);
    EXPECT_NEAR(LineFontPixels({ &w }, 300), 31 / 0.72, 0.01);
    const TOcrWord unknown = OcrWord("Deposit", 300, 710, 420, 740, 740, 1, 0);
    EXPECT_NEAR(LineFontPixels({ &unknown }, 300), 31 / 0.72, 0.01);
    const TOcrWord fine = OcrWord("Deposit", 300, 710, 420, 740, 740, 1, 10);
    EXPECT_NEAR(LineFontPixels({ &fine }, 300), 10 * 300 / 72.0, 0.01);
}

TEST_F(OcrPieces, OneTallWordDoesNotMakeItsLineTall)
{
    // A bar of ink 120 pixels tall that Tesseract took for a word of its
    // line, with a size to match.
    const TOcrWord date = OcrWord("06/21/21", 150, 710, 290, 740, 740, 1, 10);
    const TOcrWord bar = OcrWord("I", 400, 640, 1200, 760, 740, 1, 30);
    const TOcrWord amount = OcrWord("-3.14", 2300, 710, 2398, 740, 740, 1, 10);
    EXPECT_NEAR(LineFontPixels({ &date, &bar, &amount }, 300), 10 * 300 / 72.0, 0.01);
}

TEST_F(OcrPieces, DashesAreCleanedAndPiecesStayOnThePage)
{
    AddOcrPieces({ OcrWord("\u201382.40", 2540, 0, 2700, 20, 20, 1) }, 300, *page);
    ASSERT_EQ(page->Chars.size(), 1u);
    EXPECT_EQ(page->Chars[0]->Value(), QStringLiteral("-82.40"));
    EXPECT_GE(page->Chars[0]->Top, 0);
    EXPECT_LT(page->Chars[0]->Left, page->Width);
}

// A white image with a black bar from `barLeft` to `barRight`, rows 10 to
// 39; from `lettersLeft` on, every third column of the bar is white, as
// white letters on a dark band leave it.
TGreyImage WhitePageWithBar(int width, int height, int barLeft, int barRight, int lettersLeft = -1)
{
    TGreyImage image;
    image.Width = width;
    image.Height = height;
    image.Stride = width + 3; // padded rows, as Poppler draws them
    image.Dpi = 300;
    image.Pixels.assign(size_t(image.Stride) * size_t(height), 255);
    for (int y = 10; y < 40; ++y)
        for (int x = barLeft; x < barRight; ++x)
            image.Pixels[size_t(y) * size_t(image.Stride) + size_t(x)]
                = lettersLeft >= 0 && x >= lettersLeft && x % 3 == 0 ? 255 : 0;
    return image;
}

TEST(RedactionFilter, OnlyUnsureWordsOnSolidBlackGo)
{
    const TGreyImage image = WhitePageWithBar(500, 60, 100, 480, 320);
    std::vector<TOcrWord> words = {
        OcrWord("ee", 110, 12, 290, 38, 38, 1, 10, 31), // on the bar, unsure: a bar
        OcrWord("SECRET", 330, 12, 470, 38, 38, 2, 10, 93), // white on the band, sure: text
        OcrWord("a", 10, 12, 40, 38, 38, 3, 10, 20), // unsure but on white
        OcrWord("I", 120, 14, 280, 36, 36, 4, 10, 96), // solid black: a bar, however sure
        OcrWord("-", 120, 20, 132, 24, 24, 5, 10, 95), // solid, but a dash: too low for a bar
    };
    EXPECT_GT(BoxDarkness(image, words[0]), 0.9);
    EXPECT_NEAR(BoxDarkness(image, words[1]), 2.0 / 3, 0.02);
    EXPECT_LT(BoxDarkness(image, words[2]), 0.1);
    DropWordsOnBars(image, words);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].Text, QStringLiteral("SECRET"));
    EXPECT_EQ(words[1].Text, QStringLiteral("a"));
    EXPECT_EQ(words[2].Text, QStringLiteral("-"));
}

TEST(RedactionFilter, BoxesOutsideTheImageCountAsWhite)
{
    const TGreyImage image = WhitePageWithBar(100, 60, 0, 100);
    EXPECT_EQ(BoxDarkness(image, OcrWord("x", 200, 200, 300, 300, 300, 1)), 0);
    EXPECT_EQ(BoxDarkness(image, OcrWord("x", -50, -50, -10, -10, -10, 1)), 0);
    EXPECT_GT(BoxDarkness(image, OcrWord("x", -50, 10, 50, 40, 40, 1)), 0.9);
}

} // namespace
