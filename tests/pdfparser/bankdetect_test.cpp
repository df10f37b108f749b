#include "pdfparser/bankdetect.h"

#include "services/log/applog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BankRows, AreTriedInTheirFixedOrder)
{
    const std::vector<int> expected = { 15, 1, 35, 3, 3, 2, 30, 26, 4, 20, 6, 5, 7, 8, 9, 10, 21, 11, 12, 13,
        16, 17, 18, 19, 22, 24, 27, 25, 23, 14, 29, 31, 32, 33, 34 };
    std::vector<int> codes;
    for (const TBankRow& row : BankRows())
        codes.push_back(row.code);
    EXPECT_EQ(codes, expected);
}

// Every row applies while the bank is unknown; three also refine a bank
// already found: RBC (1) into its cards (15), TD Bank (2) into TD Canada's
// card (3), BMO (26) into BMO Harris (30).
TEST(BankRows, OnlyThreeRowsRefineAKnownBank)
{
    const std::vector<std::vector<int>> refines = { { 1 }, {}, {}, { 2 }, {}, {}, { 26 } };
    const std::vector<TBankRow>& rows = BankRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<int> expected = { 0 };
        if (i < refines.size())
            expected.insert(expected.end(), refines[i].begin(), refines[i].end());
        EXPECT_EQ(rows[i].appliesTo, expected);
    }
}

struct TBankCase {
    const char* what;
    const char* text;
    int current;
    int expected;
};

const TBankCase BankCases[] = {
    // Row order and the first match
    { "blanks are removed before matching", "Royal Bank of Canada", 0, 1 },
    { "RBC card product upgrades RBC", "RBC Rewards", 1, 15 },
    { "RBC card product before RBC", "RBC Rewards Visa Gold", 0, 15 },
    { "plain RBC text leaves RBC", "RBC Royal Bank", 1, 1 },
    { "TDCANADA: the first row (3) wins", "TD Canada Trust", 0, 3 },
    { "TD Canada phone number", "1-800-983-8472", 0, 3 },
    { "TD Bank", "TD Bank, N.A.", 0, 2 },
    { "EMERALD turns TD Bank into 3", "Emerald Card", 2, 3 },
    { "other texts keep TD Bank", "TD Bank statement", 2, 2 },
    { "BMO Harris before BMO", "BMO Harris Bank N.A.", 0, 30 },
    { "BMO Harris upgrades BMO", "Harris Bank", 26, 30 },
    { "BMO", "BMO Bank of Montreal", 0, 26 },
    { "Bank of Montreal in words", "Bank of Montreal", 0, 26 },
    { "BMO known: BMO text changes nothing", "BMO", 26, 26 },
    { "Commonwealth", "Commonwealth Bank of Australia", 0, 35 },
    { "HSBC", "HSBC UK Bank plc", 0, 4 },
    { "FNB web domain", "www.fnb.co.za", 0, 20 },
    { "FNB Business", "FNB Business Account", 0, 20 },
    // Starts mode
    { "Chase at the start", "Chase Sapphire", 0, 6 },
    { "JPMorgan Chase at the start", "JPMorgan Chase Bank, N.A.", 0, 6 },
    { "Chase later in the text", "Pay to Chase", 0, 0 },
    // Exact mode
    { "NAB alone", "NAB", 0, 7 },
    { "NAB must be exact", "NAB BANK", 0, 0 },
    { "phone number, punctuation removed", "1-866-222-3456", 0, 8 },
    { "phone number inside a text", "Call 1-866-222-3456", 0, 0 },
    // Contains mode, one per row
    { "Capital One", "Capital One, N.A.", 0, 5 },
    { "ANZ web address", "www.anz.com.au", 0, 9 },
    { "American Express", "American Express Gold", 0, 10 },
    { "PNC", "PNC Bank", 0, 21 },
    { "NCB", "NCB Jamaica", 0, 11 },
    { "Wells Fargo web domain", "wellsfargo.com/online", 0, 12 },
    { "BB&T, ampersand removed", "BB&T", 0, 13 },
    { "KeyBank", "KeyBank National Association", 0, 16 },
    { "Bank of America", "Bank of America, N.A.", 0, 17 },
    { "Texas bank web domain", "frostbank.com", 0, 18 },
    { "Citizens", "Citizens Bank", 0, 19 },
    { "smile", "smile current account", 0, 22 },
    { "AAdvantage", "AAdvantage Aviator", 0, 24 },
    { "ABSA", "Absa Bank", 0, 27 },
    { "credit union web domain", "navyfederal.org", 0, 25 },
    { "Santander", "Santander UK", 0, 23 },
    { "Savoie bank web domain, hyphens removed", "www.banque-de-savoie.fr", 0, 14 },
    { "Discover", "Discover it", 0, 29 },
    { "Barclays", "Barclays Bank UK", 0, 31 },
    { "True Earnings", "True Earnings", 0, 32 },
    { "U.S. Bank web domain", "usbank.com", 0, 33 },
    { "Guilford", "Guilford Savings Bank", 0, 34 },
    // Nothing applies
    { "unknown text", "Monthly statement", 0, 0 },
    { "empty text", "", 0, 0 },
    { "a known bank stays for any text", "Royal Bank of Canada", 7, 7 },
    { "no row for code 1 but the card row", "HSBC", 1, 1 },
};

TEST(DetermineBank, RowsAreTriedInOrder)
{
    for (const TBankCase& c : BankCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DetermineBank(QString::fromUtf8(c.text), c.current), c.expected);
    }
}

class DetermineBankLog : public ::testing::Test {
protected:
    void SetUp() override { FPrevious = SetLogSink(FSink); }
    void TearDown() override { SetLogSink(FPrevious); }

    std::shared_ptr<TStringListLogSink> FSink = std::make_shared<TStringListLogSink>();
    std::shared_ptr<TLogSink> FPrevious;
};

TEST_F(DetermineBankLog, LogsTheFoundCode)
{
    EXPECT_EQ(DetermineBank(QStringLiteral("HSBC"), 0), 4);
    ASSERT_EQ(FSink->Lines().size(), 1);
    EXPECT_TRUE(FSink->Lines().front().endsWith(QStringLiteral(":bank:4")))
        << FSink->Lines().front().toStdString();
}

TEST_F(DetermineBankLog, LogsAKnownCodeKeptUnchanged)
{
    EXPECT_EQ(DetermineBank(QStringLiteral("nothing"), 7), 7);
    ASSERT_EQ(FSink->Lines().size(), 1);
    EXPECT_TRUE(FSink->Lines().front().endsWith(QStringLiteral(":bank:7")));
}

TEST_F(DetermineBankLog, LogsNothingWhileTheBankIsUnknown)
{
    EXPECT_EQ(DetermineBank(QStringLiteral("nothing"), 0), 0);
    EXPECT_TRUE(FSink->Lines().isEmpty());
}

struct TTypeCase {
    const char* what;
    const char* text;
    int current;
    int expected;
};

const TTypeCase TypeCases[] = {
    { "card marker", "Credit Card Statement", 0, StatementTypeCreditCard },
    { "card marker with TERMINAL", "Credit Card Terminal", 0, StatementTypeUnknown },
    { "card payment from an account", "Credit Card Payment", 0, StatementTypeUnknown },
    { "debit card", "VISA DEBIT", 0, StatementTypeUnknown },
    { "NEW vetoes a card marker", "New Mastercard", 0, StatementTypeUnknown },
    { "a veto only stops the card test", "VISA DEBIT CHECKING", 0, StatementTypeBankAccount },
    { "Spanish card marker", "Límite de crédito", 0, StatementTypeCreditCard },
    { "Czech card marker", "Výpis platebních karet", 0, StatementTypeCreditCard },
    { "card product", "RBC Rewards Visa", 0, StatementTypeCreditCard },
    { "sentence marker, blanks removed", "See your statements for interest charge information", 0,
        StatementTypeCreditCard },
    { "checking account", "Business Checking Account", 0, StatementTypeBankAccount },
    { "savings account", "Savings Account", 0, StatementTypeBankAccount },
    { "cheque account", "Cheque Account", 0, StatementTypeBankAccount },
    { "no marker", "Monthly statement", 0, StatementTypeUnknown },
    { "empty", "", 0, StatementTypeUnknown },
    { "a known card type is reset", "Credit Card Statement", StatementTypeCreditCard, StatementTypeUnknown },
    { "a known account type is reset", "Checking", StatementTypeBankAccount, StatementTypeUnknown },
};

TEST(DetermineType, MarkersDecideOnlyWhileUnknown)
{
    for (const TTypeCase& c : TypeCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DetermineType(QString::fromUtf8(c.text), c.current), c.expected);
    }
}

struct TCleanUpCase {
    const char* what;
    const char* text;
    const char* expected;
};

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

TEST(SectionCleanUp, RemovesOneLeadingCount)
{
    for (const TCleanUpCase& c : CleanUpCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SectionCleanUp(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

} // namespace
