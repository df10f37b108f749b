// The repairs made to recognised words before they become pieces: minus
// signs Tesseract dropped, look-alike letters in figures, table rules taken
// out of the image, and numbers Tesseract cut in two.

#include "common/testcontext.h"
#include "pdfparser/elements/page.h"
#include "pdfparser/ocr/amountreread.h"
#include "pdfparser/ocr/decimalpoint.h"
#include "pdfparser/ocr/minussign.h"
#include "pdfparser/ocr/numericrepair.h"
#include "pdfparser/ocr/ocrpieces.h"
#include "pdfparser/ocr/rulefilter.h"

#include "greyimagefixture.h"
#include "ocrwordfixture.h"

#include <gtest/gtest.h>

namespace {

TOcrWord Word(const char* text, int left, int top, int right, int bottom, int line = 1)
{
    return OcrWord(text, left, top, right, bottom, bottom, line, 10, 96);
}

// Digits 30 pixels high from x = 200 to 300, rows 100 to 130: full-height
// strokes with gaps.
void Digits(TGreyImage& image)
{
    for (int x = 200; x < 300; x += 12)
        FillBox(image, x, 100, x + 4, 130);
}

TEST(MinusSign, ALevelDashBeforeAnAmountIsItsSign)
{
    struct TCase {
        const char* what;
        int left, top, right, bottom; // the stroke left of the digits
        bool sign;
    };
    const TCase cases[] = {
        { "a minus", 180, 112, 192, 116, true },
        { "a minus inside the box's left edge", 196, 112, 199, 116, false },
        { "nothing", 0, 0, 0, 0, false },
        { "too short: a dot", 190, 112, 193, 116, false },
        { "too long: a rule", 100, 112, 192, 116, false },
        { "too thick: a block", 180, 104, 192, 126, false },
        { "too high: a bar of a letter", 180, 101, 192, 104, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TGreyImage image = WhitePage(400, 200, 1);
        Digits(image);
        if (c.right > c.left)
            FillBox(image, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(HasMinusBefore(image, Word("300.00", 200, 100, 300, 130)), c.sign);
    }
}

TEST(DecimalPoint, APointAtTheDigitsFootIsNoMinus)
{
    struct TCase {
        const char* what;
        const char* text;
        int top, bottom; // the mark's ink, in the box's first columns
        const char* repaired;
        bool slantedDigit = false; // the first digit reaches the top only at its right, as a 4
    };
    // The box: x 180 to 300, rows 100 to 130; the digits from x = 200.
    const TCase cases[] = {
        { "a point on the baseline", "-15", 125, 130, ".15" },
        { "a minus in the middle", "-15", 112, 116, "-15" },
        { "nothing before the digits", "-15", 0, 0, "-15" },
        { "not a dash and two digits", "-150", 125, 130, "-150" },
        { "an amount with its cents", "-1.50", 125, 130, "-1.50" },
        { "a point before a 4", "-45", 125, 130, ".45", true },
        { "a minus before a 4", "-45", 112, 116, "-45", true },
        // The point left out of the text but not out of the box.
        { "two digits after a point", "15", 125, 130, ".15" },
        { "two digits after a minus", "15", 112, 116, "15" },
        { "two digits alone", "15", 0, 0, "15" },
        { "three digits after a point", "150", 125, 130, "150" },
        // The point read as another mark: the ink decides, as for the dash.
        { "a point read as a plus", "+15", 125, 130, ".15" },
        { "a point read as a guillemet", "\u00ab15", 125, 130, ".15" },
        { "a point read as a tilde", "~45", 125, 130, ".45" },
        { "a plus that is one", "+15", 108, 120, "+15" },
        { "a letter before two digits", "a15", 125, 130, "a15" },
        { "a mark before three digits", "+150", 125, 130, "+150" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TGreyImage image = WhitePage(400, 200, 1);
        Digits(image);
        if (c.bottom > c.top)
            FillBox(image, 184, c.top, 190, c.bottom);
        if (c.slantedDigit)
            FillBox(image, 194, 112, 198, 130);
        std::vector<TOcrWord> words = { Word(c.text, 180, 100, 300, 130) };
        RepairLeadingPoints(image, words);
        EXPECT_EQ(words[0].Text, QString::fromUtf8(c.repaired));
    }
}

TEST(DecimalPoint, APointReadAsADigitBeforeTwoDigitsIsThePoint)
{
    struct TCase {
        const char* what;
        const char* text;
        bool point; // a point at the digits' foot first, else a full-height digit
        int digits; // how many digits' ink follows
        const char* repaired;
    };
    const TCase cases[] = {
        { "the point read as a 2", "215", true, 2, ".15" },
        { "a real first digit", "215", false, 2, "215" },
        { "a point and three digits", "150", true, 3, "150" },
        { "four digits", "2150", true, 3, "2150" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TGreyImage image = WhitePage(400, 200, 1);
        if (c.point)
            FillBox(image, 184, 125, 190, 130);
        else
            FillBox(image, 184, 100, 196, 130);
        for (int d = 0; d < c.digits; ++d)
            FillBox(image, 204 + 22 * d, 100, 218 + 22 * d, 130);
        std::vector<TOcrWord> words = { Word(c.text, 180, 100, 204 + 22 * c.digits, 130) };
        RepairLeadingPoints(image, words);
        EXPECT_EQ(words[0].Text, QString::fromUtf8(c.repaired));
    }
}

TEST(MinusSign, TheBoxMayHoldTheDashTesseractDidNotRead)
{
    TGreyImage image = WhitePage(400, 200, 1);
    Digits(image);
    FillBox(image, 180, 112, 192, 116);
    EXPECT_TRUE(HasMinusBefore(image, Word("300.00", 178, 100, 300, 130)));
}

TEST(MinusSign, OnlyUnsignedAmountsWithoutAWordBeforeThemGetOne)
{
    TGreyImage image = WhitePage(900, 200, 1);
    Digits(image);
    FillBox(image, 180, 112, 192, 116);
    std::vector<TOcrWord> words = { Word("300.00", 200, 100, 300, 130) };
    EXPECT_EQ(RestoreMinusSigns(image, words), 1);
    EXPECT_EQ(words[0].Text, QStringLiteral("-300.00"));
    // Already signed, or no amount: left alone.
    for (const char* text : { "-300.00", "(300.00)", "300.00-", "Total", "06/18/21" }) {
        std::vector<TOcrWord> other = { Word(text, 200, 100, 300, 130) };
        EXPECT_EQ(RestoreMinusSigns(image, other), 0) << text;
        EXPECT_EQ(other[0].Text, QString::fromUtf8(text));
    }
    // A word of its own covers the stroke: its dash, not the amount's.
    std::vector<TOcrWord> covered = { Word("to", 150, 100, 195, 130), Word("300.00", 200, 100, 300, 130) };
    EXPECT_EQ(RestoreMinusSigns(image, covered), 0);
}

TEST(MinusSign, ADashReadAsAWordJoinsTheAmountAfterIt)
{
    const TGreyImage image = WhitePage(600, 200, 1);
    std::vector<TOcrWord> words = { Word("-", 180, 112, 192, 116), Word("82.40", 200, 100, 300, 130),
        Word("-", 400, 112, 412, 116, 2), Word("Rent", 420, 100, 500, 130, 2) };
    EXPECT_EQ(RestoreMinusSigns(image, words), 1);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].Text, QStringLiteral("-82.40"));
    EXPECT_EQ(words[0].Left, 180);
    EXPECT_EQ(words[1].Text, QStringLiteral("-"));
}

TEST(NumericRepair, LookAlikesInFiguresOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        { "892.6]", "892.61" },
        { "1O0.00", "100.00" },
        { "O6/18/21", "06/18/21" },
        { "l,234.5O", "1,234.50" },
        { "300.00", "300.00" },
        { "Ol", "Ol" }, // too few digits
        { "BOOK", "BOOK" },
        { "ID 12", "ID 12" }, // still no amount: left as read
        { "S1S", "S1S" },
        { "1S.00", "15.00" },
    };
    for (const auto& [read, repaired] : cases)
        EXPECT_EQ(RepairedNumber(QString::fromUtf8(read)), QString::fromUtf8(repaired)) << read;
    EXPECT_TRUE(LooksLikeDate(QStringLiteral("06/18/21")));
    EXPECT_TRUE(LooksLikeDate(QStringLiteral("1.2.2024")));
    EXPECT_FALSE(LooksLikeDate(QStringLiteral("300.00")));
}

TEST(RuleMarks, TheUprightRulesOfATableLeaveTheWords)
{
    std::vector<TOcrWord> words = { Word("Debit|", 1131, 10, 1270, 40), Word("1,000.00]", 1065, 50, 1267, 80),
        Word("|", 206, 50, 217, 80), Word("1/01/2025|Transaction", 314, 50, 843, 80), Word("[Transaction", 531, 90, 848, 120),
        Word("Salary", 300, 130, 400, 160), Word("(35.00)", 1100, 130, 1200, 160) };
    EXPECT_EQ(StripRuleMarks(words), 5);
    QStringList texts;
    for (const TOcrWord& w : words)
        texts << w.Text;
    EXPECT_EQ(texts,
        (QStringList { "Debit", "1,000.00", "1/01/2025", "Transaction", "Transaction", "Salary", "(35.00)" }));
    // The cut word's parts share its box by characters.
    EXPECT_EQ(words[2].Left, 314);
    EXPECT_EQ(words[3].Left, 314 + (843 - 314) * 10 / 21);
    EXPECT_LE(words[2].Right, words[3].Left);
    EXPECT_NEAR(words[3].Right, 843, 1);
}

TEST(AmountShape, WhatCountsAsAnAmount)
{
    for (const char* yes : { "1,500.00", "-82.40", "82.40-", "1.234,56", "$2,736.04", "(35.00)", "0.03", "1500.00",
             "12.00CR", "12 345.00" })
        EXPECT_TRUE(LooksLikeAmount(QLatin1String(yes))) << yes;
    for (const char* no : { "06/18/21", "1500", "12.5", "Total", "", "1,50.00x" })
        EXPECT_FALSE(LooksLikeAmount(QLatin1String(no))) << no;
}

TEST(RuleFilter, LongLevelStrokesGoLettersStay)
{
    TGreyImage image = WhitePage(1000, 100, 1);
    FillBox(image, 50, 40, 900, 42, 120); // a grey rule, 2.8 inches
    FillBox(image, 50, 60, 300, 61, 100); // broken by specks of paper: one rule
    FillBox(image, 120, 60, 122, 61, 255);
    FillBox(image, 100, 10, 180, 30); // a block of 80 pixels: a letter's width
    EXPECT_EQ(RemoveRules(image), 3) << "the two rows of the first rule and the broken one";
    for (int x = 50; x < 900; ++x) {
        EXPECT_EQ(image.Pixels[size_t(41) * image.Stride + x], 255) << x;
    }
    EXPECT_EQ(image.Pixels[size_t(60) * image.Stride + 200], 255);
    EXPECT_EQ(image.Pixels[size_t(20) * image.Stride + 150], 0);
}

TEST(OcrPiecesJoin, NumbersCutAtAWideCharacterGapAreOne)
{
    ResetTestContext();
    TPage page(Ctx());
    page.Width = 2550;
    page.Height = 3300;
    // 10 points at 300 dpi: 41.7 pixels; digits closer than 12.5 pixels join.
    AddOcrPieces({ Word("06/1", 150, 100, 210, 130), Word("8/21", 220, 100, 290, 130),
                     Word("Grocery", 330, 100, 450, 130), Word("store", 462, 100, 540, 130) },
        300, page);
    ASSERT_EQ(page.Chars.size(), 1u);
    EXPECT_EQ(page.Chars[0]->Value(), QStringLiteral("06/18/21 Grocery store"));
}

} // namespace
