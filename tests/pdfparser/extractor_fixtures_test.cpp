// Extraction of the fixture PDFs (tests/data/pdf, made by make_fixtures.py)
// through both engines: the merged elements of statements, the layout cases,
// protected files and bad input.

#include "extractor_fixture.h"
#include "common/testcontext.h"

#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/extraction/pdflibraries.h"

#include <QSet>

#include <vector>

namespace {

// Reads fixture PDFs through the extractor once per engine and compares the pages with
// hand-written lists. Extract builds a new extractor on each call, attaches a password callback
// that counts its calls, runs Process and returns the pages; ExpectElements then checks the merged
// elements. An EPdfError passes straight out of Extract, so the tests that expect one catch it
// themselves. The prompt counter belongs to the fixture object and adds up over calls, so a test
// that loops over cases resets it first. Where the engines differ, a test branches on IsPoppler.
constexpr const char* kPassword = "ledger-fixture"; // make_fixtures.py FIXTURE_PASSWORD

// gtest appends this name to each test, and names within a suite must be unique. A value other
// than kPopplerLibrary becomes MuPDF, so adding a third engine to the suite needs a case of its
// own here.
std::string EngineName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == kPopplerLibrary ? "Poppler" : "MuPDF";
}

struct TExpected {
    int line;
    const char* value;
    TTextElementType type;
};

using TExpectedList = std::vector<TExpected>;

// Compares value, line number and type of every merged element, in order.
void ExpectElements(const TPage& page, const TExpectedList& expected)
{
    // A fatal failure in a helper leaves only the helper, so the calling test runs on. The count
    // is compared first because the loop indexes page.Texts by the expected list's length; the
    // joined values in the message show which element is extra or absent.
    ASSERT_EQ(page.Texts.size(), expected.size()) << Values(page).join(" | ").toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].value);
        const TTextElement& e = *page.Texts[i];
        EXPECT_EQ(e.Value(), QString::fromUtf8(expected[i].value));
        EXPECT_EQ(e.LineNumber, expected[i].line);
        EXPECT_EQ(e.ElementType(), expected[i].type);
    }
}

class FixtureTest : public ExtractorTestWithParam<int> {
protected:
    // Extracts `file` with this test's engine; the password prompt, when
    // asked, is counted and answered with `answer`.
    TPageList Extract(const char* file, std::optional<QString> answer = std::nullopt, bool withPrompt = true)
    {
        std::unique_ptr<TPDFExtractor> extractor = CreatePDFExtractor(static_cast<std::uint8_t>(GetParam()));
        if (withPrompt) {
            // An empty optional as answer stands for a cancelled prompt, while an empty string is
            // an answer that was given. The captured this stays valid, since the extractor is
            // local to Extract and is destroyed before the fixture.
            extractor->SetPasswordCallback([this, answer](const QString& fileName) {
                ++FPrompts;
                FPromptedFile = fileName;
                return answer;
            });
        }
        TPageList pages;
        extractor->Process(Ctx(), FixturePath(file), pages);
        return pages;
    }
    bool IsPoppler() const { return GetParam() == kPopplerLibrary; }

    int FPrompts = 0;
    QString FPromptedFile;
};

// --- statements ----------------------------------------------------------------
const TExpectedList StatementElements = {
    { 1, "First Example Bank", tetext },
    { 2, "Account Statement", tetext },
    { 3, "Account number 12-3456-7890", tetext },
    { 4, "Date", tetext },
    { 4, "Description", tetext },
    { 4, "Amount", tetext },
    { 4, "Balance", tetext },
    { 5, "11/03/2026", tedate },
    { 5, "Coffee shop Main Street", tetext },
    { 5, "-4.50", tenumber },
    { 5, "1,995.50", tenumber },
    { 6, "11/05/2026", tedate },
    { 6, "Salary ACME Corp", tetext },
    { 6, "2,500.00", tenumber },
    { 6, "4,495.50", tenumber },
    { 7, "11/09/2026", tedate },
    { 7, "Rent payment", tetext },
    { 7, "-1,200.00", tenumber },
    { 7, "3,295.50", tenumber },
    { 8, "11/15/2026", tedate },
    { 8, "Card payment Groceries", tetext },
    { 8, "-86.20", tenumber },
    { 8, "3,209.30", tenumber },
    { 9, "11/21/2026", tedate },
    { 9, "Transfer to savings", tetext },
    { 9, "-500.00", tenumber },
    { 9, "2,709.30", tenumber },
    { 10, "11/28/2026", tedate },
    { 10, "Interest", tetext },
    { 10, "1.25", tenumber },
    { 10, "2,710.55", tenumber },
};

TEST_P(FixtureTest, StatementGivesOneElementPerCell)
{
    const TPageList pages = Extract("statement.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const TPage& page = *pages[0];
    EXPECT_EQ(page.Number, 1);
    EXPECT_EQ(page.Width, 2550);
    EXPECT_EQ(page.Height, 3300);
    EXPECT_EQ(page.Filename, FixturePath("statement.pdf"));
    ExpectElements(page, StatementElements);
    ASSERT_EQ(page.Lines.size(), 10u);
    // Cells of one column start where the column starts (72 and 150 points).
    for (const auto& e : page.Texts) {
        if (e->LineNumber < 5)
            continue;
        // Positions are in 300 units to the inch: the two columns are 78 points apart, and 78 *
        // 300 / 72 = 325 = 624 - 299. The expected left edges lie one unit below the plain
        // conversion, which gives 300 for 72 points and 625 for 150.
        if (e->isDate()) {
            EXPECT_EQ(e->Left, 299) << e->Value().toStdString();
        } else if (e->isText()) {
            EXPECT_EQ(e->Left, 624) << e->Value().toStdString();
        }
    }
    EXPECT_EQ(FPrompts, 0);
}

const TExpectedList TwoColumnElements = {
    { 1, "Second Example Bank", tetext },
    { 2, "Deposits", tetext },
    { 2, "Withdrawals", tetext },
    { 3, "Date", tetext },
    { 3, "Description", tetext },
    { 3, "Amount", tetext },
    { 3, "Date", tetext },
    { 3, "Description", tetext },
    { 3, "Amount", tetext },
    { 4, "11/02", tedate },
    { 4, "Salary", tetext },
    { 4, "2,500.00", tenumber },
    { 4, "11/04", tedate },
    { 4, "Rent", tetext },
    { 4, "1,200.00", tenumber },
    { 5, "11/16", tedate },
    { 5, "Refund shop", tetext },
    { 5, "35.90", tenumber },
    { 5, "11/12", tedate },
    { 5, "Phone bill", tetext },
    { 5, "45.00", tenumber },
    { 6, "11/30", tedate },
    { 6, "Interest", tetext },
    { 6, "1.25", tenumber },
    { 6, "11/20", tedate },
    { 6, "Fuel station", tetext },
    { 6, "62.10", tenumber },
};

TEST_P(FixtureTest, TwoTablesSideBySideStayApart)
{
    const TPageList pages = Extract("two_columns.pdf");
    ASSERT_EQ(pages.size(), 1u);
    ExpectElements(*pages[0], TwoColumnElements);
}

// --- layout cases ----------------------------------------------------------------
TEST_P(FixtureTest, PiecesJoinOrStayApartByTheirGap)
{
    const TPageList pages = Extract("gaps.pdf");
    ASSERT_EQ(pages.size(), 1u);
    // Covers the three outcomes of the gap rule: joined without a blank, joined with one, and kept
    // apart on a shared line. The exact limits are tested on hand-built pages by
    // MergesTextPiecesByGap.
    ExpectElements(*pages[0],
        { { 1, "Payment", tetext }, { 2, "Coffee shop", tetext }, { 3, "Rent", tetext },
            { 3, "Groceries", tetext } });
}

TEST_P(FixtureTest, TextDrawnTwiceGivesOneElement)
{
    const TPageList pages = Extract("drawn_twice.pdf");
    ASSERT_EQ(pages.size(), 1u);
    ExpectElements(*pages[0],
        { { 1, "Third Example Bank", tetext }, { 2, "Account Summary", tetext },
            { 3, "Closing balance", tetext }, { 3, "812.40", tenumber } });
}

TEST_P(FixtureTest, DashesBecomeHyphensAndAMinusDashKeepsItsSign)
{
    const TPageList pages = Extract("dashes.pdf");
    ASSERT_EQ(pages.size(), 1u);
    ExpectElements(*pages[0],
        { { 1, "Period 2026-2027", tetext }, { 2, "Transfer - savings", tetext },
            { 2, "-25.00", tenumber } });
    // The text -25.00 alone doesn't show that the sign survived into the parsed amount, so the
    // number itself is checked as well.
    EXPECT_LT(pages[0]->Texts[2]->AmountValue(), 0);
}

// 10 pt beside 11 pt share a line; 22 pt beside 9 pt are cut into two lines.
TEST_P(FixtureTest, MixedFontHeightsOnOneBaseline)
{
    const TPageList pages = Extract("mixed_heights.pdf");
    ASSERT_EQ(pages.size(), 1u);
    ExpectElements(*pages[0],
        { { 1, "Payee", tetext }, { 1, "Amount due", tetext }, { 2, "Total", tetext },
            { 3, "see page 2", tetext } });
}

// Lines set closer than their font is tall keep their own words, and a huge
// diagonal watermark across them leaves no letters behind and takes no
// words away.
TEST_P(FixtureTest, TightRowsUnderADiagonalWatermark)
{
    const TPageList pages = Extract("watermark.pdf");
    ASSERT_EQ(pages.size(), 1u);
    // The amounts carry a blank between sign and digits and a decimal comma, and 19.01. has no
    // year, yet they must be typed as numbers and dates. A stray watermark letter would show up as
    // an extra element or a changed value.
    ExpectElements(*pages[0],
        { { 1, "19.01.", tedate }, { 1, "Credit transfer", tetext }, { 1, "+ 154,00", tenumber },
            { 2, "Reference T1505", tetext }, { 3, "CHILD BENEFIT", tetext }, { 4, "21.01.", tedate },
            { 4, "Direct debit", tetext }, { 4, "- 125,80", tenumber }, { 5, "Mandate G55", tetext } });
}

// The block path skips the turned block and logs it; the character path, like
// the engine whose role it plays, keeps turned words, each on its own.
TEST_P(FixtureTest, TurnedBlock)
{
    const TPageList pages = Extract("rotated.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const TPage& page = *pages[0];
    const TExpectedList upright = { { 1, "Opening balance", tetext }, { 1, "100.00", tenumber },
        { 2, "Closing balance", tetext }, { 2, "250.00", tenumber } };
    // MuPDF is the block path: the turned words appear only in the log, so the page holds just the
    // four upright elements and the expectations further down don't apply.
    if (!IsPoppler()) {
        ExpectElements(page, upright);
        EXPECT_TRUE(LogHas(":Form 1234 Rev 05 - skipped, text orientation is not default"));
        return;
    }
    // Four upright elements come first and four turned words follow from index 4. The turned ones
    // are compared as a set because their order isn't part of the expectation.
    ASSERT_EQ(page.Texts.size(), 8u);
    QSet<QString> turned;
    for (size_t i = 4; i < page.Texts.size(); ++i)
        turned.insert(page.Texts[i]->Value());
    EXPECT_EQ(turned, QSet<QString>({ "Form", "1234", "Rev", "05" }));
    EXPECT_FALSE(LogHas("text orientation is not default"));
}

TEST_P(FixtureTest, ScannedPageGivesAPageWithoutElements)
{
    const TPageList pages = Extract("image_only.pdf");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->Width, 2550);
    EXPECT_EQ(pages[0]->Height, 3300);
    // A page without text still yields an entry with its size, which sets it apart from a missing
    // file, where the list itself is empty.
    EXPECT_TRUE(pages[0]->Chars.empty());
    EXPECT_TRUE(pages[0]->Lines.empty());
    EXPECT_TRUE(pages[0]->Texts.empty());
}

TEST_P(FixtureTest, EveryPageWithItsNumberAndSizeAndTheFileNameOnPageOne)
{
    const TPageList pages = Extract("multipage.pdf");
    ASSERT_EQ(pages.size(), 3u);
    const int widths[] = { 2550, 3508, 2480 };
    const int heights[] = { 3300, 2480, 3508 };
    const char* texts[] = { "Page one text", "Page two text", "Page three text" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pages[i]->Number, i + 1);
        EXPECT_EQ(pages[i]->Width, widths[i]);
        EXPECT_EQ(pages[i]->Height, heights[i]);
        EXPECT_EQ(pages[i]->Filename, i == 0 ? FixturePath("multipage.pdf") : QString());
        ExpectElements(*pages[i], { { 1, texts[i], tetext } });
    }
}

TEST_P(FixtureTest, MissingFileGivesNoPages)
{
    // A missing file is reported by an empty list, not by an exception: an EPdfError would leave
    // Extract and fail this test. Unreadable content is handled differently, see BadInputCases.
    const TPageList pages = Extract("no_such_file.pdf");
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(FPrompts, 0);
}

TEST_P(FixtureTest, EachPieceIsLoggedWithItsRectangleAndType)
{
    const TPageList pages = Extract("statement.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const char* kind = IsPoppler() ? ":character: p. 1:" : ":extract: p. 1:";
    const TTextElement* title = nullptr;
    // The log line describes a raw piece, so the title is looked up in Chars and not among the
    // merged elements in Texts. The null check after the loop must be fatal because title is
    // dereferenced next.
    for (const auto& c : pages[0]->Chars) {
        if (c->Value() == "First Example Bank")
            title = c.get();
    }
    ASSERT_NE(title, nullptr);
    // Each arg call fills the lowest-numbered marker still left, so the calls must follow the
    // order %1 to %6. The coordinates come from the piece itself, so the test pins the format of
    // the line and its agreement with the page, not fixed positions.
    const QString line = QStringLiteral("%1First Example Bank;(t:%2;b:%3;l:%4;r:%5;h:%6;t:text)")
                             .arg(QString::fromLatin1(kind))
                             .arg(title->Top)
                             .arg(title->Bottom())
                             .arg(title->Left)
                             .arg(title->Right())
                             .arg(title->Height);
    EXPECT_TRUE(LogHas(line)) << line.toStdString();
    EXPECT_TRUE(LogHas(":parse"));
    EXPECT_TRUE(LogHas(":post parse"));
    EXPECT_TRUE(LogHas(":final page:1"));
}

TEST_P(FixtureTest, OneExtractorReadsFileAfterFile)
{
    std::unique_ptr<TPDFExtractor> extractor = CreatePDFExtractor(static_cast<std::uint8_t>(GetParam()));
    TPageList first;
    extractor->Process(Ctx(), FixturePath("gaps.pdf"), first);
    TPageList second;
    extractor->Process(Ctx(), FixturePath("dashes.pdf"), second);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Values(*first[0]).first(), "Payment");
    EXPECT_EQ(Values(*second[0]).first(), "Period 2026-2027");
}

// --- protected files ----------------------------------------------------------------
TEST_P(FixtureTest, ProtectedFileOpensWithThePasswordTheUserGives)
{
    const TPageList pages = Extract("protected.pdf", QString::fromLatin1(kPassword));
    EXPECT_EQ(FPrompts, 1);
    EXPECT_EQ(FPromptedFile, FixturePath("protected.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    ExpectElements(*pages[0],
        { { 1, "Protected Example Bank", tetext }, { 2, "11/03/2026", tedate }, { 2, "Coffee shop", tetext },
            { 2, "-4.50", tenumber } });
    // The password must not reach the log; the lines cover the whole test, from opening the file
    // to the last step.
    for (const QString& line : LogLines())
        EXPECT_FALSE(line.contains(QLatin1String(kPassword))) << line.toStdString();
}

// One way of failing to supply the password. With withPrompt false no callback is set, so answer
// is unused and the prompt count must stay 0.
struct TRefusalCase {
    const char* what;
    std::optional<QString> answer;
    bool withPrompt;
};

// Both engines raise an error naming the file.
TEST_P(FixtureTest, ProtectedFileWithoutTheRightPassword)
{
    const TRefusalCase cases[] = {
        { "prompt cancelled", std::nullopt, true },
        { "wrong password", QStringLiteral("not-it"), true },
        { "empty password", QString(), true },
        { "no prompt at all", std::nullopt, false },
    };
    for (const TRefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        FPrompts = 0;
        try {
            Extract("protected.pdf", c.answer, c.withPrompt);
            // Reached only when Extract returns normally; without it a file that opened with a
            // wrong password would pass the case.
            ADD_FAILURE() << "no error raised";
        } catch (const EPdfError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("protected.pdf"))) << e.Message().toStdString();
        }
        // One prompt per attempt: a wrong answer ends in the error, not in a second question.
        EXPECT_EQ(FPrompts, c.withPrompt ? 1 : 0);
    }
}

// --- bad input ---------------------------------------------------------------------
enum class TOutcome { NoPages, Pages, Error };

struct TBadInputCase {
    const char* file;
    TOutcome mupdf;
    TOutcome poppler;
};

// MuPDF repairs what it can: a cut file gives the text before the cut, a
// broken cross-reference table is rebuilt; what it cannot open is an error.
// Poppler rebuilds the table too but refuses a file without a trailer.
// Poppler, in the role of the engine that asks for a password on any load
// error, asks once before failing; MuPDF knows when a file is not protected.
const TBadInputCase BadInputCases[] = {
    { "bad_empty.pdf", TOutcome::Error, TOutcome::Error },
    { "bad_random.pdf", TOutcome::Error, TOutcome::Error },
    { "bad_truncated.pdf", TOutcome::Pages, TOutcome::Error },
    { "bad_broken_xref.pdf", TOutcome::Pages, TOutcome::Pages },
};

TEST_P(FixtureTest, BadInputNeverCrashesAndGivesTheDescribedOutcome)
{
    for (const TBadInputCase& c : BadInputCases) {
        SCOPED_TRACE(c.file);
        FPrompts = 0;
        const TOutcome expected = IsPoppler() ? c.poppler : c.mupdf;
        TOutcome outcome = TOutcome::NoPages;
        QString message;
        TPageList pages;
        try {
            pages = Extract(c.file, QStringLiteral("guess"));
            outcome = pages.empty() ? TOutcome::NoPages : TOutcome::Pages;
        } catch (const EPdfError& e) {
            outcome = TOutcome::Error;
            message = e.Message();
        }
        EXPECT_EQ(outcome, expected);
        // The checks follow the outcome that occurred, as a mismatch is already reported above.
        // For bad_truncated.pdf MuPDF must give pages without a prompt, while Poppler must ask
        // once, take the answer and then raise an error naming the file.
        if (outcome == TOutcome::Error) {
            EXPECT_TRUE(message.contains(QLatin1String(c.file))) << message.toStdString();
            EXPECT_EQ(FPrompts, IsPoppler() ? 1 : 0);
        } else {
            EXPECT_EQ(FPrompts, 0);
        }
        if (outcome == TOutcome::Pages) {
            // pages[0] exists because Pages is set only for a list that isn't empty. Only the
            // first element is compared, since a cut file may lack the rest.
            ASSERT_FALSE(pages[0]->Texts.empty());
            EXPECT_EQ(pages[0]->Texts[0]->Value(), "First Example Bank");
        }
    }
}

TEST_P(FixtureTest, BrokenCrossReferenceTableIsRepairedCompletely)
{
    const TPageList pages = Extract("bad_broken_xref.pdf");
    ASSERT_EQ(pages.size(), 1u);
    ExpectElements(*pages[0], StatementElements);
}

// Page 1 of the page tree cannot be found. The block path leaves it out and
// keeps page 2 under its own number, so no page carries the file name; the
// character path raises the engine's "Cannot open page" error.
TEST_P(FixtureTest, PageTheEngineCannotFind)
{
    if (IsPoppler()) {
        try {
            Extract("bad_first_page.pdf");
            ADD_FAILURE() << "no error raised";
        } catch (const EPdfError& e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("Cannot open page ")))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String("bad_first_page.pdf")));
        }
        return;
    }
    const TPageList pages = Extract("bad_first_page.pdf");
    ASSERT_EQ(pages.size(), 1u);
    // With page 1 left out, index 0 holds page number 2, so the number has to be taken from the
    // page and not from its place in the list.
    EXPECT_EQ(pages[0]->Number, 2);
    EXPECT_TRUE(pages[0]->Filename.isEmpty());
    ExpectElements(*pages[0], { { 1, "Second page text", tetext } });
    EXPECT_TRUE(LogHas(":page 1 skipped"));
}

// Each TEST_P above runs once per value, under names such as
// Engines/FixtureTest.MissingFileGivesNoPages/Poppler.
INSTANTIATE_TEST_SUITE_P(Engines, FixtureTest, ::testing::Values(kMuPDFLibrary, kPopplerLibrary), EngineName);

} // namespace
