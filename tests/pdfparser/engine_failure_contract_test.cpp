// The failure contract of the extraction ("Failure:" in pdfextractor.h),
// checked through ParseStatement with both engines over the fixtures a user
// can meet: a missing file, damaged files (tests/data/pdf/bad_*.pdf) and a
// protected file with every kind of answer to the password prompt.
//
// Every case is checked twice: against the contract's rules, which hold for
// any engine, and against the table's answer for that engine, so an engine
// that starts repairing or refusing another file fails here even when its
// new answer would still satisfy the rules.

#include "common/testcontext.h"
#include "statementparser_fixture.h"

#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/engines/pdffilecheck.h"
#include "pdfparser/extraction/pdflibraries.h"

#include <QDir>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr const char* kPassword = "ledger-fixture"; // make_fixtures.py FIXTURE_PASSWORD
constexpr const char* kWrongPassword = "not-the-ledger-password";

// How the password prompt answers, if there is one.
enum class TPrompt { None, Cancels, Wrong, Empty, Right };

// What the parse gives.
enum class TOutcome {
    Nothing, // no pages, no error
    Refused, // EPdfError
    Read, // pages, no error
};

void PrintTo(TOutcome o, std::ostream* os)
{
    *os << (o == TOutcome::Nothing ? "nothing" : o == TOutcome::Refused ? "refused" : "read");
}

struct TEngineAnswer {
    TOutcome outcome;
    // Refused: words the message holds besides the file's name.
    const char* reason;
    // How often the prompt is asked (only counted when there is one).
    int prompts;
    // Read: the numbers of the pages given, the first merged text of the
    // first of them, and the transactions as expected.csv writes them.
    std::vector<int> pages;
    const char* firstText;
    QStringList rows;
};

enum class TFile {
    Missing,
    // Whatever an engine reads of a damaged file, the user must be told the
    // statement may be incomplete.
    Damaged,
    // Without the right password the user must be told why it was refused.
    Encrypted,
};

struct TFailureCase {
    const char* name;
    const char* file;
    TFile kind;
    TPrompt prompt;
    // What CheckPdfFile says of the file, whichever engine reads it.
    TPdfFileState check;
    TEngineAnswer mupdf;
    TEngineAnswer poppler;
};

const QStringList kStatementRows = {
    "2026-11-03,-4.50,Coffee shop Main Street,,1995.50",
    "2026-11-05,2500.00,Salary ACME Corp,,4495.50",
    "2026-11-09,-1200.00,Rent payment,,3295.50",
    "2026-11-15,-86.20,Card payment Groceries,,3209.30",
    "2026-11-21,-500.00,Transfer to savings,,2709.30",
    "2026-11-28,1.25,Interest,,2710.55",
};

const char* const kNotAPdf = "the file is damaged or is not a PDF file";
const char* const kLocked = "it is protected by a password";
const char* const kWrongAnswer = "the password does not open it";

const TEngineAnswer kNothing { TOutcome::Nothing, nullptr, 0, {}, nullptr, {} };

TEngineAnswer Refused(const char* reason, int prompts)
{
    return { TOutcome::Refused, reason, prompts, {}, nullptr, {} };
}

TEngineAnswer Read(int prompts, std::vector<int> pages, const char* firstText, QStringList rows)
{
    return { TOutcome::Read, nullptr, prompts, std::move(pages), firstText, std::move(rows) };
}

// Where the engines differ it is their own repair at work: MuPDF reads the
// part of a cut file before the cut and leaves out a page the page tree
// promises but does not hold, Poppler refuses both; Poppler asks for a
// password whenever a file does not load, MuPDF only when the file is
// encrypted; an empty password is tried by MuPDF and taken as a cancelled
// prompt by Poppler.
const TFailureCase kCases[] = {
    { "missing", "no_such_statement.pdf", TFile::Missing, TPrompt::Cancels, TPdfFileState::Unreadable,
        kNothing, kNothing },
    { "empty", "bad_empty.pdf", TFile::Damaged, TPrompt::Cancels, TPdfFileState::Unreadable,
        Refused(kNotAPdf, 0), Refused(kNotAPdf, 1) },
    { "random_bytes", "bad_random.pdf", TFile::Damaged, TPrompt::Cancels, TPdfFileState::NoEnd,
        Refused(kNotAPdf, 0), Refused(kNotAPdf, 1) },
    { "cut_short", "bad_truncated.pdf", TFile::Damaged, TPrompt::Cancels, TPdfFileState::NoEnd,
        Read(0, { 1 }, "First Example Bank", { kStatementRows.first() }), Refused(kNotAPdf, 1) },
    { "broken_xref", "bad_broken_xref.pdf", TFile::Damaged, TPrompt::Cancels, TPdfFileState::BrokenIndex,
        Read(0, { 1 }, "First Example Bank", kStatementRows),
        Read(0, { 1 }, "First Example Bank", kStatementRows) },
    { "page_not_in_tree", "bad_first_page.pdf", TFile::Damaged, TPrompt::Cancels, TPdfFileState::Sound,
        Read(0, { 2 }, "Second page text", {}), Refused("Cannot open page 2 of PDF document", 0) },
    { "protected_no_prompt", "protected.pdf", TFile::Encrypted, TPrompt::None, TPdfFileState::Sound,
        Refused(kLocked, 0), Refused(kLocked, 0) },
    { "protected_prompt_cancelled", "protected.pdf", TFile::Encrypted, TPrompt::Cancels, TPdfFileState::Sound,
        Refused(kLocked, 1), Refused(kLocked, 1) },
    { "protected_wrong_password", "protected.pdf", TFile::Encrypted, TPrompt::Wrong, TPdfFileState::Sound,
        Refused(kWrongAnswer, 1), Refused(kWrongAnswer, 1) },
    { "protected_empty_password", "protected.pdf", TFile::Encrypted, TPrompt::Empty, TPdfFileState::Sound,
        Refused(kWrongAnswer, 1), Refused(kLocked, 1) },
    { "protected_right_password", "protected.pdf", TFile::Encrypted, TPrompt::Right, TPdfFileState::Sound,
        Read(1, { 1 }, "Protected Example Bank", { "2026-11-03,-4.50,Coffee shop,," }),
        Read(1, { 1 }, "Protected Example Bank", { "2026-11-03,-4.50,Coffee shop,," }) },
};

void PrintTo(const TFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

std::optional<QString> Answer(TPrompt prompt)
{
    switch (prompt) {
    case TPrompt::Wrong:
        return QString::fromLatin1(kWrongPassword);
    case TPrompt::Empty:
        return QString();
    case TPrompt::Right:
        return QString::fromLatin1(kPassword);
    case TPrompt::None:
    case TPrompt::Cancels:
        break;
    }
    return std::nullopt;
}

bool ReportsDamage(TPdfFileState state)
{
    return state == TPdfFileState::NoEnd || state == TPdfFileState::BrokenIndex;
}

// Page numbers that are not 1, 2, 3...: a page was left out.
bool HasGap(const std::vector<int>& numbers)
{
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] != static_cast<int>(i) + 1)
            return true;
    }
    return false;
}

class FailureContractTest : public ParserTestWithParam<std::tuple<TFailureCase, int>> {
protected:
    const TFailureCase& Case() const { return std::get<0>(GetParam()); }
    int Engine() const { return std::get<1>(GetParam()); }
    const TEngineAnswer& Expected() const
    {
        return Engine() == kPopplerLibrary ? Case().poppler : Case().mupdf;
    }
};

TEST_P(FailureContractTest, EngineAnswersAsTheContractAndTheTableSay)
{
    const TFailureCase& c = Case();
    const TEngineAnswer& expected = Expected();
    const QString path = QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/") + QString::fromLatin1(c.file);
    const std::optional<QString> answer = Answer(c.prompt);

    int prompts = 0;
    QStringList prompted;
    TPDFPasswordCallback password;
    if (c.prompt != TPrompt::None) {
        password = [&](const QString& fileName) {
            ++prompts;
            prompted.append(fileName);
            return answer;
        };
    }

    std::optional<TParsedStatement> statement;
    std::optional<QString> error;
    try {
        statement = ParseFile(path, Engine(), password);
    } catch (const EPdfError& e) {
        error = e.Message();
    }

    const TOutcome outcome = error ? TOutcome::Refused
        : statement->Pages.empty() ? TOutcome::Nothing
                                   : TOutcome::Read;
    const std::string got = error ? error->toStdString() : std::string("no error");

    // The contract's rules, for any engine.
    switch (c.kind) {
    case TFile::Missing:
        EXPECT_EQ(outcome, TOutcome::Nothing) << got;
        break;
    case TFile::Damaged:
        // Never an empty result as if the statement had no text.
        EXPECT_NE(outcome, TOutcome::Nothing) << got;
        break;
    case TFile::Encrypted:
        EXPECT_EQ(outcome, c.prompt == TPrompt::Right ? TOutcome::Read : TOutcome::Refused) << got;
        break;
    }
    // This engine's answer.
    ASSERT_EQ(outcome, expected.outcome) << got;

    const TPdfFileState state = CheckPdfFile(path);
    EXPECT_EQ(PdfFileStateText(state).toStdString(), PdfFileStateText(c.check).toStdString());
    if (c.prompt != TPrompt::None) {
        EXPECT_EQ(prompts, expected.prompts);
        for (const QString& f : prompted)
            EXPECT_EQ(f, path);
    }

    switch (outcome) {
    case TOutcome::Nothing:
        EXPECT_TRUE(statement->Transactions.empty());
        break;
    case TOutcome::Refused: {
        // The message is for the user: it names the file as it was given
        // and says why, and never repeats what was typed at the prompt.
        EXPECT_TRUE(error->contains(QDir::toNativeSeparators(path))) << error->toStdString();
        EXPECT_TRUE(error->contains(QLatin1String(expected.reason))) << error->toStdString();
        if (c.kind == TFile::Encrypted) {
            EXPECT_TRUE(error->contains(QLatin1String("password"))) << error->toStdString();
        }
        if (answer && !answer->isEmpty()) {
            EXPECT_FALSE(error->contains(*answer)) << error->toStdString();
        }
        break;
    }
    case TOutcome::Read: {
        std::vector<int> numbers;
        for (const auto& page : statement->Pages)
            numbers.push_back(page->Number);
        EXPECT_EQ(numbers, expected.pages);
        ASSERT_FALSE(statement->Pages.front()->Texts.empty());
        EXPECT_EQ(statement->Pages.front()->Texts.front()->Value().toStdString(), expected.firstText);
        QStringList rows;
        for (const auto& t : statement->Transactions)
            rows.append(Describe(AsRow(*t)));
        EXPECT_EQ(rows.join(u'\n').toStdString(), expected.rows.join(u'\n').toStdString());
        // The engines repair without a word: what they read of a damaged
        // file must leave a trace the caller can tell the user about, in
        // the file check or, for a page left out of a file whose index is
        // sound, in the page numbers.
        if (c.kind == TFile::Damaged) {
            EXPECT_TRUE(ReportsDamage(state) || HasGap(numbers)) << c.file;
        }
        break;
    }
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<TFailureCase, int>>& info)
{
    return std::string(std::get<0>(info.param).name)
        + (std::get<1>(info.param) == kPopplerLibrary ? "_Poppler" : "_MuPDF");
}

INSTANTIATE_TEST_SUITE_P(Engines, FailureContractTest,
    ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(kMuPDFLibrary, kPopplerLibrary)),
    CaseName);

} // namespace
