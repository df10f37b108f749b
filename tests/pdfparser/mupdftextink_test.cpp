// Engine 0 reads a page's text and surveys its ink in one run of the page's
// content: both must come out as they do when each runs alone, since the
// recognition's page decision depends on the survey and the parse on the
// text.

#include "common/hostilepdf.h"
#include "pdfparser/engines/mupdf/mupdfengine.h"

#include <QTemporaryDir>

#include <ostream>

#include <gtest/gtest.h>

namespace {

using HostilePdf::ImagePagePdf;

// A Letter page showing `content` in Helvetica /F1, with one stamp whose
// appearance shows `annotationText`: annotations are drawn (and surveyed)
// but are no part of the page's text.
QByteArray PageWithStamp(const QByteArray& content, const QByteArray& annotationText)
{
    const QByteArray appearance = "BT /F1 10 Tf 2 4 Td (" + annotationText + ") Tj ET";
    std::vector<QByteArray> objects;
    const auto object = [&objects](const QByteArray& body) { objects.push_back(body); };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
           "/Contents 4 0 R /Annots [6 0 R] >>");
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    object("<< /Type /Annot /Subtype /Stamp /Rect [300 300 500 320] /F 4 /AP << /N 7 0 R >> >>");
    object("<< /Type /XObject /Subtype /Form /BBox [0 0 200 20] /Resources << /Font << /F1 5 0 R >> >> /Length "
        + QByteArray::number(appearance.size()) + " >>\nstream\n" + appearance + "\nendstream");
    return HostilePdf::PdfOfObjects(objects);
}

QString BlockText(const TTextBlock& b)
{
    QString s = b.Text;
    for (int i = 0; i < 4; ++i)
        s += QStringLiteral(" %1,%2").arg(b.X[i]).arg(b.Y[i]);
    return s;
}

QStringList Texts(const std::vector<TTextBlock>& blocks)
{
    QStringList texts;
    for (const TTextBlock& b : blocks)
        texts << BlockText(b);
    return texts;
}

QString InkText(const TPageInk& ink)
{
    return QStringLiteral("visible %1 invisible %2 unreadable %3 images %4 cover %5 dpi %6 complete %7")
        .arg(ink.VisibleGlyphs)
        .arg(ink.InvisibleGlyphs)
        .arg(ink.UnreadableGlyphs)
        .arg(ink.Images)
        .arg(ink.ImageCover)
        .arg(ink.ImageDpi)
        .arg(ink.Complete);
}

struct TReadApart {
    QStringList Blocks;
    QString Ink;
};

// The page read the way the adapter reads it when only one is asked for.
TReadApart ReadApart(const QString& file)
{
    TMuPDFDocument doc(file);
    EXPECT_TRUE(doc.FindPage(1));
    TReadApart apart;
    apart.Blocks = Texts(doc.ExtractTextBlocks());
    apart.Ink = InkText(doc.SurveyInk());
    return apart;
}

struct TInkCase {
    const char* Name;
    QByteArray Pdf;
};

void PrintTo(const TInkCase& c, std::ostream* os)
{
    *os << c.Name;
}

class MuPDFTextAndInk : public ::testing::TestWithParam<TInkCase> {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = FDir.filePath(QStringLiteral("page.pdf"));
        EXPECT_TRUE(HostilePdf::WriteFile(path, bytes));
        return path;
    }

    QTemporaryDir FDir;
};

TEST_P(MuPDFTextAndInk, OneRunGivesTheTextAndTheSurveyOfTwo)
{
    const QString file = Write(GetParam().Pdf);
    const TReadApart apart = ReadApart(file);

    TMuPDFDocument doc(file);
    ASSERT_TRUE(doc.FindPage(1));
    TPageInk ink;
    ink.VisibleGlyphs = -1;
    const QStringList blocks = Texts(doc.ExtractTextBlocksAndInk(ink));

    EXPECT_EQ(blocks, apart.Blocks);
    EXPECT_EQ(InkText(ink), apart.Ink);
    // Run again on the same page, the page's cached resources change
    // nothing.
    TPageInk again;
    EXPECT_EQ(Texts(doc.ExtractTextBlocksAndInk(again)), apart.Blocks);
    EXPECT_EQ(InkText(again), apart.Ink);
}

INSTANTIATE_TEST_SUITE_P(Pages, MuPDFTextAndInk,
    ::testing::Values(
        TInkCase { "VisibleTextAndAnImage",
            ImagePagePdf(612, 792,
                "q 300 0 0 200 0 0 cm /Im Do Q\nBT /F1 10 Tf 72 700 Td (03/14 Coffee shop 12.50) Tj ET") },
        TInkCase { "InvisibleLayerOverAScan",
            ImagePagePdf(612, 792,
                "q 612 0 0 792 0 0 cm /Im Do Q\nBT 3 Tr /F1 10 Tf 72 700 Td (Opening balance 1,000.00) Tj ET") },
        // Stroked, filled and stroked, and text that only clips (modes 1,
        // 2, 7): the last is text to read but no ink.
        TInkCase { "StrokedAndClippingText",
            ImagePagePdf(612, 792,
                "BT /F1 12 Tf 72 700 Td 1 Tr (Stroked) Tj 0 -20 Td 2 Tr (Both ways) Tj 0 -20 Td 7 Tr (Clip only) "
                "Tj ET 0 0 612 792 re f") },
        TInkCase { "AnImageMaskAndText",
            ImagePagePdf(612, 792,
                QByteArray("q 400 0 0 300 100 100 cm BI /W 2 /H 2 /IM true /BPC 1 ID \x40\x80 EI Q\n"
                           "BT /F1 10 Tf 72 50 Td (Balance 5.00) Tj ET",
                    86)) },
        // Unknown resources and an unbalanced state: MuPDF warns and reads
        // on.
        TInkCase { "ContentWithErrors",
            ImagePagePdf(612, 792,
                "BT /F1 10 Tf 72 700 Td (Before) Tj ET /Missing Do BT /F9 10 Tf 72 680 Td (No such font) Tj ET "
                "q q Q Q Q BT /F1 10 Tf 72 660 Td (After) Tj ET") },
        TInkCase { "AStampWithText",
            PageWithStamp("BT /F1 10 Tf 72 700 Td (Page text) Tj ET", "Stamp words") },
        TInkCase { "AnEmptyPage", ImagePagePdf(612, 792, "") }),
    [](const ::testing::TestParamInfo<TInkCase>& info) { return std::string(info.param.Name); });

// What the run is asked to keep apart: the page's text leaves annotations
// out, its survey counts them.
TEST_F(MuPDFTextAndInk, AStampIsSurveyedButIsNoPartOfTheText)
{
    const QString file = Write(PageWithStamp("BT /F1 10 Tf 72 700 Td (Page text) Tj ET", "Stamp words"));
    TMuPDFDocument doc(file);
    ASSERT_TRUE(doc.FindPage(1));
    TPageInk ink;
    const QStringList blocks = Texts(doc.ExtractTextBlocksAndInk(ink));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_TRUE(blocks.front().startsWith(QStringLiteral("Page text "))) << blocks.front().toStdString();
    EXPECT_EQ(ink.VisibleGlyphs, 9 + 11) << "\"Page text\" and \"Stamp words\"";
    EXPECT_TRUE(ink.Complete);
}

} // namespace
