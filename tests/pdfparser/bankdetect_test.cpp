/*
 * Checks how a piece of statement text is turned into a bank, and how a leading count is taken off
 * a section title. The first tests pin the table of bank rows, its order and the banks each row
 * applies to, because the later DetermineBank results depend on both: the earliest row that
 * applies and matches gives the answer. DetermineBank also takes the bank known so far, which it
 * returns when no row changes it. The log tests swap the shared log sink for a list of their own
 * and put the former one back afterwards.
 */
#include "pdfparser/knowledge/bankdetect.h"

#include "services/log/applog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BankRows, AreTriedInTheirFixedOrder)
{
    // The whole list is compared, so a row that is added, dropped or moved fails here. Order
    // matters where one bank's text contains another's: the card row stands ahead of RBC, and BMO
    // Harris ahead of BMO. TDCanadaCards appears twice because two neighbouring rows give the same
    // bank.
    const std::vector<TBank> expected = { TBank::RBCCards, TBank::RBC, TBank::Commonwealth, TBank::TDCanadaCards, TBank::TDCanadaCards, TBank::TDCanada, TBank::BMOHarris, TBank::BMO, TBank::HSBC, TBank::FNB, TBank::Chase, TBank::CapitalOne, TBank::NAB, TBank::TD, TBank::ANZ, TBank::AmericanExpress, TBank::PNC, TBank::NCB, TBank::WellsFargo, TBank::BBT, TBank::KeyBank, TBank::BankOfAmerica, TBank::Frost, TBank::Citizens, TBank::Smile, TBank::AAdvantage, TBank::ABSA, TBank::NavyFederal, TBank::Santander, TBank::BanqueDeSavoie, TBank::Discover, TBank::Barclays, TBank::TrueEarnings, TBank::USBank, TBank::Guilford };
    std::vector<TBank> codes;
    for (const TBankRow& row : BankRows())
        codes.push_back(row.code);
    EXPECT_EQ(codes, expected);
}

// Every row applies while the bank is unknown; three also refine a bank
// already found: RBC (1) into its cards (15), TD Bank (2) into TD Canada's
// card (3), BMO (26) into BMO Harris (30).
TEST(BankRows, OnlyThreeRowsRefineAKnownBank)
{
    // Entry i holds the known banks that row i accepts besides Unknown: row 0 gives the RBC cards,
    // row 3 the first TDCanadaCards row, row 6 BMO Harris. A row inserted before one of these
    // shifts the positions, so this list must move with it.
    const std::vector<std::vector<TBank>> refines = { { TBank::RBC }, {}, {}, { TBank::TDCanada }, {}, {}, { TBank::BMO } };
    const std::vector<TBankRow>& rows = BankRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<TBank> expected = { TBank::Unknown };
        // The list ends at row 6; later rows are expected to apply to Unknown alone.
        if (i < refines.size())
            expected.insert(expected.end(), refines[i].begin(), refines[i].end());
        // Vector equality also fixes the order within a row, with Unknown first.
        EXPECT_EQ(rows[i].appliesTo, expected);
    }
}

// Here current is the bank known before the call and expected is the bank returned, which equals
// current when no row changes it.
struct TBankCase {
    const char* what;
    const char* text;
    TBank current;
    TBank expected;
};

// Texts are written as a statement prints them, and matching works on the text without blanks and
// punctuation. The way a row matches shows in pairs: "Chase Sapphire" is found but "Pay to Chase"
// is not, since that row wants the text to start with it; "NAB" is found but "NAB BANK" is not,
// since that row wants the whole text. A known bank blocks rows that do not list it, so "HSBC"
// leaves RBC as it is.
const TBankCase BankCases[] = {
    // Row order and the first match
    { "blanks are removed before matching", "Royal Bank of Canada", TBank::Unknown, TBank::RBC },
    { "RBC card product upgrades RBC", "RBC Rewards", TBank::RBC, TBank::RBCCards },
    { "RBC card product before RBC", "RBC Rewards Visa Gold", TBank::Unknown, TBank::RBCCards },
    { "plain RBC text leaves RBC", "RBC Royal Bank", TBank::RBC, TBank::RBC },
    { "TDCANADA: the first row (3) wins", "TD Canada Trust", TBank::Unknown, TBank::TDCanadaCards },
    { "TD Canada phone number", "1-800-983-8472", TBank::Unknown, TBank::TDCanadaCards },
    { "TD Bank", "TD Bank, N.A.", TBank::Unknown, TBank::TDCanada },
    { "EMERALD turns TD Bank into 3", "Emerald Card", TBank::TDCanada, TBank::TDCanadaCards },
    { "other texts keep TD Bank", "TD Bank statement", TBank::TDCanada, TBank::TDCanada },
    { "BMO Harris before BMO", "BMO Harris Bank N.A.", TBank::Unknown, TBank::BMOHarris },
    { "BMO Harris upgrades BMO", "Harris Bank", TBank::BMO, TBank::BMOHarris },
    { "BMO", "BMO Bank of Montreal", TBank::Unknown, TBank::BMO },
    { "Bank of Montreal in words", "Bank of Montreal", TBank::Unknown, TBank::BMO },
    { "BMO known: BMO text changes nothing", "BMO", TBank::BMO, TBank::BMO },
    { "Commonwealth", "Commonwealth Bank of Australia", TBank::Unknown, TBank::Commonwealth },
    { "HSBC", "HSBC UK Bank plc", TBank::Unknown, TBank::HSBC },
    { "FNB web domain", "www.fnb.co.za", TBank::Unknown, TBank::FNB },
    { "FNB Business", "FNB Business Account", TBank::Unknown, TBank::FNB },
    // Starts mode
    { "Chase at the start", "Chase Sapphire", TBank::Unknown, TBank::Chase },
    { "JPMorgan Chase at the start", "JPMorgan Chase Bank, N.A.", TBank::Unknown, TBank::Chase },
    { "Chase later in the text", "Pay to Chase", TBank::Unknown, TBank::Unknown },
    // Exact mode
    { "NAB alone", "NAB", TBank::Unknown, TBank::NAB },
    { "NAB must be exact", "NAB BANK", TBank::Unknown, TBank::Unknown },
    { "phone number, punctuation removed", "1-866-222-3456", TBank::Unknown, TBank::TD },
    { "phone number inside a text", "Call 1-866-222-3456", TBank::Unknown, TBank::Unknown },
    // Contains mode, one per row
    { "Capital One", "Capital One, N.A.", TBank::Unknown, TBank::CapitalOne },
    { "ANZ web address", "www.anz.com.au", TBank::Unknown, TBank::ANZ },
    { "American Express", "American Express Gold", TBank::Unknown, TBank::AmericanExpress },
    { "PNC", "PNC Bank", TBank::Unknown, TBank::PNC },
    { "NCB", "NCB Jamaica", TBank::Unknown, TBank::NCB },
    { "Wells Fargo web domain", "wellsfargo.com/online", TBank::Unknown, TBank::WellsFargo },
    { "BB&T, ampersand removed", "BB&T", TBank::Unknown, TBank::BBT },
    { "KeyBank", "KeyBank National Association", TBank::Unknown, TBank::KeyBank },
    { "Bank of America", "Bank of America, N.A.", TBank::Unknown, TBank::BankOfAmerica },
    { "Texas bank web domain", "frostbank.com", TBank::Unknown, TBank::Frost },
    { "Citizens", "Citizens Bank", TBank::Unknown, TBank::Citizens },
    { "smile", "smile current account", TBank::Unknown, TBank::Smile },
    { "AAdvantage", "AAdvantage Aviator", TBank::Unknown, TBank::AAdvantage },
    { "ABSA", "Absa Bank", TBank::Unknown, TBank::ABSA },
    { "credit union web domain", "navyfederal.org", TBank::Unknown, TBank::NavyFederal },
    { "Santander", "Santander UK", TBank::Unknown, TBank::Santander },
    { "Savoie bank web domain, hyphens removed", "www.banque-de-savoie.fr", TBank::Unknown, TBank::BanqueDeSavoie },
    { "Discover", "Discover it", TBank::Unknown, TBank::Discover },
    { "Barclays", "Barclays Bank UK", TBank::Unknown, TBank::Barclays },
    { "True Earnings", "True Earnings", TBank::Unknown, TBank::TrueEarnings },
    { "U.S. Bank web domain", "usbank.com", TBank::Unknown, TBank::USBank },
    { "Guilford", "Guilford Savings Bank", TBank::Unknown, TBank::Guilford },
    // Nothing applies
    { "unknown text", "Monthly statement", TBank::Unknown, TBank::Unknown },
    { "empty text", "", TBank::Unknown, TBank::Unknown },
    { "a known bank stays for any text", "Royal Bank of Canada", TBank::NAB, TBank::NAB },
    { "no row for code 1 but the card row", "HSBC", TBank::RBC, TBank::RBC },
};

TEST(DetermineBank, RowsAreTriedInOrder)
{
    for (const TBankCase& c : BankCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DetermineBank(QString::fromUtf8(c.text), c.current), c.expected);
    }
}

// GoogleTest builds a new fixture object for each test, so the sink starts empty and the line
// counts below hold whatever ran before.
class DetermineBankLog : public ::testing::Test {
protected:
    void SetUp() override { FPrevious = SetLogSink(FSink); }
    // The sink is shared by the whole process; without this, later tests would go on logging into
    // this test's list.
    void TearDown() override { SetLogSink(FPrevious); }

    std::shared_ptr<TStringListLogSink> FSink = std::make_shared<TStringListLogSink>();
    std::shared_ptr<TLogSink> FPrevious;
};

TEST_F(DetermineBankLog, LogsTheFoundCode)
{
    EXPECT_EQ(DetermineBank(QStringLiteral("HSBC"), TBank::Unknown), TBank::HSBC);
    // This has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(FSink->Lines().size(), 1);
    // The line ends with the numeric bank code, 4 for HSBC; whatever precedes it is left open.
    EXPECT_TRUE(FSink->Lines().front().endsWith(QStringLiteral(":bank:4")))
        << FSink->Lines().front().toStdString();
}

// A line is written even though the text matched no row: it reports the bank returned, not a new
// find.
TEST_F(DetermineBankLog, LogsAKnownCodeKeptUnchanged)
{
    EXPECT_EQ(DetermineBank(QStringLiteral("nothing"), TBank::NAB), TBank::NAB);
    ASSERT_EQ(FSink->Lines().size(), 1);
    EXPECT_TRUE(FSink->Lines().front().endsWith(QStringLiteral(":bank:7")));
}

// An Unknown result leaves no line, so a log with no bank line means none was known after the
// call.
TEST_F(DetermineBankLog, LogsNothingWhileTheBankIsUnknown)
{
    EXPECT_EQ(DetermineBank(QStringLiteral("nothing"), TBank::Unknown), TBank::Unknown);
    EXPECT_TRUE(FSink->Lines().isEmpty());
}

struct TCleanUpCase {
    const char* what;
    const char* text;
    const char* expected;
};

// The first word, up to the first blank, goes together with that one blank if it reads as a whole
// 32-bit number above zero. So 2147483647 is removed and 2147483648 stays, "+5" counts but "0" and
// "-2" do not. "3" stays because no blank follows it, while "3 " becomes empty. Of the two blanks
// in "7  DEPOSITS" the second survives.
const TCleanUpCase CleanUpCases[] = {
    { "a count is removed", "3 CHECKS PAID", "CHECKS PAID" },
    { "zero is no count", "0 DEPOSITS", "0 DEPOSITS" },
    { "no count", "DEPOSITS", "DEPOSITS" },
    { "only the first number goes", "12 3 CHECKS", "3 CHECKS" },
    { "negative is no count", "-2 CHECKS", "-2 CHECKS" },
    { "explicit plus sign", "+5 DEPOSITS", "DEPOSITS" },
    { "largest 32-bit count", "2147483647 X", "X" },
    { "beyond 32 bits is no count", "2147483648 X", "2147483648 X" },
    { "digits and letters", "3A CHECKS", "3A CHECKS" },
    { "decimal is no count", "1.5 CHECKS", "1.5 CHECKS" },
    { "leading blank: empty first word", " CHECKS", " CHECKS" },
    { "number without a blank", "3", "3" },
    { "number then a blank only", "3 ", "" },
    { "the rest is kept as it is", "7  DEPOSITS", " DEPOSITS" },
    { "empty", "", "" },
};

// The removal is not repeated: "12 3 CHECKS" keeps its 3.
TEST(SectionCleanUp, RemovesOneLeadingCount)
{
    for (const TCleanUpCase& c : CleanUpCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SectionCleanUp(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

} // namespace
