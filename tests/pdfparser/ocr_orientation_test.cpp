// Pages scanned on their side or upside down.

#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/ocr/ocrword.h"
#include "pdfparser/ocr/orientation.h"

#include <gtest/gtest.h>

namespace {

// Turns images with TurnedBack and checks both the pixels it yields and the angle DetectedTurn
// reports for them. A tiny hand-made image pins down direction and row layout; a statement page
// rendered at 200 dpi then gives DetectedTurn real text to judge. The last test covers
// LooksTurned, which decides from the words alone.
TGreyImage Page()
{
    TPopplerDocument doc(QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/statement.pdf"), std::nullopt);
    doc.SetPage(1);
    return doc.RenderGrey(200);
}

TEST(Orientation, QuarterTurnsGoBackWhereTheyCameFrom)
{
    TGreyImage image;
    image.Width = 3;
    image.Height = 2;
    image.Stride = 4;
    image.Dpi = 300;
    // The 0 ending each row is padding, as Stride is one more than Width. Quarter and half turns
    // give packed rows without it, while turns of 0 and 360 keep it.
    image.Pixels = { 1, 2, 3, 0, 4, 5, 6, 0 };
    const TGreyImage left = TurnedBack(image, 90);
    EXPECT_EQ(left.Width, 2);
    EXPECT_EQ(left.Height, 3);
    // Counter-clockwise: the right column comes up top.
    EXPECT_EQ(left.Pixels, (std::vector<std::uint8_t> { 3, 6, 2, 5, 1, 4 }));
    EXPECT_EQ(TurnedBack(image, 180).Pixels, (std::vector<std::uint8_t> { 6, 5, 4, 3, 2, 1 }));
    const TGreyImage back = TurnedBack(left, 270);
    EXPECT_EQ(back.Width, 3);
    EXPECT_EQ(back.Pixels, (std::vector<std::uint8_t> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(TurnedBack(image, 0).Pixels, image.Pixels);
    EXPECT_EQ(TurnedBack(image, 360).Pixels, image.Pixels);
}

TEST(Orientation, TesseractTellsHowThePageIsTurned)
{
    const TGreyImage upright = Page();
    EXPECT_EQ(DetectedTurn(upright), 0);
    // Turned clockwise by 90 (counter-clockwise by 270), and upside down.
    EXPECT_EQ(DetectedTurn(TurnedBack(upright, 270)), 90);
    EXPECT_EQ(DetectedTurn(TurnedBack(upright, 180)), 180);
    // The two angles add up to 360: a page turned 90 counter-clockwise is reported as 270.
    EXPECT_EQ(DetectedTurn(TurnedBack(upright, 90)), 270);
    EXPECT_EQ(DetectedTurn(TGreyImage {}), 0);
}

TEST(Orientation, OnlyAPoorReadingAsksForIt)
{
    std::vector<TOcrWord> words(kTurnedFewWords);
    for (TOcrWord& w : words)
        w.Confidence = 90;
    EXPECT_FALSE(LooksTurned(words));
    for (TOcrWord& w : words)
        w.Confidence = 40;
    EXPECT_TRUE(LooksTurned(words));
    // One word below the limit is enough, even at confidence 95.
    words.resize(kTurnedFewWords - 1);
    for (TOcrWord& w : words)
        w.Confidence = 95;
    EXPECT_TRUE(LooksTurned(words));
}

} // namespace
