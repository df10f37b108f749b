// The balance check of whole statements: small generated statements
// (tests/data/balances/make_balances.py) parsed through both engines, their
// opening, closing and period read from the page text and checked against
// the transactions found.

#include "pdfparser/balance/balancestatement.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "common/knownrecognitionstate.h"
#include "statementparser_fixture.h"

#include <gtest/gtest.h>

namespace {

struct TBalanceStatementCase {
    const char* name;
    std::size_t rows;
    const char* text;
};

void PrintTo(const TBalanceStatementCase& c, std::ostream* os)
{
    *os << c.name;
}

class BalanceStatementTest : public ParserTestWithParam<std::tuple<TBalanceStatementCase, int>> {
};

TEST_P(BalanceStatementTest, ChecksTheParsedStatement)
{
    const auto& [statement, engine] = GetParam();
    TDateHelper::SetCurrentYear(Ctx(), 2024);
    const TParsedStatement parsed = ParseFile(QStringLiteral(LEDGERLIFT_TEST_DATA "/balances/")
            + QString::fromUtf8(statement.name) + QStringLiteral("/statement.pdf"),
        engine);
    ASSERT_EQ(parsed.Transactions.size(), statement.rows);
    const TStatementCheck& check = parsed.Check;
    EXPECT_EQ(check.Text.toStdString(), statement.text);
    EXPECT_EQ(check.Balances.PeriodStart, TDateHelper::DayCount(QDate(2024, 1, 1)));
    EXPECT_EQ(check.Balances.PeriodEnd, TDateHelper::DayCount(QDate(2024, 1, 31)));
}

TEST_P(BalanceStatementTest, OnlyTheRowsFromFirstOnAreChecked)
{
    const auto& [statement, engine] = GetParam();
    TDateHelper::SetCurrentYear(Ctx(), 2024);
    TParsedStatement parsed = ParseFile(QStringLiteral(LEDGERLIFT_TEST_DATA "/balances/")
            + QString::fromUtf8(statement.name) + QStringLiteral("/statement.pdf"),
        engine);
    TTransactionList out;
    out.push_back(std::make_unique<TParsedTransaction>());
    out.front()->SetAmountIn(999);
    for (auto& t : parsed.Transactions)
        out.push_back(std::move(t));
    EXPECT_EQ(CheckParsedStatement(parsed.Pages, parsed.State, out, 1).Text.toStdString(), statement.text);
    EXPECT_EQ(CheckParsedStatement(parsed.Pages, parsed.State, out, 1).Rows.size(), statement.rows);
}

// "Total Deposits & Credits  1  2,500.00": the item count is no total; a
// total printed with a minus is kept as a magnitude.
TEST(BalanceStatementTotals, PrintedTotalsOfMoneyInAndOutAreRead)
{
    TKnownRecognitionState known;
    TDateHelper::SetCurrentYear(Ctx(), 2024);
    for (const int engine : { kMuPDFLibrary, kPopplerLibrary }) {
        SCOPED_TRACE(engine);
        const TParsedStatement parsed
            = ParseFile(QStringLiteral(LEDGERLIFT_TEST_DATA "/balances/flows/statement.pdf"), engine);
        const TStatementCheck& check = parsed.Check;
        EXPECT_TRUE(check.Balances.HasCredits);
        EXPECT_DOUBLE_EQ(check.Balances.Credits, 2500.0);
        EXPECT_TRUE(check.Balances.HasDebits);
        EXPECT_DOUBLE_EQ(check.Balances.Debits, 912.60);
        EXPECT_FALSE(check.Balances.HasOpening || check.Balances.HasClosing);
    }
}

const TBalanceStatementCase kCases[] = {
    { "reconciles", 5, "Balances check: OK" },
    { "dropped", 4,
        "Balances check: off by 850.00, first broken row 3 (2024-01-15 -12.40 Train ticket): balance 3442.30 "
        "expected, 2592.30 printed" },
    // A debit printed in the credit column: the running balance shows which
    // way the money went, so the row is turned before the check sees it.
    { "flipped", 5, "Balances check: OK" },
    { "nobalances", 5, "no balances found" },
    { "outside", 5,
        "Balances check: OK; 1 date(s) outside the statement period (first: row 5 (2024-02-12 -4.90 Bank fees))" },
    { "flows", 5, "Balances check: OK" },
    { "flowsdropped", 4, "Balances check: debits 912.60 printed, 62.60 found" },
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<TBalanceStatementCase, int>>& info)
{
    return std::string(std::get<0>(info.param).name)
        + (std::get<1>(info.param) == kPopplerLibrary ? "_Poppler" : "_MuPDF");
}

INSTANTIATE_TEST_SUITE_P(Statements, BalanceStatementTest,
    ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(kMuPDFLibrary, kPopplerLibrary)), CaseName);

// --- statements of several accounts and statements the check reads again ---

struct TFixtureCheckCase {
    const char* name;
    // The check's text, per engine (MuPDF, Poppler).
    const char* text[2];
    // The reading kept, per engine; empty for the one asked for.
    const char* reading[2];
    const char* dateOrder = "m/d/y";
};

void PrintTo(const TFixtureCheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class FixtureBalanceCheck : public ParserTestWithParam<TFixtureCheckCase> {
};

TEST_P(FixtureBalanceCheck, EachAccountReconcilesInTheReadingThatFits)
{
    const TFixtureCheckCase& c = GetParam();
    TDateHelper::SetPreferredDateFormat(Ctx(), QString::fromUtf8(c.dateOrder));
    TDateHelper::SetCurrentYear(Ctx(), 2023);
    for (const int engine : { kMuPDFLibrary, kPopplerLibrary }) {
        SCOPED_TRACE(engine);
        const TParsedStatement parsed = ParseFile(QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/")
                + QString::fromUtf8(c.name) + QStringLiteral("/statement.pdf"),
            engine);
        EXPECT_EQ(parsed.Check.Text.toStdString(), c.text[engine]);
        EXPECT_EQ(parsed.Reading.toStdString(), c.reading[engine]);
        EXPECT_TRUE(parsed.Check.Reconciles);
    }
}

const TFixtureCheckCase kFixtureChecks[] = {
    // Each account has its own opening and closing; the first opening and
    // the last closing of the file do not belong together.
    { "two-accounts",
        { "Balances check: OK (2 accounts)\n"
          "account 1 (Everyday Checking 1111-2222): Balances check: OK\n"
          "account 2 (Savings Account 3333-4444): Balances check: OK",
            "Balances check: OK (2 accounts)\n"
            "account 1 (Everyday Checking 1111-2222): Balances check: OK\n"
            "account 2 (Savings Account 3333-4444): Balances check: OK" },
        { "", "" } },
    // Two monthly statements of one account: each has its own period, so
    // no June row is outside the statement period.
    { "two-statements",
        { "Balances check: OK (2 accounts)\n"
          "account 1 (Checking Account 2468-1357): Balances check: OK\n"
          "account 2 (Checking Account 2468-1357): Balances check: OK",
            "Balances check: OK (2 accounts)\n"
            "account 1 (Checking Account 2468-1357): Balances check: OK\n"
            "account 2 (Checking Account 2468-1357): Balances check: OK" },
        { "", "" } },
    { "newest-first-balances", { "Balances check: OK", "Balances check: OK" }, { "", "" } },
    // "Closing balance  1,073.60  1,230.00  956.40": the last figure is the
    // balance, the first the withdrawals total.
    { "closing-after-total", { "Balances check: OK", "Balances check: OK" }, { "", "" } },
    // No word tells the kind; read as a bank account the purchases are
    // money in and nothing adds up, read as a card everything does.
    { "card-kind-by-balances",
        { "Balances check: OK (read as a card statement)", "Balances check: OK (read as a card statement)" },
        { "read as a card statement", "read as a card statement" } },
    // The balances stand under their labels, not beside them.
    { "balance-box", { "Balances check: OK", "Balances check: OK" }, { "", "" } },
    // Poppler glues each balance to the rule of underscores it is printed
    // on and finds none; MuPDF reads them.
    { "engine-choice", { "Balances check: OK", "Balances check: OK (read with engine 0)" },
        { "", "read with engine 0" } },
    // A section titled in words that say nothing of the money's way, its
    // amounts unsigned, read as money in: turning it reconciles with the
    // balances as printed, turning the other section only with them turned.
    { "untitled-section-sign",
        { "Balances check: OK (signs of rows 3-5 turned)", "Balances check: OK (signs of rows 3-5 turned)" },
        { "signs of rows 3-5 turned", "signs of rows 3-5 turned" } },
    // A card that prints its purchases with a minus (most of its signed
    // amounts negative): the signs are the holder's and stay as printed.
    { "card-purchases-negative", { "Balances check: OK", "Balances check: OK" }, { "", "" } },
    // A card month of more refunds than purchases, purchases printed plain:
    // most signed amounts are negative, so they are taken as the holder's,
    // and every sign comes out turned; the rows then add up only with the
    // amount owed taken as money in hand. Turned back, they add up as
    // printed.
    { "card-mostly-credits",
        { "Balances check: OK (signs of all rows turned)", "Balances check: OK (signs of all rows turned)" },
        { "signs of all rows turned", "signs of all rows turned" } },
    // Two French accounts, each named by "N°" and an IBAN printed under it,
    // each opened and closed by a balance at a day ("Solde créditeur au").
    { "dated-balances-two-accounts",
        { "Balances check: OK (2 accounts)\n"
          "account 1 (Compte courant 00012345678): Balances check: OK\n"
          "account 2 (Livret d'épargne 00098765432): Balances check: OK",
            "Balances check: OK (2 accounts)\n"
            "account 1 (Compte courant 00012345678): Balances check: OK\n"
            "account 2 (Livret d'épargne 00098765432): Balances check: OK" },
        { "", "" }, "d/m/y" },
    // The summary's closing comes before the rows, and page 2 opens with the
    // balance brought forward: one account, not two.
    { "brought-forward-pages", { "Balances check: OK", "Balances check: OK" }, { "", "" }, "d/m/y" },
};

INSTANTIATE_TEST_SUITE_P(Statements, FixtureBalanceCheck, ::testing::ValuesIn(kFixtureChecks),
    [](const ::testing::TestParamInfo<TFixtureCheckCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == '-')
                ch = '_';
        }
        return name;
    });

} // namespace
