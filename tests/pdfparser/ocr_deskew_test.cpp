// Straightening tilted page images.

#include "pdfparser/ocr/deskew.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A white page with 40 lines of "words" (dark bars 12 pixels high, words of
// 60 pixels with gaps of 20), tilted by `degrees` (positive: the lines rise
// to the right, y growing downwards).
TGreyImage PageOfLines(double degrees, int lines = 40)
{
    TGreyImage image;
    image.Width = 1200;
    image.Height = 1600;
    image.Stride = 1203;
    image.Dpi = 150;
    image.Pixels.assign(size_t(image.Stride) * size_t(image.Height), 255);
    const double slope = std::tan(degrees * 3.14159265358979323846 / 180.0);
    for (int line = 0; line < lines; ++line) {
        const int y0 = 150 + line * 32;
        for (int x = 100; x < 1100; ++x) {
            if ((x - 100) % 80 >= 60)
                continue;
            const int shift = static_cast<int>(std::lround(-slope * (x - 600)));
            for (int y = y0 + shift; y < y0 + shift + 12; ++y)
                if (y >= 0 && y < image.Height)
                    image.Pixels[size_t(y) * size_t(image.Stride) + size_t(x)] = 20;
        }
    }
    return image;
}

TEST(Deskew, ATiltedPageIsFoundAndStraightened)
{
    for (double tilt : { 1.5, -1.2, 2.0 }) {
        SCOPED_TRACE(tilt);
        TGreyImage image = PageOfLines(tilt);
        const TSkew skew = Deskew(image);
        EXPECT_TRUE(skew.Turned);
        EXPECT_NEAR(std::abs(skew.Degrees), std::abs(tilt), 0.15);
        EXPECT_EQ(image.Width, 1200);
        EXPECT_EQ(image.Height, 1600);
        EXPECT_EQ(image.Stride, 1200);
        ASSERT_EQ(image.Pixels.size(), size_t(1200) * 1600);
        // Turned back: no tilt worth turning is left.
        const TSkew again = Deskew(image);
        EXPECT_LT(std::abs(again.Degrees), kMinDeskewDegrees);
        EXPECT_FALSE(again.Turned);
    }
}

// A page of few lines with specks of noise: Leptonica finds the tilt with
// less confidence.
TGreyImage NoisyShortPage(int lines, unsigned oneIn)
{
    TGreyImage image = PageOfLines(2.0, lines);
    unsigned seed = 7;
    for (std::uint8_t& p : image.Pixels) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % oneIn == 0)
            p = 0;
    }
    return image;
}

TEST(Deskew, AnUnsureTiltIsTurnedWhenAFinerMeasureAgrees)
{
    struct TCase {
        int lines;
        unsigned oneIn;
        bool turned;
    };
    // Measured: 6 lines at one speck in 10 pixels give a confidence of
    // about 2.8, 2 lines at one in 5 about 1.3 (and a tilt of 3 degrees).
    const TCase cases[] = { { 6, 10, true }, { 4, 10, true }, { 2, 5, false } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.lines);
        TGreyImage image = NoisyShortPage(c.lines, c.oneIn);
        const TSkew skew = Deskew(image);
        EXPECT_LT(skew.Confidence, kMinDeskewConfidence) << "the case must be one Leptonica is unsure of";
        EXPECT_EQ(skew.Turned, c.turned);
        if (c.turned) {
            EXPECT_NEAR(skew.Degrees, 2.0, 0.15);
        }
    }
}

TEST(Deskew, StraightSlightlyTiltedAndEmptyPagesAreLeftAlone)
{
    for (double tilt : { 0.0, 0.15 }) {
        TGreyImage image = PageOfLines(tilt);
        const std::vector<std::uint8_t> before = image.Pixels;
        EXPECT_FALSE(Deskew(image).Turned) << tilt;
        EXPECT_EQ(image.Pixels, before);
    }
    TGreyImage blank;
    blank.Width = 300;
    blank.Height = 300;
    blank.Stride = 300;
    blank.Pixels.assign(300 * 300, 255);
    EXPECT_FALSE(Deskew(blank).Turned);
    TGreyImage none;
    EXPECT_FALSE(Deskew(none).Turned);
}

} // namespace
