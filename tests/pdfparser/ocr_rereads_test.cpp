// The second looks at recognised words: dates of a date column read again
// or read in the column's shape, amount marks read with a zero, and when
// an amount's digits stay doubtful.

#include "extractor_fixture.h"
#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/ocr/amountreread.h"
#include "pdfparser/ocr/datereread.h"
#include "pdfparser/ocr/numericrepair.h"
#include "pdfparser/ocr/tesseractreader.h"

#include <gtest/gtest.h>

namespace {

TOcrWord Word(const char* text, int left, int line, int width = 100, int top = 0)
{
    TOcrWord w;
    w.Text = QString::fromUtf8(text);
    w.Left = left;
    w.Right = left + width;
    w.Top = top ? top : line * 50;
    w.Bottom = w.Top + 30;
    w.Baseline = w.Bottom;
    w.Line = line;
    w.Confidence = 95;
    return w;
}

// Four rows: date, description, amount.
std::vector<TOcrWord> Table(const char* thirdDate)
{
    const char* dates[] = { "11-04", "11-05", thirdDate, "11-08" };
    std::vector<TOcrWord> words;
    for (int row = 0; row < 4; ++row) {
        words.push_back(Word(dates[row], 90, row + 1));
        words.push_back(Word("DEPOSIT", 400, row + 1, 150));
        words.push_back(Word("12.50", 900, row + 1));
    }
    return words;
}

QStringList Texts(const std::vector<TOcrWord>& words)
{
    QStringList texts;
    for (const TOcrWord& w : words)
        texts << w.Text;
    return texts;
}

TEST(DateColumns, DatesOneUnderTheOtherMakeAColumnAmountsDoNot)
{
    const std::vector<TOcrWord> words = Table("11-07");
    const std::vector<TDateColumn> columns = DateColumns(words);
    ASSERT_EQ(columns.size(), 1U) << "12.50 may read as a date, but a column of them is amounts";
    EXPECT_EQ(columns[0].Left, 90);
    EXPECT_EQ(columns[0].Right, 190);
    // Two dates are no column.
    std::vector<TOcrWord> two(words.begin(), words.begin() + 6);
    EXPECT_TRUE(DateColumns(two).empty());
}

TEST(DateColumns, TheCellOfALineIsItsWordsInTheColumnUnlessOneIsADate)
{
    const TDateColumn column { 90, 190 };
    const std::vector<TOcrWord> words = { Word("Li", 90, 1, 40), Word("07.", 140, 1, 50),
        Word("DEPOSIT", 400, 1, 150), Word("11-07", 90, 2), Word("x", 95, 2, 20) };
    EXPECT_EQ(UndatedCell(words, { 0, 1, 2 }, column), (std::vector<size_t> { 0, 1 }));
    EXPECT_TRUE(UndatedCell(words, { 3, 4 }, column).empty()) << "a line with its date is left alone";
    EXPECT_TRUE(UndatedCell(words, { 2 }, column).empty()) << "nothing in the column";
}

TEST(AmountMarks, AMarkReadWithAZeroGetsItsLetterBack)
{
    struct TCase {
        std::vector<const char*> read;
        std::vector<const char*> mended;
    };
    const TCase cases[] = {
        { { "123.34-0D" }, { "123.34-OD" } },
        { { "45.00", "0R" }, { "45.00", "DR" } },
        { { "45.00", "0D" }, { "45.00", "OD" } },
        // Not after an amount, or no amount before the mark: as read.
        { { "Suite", "0D" }, { "Suite", "0D" } },
        { { "A10D" }, { "A10D" } },
        { { "120D" }, { "120D" } },
    };
    for (const TCase& c : cases) {
        std::vector<TOcrWord> words;
        for (size_t i = 0; i < c.read.size(); ++i)
            words.push_back(Word(c.read[i], int(i) * 200, 1));
        QStringList expected;
        for (const char* m : c.mended)
            expected << QString::fromUtf8(m);
        RepairAmountMarks(words);
        EXPECT_EQ(Texts(words), expected) << c.read[0];
    }
    // A word on the next line is no mark of the amount before it.
    std::vector<TOcrWord> lines = { Word("45.00", 0, 1), Word("0D", 0, 2) };
    EXPECT_EQ(RepairAmountMarks(lines), 0);
}

TEST(DoubtfulAmounts, DigitsUnsureOrReadTwoWaysStayDoubtful)
{
    struct TCase {
        const char* what;
        double wordConfidence, digitConfidence;
        const char* again; // "" when the second reading is no amount
        double finalConfidence;
        bool doubtful;
    };
    const TCase cases[] = {
        { "sure word, sure digits", 96, 99, "", 96, false },
        { "unsure word read again alike and sure", 80, 99, "1,234.50", 93, false },
        { "unsure word still unsure", 80, 99, "1,234.50", 85, true },
        { "read again with other digits", 80, 99, "1,284.50", 95, true },
        { "an unsure digit confirmed", 95, 60, "1,234.50", 95, false },
        { "an unsure digit not confirmed", 95, 60, "", 95, true },
        { "an unsure digit read otherwise", 95, 60, "1,284.50", 95, true },
        { "signs and marks do not count", 80, 99, "-1234.50", 95, false },
    };
    for (const TCase& c : cases) {
        TOcrWord first = Word("1,234.50", 0, 1);
        first.Confidence = c.wordConfidence;
        first.DigitConfidence = c.digitConfidence;
        EXPECT_EQ(StaysDoubtful(first, QString::fromUtf8(c.again), c.finalConfidence), c.doubtful) << c.what;
    }
}

class OcrRereads : public ExtractorTest {
};

// The fixture statement's page as drawn, its words read: a date Tesseract
// misread (here made so by hand) is read again from the pixels under it.
TEST_F(OcrRereads, AMisreadDateOfTheColumnIsReadAgainFromItsPixels)
{
    TPopplerDocument pop(FixturePath("statement.pdf"), std::nullopt);
    pop.SetPage(1);
    const TGreyImage image = pop.RenderGrey(300);
    TTesseractReader reader(QStringLiteral("eng"));
    std::vector<TOcrWord> words = reader.ReadWords(image);
    auto it = std::find_if(words.begin(), words.end(), [](const TOcrWord& w) { return w.Text == u"11/09/2026"; });
    ASSERT_NE(it, words.end()) << Texts(words).join(u' ').toStdString();
    it->Text = QStringLiteral("Il/O9/2O2b");
    const size_t count = words.size();
    EXPECT_EQ(RereadDates(reader, image, words), 1);
    EXPECT_EQ(words.size(), count);
    EXPECT_TRUE(Texts(words).contains(QStringLiteral("11/09/2026"))) << Texts(words).join(u' ').toStdString();
    // A description is never read as a date.
    EXPECT_TRUE(Texts(words).contains(QStringLiteral("Rent")));
}

} // namespace

namespace {

// Where the second reading gives nothing (here: white paper), the cell's
// letters are read as the digits they look like, in the column's shape.
TEST_F(OcrRereads, WithoutASecondReadingLookAlikesTakeTheColumnsShape)
{
    TGreyImage white;
    white.Width = 1200;
    white.Height = 300;
    white.Stride = 1200;
    white.Dpi = 300;
    white.Pixels.assign(size_t(white.Width) * size_t(white.Height), 255);
    TTesseractReader reader(QStringLiteral("eng"));
    const struct {
        const char* read;
        const char* date; // nullptr: stays as read
    } cases[] = {
        { "Li-07", "11-07" },
        { "1l=25", "11-25" },
        { "LIS07", nullptr }, // no mark where the column has one
        { "Li-0", nullptr }, // one figure short
        { "Lie-07", nullptr },
    };
    for (const auto& c : cases) {
        std::vector<TOcrWord> words = Table(c.read);
        RereadDates(reader, white, words);
        EXPECT_EQ(words[6].Text, QString::fromUtf8(c.date ? c.date : c.read)) << c.read;
    }
}

} // namespace

namespace {

// The fixture statement drawn cleanly: every digit is read surely, so the
// digit rule marks no amount of it, and words without figures carry no
// digit doubt.
TEST_F(OcrRereads, ACleanPageHasNoUnsureDigit)
{
    TPopplerDocument pop(FixturePath("statement.pdf"), std::nullopt);
    pop.SetPage(1);
    const TGreyImage image = pop.RenderGrey(300);
    TTesseractReader reader(QStringLiteral("eng"));
    const std::vector<TOcrWord> words = reader.ReadWords(image);
    int amounts = 0;
    for (const TOcrWord& w : words) {
        amounts += LooksLikeAmount(w.Text);
        if (AmountDigits(w.Text).isEmpty())
            EXPECT_EQ(w.DigitConfidence, 100) << w.Text.toStdString();
        else
            EXPECT_GE(w.DigitConfidence, kDoubtfulDigitConfidence) << w.Text.toStdString();
    }
    EXPECT_GE(amounts, 10);
}

} // namespace
