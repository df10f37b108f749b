// The regular layout and the four fixed layouts, row by row.

#include "outputfixture.h"

#include "model/parsedaccount.h"
#include "output/outputtargets.h"
#include "output/parsedtransactionview.h"

namespace {

QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* i : items)
        list.append(QString::fromUtf8(i));
    return list;
}

using Layouts = OutputTest;

TEST_F(Layouts, RegularHeaderHasTenColumns)
{
    EXPECT_EQ(TParsedTransactionView::Header(),
        L({ "Row #", "Date", "Amount", "Withdrawal", "Deposit", "Name (Payee/r)", "Description",
            "Doc/Check #", "Reference", "Balance" }));
    EXPECT_EQ(TParsedTransactionView::ColumnCount(), 10);
}

TEST_F(Layouts, RegularRowOfMoneyOutAndMoneyInInOutputFormats)
{
    TParsedTransaction& out = MoneyOut();
    TParsedTransaction& in = MoneyIn();
    EXPECT_EQ(TParsedTransactionView::Row(out, true),
        L({ "1", "03/07/2024", "-12.50", "12.50", "", "Coffee Shop", "POS PURCHASE 1234", "1045", "REF7",
            "987.50" }));
    EXPECT_EQ(TParsedTransactionView::Row(in, true),
        L({ "2", "03/15/2024", "1234.56", "", "1234.56", "Acme Corp", "PAYROLL", "", "", "2222.06" }));
}

TEST_F(Layouts, RegularRowFollowsTheOutputDateFormat)
{
    TParsedTransactionView::SetOutputDateFormat(
        TDateHelper::NormalizeDateFormat(QStringLiteral("YYYY-MM-DD")));
    EXPECT_EQ(TParsedTransactionView::Row(MoneyOut(), true)[1], QStringLiteral("2024-03-07"));
}

TEST_F(Layouts, ViewFormatsUseTheRegionalSeparators)
{
    SetRegional(commaDecimal());
    TParsedTransaction& in = Make(Tx().in(1234.5).balance(-9876543.21));
    const QStringList view = TParsedTransactionView::Row(in, false);
    EXPECT_EQ(view[2], QStringLiteral("1.234,50"));
    EXPECT_EQ(view[4], QStringLiteral("1.234,50"));
    EXPECT_EQ(view[9], QStringLiteral("-9.876.543,21"));
    // The same transaction for a file: "." and no grouping.
    const QStringList output = TParsedTransactionView::Row(in, true);
    EXPECT_EQ(output[2], QStringLiteral("1234.50"));
    EXPECT_EQ(output[9], QStringLiteral("-9876543.21"));
}

TEST_F(Layouts, ViewAndOutputDateFormatsAreSeparate)
{
    TParsedTransactionView::SetViewDateFormat(QStringLiteral("DD/MM/YYYY"));
    TParsedTransactionView::SetOutputDateFormat(QStringLiteral("YYYY\"-\"MM\"-\"DD"));
    SetRegional(commaDecimal());
    TParsedTransaction& T = MoneyOut();
    EXPECT_EQ(TParsedTransactionView::Row(T, false)[1], QStringLiteral("07.03.2024"));
    EXPECT_EQ(TParsedTransactionView::Row(T, true)[1], QStringLiteral("2024-03-07"));
}

TEST_F(Layouts, SettersTakeEffectAtTheNextSetFormats)
{
    TParsedTransaction& T = MoneyOut();
    TParsedTransactionView::SetFormats(true);
    TParsedTransactionView::SetOutputAmountFormat(QStringLiteral("0.000"));
    EXPECT_EQ(TParsedTransactionView::ColumnValue(T, 2), QStringLiteral("-12.50"));
    TParsedTransactionView::SetFormats(true);
    EXPECT_EQ(TParsedTransactionView::ColumnValue(T, 2), QStringLiteral("-12.500"));
}

TEST_F(Layouts, RowReusesTheGivenList)
{
    QStringList row { QStringLiteral("stale"), QStringLiteral("values") };
    QStringList& result = TParsedTransactionView::Row(MoneyIn(), true, row);
    EXPECT_EQ(&result, &row);
    EXPECT_EQ(row.size(), 10);
    EXPECT_EQ(row[0], QStringLiteral("2"));
}

TEST_F(Layouts, ColumnValueOutsideTheLayoutIsEmpty)
{
    TParsedTransaction& T = MoneyOut();
    EXPECT_EQ(TParsedTransactionView::ColumnValue(T, 10), QString());
    EXPECT_EQ(TParsedTransactionView::ColumnValue(T, -1), QString());
}

TEST_F(Layouts, BalanceIsWrittenEvenWhenZeroAndDateEmptyWithoutOne)
{
    TParsedTransaction& T = Make(Tx().date(QDate()).out(1));
    const QStringList row = TParsedTransactionView::Row(T, true);
    EXPECT_EQ(row[1], QString());
    EXPECT_EQ(row[9], QStringLiteral("0.00"));
}

TEST_F(Layouts, NumberAndDateColumnLists)
{
    EXPECT_EQ(TParsedTransactionView::RightColumns(),
        L({ "Row #", "Debit", "Credit", "Amount", "Price", "Rate", "Quantity of Shares", "Commission",
            "Withdrawal", "Deposit", "Balance", "Split 1", "Split 2", "Split 3", "Split 4", "Split 5",
            "Split 6", "Split 7", "Split 8" }));
    const QStringList dateAmount = TParsedTransactionView::DateAmountColumns();
    EXPECT_EQ(dateAmount.mid(0, 19), TParsedTransactionView::RightColumns());
    EXPECT_EQ(dateAmount.mid(19), L({ "Date", "Settle Date", "Trade Date", "Initiated" }));
    // The regular layout's typed columns.
    QStringList typed;
    for (int i = 0; i < TParsedTransactionView::ColumnCount(); ++i) {
        if (dateAmount.contains(TParsedTransactionView::Header()[i]))
            typed.append(TParsedTransactionView::Header()[i]);
    }
    EXPECT_EQ(typed, L({ "Row #", "Date", "Amount", "Withdrawal", "Deposit", "Balance" }));
}

TEST_F(Layouts, ColumnKindsOfTheRegularLayout)
{
    using K = TColumnKind;
    const std::vector<K> expected { K::Number, K::Date, K::Number, K::Number, K::Number, K::Text, K::Text,
        K::Text, K::Text, K::Number };
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(TParsedTransactionView::ColumnKind(i), expected[static_cast<size_t>(i)]) << "column " << i;
    EXPECT_EQ(TParsedTransactionView::ColumnKind(10), K::Text);
}

TEST_F(Layouts, TranslatedTitlesReachEveryListAlsoOneBuiltBefore)
{
    const QStringList& header = TParsedTransactionView::Header(); // built with the English titles
    EXPECT_EQ(header[2], QStringLiteral("Amount"));
    ASSERT_TRUE(SetColumnTitleByKey(10022, QStringLiteral("Betrag")));
    EXPECT_FALSE(SetColumnTitleByKey(10018, QStringLiteral("Konto"))) << "not a title of these layouts";
    // A language chosen after the grid was shown titles the grid and the
    // written file alike.
    EXPECT_EQ(TParsedTransactionView::Header()[2], QStringLiteral("Betrag"));
    EXPECT_EQ(header[2], QStringLiteral("Betrag")) << "the shared list itself is rebuilt";
    EXPECT_TRUE(TParsedTransactionView::DateAmountColumns().contains(QStringLiteral("Betrag")));
    EXPECT_TRUE(TParsedTransactionView::RightColumns().contains(QStringLiteral("Betrag")));
    // The column is still a number column: kinds follow identity, not text.
    EXPECT_EQ(TParsedTransactionView::ColumnKind(2), TColumnKind::Number);
}

TEST_F(Layouts, QuickBooksOnlineIgnoresTheOutputDateFormat)
{
    TParsedTransactionView::SetOutputDateFormat(QStringLiteral("YYYY\"-\"MM\"-\"DD"));
    EXPECT_EQ(TParsedTransactionView::QBHeader(), L({ "Date", "Description", "Amount" }));
    EXPECT_EQ(
        TParsedTransactionView::QBRow(MoneyOut()), L({ "03/07/2024", "POS PURCHASE 1234 REF7", "-12.50" }));
    EXPECT_EQ(TParsedTransactionView::QBRow(MoneyIn()), L({ "03/15/2024", "PAYROLL", "1234.56" }));
}

TEST_F(Layouts, XeroFollowsTheOutputDateFormat)
{
    EXPECT_EQ(TParsedTransactionView::XeroHeader(),
        L({ "Date", "Amount", "Payee", "Description", "Reference", "Check Number" }));
    EXPECT_EQ(TParsedTransactionView::XeroRow(MoneyOut()),
        L({ "03/07/2024", "-12.50", "Coffee Shop", "POS PURCHASE 1234", "REF7", "1045" }));
    TParsedTransactionView::SetOutputDateFormat(QStringLiteral("DD\"/\"MM\"/\"YYYY"));
    EXPECT_EQ(TParsedTransactionView::XeroRow(MoneyIn()),
        L({ "15/03/2024", "1234.56", "Acme Corp", "PAYROLL", "", "" }));
}

TEST_F(Layouts, MintWritesMagnitudesWithCreditOrDebit)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    account->SetAccountName(QStringLiteral(u"Compte Épargne"));
    TParsedTransaction& out = MoneyOut();
    out.SwitchAccount(account);
    out.SetRawClass(QStringLiteral("Travel"));
    out.SetRawCategory(QStringLiteral(" Dining "));
    EXPECT_EQ(TParsedTransactionView::MintHeader(),
        L({ "Date", "Description", "Original Description", "Amount", "Transaction Type", "Category",
            "Account Name", "Labels", "Notes" }));
    EXPECT_EQ(TParsedTransactionView::MintRow(out),
        L({ "3/07/2024", "Coffee Shop", "Coffee Shop", "12.50", "debit", "Dining", "Compte Epargne", "Travel",
            "POS PURCHASE 1234 REF7" }));
    EXPECT_EQ(TParsedTransactionView::MintRow(MoneyIn()),
        L({ "3/15/2024", "Acme Corp", "Acme Corp", "1234.56", "credit", "", "", "", "PAYROLL" }));
}

TEST_F(Layouts, MintDescriptionFallsBackToMemoThenCategory)
{
    TParsedTransaction& memoOnly
        = Make(Tx().out(3).payee(QStringLiteral("  ")).memo(QStringLiteral(" ATM ")));
    EXPECT_EQ(TParsedTransactionView::MintRow(memoOnly)[1], QStringLiteral("ATM"));
    TParsedTransaction& categoryOnly = Make(Tx().out(3).category(QStringLiteral("Groceries")));
    const QStringList row = TParsedTransactionView::MintRow(categoryOnly);
    EXPECT_EQ(row[1], QStringLiteral("Groceries"));
    EXPECT_EQ(row[2], QStringLiteral("Groceries"));
}

TEST_F(Layouts, MintAmountOfMoneyOutAndZero)
{
    TParsedTransaction& three = Make(Tx().out(3));
    EXPECT_EQ(TParsedTransactionView::MintRow(three)[3], QStringLiteral("3.00"));
    EXPECT_EQ(TParsedTransactionView::MintRow(three)[4], QStringLiteral("debit"));
    TParsedTransaction& zero = Make(Tx());
    EXPECT_EQ(TParsedTransactionView::MintRow(zero)[3], QStringLiteral("0.00"));
    EXPECT_EQ(TParsedTransactionView::MintRow(zero)[4], QStringLiteral("debit"));
}

TEST_F(Layouts, POSHUsesDayMonthYear)
{
    TParsedTransactionView::SetOutputAmountFormat(QStringLiteral(",0.000;-,0.000"));
    EXPECT_EQ(TParsedTransactionView::POSHHeader(), L({ "tran_date", "tran_amount", "description" }));
    EXPECT_EQ(
        TParsedTransactionView::POSHRow(MoneyOut()), L({ "07/03/2024", "-12.50", "POS PURCHASE 1234 REF7" }));
    EXPECT_EQ(TParsedTransactionView::POSHRow(MoneyIn()), L({ "15/03/2024", "1234.56", "PAYROLL" }));
}

TEST_F(Layouts, FixedLayoutsWriteDotsOnACommaDecimalSystem)
{
    SetRegional(commaDecimal());
    TParsedTransaction& in = MoneyIn();
    EXPECT_EQ(TParsedTransactionView::QBRow(in)[2], QStringLiteral("1234.56"));
    EXPECT_EQ(TParsedTransactionView::XeroRow(in)[1], QStringLiteral("1234.56"));
    EXPECT_EQ(TParsedTransactionView::MintRow(in)[3], QStringLiteral("1234.56"));
    EXPECT_EQ(TParsedTransactionView::POSHRow(in)[1], QStringLiteral("1234.56"));
    // Fixed patterns quote their slashes: the regional "." does not apply.
    EXPECT_EQ(TParsedTransactionView::QBRow(in)[0], QStringLiteral("03/15/2024"));
}

struct CleanupCase {
    const char* what;
    const char16_t* input;
    const char16_t* expected;
};

// Failure messages name the case.
void PrintTo(const CleanupCase& c, std::ostream* os)
{
    *os << c.what;
}

class MintCleanupCases : public ::testing::TestWithParam<CleanupCase> { };

TEST_P(MintCleanupCases, Replaces)
{
    const CleanupCase& c = GetParam();
    EXPECT_EQ(
        TParsedTransactionView::MintCleanup(QString::fromUtf16(c.input)), QString::fromUtf16(c.expected))
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Output, MintCleanupCases,
    ::testing::Values(CleanupCase { "euro sign and accents", u"Café Señor €5", u"Cafe Senor E5" },
        CleanupCase { "every lower-case letter", u"áâéíóúüñ", u"aaeiouun" },
        CleanupCase { "every capital", u"ÁÂÉÍÓÚÝÑ", u"AAEIOUYN" },
        CleanupCase { "letters not in the list stay", u"àèçöÜ ý", u"àèçöÜ ý" },
        CleanupCase { "plain text unchanged", u"ACME, Inc. #12", u"ACME, Inc. #12" },
        CleanupCase { "empty", u"", u"" }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The eight targets keep their numbers; the statement formats follow them.
TEST(OutputTargets, TargetsInNumberOrder)
{
    QStringList list { QStringLiteral("old") };
    FillCSVTargets(&list);
    EXPECT_EQ(list,
        L({ "Regular CSV", "XLSX Excel", "XLS Excel", "CSV Quickbooks Online", "CSV Xero",
            "Quicken Mac (CSV Mint)", "POSH", "Clipboard", "OFX", "QFX", "QIF", "CAMT.053",
            "hledger / Ledger journal", "Beancount" }));
    FillCSVTargets(nullptr);
    EXPECT_EQ(CSVTargetIndex(QStringLiteral("OFX")), CSVTarget::OFX);
    EXPECT_EQ(CSVTargetIndex(QStringLiteral("Beancount")), CSVTarget::Beancount);
    EXPECT_FALSE(IsStatementFormat(CSVTarget::Clipboard));
    EXPECT_TRUE(IsStatementFormat(CSVTarget::OFX));
    EXPECT_TRUE(IsStatementFormat(CSVTarget::Beancount));
    EXPECT_FALSE(IsStatementFormat(CSVTarget::Count));
    EXPECT_EQ(CSVTargetIndex(QStringLiteral("Regular CSV")), CSVTarget::RegularCSV);
    EXPECT_EQ(CSVTargetIndex(QStringLiteral("XLS Excel")), CSVTarget::XLS);
    EXPECT_EQ(CSVTargetIndex(QStringLiteral("Quicken Mac (CSV Mint)")), CSVTarget::Mint);
    EXPECT_EQ(CSVTargetIndex(QStringLiteral("Clipboard")), CSVTarget::Clipboard);
    EXPECT_EQ(CSVTargetIndex(QStringLiteral("clipboard")), -1);
}

} // namespace
