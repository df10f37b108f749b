// Transaction emission: the column map, signs, check numbers, inherited
// dates, the drop rules, continuation lines, the year correction, side-by-side
// transactions and the account every transaction is filed under.

#include "pdfparser/emission/emission.h"
#include "common/testcontext.h"

#include "statementparser_fixture.h"

#include <cmath>

namespace {

// Emission writes its findings back into the tables and files transactions under the accounts of
// the context, so tests look at three places: the returned list, the table flags and Accounts().
class EmissionTest : public ParserTest {
protected:
    // Emits `tables` for a run with `state` and returns the transactions.
    TTransactionList Emit(const TCompleteTableList& tables, TParseState state = {})
    {
        // The list is const but the tables it points to are not: emission sets flags such as
        // debits, checks and reversed on them. A test that wants to read those keeps its own list
        // and calls this method.
        TTransactionList out;
        EmitTransactions(Ctx(), tables, state, out);
        return out;
    }
    // The table is gone when this returns, so its flags can't be read afterwards; the transactions
    // returned outlive it.
    TTransactionList EmitOne(std::unique_ptr<TCompleteTable> table, TParseState state = {})
    {
        TCompleteTableList tables;
        tables.push_back(std::move(table));
        return Emit(tables, state);
    }

    // The bank is left unknown so that sign rules tied to one bank, as in the TBank::FNB case
    // below, stay out of the result.
    static TParseState CreditCard() { return { TBank::Unknown, StatementTypeCreditCard }; }
    static TParseState BankAccount() { return { TBank::Unknown, StatementTypeBankAccount }; }
};

// --- the column map ---------------------------------------------------------

struct TColumnCase {
    const char* what;
    QStringList titles;
    // Handed to MapColumns beside the titles, since the same titles can map differently in a check
    // table.
    bool checkTable;
    TColumnMap expected;
};

// Fields not listed keep the default of TColumnMap, so an expected map also states which columns
// must not be found.
TColumnMap Columns(std::initializer_list<std::pair<int TColumnMap::*, int>> set)
{
    TColumnMap map;
    for (const auto& [field, index] : set)
        map.*field = index;
    return map;
}

// Compares field by field so that a failure names the column that differs. A field added to
// TColumnMap is not covered until it gets a line here.
void ExpectSameMap(const TColumnMap& a, const TColumnMap& b, const char* what)
{
    EXPECT_EQ(a.Date, b.Date) << what;
    EXPECT_EQ(a.PostDate, b.PostDate) << what;
    EXPECT_EQ(a.Credit, b.Credit) << what;
    EXPECT_EQ(a.Debit, b.Debit) << what;
    EXPECT_EQ(a.Amount, b.Amount) << what;
    EXPECT_EQ(a.Check, b.Check) << what;
    EXPECT_EQ(a.Description, b.Description) << what;
    EXPECT_EQ(a.Type, b.Type) << what;
    EXPECT_EQ(a.Balance, b.Balance) << what;
    EXPECT_EQ(a.Reference, b.Reference) << what;
    EXPECT_EQ(a.Second.Date, b.Second.Date) << what;
    EXPECT_EQ(a.Second.Description, b.Second.Description) << what;
    EXPECT_EQ(a.Second.Amount, b.Second.Amount) << what;
}

TEST_F(EmissionTest, ColumnMapTakesEachTitleOnceInThreePasses)
{
    using M = TColumnMap;
    // Indexes are positions in the printed header, so an unused title leaves a gap: with "Payment
    // Due Date" at 1, Description is still 2. The cases with two date titles and with one show
    // that "Post Date" gives way only when another title can be the date.
    const TColumnCase cases[] = {
        { "signed amount with balance", { "Date", "Description", "Amount", "Balance" }, false,
            Columns({ { &M::Date, 0 }, { &M::Description, 1 }, { &M::Amount, 2 }, { &M::Balance, 3 } }) },
        { "separate withdrawals and deposits: no amount column",
            { "Date", "Description", "Withdrawals", "Deposits", "Balance" }, false,
            Columns({ { &M::Date, 0 }, { &M::Description, 1 }, { &M::Debit, 2 }, { &M::Credit, 3 },
                { &M::Balance, 4 } }) },
        { "a posting date before the transaction date becomes the post date",
            { "Posting Date", "Transaction Date", "Description", "Amount" }, false,
            Columns({ { &M::PostDate, 0 }, { &M::Date, 1 }, { &M::Description, 2 }, { &M::Amount, 3 } }) },
        { "a lone post date stays the date", { "Post Date", "Description", "Amount" }, false,
            Columns({ { &M::Date, 0 }, { &M::Description, 1 }, { &M::Amount, 2 } }) },
        { "a title that only looks like a column is excluded",
            { "Date", "Payment Due Date", "Description", "Amount" }, false,
            Columns({ { &M::Date, 0 }, { &M::Description, 2 }, { &M::Amount, 3 } }) },
        { "ROW is the check number in a check table", { "Row", "Date", "Amount" }, true,
            Columns({ { &M::Check, 0 }, { &M::Date, 1 }, { &M::Amount, 2 } }) },
        { "ROW means nothing elsewhere", { "Row", "Date", "Amount" }, false,
            Columns({ { &M::Date, 1 }, { &M::Amount, 2 } }) },
        { "check number and type titles", { "Date", "Check No.", "Type", "Description", "Amount" }, false,
            Columns({ { &M::Date, 0 }, { &M::Check, 1 }, { &M::Type, 2 }, { &M::Description, 3 }, { &M::Amount, 4 } }) },
    };
    for (const TColumnCase& c : cases)
        ExpectSameMap(MapColumns(c.titles, c.checkTable), c.expected, c.what);
    // Asked again, in another order and after other headers that push the
    // first ones out of the remembered maps: the same maps.
    for (int round = 0; round < 2; ++round) {
        // Twelve different headers, with the table kind alternating, to crowd the cases out of the
        // remembered maps. Their results don't matter.
        for (int k = 0; k < 12; ++k)
            MapColumns({ QStringLiteral("Date"), QStringLiteral("Amount %1").arg(k) }, k % 2 == 0);
        // The two ROW cases differ in nothing but checkTable. Maps remembered by titles alone
        // would hand one case the answer of the other, and the reversed order asks for them the
        // other way round.
        for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
            ExpectSameMap(MapColumns(it->titles, it->checkTable), it->expected, it->what);
    }
}

TEST_F(EmissionTest, ColumnMapFindsASecondTransactionPrintedBesideTheFirst)
{
    // The suffix on a repeated title is its column index, which keeps the titles distinct: "Date
    // #3" stands in column 3.
    const TColumnMap map = MapColumns(
        { "Date", "Description", "Amount", "Date #3", "Description #4", "Amount #5" }, false);
    EXPECT_EQ(map.Date, 0);
    EXPECT_EQ(map.Second.Date, 3);
    EXPECT_EQ(map.Second.Description, 4);
    EXPECT_EQ(map.Second.Amount, 5);
    // -1 marks a column that was not found; six columns make two transactions and leave nothing
    // for a third.
    EXPECT_EQ(map.Third.Date, -1);
}

// --- signs --------------------------------------------------------------------

struct TSignCase {
    const char* what;
    TParseState state;
    // The section flags put on the table before emission: debits for a withdrawals section,
    // credits for a deposits section, both false where no heading said so.
    bool debits;
    bool credits;
    // One row per amount, all in one table, with the expected values in the same order.
    QStringList amounts;
    std::vector<double> expected;
};

TEST_F(EmissionTest, SignsFollowTheTableAndTheKindOfStatement)
{
    const TParseState bank = BankAccount();
    const TParseState card = CreditCard();
    // The rows of a case must stay in one table because they influence each other. An unmarked
    // 85.40 beside "1,200.00 CR" becomes -85.40, while an unmarked 100.00 beside -40.00 stays
    // 100.00. A mark on the amount outranks the section, so "125.00 CR" is money in even under
    // withdrawals. Without marks or section a card's signs are turned: 52.10 gives -52.10.
    const TSignCase cases[] = {
        { "withdrawals table: money out", bank, true, false, { "125.00" }, { -125.00 } },
        { "withdrawals table: a CR amount is money in all the same", bank, true, false, { "125.00 CR" },
            { 125.00 } },
        { "marks after the amount decide on a bank statement", bank, false, false,
            { "85.40 DR", "1,200.00 Cr", "12.50-", "85,40 S", "1.200,00 H", "45.00-OD" },
            { -85.40, 1200.00, -12.50, -85.40, 1200.00, -45.00 } },
        { "marks after the amount decide on a card statement too", card, false, false,
            { "52.10 DR", "20.00 CR" }, { -52.10, 20.00 } },
        { "a table marking only its credits: the unmarked amounts are money out", bank, false, false,
            { "1,200.00 CR", "85.40" }, { 1200.00, -85.40 } },
        { "a table marking only its debits: the unmarked amounts are money in", bank, false, false,
            { "85.40 DR", "1,200.00" }, { -85.40, 1200.00 } },
        { "deposits table: money in", bank, false, true, { "-40.00" }, { 40.00 } },
        { "no section: as printed", bank, false, false, { "-40.00", "100.00" }, { -40.00, 100.00 } },
        { "both signs in a withdrawals table: the flags go, the signs stay", bank, true, false,
            { "-40.00", "100.00" }, { -40.00, 100.00 } },
        { "credit card without section: every sign inverted", card, false, false, { "52.10", "-300.00" },
            { -52.10, 300.00 } },
        { "credit card purchases section: CR is a credit", card, true, false, { "52.10", "20.00 CR" },
            { -52.10, 20.00 } },
        { "credit card payments section: money in", card, false, true, { "-300.00", "-25.00" }, { 300.00, 25.00 } },
        { "a bank that lists accounts newest first prints them inverted", { TBank::FNB, StatementTypeBankAccount }, false, false,
            { "50.00" }, { -50.00 } },
    };
    for (const TSignCase& c : cases) {
        std::vector<QStringList> rows;
        // Date and description are the same in each row, so a difference in the result can only
        // come from the amount.
        for (const QString& amount : c.amounts)
            rows.push_back({ QStringLiteral("03/05/2024"), QStringLiteral("Store"), amount });
        auto table = MakeTable({ "Date", "Description", "Amount" }, rows);
        // The flags have to be set before the table is moved into EmitOne, which takes it over.
        table->debits = c.debits;
        table->credits = c.credits;
        const TTransactionList out = EmitOne(std::move(table), c.state);
        // Stops the test on a wrong count, because the loop below indexes both lists with the same
        // k.
        ASSERT_EQ(out.size(), c.expected.size()) << c.what;
        for (size_t k = 0; k < out.size(); ++k)
            EXPECT_DOUBLE_EQ(out[k]->Amount(), c.expected[k]) << c.what << " row " << k;
        // The accounts outlive a case. They are emptied while `out` still holds its transactions,
        // so the next case starts with none on file.
        Accounts().Clear();
    }
}

TEST_F(EmissionTest, SignSurveyRecordsBothSignsAndClearsTheSectionFlags)
{
    // The refund of -40.00 and the pay of 100.00 show that the table prints its own signs. Had the
    // debits flag stayed, the pay would be turned into money out.
    TCompleteTableList tables;
    tables.push_back(MakeTable({ "Date", "Description", "Amount" },
        { { "03/05/2024", "Refund", "-40.00" }, { "03/06/2024", "Pay", "100.00" } }));
    tables.back()->debits = true;
    Emit(tables, BankAccount());
    EXPECT_TRUE(tables.back()->HasNegatives);
    EXPECT_TRUE(tables.back()->HasPositives);
    EXPECT_FALSE(tables.back()->debits);
    EXPECT_FALSE(tables.back()->credits);
}

TEST_F(EmissionTest, ATotalLineDoesNotVoteInTheSignSurvey)
{
    // The section's rows are printed unsigned; only its total carries a
    // minus. Counted, it made the section look signed as printed.
    TCompleteTableList tables;
    // The total is the sum of the two rows, 85.40 + 60.00, and has no date. Its minus must leave
    // HasNegatives false, so that the debits flag survives and turns both unsigned rows into money
    // out.
    tables.push_back(MakeTable({ "Date", "Description", "Amount" },
        { { "06/05/2023", "Supermarket", "85.40" }, { "06/12/2023", "Electricity", "60.00" },
            { "", "Total withdrawals", "-145.40" } }));
    tables.back()->debits = true;
    const TTransactionList out = Emit(tables, BankAccount());
    EXPECT_FALSE(tables.back()->HasNegatives);
    EXPECT_TRUE(tables.back()->debits);
    // Only the first two rows are pinned down here; dropping total lines is tested further down.
    ASSERT_GE(out.size(), 2U);
    EXPECT_DOUBLE_EQ(out[0]->Amount(), -85.40);
    EXPECT_DOUBLE_EQ(out[1]->Amount(), -60.00);
}

TEST_F(EmissionTest, ACheckColumnMakesOnlyACheckRegisterMoneyOut)
{
    struct TCase {
        const char* what;
        std::vector<QStringList> rows;
        std::vector<double> expected;
    };
    // A check column makes the whole table money out only while nothing in it speaks against that.
    // The minus on check 1043 in the second case shows that signs are printed, so the deposit
    // stays 1500.00. In the third the CR exempts its own row, and the unmarked check still becomes
    // -250.00.
    const TCase cases[] = {
        { "unsigned checks: all money out",
            { { "07/06/2023", "1043", "Check", "250.00" }, { "07/17/2023", "1044", "Check", "95.50" } },
            { -250.00, -95.50 } },
        { "deposits among the checks keep their sign",
            { { "07/03/2023", "", "Deposit", "1,500.00" }, { "07/06/2023", "1043", "Check", "-250.00" } },
            { 1500.00, -250.00 } },
        { "a credit mark keeps its row money in",
            { { "07/03/2023", "", "Deposit", "1,500.00 CR" }, { "07/06/2023", "1043", "Check", "250.00" } },
            { 1500.00, -250.00 } },
    };
    for (const TCase& c : cases) {
        TCompleteTableList tables;
        tables.push_back(MakeTable({ "Date", "Check No.", "Description", "Amount" }, c.rows));
        const TTransactionList out = Emit(tables, BankAccount());
        ASSERT_EQ(out.size(), c.expected.size()) << c.what;
        for (size_t k = 0; k < out.size(); ++k)
            EXPECT_DOUBLE_EQ(out[k]->Amount(), c.expected[k]) << c.what << " row " << k;
        Accounts().Clear();
    }
}

TEST_F(EmissionTest, CreditCardTablesAreReversed)
{
    // The list is kept here because `reversed` is read from the table after the run. On a card the
    // balance is an amount owed, so it is turned along with the amounts: 1,000.00 printed gives
    // -1000.00.
    TCompleteTableList tables;
    tables.push_back(MakeTable({ "Date", "Description", "Amount", "Balance" },
        { { "03/05/2024", "Store", "10.00", "1,000.00" } }));
    const TTransactionList out = Emit(tables, CreditCard());
    EXPECT_TRUE(tables.back()->reversed);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_DOUBLE_EQ(out[0]->Balance(), -1000.00);
}

TEST_F(EmissionTest, SeparateWithdrawalAndDepositColumnsFillOutAndIn)
{
    // The column gives the direction, so no section flag is needed. AmountOut holds the plain
    // 45.00 and Amount() turns it into -45.00; the empty deposits cell counts as zero.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Withdrawals", "Deposits" },
        { { "03/05/2024", "Store", "45.00", "" }, { "03/06/2024", "Pay", "", "100.00" } }));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_DOUBLE_EQ(out[0]->AmountOut(), 45.00);
    EXPECT_DOUBLE_EQ(out[0]->AmountIn(), 0.0);
    EXPECT_DOUBLE_EQ(out[0]->Amount(), -45.00);
    EXPECT_DOUBLE_EQ(out[1]->Amount(), 100.00);
}

TEST_F(EmissionTest, TransactionTypeColumnDecidesTheSignAndJoinsTheDescription)
{
    // The type outranks the printed sign in both directions: DR makes an unsigned 45.00 negative
    // and CR makes -100.00 positive.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Type", "Amount" },
        { { "03/05/2024", "Store", "DR", "45.00" }, { "03/06/2024", "Salary", "CR", "-100.00" } }));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_DOUBLE_EQ(out[0]->Amount(), -45.00);
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("Store DR"));
    // The type has been moved into the memo, so the field itself must be empty or the text would
    // be held twice.
    EXPECT_TRUE(out[0]->TransType().isEmpty());
    EXPECT_DOUBLE_EQ(out[1]->Amount(), 100.00);
    EXPECT_EQ(out[1]->RawMemo(), QStringLiteral("Salary CR"));
}

// --- check numbers -----------------------------------------------------------

TEST_F(EmissionTest, CheckColumnGivesNumbersAndMakesTheTableACheckTable)
{
    TCompleteTableList tables;
    // Neither flag is set beforehand: the "Check" title alone marks the table as checks and as
    // money out, which is why the unsigned 12.00 comes out as -12.00.
    tables.push_back(MakeTable({ "Check", "Date", "Amount" },
        { { "1043^ GROCERY", "03/05/2024", "12.00" }, { "1044", "03/06/2024", "60.00" } }));
    const TTransactionList out = Emit(tables, BankAccount());
    EXPECT_TRUE(tables.back()->checks);
    EXPECT_TRUE(tables.back()->debits);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->CheckNum(), QStringLiteral("1043"));
    // There is no description column, so the text after the number in the check cell becomes the
    // memo. Row 1044 has no such text and gets a memo made from its number.
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("GROCERY"));
    EXPECT_DOUBLE_EQ(out[0]->Amount(), -12.00);
    EXPECT_EQ(out[1]->CheckNum(), QStringLiteral("1044"));
    EXPECT_EQ(out[1]->RawMemo(), QStringLiteral("Check #1044"));
}

TEST_F(EmissionTest, CheckColumnOfADepositsTableIsIgnored)
{
    auto table = MakeTable({ "Date", "Description", "Check", "Amount" },
        { { "03/05/2024", "Deposit", "2001", "500.00" } });
    // Set by the test, since this flag is what makes emission pass over the check column.
    // Otherwise 2001 would be taken as a check number and the unsigned 500.00 as money out.
    table->credits = true;
    const TTransactionList out = EmitOne(std::move(table), BankAccount());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0]->CheckNum().isEmpty());
    EXPECT_DOUBLE_EQ(out[0]->Amount(), 500.00);
}

TEST_F(EmissionTest, DescriptionNamingACheckGivesItsNumber)
{
    // With no check column the number is read out of the description text.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Amount" },
        { { "03/05/2024", "CHECK NO. 1234", "-80.00" } }));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->CheckNum(), QStringLiteral("1234"));
}

// --- dates, drops and continuations ----------------------------------------

TEST_F(EmissionTest, RowWithoutDateTakesTheDateBeforeOrIsDroppedWhenEmpty)
{
    // A missing date is filled from the row before, so Tea gets 5 March. The last row lacks a
    // description as well, and an amount alone is not enough to make a transaction.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Amount" },
        { { "03/05/2024", "Coffee", "-4.50" }, { "", "Tea", "-3.00" }, { "", "", "-5.00" } }));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(DateOf(out[1]->Date()), QDate(2024, 3, 5));
    EXPECT_EQ(out[1]->RawMemo(), QStringLiteral("Tea"));
}

TEST_F(EmissionTest, OpeningBalanceIsDroppedWhileACreditBalanceRefundIsKept)
{
    // The word BALANCE does not decide by itself: the opening balance goes, the refund stays as a
    // real movement. The closing TOTAL of 19.00 is -1.00 + 20.00, the sum of the two rows kept.
    // The refund has no date of its own and still survives.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Amount" },
        { { "03/01/2024", "Fee", "-1.00" }, { "", "OPENING BALANCE", "1,234.56" },
            { "", "CREDIT BALANCE REFUND", "20.00" }, { "", "TOTAL", "19.00" } }));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("Fee"));
    EXPECT_EQ(out[1]->RawMemo(), QStringLiteral("CREDIT BALANCE REFUND"));
    EXPECT_DOUBLE_EQ(out[1]->Amount(), 20.00);
}

// A dateless line that speaks of a total is dropped when its amount sums the rows right
// above it, whatever its sign; one that sums nothing above it is a
// transaction ("TOTAL WINE" on the same day as the row before).
TEST_F(EmissionTest, DatelessTotalOfTheRowsAboveIsDropped)
{
    struct TCase {
        const char* what;
        const char* total;
        const char* amount;
        // The number of transactions expected: 2 when the dateless line is dropped, 3 when it is
        // kept.
        std::size_t rows;
    };
    // The rows above are -0.40 and -1.41. A total may cover both (1.81) or just the nearest
    // (1.41), and is compared without its sign. 25.00 matches neither, so the shop is kept
    // although its name starts with TOTAL.
    const TCase cases[] = {
        { "sum of the two rows above", "Total service fees", "-1.81", 2 },
        { "printed without its sign", "Total service fees", "1.81", 2 },
        { "the last row alone", "Total for this card", "-1.41", 2 },
        { "a count of items totaling", "2 item(s) totaling", "1.81", 2 },
        { "sums nothing above: a shop", "TOTAL WINE & MORE", "-25.00", 3 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Amount" },
            { { "06/22/2024", "CHECKCARD", "-0.40" }, { "06/28/2024", "CHE", "-1.41" }, { "", c.total, c.amount } }));
        ASSERT_EQ(out.size(), c.rows);
        // The row just above must come out unchanged: a dropped total may not be joined to its
        // memo as a continuation line.
        EXPECT_EQ(out[1]->RawMemo(), QStringLiteral("CHE"));
    }
}

// "TOTAL AMOUNT DUE" repeats the "TOTAL" line dropped before it: a total
// too, whatever the rows above sum to.
TEST_F(EmissionTest, ATotalRepeatingTheDroppedTotalIsDropped)
{
    // The rows add up to 412.16 - 4.20 = 407.96, so summing can't explain 702.10. The second line
    // goes because it repeats the amount of the total just dropped. TOTAL WINE carries another
    // amount, -12.00, and stays.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Amount" },
        { { "07/02/2023", "PAYMENT BY INTERNET", "412.16" }, { "07/03/2023", "BREAKFAST", "-4.20" },
            { "", "TOTAL", "702.10" }, { "", "TOTAL AMOUNT DUE", "702.10" },
            { "", "TOTAL WINE", "-12.00" } }));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2]->RawMemo(), QStringLiteral("TOTAL WINE"));
}

TEST_F(EmissionTest, RowWithoutAnyDateIsDropped)
{
    // The same dateless row would be kept if a dated one came before it; as the first row of the
    // run it has no date to take over.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Amount" },
        { { "", "Store", "-4.50" } }));
    EXPECT_TRUE(out.empty());
    // The drop is reported in the log, and this test depends on the exact wording of that line.
    EXPECT_TRUE(LogHasLine(QStringLiteral("pt.free!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!")));
}

TEST_F(EmissionTest, LineWithoutAmountContinuesTheDescriptionOnce)
{
    // The empty amount is what makes a row a continuation: the wrapped lines repeat the date and
    // are still not transactions of their own. The balance row has no amount either, and its 95.50
    // in the balance column does not count as one.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Amount", "Balance" },
        { { "03/05/2024", "Coffee shop", "-4.50", "95.50" }, { "03/05/2024", "Main Street", "", "" },
            { "03/05/2024", "second wrap", "", "" }, { "03/06/2024", "Ending Balance", "", "95.50" } }));
    ASSERT_EQ(out.size(), 1u);
    // The third line follows a dropped line, so it has nothing to continue;
    // the balance line is no description.
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("Coffee shop Main Street"));
}

// 05/02/2024 fits both orders and would be 2 May read month first. The row that fits just one
// order settles it for the other, giving 5 February.
TEST_F(EmissionTest, ConfirmedDateOrderIsUsedForTheWholeStatement)
{
    // 13/02/2024 can only be day/month: every date is then read that way.
    const TTransactionList out = EmitOne(MakeTable({ "Date", "Description", "Amount" },
        { { "13/02/2024", "Store", "-1.00" }, { "05/02/2024", "Store", "-2.00" } }));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(DateOf(out[0]->Date()), QDate(2024, 2, 13));
    EXPECT_EQ(DateOf(out[1]->Date()), QDate(2024, 2, 5));
}

// --- the year of a period over a new year -----------------------------------

struct TYearCase {
    const char* what;
    QDate date;
    // An invalid QDate in `from` and `to` stands for a table without a period.
    QDate from;
    QDate to;
    QDate expected;
};

TEST_F(EmissionTest, YearCorrectionFollowsThePeriodMonths)
{
    // The month picks the year: in a period from December 2023 to January 2024, December belongs
    // to 2023 and January to 2024, whichever year was read. That moves dates both back and
    // forward. For 29 February 2024 in a period starting in February 2023 the target would be 29
    // February 2023, which does not exist, so the date is left alone.
    const TYearCase cases[] = {
        { "December row of a Dec-Jan period goes to the first year", QDate(2024, 12, 20), QDate(2023, 12, 15),
            QDate(2024, 1, 14), QDate(2023, 12, 20) },
        { "January row stays in the second year", QDate(2024, 1, 5), QDate(2023, 12, 15), QDate(2024, 1, 14),
            QDate(2024, 1, 5) },
        { "January row read in the first year moves on", QDate(2023, 1, 5), QDate(2023, 12, 15),
            QDate(2024, 1, 14), QDate(2024, 1, 5) },
        { "no period: unchanged", QDate(2024, 6, 1), QDate(), QDate(), QDate(2024, 6, 1) },
        { "29 February that does not exist in the target year stays as read", QDate(2024, 2, 29),
            QDate(2023, 2, 1), QDate(2024, 1, 31), QDate(2024, 2, 29) },
    };
    for (const TYearCase& c : cases) {
        // Dates travel as day counts in a double, and 0 means that no period is known.
        const double from = c.from.isValid() ? Day(c.from.year(), c.from.month(), c.from.day()) : 0;
        const double to = c.to.isValid() ? Day(c.to.year(), c.to.month(), c.to.day()) : 0;
        const double moved = CorrectYearForPeriod(Day(c.date.year(), c.date.month(), c.date.day()), from, to);
        EXPECT_EQ(DateOf(moved), c.expected) << c.what;
        // Day() puts 13/24 of a day on each date, so a correction that rebuilt the date from year,
        // month and day alone would lose the fraction. The tolerance of 1e-6 days is under a tenth
        // of a second.
        EXPECT_NEAR(moved - std::floor(moved), 13.0 / 24.0, 1e-6) << c.what << ": the time of day is kept";
    }
}

TEST_F(EmissionTest, RowsOfAPeriodOverANewYearGetTheirYears)
{
    // The rows print no year, so both are first read in 2023. That suits 12/20, but 01/05 then
    // falls before the period starts and has to be moved to 2024.
    TDateHelper::SetStatementYear(Ctx(), 2023);
    auto table = MakeTable({ "Date", "Description", "Amount" },
        { { "12/20", "Store", "-1.00" }, { "01/05", "Store", "-2.00" } });
    table->fromdate = Day(2023, 12, 15);
    table->todate = Day(2024, 1, 14);
    const TTransactionList out = EmitOne(std::move(table));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(DateOf(out[0]->Date()), QDate(2023, 12, 20));
    EXPECT_EQ(DateOf(out[1]->Date()), QDate(2024, 1, 5));
}

TEST_F(EmissionTest, LeapDayOutsideTheTargetYearDoesNotStopTheConversion)
{
    // The years are printed here and are corrected all the same: 03/01/2024 becomes 1 March 2023,
    // inside the period. The leap day before it can't be moved, keeps 2024 and must not hold up
    // the rows after it.
    auto table = MakeTable({ "Date", "Description", "Amount" },
        { { "02/29/2024", "Leap", "-1.00" }, { "03/01/2024", "After", "-2.00" } });
    table->fromdate = Day(2023, 2, 1);
    table->todate = Day(2024, 1, 31);
    const TTransactionList out = EmitOne(std::move(table));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(DateOf(out[0]->Date()), QDate(2024, 2, 29));
    EXPECT_EQ(DateOf(out[1]->Date()), QDate(2023, 3, 1));
}

// --- tables, side-by-side rows, the account ----------------------------------

TEST_F(EmissionTest, SkippedTableYieldsNothing)
{
    // The row is a complete one that would otherwise be emitted, so the empty result can only come
    // from the skip flag.
    auto table = MakeTable({ "Date", "Description", "Amount" }, { { "03/05/2024", "Store", "-4.50" } });
    table->skip = true;
    EXPECT_TRUE(EmitOne(std::move(table)).empty());
    EXPECT_TRUE(LogHasLine(QStringLiteral("skip")));
}

TEST_F(EmissionTest, SecondTransactionOnTheSameRowIsEmitted)
{
    // One printed row gives two transactions, the left one first. The second takes date, text and
    // amount from its own three columns and inherits nothing from the first.
    const TTransactionList out = EmitOne(
        MakeTable({ "Date", "Description", "Amount", "Date #3", "Description #4", "Amount #5" },
            { { "03/05/2024", "Coffee", "-4.50", "03/06/2024", "Tea", "-3.00" } }));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]->RawMemo(), QStringLiteral("Tea"));
    EXPECT_EQ(DateOf(out[1]->Date()), QDate(2024, 3, 6));
    EXPECT_DOUBLE_EQ(out[1]->Amount(), -3.00);
}

TEST_F(EmissionTest, EveryTransactionIsFiledUnderTheDefaultAccount)
{
    // Two tables, to show that the account is made once for the run and shared: one account
    // holding both transactions, not one for each table.
    TCompleteTableList tables;
    tables.push_back(MakeTable({ "Date", "Description", "Amount" }, { { "03/05/2024", "A", "-1.00" } }));
    tables.push_back(MakeTable({ "Date", "Description", "Amount" }, { { "03/06/2024", "B", "-2.00" } }));
    const TTransactionList out = Emit(tables);
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(Accounts().Count(), 1);
    for (const auto& t : out) {
        // An assertion that stops the test, because the next line follows the pointer.
        ASSERT_NE(t->Account(), nullptr);
        EXPECT_EQ(t->Account()->AccountLabel(), QStringLiteral("Default"));
    }
    EXPECT_EQ(Accounts().At(0)->Transactions().size(), 2u);
}

TEST_F(EmissionTest, LastDateCarriesAcrossTables)
{
    // The date to inherit belongs to the run, not to the table, so a table continued on the next
    // page can start with a dateless row. This makes the order of the tables matter: swapped, B
    // would have no date to take and would be dropped.
    TCompleteTableList tables;
    tables.push_back(MakeTable({ "Date", "Description", "Amount" }, { { "03/05/2024", "A", "-1.00" } }));
    tables.push_back(MakeTable({ "Date", "Description", "Amount" }, { { "", "B", "-2.00" } }));
    const TTransactionList out = Emit(tables);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(DateOf(out[1]->Date()), QDate(2024, 3, 5));
}

} // namespace
