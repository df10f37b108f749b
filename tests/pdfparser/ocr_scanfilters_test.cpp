// What a scanner leaves on a page that is no text: shaded bands under the
// print; and numbers Tesseract cut into lines of their own.

#include "pdfparser/ocr/amounttails.h"
#include "pdfparser/ocr/datemarks.h"
#include "pdfparser/ocr/numberfragments.h"
#include "pdfparser/ocr/shadingfilter.h"
#include "pdfparser/ocr/tallnoise.h"

#include "greyimagefixture.h"
#include "ocrwordfixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Scanner noise: every pixel moved by up to `spread` levels, the same on
// every run.
void Noise(TGreyImage& image, int spread)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(-spread, spread);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            std::uint8_t& p = image.Pixels[size_t(y) * size_t(image.Stride) + size_t(x)];
            p = std::uint8_t(std::clamp(int(p) + step(random), 0, 255));
        }
}

// Letters 30 pixels high: upright strokes 4 pixels wide, 8 apart, from x
// = `left` to `right`.
void Letters(TGreyImage& image, int left, int right, int top, std::uint8_t level = 20)
{
    for (int x = left; x + 4 <= right; x += 12)
        FillBox(image, x, top, x + 4, top + 30, level);
}

int MeanOf(const TGreyImage& image, int left, int top, int right, int bottom)
{
    long sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            sum += PixelAt(image, x, y);
    return int(sum / (long(right - left) * (bottom - top)));
}

TEST(ShadingFilter, ADarkShadedBandTurnsWhiteItsDarkLettersStay)
{
    // A title band of grey 178 and a table row tinted 204, under noise, with
    // dark letters on each; plain paper beside them. Only the darker band is
    // lifted.
    TGreyImage image = WhitePage(1200, 400);
    FillBox(image, 100, 50, 1100, 110, 178);
    FillBox(image, 100, 200, 1100, 250, 204);
    Letters(image, 200, 500, 65);
    Letters(image, 200, 500, 210);
    Noise(image, 20);
    const TGreyImage before = image;
    EXPECT_GT(LiftShading(image), 0);
    EXPECT_GT(MeanOf(image, 600, 60, 1000, 100), 235) << "the title band is paper now";
    EXPECT_EQ(PixelAt(image, 700, 225), PixelAt(before, 700, 225)) << "a light tint (204) reads as it is";
    EXPECT_EQ(PixelAt(image, 202, 225), PixelAt(before, 202, 225));
    EXPECT_LT(PixelAt(image, 202, 80), 80) << "a letter on the band stays dark";
    // Plain paper, noise and all, is left exactly as it was.
    for (int y = 300; y < 400; ++y)
        for (int x = 0; x < 1200; x += 7)
            ASSERT_EQ(PixelAt(image, x, y), PixelAt(before, x, y)) << x << "," << y;
}

TEST(ShadingFilter, LettersOnPaperAndLightLettersOnADarkBarAreLeftAlone)
{
    struct TCase {
        const char* what;
        std::uint8_t bar;
        std::uint8_t letters;
    };
    const TCase cases[] = {
        { "dark letters on white paper: their grey edges are no shade", 255, 20 },
        { "a light tint (238) reads well as it is", 238, 20 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TGreyImage image = WhitePage(800, 200);
        FillBox(image, 50, 50, 750, 110, c.bar);
        Letters(image, 100, 700, 65, c.letters);
        // The letters' grey edges, as blur leaves them.
        for (int x = 104; x + 4 <= 700; x += 12)
            FillBox(image, x, 65, x + 2, 95, 160);
        Noise(image, 20);
        const TGreyImage before = image;
        EXPECT_EQ(LiftShading(image), 0);
        EXPECT_EQ(image.Pixels, before.Pixels);
    }
}

TEST(ShadingFilter, ADarkBarKeepsItsWhiteLetters)
{
    // A title bar of grey 130 with white letters, their edges grey; lifting
    // it would leave the white letters on white.
    TGreyImage image = WhitePage(800, 200);
    FillBox(image, 50, 50, 750, 110, 130);
    Letters(image, 100, 500, 65, 255);
    for (int x = 104; x + 4 <= 500; x += 12)
        FillBox(image, x, 65, x + 2, 95, 160);
    Noise(image, 20);
    const int changed = LiftShading(image);
    EXPECT_LT(changed, 60 * 700 / 100) << "at most a few pixels at the letters' ends";
    EXPECT_LT(MeanOf(image, 106, 70, 112, 90), 150) << "the bar between the letters stays dark";
    EXPECT_LT(MeanOf(image, 550, 60, 740, 100), 150);
    EXPECT_GT(MeanOf(image, 100, 70, 104, 90), 230) << "the letters stay white";
}

TOcrWord Piece(const char* text, int left, int right, int line, int top = 100)
{
    return OcrWord(text, left, top, right, top + 29, top + 29, line, 12);
}

TEST(NumberFragments, TheHalvesOfANumberReadAsLinesOfTheirOwnAreOne)
{
    struct TCase {
        const char* what;
        std::vector<TOcrWord> words;
        QStringList expected;
    };
    const TCase cases[] = {
        { "a typewriter font's point in a cell of its own",
            { Piece("12/13", 333, 451, 1), Piece("80.", 707, 769, 2), Piece("32", 781, 825, 3),
                Piece("USAA", 855, 950, 4) },
            { "12/13", "80.32", "USAA" } },
        { "cut twice", { Piece("1", 700, 720, 1), Piece("768.", 728, 800, 2), Piece("00", 808, 850, 3) },
            { "1768.00" } },
        { "a blank between them: two words", { Piece("80.", 707, 769, 1), Piece("32", 800, 845, 2) },
            { "80.", "32" } },
        { "not a number's end", { Piece("POS", 707, 769, 1), Piece("32", 781, 825, 2) }, { "POS", "32" } },
        { "on the next printed line", { Piece("80.", 707, 769, 1), Piece("32", 781, 825, 2, 150) },
            { "80.", "32" } },
        { "one line already: the pieces join them", { Piece("80.", 707, 769, 1), Piece("32", 781, 825, 1) },
            { "80.", "32" } },
        { "the cents a little farther from the point than digits are apart",
            { Piece("80.", 707, 769, 1), Piece("32", 790, 835, 2) }, { "80.32" } },
        { "three digits that far are no cents", { Piece("80.", 707, 769, 1), Piece("321", 790, 850, 2) },
            { "80.", "321" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TOcrWord> words = c.words;
        const int joins = JoinNumberFragments(words, 300);
        QStringList texts;
        for (const TOcrWord& w : words)
            texts << w.Text;
        EXPECT_EQ(texts, c.expected);
        EXPECT_EQ(joins, int(c.words.size() - words.size()));
    }
}

TEST(NumberFragments, TheJoinedWordTakesBothBoxesAndTheLowerConfidence)
{
    std::vector<TOcrWord> words = { Piece("80.", 707, 769, 2), Piece("32", 781, 825, 3, 102) };
    words[0].Confidence = 95;
    words[1].Confidence = 60;
    words[1].DigitConfidence = 70;
    ASSERT_EQ(JoinNumberFragments(words, 300), 1);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].Left, 707);
    EXPECT_EQ(words[0].Right, 825);
    EXPECT_EQ(words[0].Top, 100);
    EXPECT_EQ(words[0].Bottom, 131);
    EXPECT_EQ(words[0].Confidence, 60);
    EXPECT_EQ(words[0].DigitConfidence, 70);
    EXPECT_EQ(words[0].Line, 2);
}

TEST(AmountTails, LettersBeforeTheCentsAreAnAmountReadWrongly)
{
    for (const char* yes : { "ad.99", "Di.89", "l1,50", "S.00" })
        EXPECT_TRUE(LooksLikeAmountTail(QLatin1String(yes))) << yes;
    // Amounts as read (the first look's business), words, and longer words
    // that end in figures.
    for (const char* no : { "11.99", "1,500.00", "Total", "ad.9", "ad.999", "Invoice.99", "12/31", ".99", "a b.99" })
        EXPECT_FALSE(LooksLikeAmountTail(QLatin1String(no))) << no;
}

TEST(DateMarks, AStrayMarkAfterASlashedDateGoes)
{
    struct TCase {
        const char* read;
        const char* kept;
    };
    const TCase cases[] = {
        { "12/31.", "12/31" },
        { "12-31,", "12-31" },
        { "01/09/14:", "01/09/14" },
        { "04/03/2024.", "04/03/2024" },
        { "19.01.", "19.01." }, // a date written with points keeps its last one
        { "12/31", "12/31" },
        { "12/3-1.", "12/3-1." }, // two kinds of separator: no date
        { "80.32", "80.32" },
        { "Total.", "Total." },
    };
    std::vector<TOcrWord> words;
    for (const TCase& c : cases)
        words.push_back(Piece(c.read, 100, 200, 1));
    EXPECT_EQ(DropMarksAfterDates(words), 4);
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(words[i].Text, QString::fromUtf8(cases[i].kept)) << cases[i].read;
}

// A dashed rule read with the rows beside it: a row of noise words two
// lines tall, unsure and of one height, goes; the rows' words, large print
// read with confidence, a word merely larger than the rest, and a real word
// boxed too tall on its own or beside words of other heights stay.
TEST(TallNoise, ARowOfUnsureWordsTwoLinesTallGoes)
{
    struct TNoise {
        int height;
        double confidence;
    };
    struct TCase {
        const char* what;
        std::vector<TNoise> row; // side by side on the same rows
        int dropped;
    };
    const TCase cases[] = {
        { "a row of noise two lines tall", { { 30, 20 }, { 30, 35 }, { 30, 2 } }, 3 },
        { "just past the limits", { { 27, 49 }, { 27, 49 }, { 27, 49 } }, 3 },
        { "a row of noise and a sure word", { { 30, 20 }, { 30, 35 }, { 30, 2 }, { 30, 96 } }, 3 },
        { "two such words are no row", { { 30, 20 }, { 30, 20 } }, 0 },
        { "a bank's name in large print", { { 50, 96 }, { 50, 97 }, { 50, 95 } }, 0 },
        { "unsure words somewhat larger", { { 26, 20 }, { 26, 20 }, { 26, 20 } }, 0 },
        { "real words boxed too tall, of other heights", { { 45, 0 }, { 32, 37 }, { 38, 10 } }, 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TOcrWord> words;
        for (int i = 0; i < 12; ++i)
            words.push_back(OcrWord("ELECTRONIC", 100, 100 + 40 * i, 300, 115 + 40 * i, 115 + 40 * i, i + 1));
        // A dash and points are no measure of the print.
        for (int i = 0; i < 20; ++i)
            words.push_back(OcrWord(".", 600 + 10 * i, 200, 604 + 10 * i, 204, 204, 30));
        int left = 400;
        for (const TNoise& n : c.row) {
            words.push_back(OcrWord("paige", left, 150, left + 60, 150 + n.height, 150 + n.height, 20, 10, n.confidence));
            left += 80;
        }
        const size_t before = words.size();
        EXPECT_EQ(DropTallNoise(words), c.dropped);
        EXPECT_EQ(words.size(), before - size_t(c.dropped));
        EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const TOcrWord& w) { return w.Text == "ELECTRONIC"; }), 12);
    }
}

TEST(TallNoise, APageOfDotsIsNoMeasureAndIsLeft)
{
    std::vector<TOcrWord> words;
    for (int i = 0; i < 20; ++i)
        words.push_back(OcrWord("ee", 10 * i, 10, 10 * i + 8, 13, 13, 1, 10, 20));
    for (int i = 0; i < 3; ++i)
        words.push_back(OcrWord("Set", 300 + 50 * i, 100, 340 + 50 * i, 128, 128, 2, 10, 20));
    EXPECT_EQ(DropTallNoise(words), 0);
    EXPECT_EQ(words.size(), 23u);
}

} // namespace
