// Engine 0's page lookup over page trees of every shape: a long flat list of
// kids (looked up through a map, in order), kids repeating one page, a tree
// whose pages do not add up to its count (looked up by walking, the missing
// page skipped and the others keeping their numbers, every time the file is
// opened), a tree with a cycle and one too deep to map, and a mapped page
// that fails to load (run under LeakSanitizer, which sees a reference the
// failed load leaves behind).

#include "pdfparser/engines/mupdf/mupdfengine.h"

#include "common/hostilepdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A PDF of the given objects (numbered from 1, object 1 the catalog) with a
// correct cross-reference table.
QByteArray RawPdf(const std::vector<QByteArray>& objects)
{
    QByteArray out = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += QByteArray::number(qsizetype(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(qsizetype(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qsizetype(objects.size() + 1))
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// Object 3 is a page showing "Only page"; objects 4 and 5 its font and
// content. `tree` is object 2, the root of the page tree.
std::vector<QByteArray> WithOnePage(const QByteArray& tree)
{
    const QByteArray content = "BT /F1 10 Tf 72 700 Td (Only page) Tj ET";
    return { "<< /Type /Catalog /Pages 2 0 R >>", tree,
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 "
        "0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream" };
}

// Which pages FindPage answers true for, 1-based.
std::vector<int> FoundPages(TMuPDFDocument& doc)
{
    std::vector<int> found;
    const int count = doc.PageCount();
    for (int n = 1; n <= count; ++n) {
        if (doc.FindPage(n))
            found.push_back(n);
    }
    return found;
}

QString FirstText(TMuPDFDocument& doc)
{
    const std::vector<TTextBlock> blocks = doc.ExtractTextBlocks();
    return blocks.empty() ? QString() : blocks.front().Text;
}

class MuPdfPageTree : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = FDir.filePath(QStringLiteral("f%1.pdf").arg(++FFiles));
        EXPECT_TRUE(HostilePdf::WriteFile(path, bytes));
        return path;
    }
    QTemporaryDir FDir;
    int FFiles = 0;
};

TEST_F(MuPdfPageTree, AFlatListOfManyPagesIsReadInOrder)
{
    constexpr int kPages = 300;
    TMuPDFDocument doc(Write(HostilePdf::Statement(kPages)));
    ASSERT_EQ(doc.PageCount(), kPages);
    for (const int n : { 1, 2, 150, kPages - 1, kPages }) {
        ASSERT_TRUE(doc.FindPage(n)) << n;
        bool numbered = false;
        for (const TTextBlock& b : doc.ExtractTextBlocks())
            numbered = numbered || b.Text == QStringLiteral("Page %1 of %2").arg(n).arg(kPages);
        EXPECT_TRUE(numbered) << "page " << n;
    }
}

TEST_F(MuPdfPageTree, KidsRepeatingOnePageAreAsManyPages)
{
    const QByteArray kids = QByteArray("3 0 R ").repeated(1000);
    TMuPDFDocument doc(Write(RawPdf(WithOnePage("<< /Type /Pages /Kids [" + kids + "] /Count 1000 >>"))));
    EXPECT_EQ(FoundPages(doc).size(), 1000u);
    EXPECT_EQ(FirstText(doc), QStringLiteral("Only page"));
}

TEST_F(MuPdfPageTree, AMissingPageIsSkippedEveryTimeTheFileIsOpened)
{
    // The first node promises a page it does not hold.
    std::vector<QByteArray> objects = WithOnePage("<< /Type /Pages /Kids [6 0 R 3 0 R] /Count 2 >>");
    objects.push_back("<< /Type /Pages /Parent 2 0 R /Kids [] /Count 1 >>");
    const QString path = Write(RawPdf(objects));
    for (int open = 0; open < 3; ++open) {
        TMuPDFDocument doc(path);
        EXPECT_EQ(FoundPages(doc), std::vector<int> { 2 }) << "opened " << open + 1 << " times";
    }
}

TEST_F(MuPdfPageTree, TreesThatCannotBeMappedAreWalkedWithoutHanging)
{
    struct Case {
        const char* what;
        std::vector<QByteArray> objects;
    };
    // Object 6 is a node.
    auto withNode = [](const QByteArray& root, const QByteArray& node) {
        std::vector<QByteArray> objects = WithOnePage(root);
        objects.push_back(node);
        return objects;
    };
    std::vector<QByteArray> deepObjects = WithOnePage("<< /Type /Pages /Kids [6 0 R] /Count 1 >>");
    for (int level = 0; level < 100; ++level) {
        deepObjects.push_back("<< /Type /Pages /Kids ["
            + QByteArray::number(qsizetype(deepObjects.size() + 2)) + " 0 R] /Count 1 >>");
    }
    deepObjects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    const Case cases[] = {
        { "a node that holds itself",
            withNode("<< /Type /Pages /Kids [6 0 R] /Count 2 >>",
                "<< /Type /Pages /Kids [6 0 R 3 0 R] /Count 2 >>") },
        { "a kid that is no page", withNode("<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>", "(text)") },
        { "a count larger than the pages", WithOnePage("<< /Type /Pages /Kids [3 0 R] /Count 50 >>") },
        { "a hundred levels deep", deepObjects },
    };
    for (const Case& c : cases) {
        TMuPDFDocument doc(Write(RawPdf(c.objects)));
        const std::vector<int> found = FoundPages(doc);
        EXPECT_LE(found.size(), 2u) << c.what;
    }
}

TEST_F(MuPdfPageTree, AMappedPageThatFailsToLoadIsReportedAndTheNextPageStillLoads)
{
    // Page 1 (object 6) is its own parent, so reading its inherited
    // resources runs in a circle; the tree itself adds up and is mapped.
    std::vector<QByteArray> objects = WithOnePage("<< /Type /Pages /Kids [6 0 R 3 0 R] /Count 2 >>");
    objects.push_back("<< /Type /Page /Parent 6 0 R /MediaBox [0 0 612 792] /Contents 5 0 R >>");
    TMuPDFDocument doc(Write(RawPdf(objects)));
    ASSERT_EQ(doc.PageCount(), 2);
    for (int round = 0; round < 3; ++round) {
        QString error;
        EXPECT_FALSE(doc.FindPage(1, &error)) << round;
        EXPECT_FALSE(error.isEmpty()) << round;
        ASSERT_TRUE(doc.FindPage(2)) << round;
        EXPECT_EQ(FirstText(doc), QStringLiteral("Only page")) << round;
    }
}

} // namespace
