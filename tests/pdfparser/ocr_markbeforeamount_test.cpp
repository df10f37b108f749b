// A minus read as a quotation mark or the like before an amount: the mark
// goes, and the ink in the word's box decides whether the amount is signed;
// and the dash found before a digit whose left edge lies in the minus's band.

#include "pdfparser/ocr/markbeforeamount.h"
#include "pdfparser/ocr/minussign.h"

#include "greyimagefixture.h"
#include "ocrwordfixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(MarkBeforeAmount, OnlyMarksBeforeAnAmountGo)
{
    const struct {
        const char* read;
        const char* kept;
    } cases[] = {
        { "\u201C96.15", "96.15" },
        { "'96.15", "96.15" },
        { "~1,200.00", "1,200.00" },
        { "=45.00", "45.00" },
        { "\u2018\u201996.15", "96.15" },
        // No amount after the mark, or no mark: as read.
        { "\u201CSalary", "\u201CSalary" },
        { "'06/12", "'06/12" },
        { "96.15", "96.15" },
        { "-96.15", "-96.15" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutMarkBeforeAmount(QString::fromUtf8(c.read)), QString::fromUtf8(c.kept)) << c.read;
}

// The word's box (x 180 to 300, rows 100 to 130) holds the mark and the
// digits (full-height strokes from x = 200): a dash in the middle band is
// the minus, a mark at the top a quotation mark.
TEST(MarkBeforeAmount, TheInkInTheBoxDecidesTheSign)
{
    const struct {
        const char* what;
        int top, bottom; // the mark's rows, x 182 to 194
        const char* read;
    } cases[] = {
        { "a dash", 112, 116, "-96.15" },
        { "a quotation mark", 100, 106, "96.15" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGreyImage image = WhitePage(400, 200, 0);
        for (int x = 200; x < 300; x += 12)
            FillBox(image, x, 100, x + 4, 130);
        FillBox(image, 182, c.top, 194, c.bottom);
        std::vector<TOcrWord> words = { OcrWord("\u201C96.15", 180, 100, 300, 130, 130, 1) };
        EXPECT_EQ(StripMarksBeforeAmounts(words), 1);
        RestoreMinusSigns(image, words);
        EXPECT_EQ(words[0].Text, QString::fromUtf8(c.read));
    }
}

// A mark read as a word of its own just before an amount covers the stroke
// the minus repair looks at: it goes; one elsewhere stays.
TEST(MarkBeforeAmount, AMarkWordJustBeforeAnAmountGoes)
{
    std::vector<TOcrWord> words = {
        OcrWord("Miete", 20, 100, 120, 130, 130, 1),
        OcrWord("~", 150, 112, 160, 116, 130, 1), // 20 pixels before the amount
        OcrWord("580,06", 180, 100, 300, 130, 130, 1),
        OcrWord("~", 400, 112, 410, 116, 130, 1), // after it
        OcrWord("'", 150, 212, 160, 216, 230, 2), // before a word
        OcrWord("Scheck", 180, 200, 300, 230, 230, 2),
    };
    EXPECT_EQ(StripMarksBeforeAmounts(words), 1);
    QStringList texts;
    for (const TOcrWord& w : words)
        texts << w.Text;
    EXPECT_EQ(texts, (QStringList { "Miete", "580,06", "~", "'", "Scheck" }));
}

// The first digit's left edge may lie all in the minus's band (a "5": its
// upright stroke comes down from its top bar to the middle): the dash is
// looked for left of where the digit's ink begins.
TEST(MinusSignBefore, ADigitWhoseLeftEdgeIsInTheBandStillShowsTheDash)
{
    TGreyImage image = WhitePage(400, 200, 0);
    // The box: x 200 to 300, rows 100 to 130, the band rows 109 to 124. A
    // "5" from x = 200: its leftmost columns only the upright stroke, rows
    // 110 to 119; its top bar from x = 203.
    FillBox(image, 200, 110, 203, 120);
    FillBox(image, 203, 100, 214, 120);
    for (int x = 220; x < 300; x += 12)
        FillBox(image, x, 100, x + 4, 130);
    EXPECT_FALSE(HasMinusBefore(image, OcrWord("580.06", 200, 100, 300, 130, 130, 1)));
    FillBox(image, 180, 113, 192, 116); // the dash
    EXPECT_TRUE(HasMinusBefore(image, OcrWord("580.06", 200, 100, 300, 130, 130, 1)));
}

} // namespace
