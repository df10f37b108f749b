// Recognised lines side by side on one baseline take one font size, so that
// their pieces share their top and height as one printed line's do.

#include "common/testcontext.h"
#include "pdfparser/elements/page.h"
#include "pdfparser/ocr/baselinesizes.h"
#include "pdfparser/ocr/ocrpieces.h"

#include "ocrwordfixture.h"

#include <gtest/gtest.h>

namespace {

TEST(BaselineSizes, LinesSideBySideTakeTheirMedianSize)
{
    struct TCase {
        const char* what;
        std::vector<TLineSize> lines;
        std::vector<double> sizes;
    };
    const TCase cases[] = {
        { "one estimate thrown off", { { 740, 100, 500, 33 }, { 741, 800, 1000, 33 }, { 740, 1800, 2100, 46 } },
            { 33, 33, 33 } },
        { "two lines: the smaller size", { { 740, 100, 500, 33 }, { 740, 1800, 2100, 46 } }, { 33, 33 } },
        { "a callout in a far smaller font", { { 740, 100, 500, 42 }, { 740, 520, 600, 20 } }, { 42, 20 } },
        { "another baseline", { { 740, 100, 500, 33 }, { 790, 800, 1000, 46 } }, { 33, 46 } },
        { "one above the other, not side by side", { { 740, 100, 500, 33 }, { 744, 400, 900, 46 } },
            { 33, 46 } },
        { "alone", { { 740, 100, 500, 33 } }, { 33 } },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SharedLineSizes(c.lines), c.sizes) << c.what;
}

// A table's titles read as two lines on one baseline, one with a size
// thrown off by a rule's end glued to its last word: the pieces still share
// their top and height, so the titles stay on one line.
TEST(BaselineSizes, TitlesReadAsTwoLinesShareTheirPiecesGeometry)
{
    ResetTestContext();
    TPage page(Ctx());
    page.Width = 2550;
    page.Height = 3300;
    const std::vector<TOcrWord> words = {
        OcrWord("TRANSACTION", 300, 713, 560, 740, 740, 1, 8),
        OcrWord("DATE", 575, 713, 680, 740, 740, 1, 8),
        OcrWord("AMOUNT", 2000, 713, 2150, 740, 740, 2, 11),
        OcrWord("(SGD)", 2160, 702, 2260, 755, 740, 2, 11),
    };
    AddOcrPieces(words, 300, page);
    ASSERT_EQ(page.Chars.size(), 2u);
    EXPECT_EQ(page.Chars[0]->Value(), QStringLiteral("TRANSACTION DATE"));
    EXPECT_EQ(page.Chars[1]->Value(), QStringLiteral("AMOUNT (SGD)"));
    EXPECT_EQ(page.Chars[0]->Top, page.Chars[1]->Top);
    EXPECT_EQ(page.Chars[0]->Height, page.Chars[1]->Height);
}

} // namespace
