// The engines' side of the text recognition: the page survey, the grey
// rendering, and the per-page hook in both extractors.

#include "common/hostilepdf.h"
#include "extractor_fixture.h"
#include "pdfparser/engines/mupdf/mupdfengine.h"
#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/ocr/readingcache.h"
#include "pdfparser/ocr/tesseractreader.h"

#include <QTemporaryDir>

namespace {

// An image over the whole Letter page and, in render mode 3, a line of
// invisible text: the layer an earlier recognition leaves under a scan.
QByteArray InvisibleLayerOverImage()
{
    return HostilePdf::ImagePagePdf(612, 792,
        "q 612 0 0 792 0 0 cm /Im Do Q\nBT 3 Tr /F1 10 Tf 72 700 Td (Opening balance 1,000.00 hidden) Tj ET");
}

class OcrEngines : public ExtractorTest {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = FDir.filePath(QStringLiteral("page.pdf"));
        EXPECT_TRUE(HostilePdf::WriteFile(path, bytes));
        return path;
    }

    // The raw pieces' texts of every page read with `engine` and `ocr`.
    QStringList Pieces(int engine, const QString& file, const TOcrOptions& ocr)
    {
        std::unique_ptr<TPDFExtractor> extractor = CreatePDFExtractor(std::uint8_t(engine));
        extractor->SetOcrOptions(ocr);
        TPageList pages;
        extractor->Parse(Ctx(), file, pages);
        QStringList texts;
        for (const auto& page : pages)
            for (const auto& e : page->Chars)
                texts << QStringLiteral("%1 %2,%3 %4x%5").arg(e->Value()).arg(e->Top).arg(e->Left).arg(e->Height).arg(e->Width);
        return texts;
    }

    static TOcrOptions Mode(TOcrMode mode, bool keep = false)
    {
        TOcrOptions o;
        o.Mode = mode;
        o.KeepEmbeddedLayer = keep;
        return o;
    }

    QTemporaryDir FDir;
};

TEST_F(OcrEngines, MuPDFTellsVisibleInvisibleAndImages)
{
    {
        TMuPDFDocument doc(FixturePath("statement.pdf"));
        ASSERT_TRUE(doc.FindPage(1));
        const TPageInk ink = doc.SurveyInk();
        EXPECT_TRUE(ink.Complete);
        EXPECT_GT(ink.VisibleGlyphs, 200);
        EXPECT_EQ(ink.InvisibleGlyphs, 0);
        EXPECT_EQ(ink.UnreadableGlyphs, 0);
        EXPECT_EQ(ink.Images, 0);
    }
    {
        // 64 × 80 pixels drawn 320 × 400 points large: 14.4 dpi, a quarter
        // of the page.
        TMuPDFDocument doc(FixturePath("image_only.pdf"));
        ASSERT_TRUE(doc.FindPage(1));
        const TPageInk ink = doc.SurveyInk();
        EXPECT_EQ(ink.VisibleGlyphs + ink.InvisibleGlyphs, 0);
        EXPECT_EQ(ink.Images, 1);
        EXPECT_NEAR(ink.ImageCover, 320.0 * 400 / (612 * 792), 0.001);
        EXPECT_NEAR(ink.ImageDpi, 14.4, 0.01);
    }
    {
        TMuPDFDocument doc(Write(InvisibleLayerOverImage()));
        ASSERT_TRUE(doc.FindPage(1));
        const TPageInk ink = doc.SurveyInk();
        EXPECT_EQ(ink.VisibleGlyphs, 0);
        EXPECT_EQ(ink.InvisibleGlyphs, 31) << "the characters of \"Opening balance 1,000.00 hidden\"";
        EXPECT_EQ(ink.Images, 1);
    }
}

TEST_F(OcrEngines, BothEnginesDrawGreyPagesAndPopplerPadsItsRows)
{
    // Letter at 100 dpi: 850 × 1100 pixels.
    TMuPDFDocument mu(FixturePath("statement.pdf"));
    ASSERT_TRUE(mu.FindPage(1));
    const TGreyImage a = mu.RenderGrey(100);
    EXPECT_EQ(a.Width, 850);
    EXPECT_EQ(a.Height, 1100);
    EXPECT_EQ(a.Stride, 850);
    EXPECT_EQ(a.Dpi, 100);
    ASSERT_EQ(a.Pixels.size(), size_t(850) * 1100);

    TPopplerDocument pop(FixturePath("statement.pdf"), std::nullopt);
    pop.SetPage(1);
    const TGreyImage b = pop.RenderGrey(100);
    EXPECT_EQ(b.Width, 850);
    EXPECT_EQ(b.Height, 1100);
    EXPECT_EQ(b.Stride, 852) << "rows padded to four bytes";
    ASSERT_EQ(b.Pixels.size(), size_t(852) * 1100);
    // Both drew the same ink: the page is mostly white with some black.
    for (const TGreyImage* image : { &a, &b }) {
        int dark = 0;
        for (int y = 0; y < image->Height; ++y)
            for (int x = 0; x < image->Width; ++x)
                dark += image->Pixels[size_t(y) * size_t(image->Stride) + size_t(x)] < 128;
        EXPECT_GT(dark, 1000);
        EXPECT_LT(dark, image->Width * image->Height / 10);
    }
}

TEST_F(OcrEngines, TesseractReadsTheDrawnPageWithItsLines)
{
    TPopplerDocument pop(FixturePath("statement.pdf"), std::nullopt);
    pop.SetPage(1);
    const TGreyImage image = pop.RenderGrey(300);
    TTesseractReader reader(QStringLiteral("eng"));
    const std::vector<TOcrWord> words = reader.ReadWords(image);
    QStringList texts;
    for (const TOcrWord& w : words) {
        texts << w.Text;
        EXPECT_GE(w.Confidence, 0);
        EXPECT_LE(w.Confidence, 100);
        EXPECT_GT(w.Line, 0);
        EXPECT_LE(w.Top, w.Baseline + 1);
    }
    // Words of the fixture's first lines (tests/data/pdf/make_fixtures.py).
    const QStringList text = { "First", "Example", "Bank", "Account", "Statement", "Date", "Description", "Amount",
        "Balance", "11/03/2026", "Coffee", "-4.50", "1,995.50", "Salary", "2,500.00", "11/09/2026", "-1,200.00" };
    int found = 0;
    for (const QString& word : text)
        found += texts.contains(word);
    EXPECT_GE(found, text.size() - 1) << texts.join(u' ').toStdString();
}

TEST_F(OcrEngines, AGoodTextLayerIsNeverReplaced)
{
    for (int engine : { kMuPDFLibrary, kPopplerLibrary }) {
        SCOPED_TRACE(engine);
        const QStringList never = Pieces(engine, FixturePath("statement.pdf"), Mode(TOcrMode::Never));
        ASSERT_FALSE(never.isEmpty());
        EXPECT_EQ(Pieces(engine, FixturePath("statement.pdf"), Mode(TOcrMode::Auto)), never);
    }
    EXPECT_TRUE(LogHas(QStringLiteral("page 1: text layer")));
}

TEST_F(OcrEngines, AnInvisibleLayerIsReadAgainUnlessKept)
{
    // Both engines' surveys tell invisible text from printed text.
    const QString file = Write(InvisibleLayerOverImage());
    for (int engine : { kMuPDFLibrary, kPopplerLibrary }) {
        SCOPED_TRACE(engine);
        // The page image (2 × 2 pixels of grey) holds no word: read again,
        // the invisible layer's words are gone.
        EXPECT_TRUE(Pieces(engine, file, Mode(TOcrMode::Auto)).isEmpty());
        EXPECT_TRUE(LogHas(QStringLiteral("invisible text layer only")));
        const QStringList kept = Pieces(engine, file, Mode(TOcrMode::Auto, true));
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_TRUE(kept.join(u' ').contains(QStringLiteral("Opening balance"))) << kept.join(u'|').toStdString();
        EXPECT_EQ(Pieces(engine, file, Mode(TOcrMode::Never)), kept);
    }
}

TEST_F(OcrEngines, APageIsReadOncePerFileAndAgainWhenTheFileChanges)
{
    ForgetReadings();
    const QString file = Write(HostilePdf::BuildPdf({ { { 72, 700, 12, "Opening balance 1,000.00" } } }));
    const QStringList first = Pieces(kMuPDFLibrary, file, Mode(TOcrMode::Always));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(LogHas(QStringLiteral("read before")));
    // The other readings of the statement (the other engine among them)
    // take the words read the first time.
    EXPECT_EQ(Pieces(kPopplerLibrary, file, Mode(TOcrMode::Always)), first);
    EXPECT_TRUE(LogHas(QStringLiteral("page 1: read before")));
    // Another file under the same name is read anew.
    Write(HostilePdf::BuildPdf({ { { 72, 700, 12, "Closing balance 2,000.00 today" } } }));
    const QStringList changed = Pieces(kMuPDFLibrary, file, Mode(TOcrMode::Always));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(changed.join(u' ').contains(QStringLiteral("Closing"))) << changed.join(u'|').toStdString();
    ForgetReadings();
}

TEST_F(OcrEngines, AlwaysReadsATextPageFromItsImage)
{
    for (int engine : { kMuPDFLibrary, kPopplerLibrary }) {
        SCOPED_TRACE(engine);
        const QStringList read = Pieces(engine, FixturePath("statement.pdf"), Mode(TOcrMode::Always));
        EXPECT_FALSE(read.isEmpty());
        EXPECT_NE(read, Pieces(engine, FixturePath("statement.pdf"), Mode(TOcrMode::Never)));
        EXPECT_TRUE(read.join(u' ').contains(QStringLiteral("Coffee shop Main Street"))) << read.join(u'|').toStdString();
    }
}

} // namespace
