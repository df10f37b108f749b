// Engine 1's page survey, counted while Poppler lays out the page's words:
// page by page the same counts as engine 0's survey of the page (the
// recognition decides from them), the same decision from the survey the
// extraction asks for, and the words unchanged by what the survey also
// looks at.

#include "common/hostilepdf.h"
#include "pdfparser/engines/mupdf/mupdfengine.h"
#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/ocr/pagedecision.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One Letter page drawing `content`, with the 2 × 2 grey image /Im,
// Helvetica /F1, a font /F2 whose code "A" names a glyph no character is
// known for, and the tiling pattern /P1, whose cell draws /Im and the word
// "Cell".
QByteArray SurveyPage(const QByteArray& content)
{
    const QByteArray cell = "q 20 0 0 20 0 0 cm /Im Do Q BT /F1 8 Tf 0 5 Td (Cell) Tj ET";
    return HostilePdf::PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /Im 5 0 R >> "
        "/Font << /F1 6 0 R /F2 7 0 R >> /Pattern << /P1 8 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 "
        "/Length 4 >>\nstream\n\x20\xE0\xE0\x20\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
        "/BaseEncoding /WinAnsiEncoding /Differences [65 /zzunknownglyph] >> >>",
        "<< /Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 "
        "/Resources << /XObject << /Im 5 0 R >> /Font << /F1 6 0 R >> >> /Length "
            + QByteArray::number(cell.size()) + " >>\nstream\n" + cell + "\nendstream",
    });
}

QString PageText(const TCharacterPage& page)
{
    QString text;
    for (int i = 0; i < page.CharacterCount(); ++i)
        text += page.GetCharacter(i);
    return text;
}

struct TSurveyCase {
    const char* Name;
    QByteArray Content;
    // What both engines count.
    int Visible;
    int Invisible;
    int Unreadable;
    int Images;
};

const TSurveyCase kCases[] = {
    { "filled text", "BT /F1 10 Tf 72 700 Td (Hello) Tj ET", 5, 0, 0, 0 },
    { "filled and stroked text counts twice", "BT 2 Tr /F1 10 Tf 72 700 Td (Hello) Tj ET", 10, 0, 0, 0 },
    { "stroked and clipping text", "BT 5 Tr /F1 10 Tf 72 700 Td (Hello) Tj ET", 5, 0, 0, 0 },
    { "text that only clips", "BT 7 Tr /F1 10 Tf 72 700 Td (Hello) Tj ET", 0, 0, 0, 0 },
    { "invisible text over an image",
        "q 612 0 0 792 0 0 cm /Im Do Q BT 3 Tr /F1 10 Tf 72 700 Td (Hello) Tj ET", 0, 5, 0, 1 },
    { "a glyph without a character", "BT /F2 10 Tf 72 700 Td (ABBA) Tj ET", 4, 0, 2, 0 },
    { "text outside the page", "BT /F1 10 Tf 900 900 Td (Far) Tj ET", 3, 0, 0, 0 },
    { "an inline image, then text",
        "q 100 0 0 100 0 0 cm BI /W 2 /H 2 /CS /G /BPC 8 ID \x20\xE0\xE0\x20 EI Q "
        "BT /F1 10 Tf 72 700 Td (After) Tj ET",
        5, 0, 0, 1 },
    { "an image mask", "q 50 0 0 50 0 0 cm BI /W 8 /H 1 /IM true ID \xAA EI Q", 0, 0, 0, 1 },
    { "a pattern's cell is run once",
        "q /Pattern cs /P1 scn 72 72 200 200 re f Q BT /F1 10 Tf 72 700 Td (Outside) Tj ET", 11, 0, 0, 1 },
    { "text filled with a pattern clips", "/Pattern cs /P1 scn BT /F1 10 Tf 72 700 Td (Shown) Tj ET", 4, 0, 0,
        1 },
    { "a text layer beside an image",
        "q 100 0 0 100 0 0 cm /Im Do Q BT /F1 10 Tf 72 700 Td (Statement of account for May) Tj ET", 28, 0, 0, 1 },
};

class PopplerInk : public ::testing::TestWithParam<TSurveyCase> {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = FDir.filePath(QStringLiteral("page.pdf"));
        EXPECT_TRUE(HostilePdf::WriteFile(path, bytes));
        return path;
    }

    QTemporaryDir FDir;
};

void ExpectSameInk(const TPageInk& poppler, const TPageInk& mupdf)
{
    EXPECT_TRUE(poppler.Complete);
    EXPECT_EQ(poppler.VisibleGlyphs, mupdf.VisibleGlyphs);
    EXPECT_EQ(poppler.InvisibleGlyphs, mupdf.InvisibleGlyphs);
    EXPECT_EQ(poppler.UnreadableGlyphs, mupdf.UnreadableGlyphs);
    EXPECT_EQ(poppler.Images, mupdf.Images);
    EXPECT_DOUBLE_EQ(poppler.ImageCover, mupdf.ImageCover);
    // Exactly: the recognition draws the page at this resolution.
    EXPECT_EQ(poppler.ImageDpi, mupdf.ImageDpi);
}

TEST_P(PopplerInk, CountsWhatTheOtherEngineCounts)
{
    const TSurveyCase& c = GetParam();
    const QString file = Write(SurveyPage(c.Content));
    TPopplerDocument poppler(file, std::nullopt);
    poppler.SetPage(1);
    const TPageInk ink = poppler.SurveyInk();
    EXPECT_EQ(ink.VisibleGlyphs, c.Visible);
    EXPECT_EQ(ink.InvisibleGlyphs, c.Invisible);
    EXPECT_EQ(ink.UnreadableGlyphs, c.Unreadable);
    EXPECT_EQ(ink.Images, c.Images);
    TMuPDFDocument mupdf(file);
    ASSERT_TRUE(mupdf.FindPage(1));
    ExpectSameInk(ink, mupdf.SurveyInk());
}

// The survey the extraction asks for: the glyphs first, the images only
// where the text layer leaves the decision open. The page is read as the
// complete survey decides it, and a text layer that decides by itself
// leaves the images uncounted (a JPEG 2000 image is decoded whole just to
// be placed). The words are the same at every depth.
TEST_P(PopplerInk, TheDecisionNeedsTheImagesOnlyWhereTheTextLayerLeavesItOpen)
{
    const QString file = Write(SurveyPage(GetParam().Content));
    TPopplerDocument doc(file, std::nullopt);
    doc.SetPage(1, TInkSurvey::Complete);
    const TPageInk complete = doc.SurveyInk();
    const QString words = PageText(doc.Page());
    doc.SetPage(1, TInkSurvey::ForDecision);
    const TPageInk decided = doc.SurveyInk();
    EXPECT_EQ(PageText(doc.Page()), words);
    TOcrOptions options;
    options.Mode = TOcrMode::Auto;
    EXPECT_EQ(DecidePage(decided, options).Reason, DecidePage(complete, options).Reason);
    EXPECT_EQ(decided.Complete, !ReadableTextLayer(complete));
    if (decided.Complete)
        ExpectSameInk(decided, complete);
    doc.SetPage(1, TInkSurvey::None);
    EXPECT_EQ(PageText(doc.Page()), words);
    EXPECT_FALSE(doc.SurveyInk().Complete);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PopplerInk, ::testing::ValuesIn(kCases), [](const ::testing::TestParamInfo<TSurveyCase>& info) {
        std::string name;
        for (const char* p = info.param.Name; *p != '\0'; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// What the survey looks at besides the words leaves the words as they were:
// the data of an inline image is passed over (the text after it is read),
// the text of a pattern's cell stays out of the word list.
TEST(PopplerInkWords, TheWordListIsThatOfThePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SurveyPage("BI /W 2 /H 2 /CS /G /BPC 8 ID \x20\xE0\xE0\x20 EI "
                       "q /Pattern cs /P1 scn 72 72 200 200 re f Q BT /F1 10 Tf 72 700 Td (Outside) Tj ET"));
    f.close();
    TPopplerDocument doc(path, std::nullopt);
    doc.SetPage(1);
    EXPECT_EQ(PageText(doc.Page()), QStringLiteral("Outside"));
    EXPECT_EQ(doc.SurveyInk().Images, 2);
}

// A scan: the page image's resolution, in the very figure engine 0 gives.
TEST(PopplerInkScan, APageImageGivesThePagesResolution)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(HostilePdf::ImagePagePdf(595.44, 842.04, "q 595.44 0 0 842.04 0 0 cm /Im Do Q"));
    f.close();
    TPopplerDocument poppler(path, std::nullopt);
    poppler.SetPage(1);
    TMuPDFDocument mupdf(path);
    ASSERT_TRUE(mupdf.FindPage(1));
    ExpectSameInk(poppler.SurveyInk(), mupdf.SurveyInk());
    EXPECT_NEAR(poppler.SurveyInk().ImageDpi, 2 * 72 / 595.44, 1e-6);
    EXPECT_EQ(poppler.SurveyInk().ImageCover, 1.0);
}

} // namespace
