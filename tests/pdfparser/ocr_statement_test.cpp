// A whole statement read from its page images: the transactions the text
// layer gives, progress per page, and the doubtful amounts that come back.

#include "statementparser_fixture.h"

#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/parsedstatement.h"

namespace {

QString Statement(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

// One line of date and amount per transaction, in the order parsed. Descriptions are left out, so
// a misread one does not fail the comparison, and amounts that differ only past the second decimal
// can compare equal.
QStringList Rows(const TParsedStatement& statement)
{
    QStringList rows;
    for (const auto& t : statement.Transactions)
        rows << QStringLiteral("%1 %2").arg(t->Date()).arg(t->Amount(), 0, 'f', 2);
    return rows;
}

using OcrStatementTest = ParserTestWithParam<int>;

TEST_P(OcrStatementTest, ReadFromItsImagesAStatementGivesWhatItsTextGives)
{
    TParseRequest request;
    request.FileName = Statement("bank-two-pages");
    request.PDFLibrary = static_cast<std::uint8_t>(GetParam());
    request.Ocr.Mode = TOcrMode::Never;
    const TParsedStatement text = ParseStatement(request, Ctx());
    // Without this stop, two empty readings would compare equal below and prove nothing.
    ASSERT_FALSE(text.Transactions.empty());
    EXPECT_EQ(text.Ocr.RecognisedPages, 0);

    QStringList progress;
    // The request is reused, so file and engine stay the same; the callback is set only now, so
    // the list holds the second parse's calls alone.
    request.Ocr.Mode = TOcrMode::Always;
    request.Progress = [&progress](int stage, const QString& what) {
        progress << QStringLiteral("%1 %2").arg(stage).arg(what);
    };
    const TParsedStatement images = ParseStatement(request, Ctx());
    EXPECT_EQ(Rows(images), Rows(text));
    EXPECT_TRUE(images.Check.Reconciles) << images.Check.Text.toStdString();
    EXPECT_EQ(images.Ocr.RecognisedPages, 2);
    // The whole list is compared, so an extra, missing or reordered call fails: both pages are
    // recognised before extraction is reported.
    EXPECT_EQ(progress,
        (QStringList { QStringLiteral("2 recognise page 1"), QStringLiteral("2 recognise page 2"),
            QStringLiteral("1 extract") }));
}

INSTANTIATE_TEST_SUITE_P(Engines, OcrStatementTest, ::testing::Values(kMuPDFLibrary, kPopplerLibrary));

} // namespace
