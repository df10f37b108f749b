#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"

#include "modelfixture.h"

#include <cmath>
#include <functional>

namespace {

using Writer = std::function<void(TParsedTransaction&)>;
using TextReader = std::function<QString(const TParsedTransaction&)>;

class TransactionTest : public ModelTest { };

TEST_F(TransactionTest, NewTransactionIsBlank)
{
    const TParsedTransaction t;
    EXPECT_EQ(t.Rate(), 1.0);
    EXPECT_EQ(t.Amount(), 0.0);
    EXPECT_EQ(t.Date(), 0.0);
    EXPECT_EQ(t.Id(), 0);
    EXPECT_EQ(t.Price(), 0.0);
    EXPECT_TRUE(t.Memo().isEmpty());
    EXPECT_FALSE(t.isTouched());
    EXPECT_FALSE(t.HasAmount());
    EXPECT_FALSE(t.HasMemo());
    EXPECT_FALSE(t.HasCategory());
    EXPECT_TRUE(t.Splits().empty());
    EXPECT_EQ(t.Account(), nullptr);
    EXPECT_EQ(Accounts().Count(), 0) << "a plain transaction creates no account";
}

struct AmountCase {
    const char* what;
    double written;
    double in;
    double out;
};

TEST_F(TransactionTest, AmountWriterSplitsIntoMoneyInAndOut)
{
    const AmountCase cases[] = {
        { "positive is money in", 12.5, 12.5, 0 },
        { "negative is money out as a magnitude", -7.25, 0, 7.25 },
        { "zero clears both sides", 0, 0, 0 },
    };
    for (const AmountCase& c : cases) {
        TParsedTransaction t;
        t.SetAmountIn(99);
        t.SetAmountOut(42);
        t.SetAmount(c.written);
        EXPECT_EQ(t.AmountIn(), c.in) << c.what;
        EXPECT_EQ(t.AmountOut(), c.out) << c.what;
        EXPECT_EQ(t.Amount(), c.written) << c.what;
        EXPECT_FALSE(std::signbit(t.AmountOut())) << c.what << ": no negative zero";
        EXPECT_TRUE(t.HasAmount()) << c.what;
        EXPECT_TRUE(t.isTouched()) << c.what;
    }
}

TEST_F(TransactionTest, InAndOutWritersKeepTheOtherSide)
{
    TParsedTransaction t;
    t.SetAmountIn(10);
    EXPECT_TRUE(t.HasAmount());
    t.SetAmountOut(3);
    EXPECT_EQ(t.AmountIn(), 10.0);
    EXPECT_EQ(t.Amount(), 7.0);

    TParsedTransaction u;
    u.SetAmountOut(4);
    EXPECT_TRUE(u.HasAmount());
    EXPECT_EQ(u.Amount(), -4.0);
}

TEST_F(TransactionTest, FirstDateBecomesInitiatedDate)
{
    TParsedTransaction t;
    t.SetDate(Day(2024, 3, 1));
    t.SetDate(Day(2024, 3, 9));
    EXPECT_EQ(t.Date(), Day(2024, 3, 9));
    EXPECT_EQ(t.InitiatedDate(), Day(2024, 3, 1));

    TParsedTransaction given;
    given.SetInitiatedDate(Day(2024, 2, 27));
    given.SetDate(Day(2024, 3, 1));
    EXPECT_EQ(given.InitiatedDate(), Day(2024, 2, 27)) << "an initiated date of its own stays";

    TParsedTransaction cleared;
    cleared.SetDate(0);
    cleared.SetDate(Day(2024, 3, 5));
    EXPECT_EQ(cleared.InitiatedDate(), Day(2024, 3, 5)) << "writing no date fills nothing";
}

struct PriceCase {
    const char* what;
    double stored;
    double amount;
    double commission;
    double quantity;
    double expected;
};

TEST_F(TransactionTest, PriceIsDerivedWhenNotGiven)
{
    const PriceCase cases[] = {
        { "commission comes off the amount", 0, -1005, 5, 10, 100 },
        { "signs do not matter", 0, 1005, -5, -10, 100 },
        { "a stored price wins", 12.5, -1005, 5, 10, 12.5 },
        { "no quantity, no price", 0, -1005, 5, 0, 0 },
        { "no amount, no price", 0, 0, 5, 10, 0 },
        { "four decimals", 0, 10, 0, 3, 3.3333 },
        { "half rounds to even, down", 0, 1, 0, 32, 0.0312 },
        { "half rounds to even, up", 0, 3, 0, 32, 0.0938 },
    };
    for (const PriceCase& c : cases) {
        TParsedTransaction t;
        t.SetPrice(c.stored);
        t.SetAmount(c.amount);
        t.SetCommission(c.commission);
        t.SetQuantity(c.quantity);
        EXPECT_DOUBLE_EQ(t.Price(), c.expected) << c.what;
    }
}

TEST_F(TransactionTest, WritersSetTheTouchedFlag)
{
    const std::pair<const char*, Writer> writers[] = {
        { "Row", [](auto& t) { t.SetRow(3); } },
        { "TransactionId", [](auto& t) { t.SetTransactionId(3); } },
        { "RawDate", [](auto& t) { t.SetRawDate(QStringLiteral("03/01")); } },
        { "Date", [](auto& t) { t.SetDate(45000); } },
        { "SettleDate", [](auto& t) { t.SetSettleDate(45000); } },
        { "TradeDate", [](auto& t) { t.SetTradeDate(45000); } },
        { "InitiatedDate", [](auto& t) { t.SetInitiatedDate(45000); } },
        { "TransactionType", [](auto& t) { t.SetTransactionType(1); } },
        { "AmountIn", [](auto& t) { t.SetAmountIn(1); } },
        { "AmountOut", [](auto& t) { t.SetAmountOut(1); } },
        { "Amount", [](auto& t) { t.SetAmount(1); } },
        { "Category", [](auto& t) { t.SetCategory(1); } },
        { "Rate", [](auto& t) { t.SetRate(2); } },
        { "RawClass", [](auto& t) { t.SetRawClass(QStringLiteral("x")); } },
        { "ParentClass", [](auto& t) { t.SetParentClass(QStringLiteral("x")); } },
        { "IIFType", [](auto& t) { t.SetIIFType(QStringLiteral("x")); } },
        { "RawCategory", [](auto& t) { t.SetRawCategory(QStringLiteral("x")); } },
        { "RawTag", [](auto& t) { t.SetRawTag(QStringLiteral("x")); } },
        { "RawMemo", [](auto& t) { t.SetRawMemo(QStringLiteral("x")); } },
        { "Memo", [](auto& t) { t.SetMemo(QStringLiteral("x")); } },
        { "Payee", [](auto& t) { t.SetPayee(QStringLiteral("x")); } },
        { "RawName", [](auto& t) { t.SetRawName(QStringLiteral("x")); } },
        { "NameType", [](auto& t) { t.SetNameType(QStringLiteral("x")); } },
        { "Reference", [](auto& t) { t.SetReference(QStringLiteral("x")); } },
        { "Reference2", [](auto& t) { t.SetReference2(QStringLiteral("x")); } },
        { "CheckNum", [](auto& t) { t.SetCheckNum(QStringLiteral("x")); } },
        { "TransType", [](auto& t) { t.SetTransType(QStringLiteral("x")); } },
        { "AlreadyAdded", [](auto& t) { t.SetAlreadyAdded(1); } },
        { "Balance", [](auto& t) { t.SetBalance(1); } },
        { "Address", [](auto& t) { t.SetAddress(QStringLiteral("x")); } },
        { "Address2", [](auto& t) { t.SetAddress2(QStringLiteral("x")); } },
        { "Cleared", [](auto& t) { t.SetCleared(QStringLiteral("x")); } },
        { "Reimbursed", [](auto& t) { t.SetReimbursed(QStringLiteral("x")); } },
        { "InvestmentAction", [](auto& t) { t.SetInvestmentAction(QStringLiteral("BUY")); } },
        { "SecurityName", [](auto& t) { t.SetSecurityName(QStringLiteral("x")); } },
        { "SecurityID", [](auto& t) { t.SetSecurityID(QStringLiteral("x")); } },
        { "Ticker", [](auto& t) { t.SetTicker(QStringLiteral("x")); } },
        { "SecurityType", [](auto& t) { t.SetSecurityType(QStringLiteral("x")); } },
        { "Price", [](auto& t) { t.SetPrice(1); } },
        { "Quantity", [](auto& t) { t.SetQuantity(1); } },
        { "Commission", [](auto& t) { t.SetCommission(1); } },
        { "AmountTransferred", [](auto& t) { t.SetAmountTransferred(1); } },
        { "SplitPart", [](auto& t) { t.SetSplitPart(true); } },
        { "SplitParent", [](auto& t) { t.SetSplitParent(true); } },
        { "Fees", [](auto& t) { t.SetFees(1); } },
        { "Markup", [](auto& t) { t.SetMarkup(1); } },
        { "OptionSellType", [](auto& t) { t.SetOptionSellType(QStringLiteral("x")); } },
        { "OptionBuyType", [](auto& t) { t.SetOptionBuyType(QStringLiteral("x")); } },
        { "IsAdjustment", [](auto& t) { t.SetIsAdjustment(true); } },
        { "Entry", [](auto& t) { t.SetEntry(QStringLiteral("x")); } },
        { "Billable", [](auto& t) { t.SetBillable(true); } },
        { "MappedPayee", [](auto& t) { t.SetMappedPayee(QStringLiteral("x")); } },
        { "InvItem", [](auto& t) { t.SetInvItem(QStringLiteral("x")); } },
        { "Currency", [](auto& t) { t.SetCurrency(QStringLiteral("EUR")); } },
        { "MappedCategory", [](auto& t) { t.SetMappedCategory(QStringLiteral("x")); } },
    };
    for (const auto& [what, write] : writers) {
        TParsedTransaction t;
        write(t);
        EXPECT_TRUE(t.isTouched()) << what;
    }

    TParsedTransaction untouched;
    untouched.SetRawInvestmentAction(QStringLiteral("Bought"));
    EXPECT_EQ(untouched.RawInvestmentAction(), QStringLiteral("Bought"));
    EXPECT_FALSE(untouched.isTouched()) << "the raw investment action is the one writer without the flag";
}

// The same messy text through every writer: the normalising ones clean it,
// the others keep it as given.
TEST_F(TransactionTest, TextWritersNormaliseWhereTheyShould)
{
    const QString messy = QStringLiteral(u"Joe\u2018s \u2022 Bar &amp; Grill");
    const QString clean = QStringLiteral("Joe's - Bar and Grill");
    struct TextWriter {
        const char* what;
        Writer write;
        TextReader read;
        bool normalised;
    };
    const auto set = [&messy](void (TParsedTransaction::*setter)(const QString&)) {
        return [setter, &messy](TParsedTransaction& t) { (t.*setter)(messy); };
    };
    const TextWriter writers[] = {
        { "Address", set(&TParsedTransaction::SetAddress), &TParsedTransaction::Address, true },
        { "Address2", set(&TParsedTransaction::SetAddress2), &TParsedTransaction::Address2, true },
        { "CheckNum", set(&TParsedTransaction::SetCheckNum), &TParsedTransaction::CheckNum, true },
        { "MappedPayee", set(&TParsedTransaction::SetMappedPayee), &TParsedTransaction::MappedPayee, true },
        { "Memo", set(&TParsedTransaction::SetMemo), &TParsedTransaction::Memo, true },
        { "NameType", set(&TParsedTransaction::SetNameType), &TParsedTransaction::NameType, true },
        { "Currency", set(&TParsedTransaction::SetCurrency), &TParsedTransaction::Currency, true },
        { "Payee", set(&TParsedTransaction::SetPayee), &TParsedTransaction::Payee, true },
        { "RawCategory", set(&TParsedTransaction::SetRawCategory), &TParsedTransaction::RawJustCategory, true },
        { "RawMemo", set(&TParsedTransaction::SetRawMemo), &TParsedTransaction::RawMemo, true },
        { "RawName", set(&TParsedTransaction::SetRawName), &TParsedTransaction::RawName, true },
        { "Reference", set(&TParsedTransaction::SetReference), &TParsedTransaction::Reference, true },
        { "Reference2", set(&TParsedTransaction::SetReference2), &TParsedTransaction::Reference2, true },
        { "TransType", set(&TParsedTransaction::SetTransType), &TParsedTransaction::TransType, false },
        { "RawDate", set(&TParsedTransaction::SetRawDate), &TParsedTransaction::RawDate, false },
        { "RawClass", set(&TParsedTransaction::SetRawClass), &TParsedTransaction::RawClass, false },
        { "SecurityName", set(&TParsedTransaction::SetSecurityName), &TParsedTransaction::SecurityName, false },
        { "MappedCategory", set(&TParsedTransaction::SetMappedCategory), &TParsedTransaction::MappedCategory,
            false },
        { "Entry", set(&TParsedTransaction::SetEntry), &TParsedTransaction::Entry, false },
    };
    for (const TextWriter& w : writers) {
        TParsedTransaction t;
        w.write(t);
        EXPECT_EQ(w.read(t), w.normalised ? clean : messy) << w.what;
    }
}

TEST_F(TransactionTest, MemoAndCategoryWritersRecordThatAValueWasGiven)
{
    TParsedTransaction t;
    t.SetRawMemo(QStringLiteral("raw"));
    EXPECT_FALSE(t.HasMemo()) << "the raw memo is not the memo";
    t.SetMemo(QString());
    EXPECT_TRUE(t.HasMemo()) << "even an empty memo counts as given";

    t.SetMappedCategory(QStringLiteral("Old"));
    EXPECT_FALSE(t.HasCategory());
    t.SetRawCategory(QStringLiteral(u"Food \u2022 Drink"));
    EXPECT_TRUE(t.HasCategory());
    EXPECT_EQ(t.RawJustCategory(), QStringLiteral("Food - Drink"));
    EXPECT_EQ(t.MappedCategory(), QStringLiteral("Food - Drink")) << "a new category replaces the mapping";
}

TEST_F(TransactionTest, WritingThePayeeUndoesItsMapping)
{
    TParsedTransaction t;
    t.SetPayee(QStringLiteral("AMZN MKTP"));
    EXPECT_EQ(t.MappedPayee(), QStringLiteral("AMZN MKTP"));
    t.SetMappedPayee(QStringLiteral("Amazon"));
    EXPECT_EQ(t.Payee(), QStringLiteral("AMZN MKTP"));
    t.SetPayee(QStringLiteral("AMZN DIGITAL"));
    EXPECT_EQ(t.MappedPayee(), QStringLiteral("AMZN DIGITAL"));
}

TEST_F(TransactionTest, TagsAreJoinedBySlashes)
{
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("Home, Trip ,Car"), QStringLiteral("Home /Trip /Car") },
        { QStringLiteral("Home , Trip"), QStringLiteral("Home /Trip") },
        { QStringLiteral("Home"), QStringLiteral("Home") },
        { QStringLiteral("a,,b"), QStringLiteral("a / /b") },
        { QStringLiteral(u"Caf\u00E9 &amp; Bar, Work"), QStringLiteral(u"Caf\u00E9 and Bar /Work") },
        { QString(), QString() },
    };
    for (const auto& [input, expected] : cases) {
        TParsedTransaction t;
        t.SetRawTag(input);
        EXPECT_EQ(t.RawTag(), expected) << input.toStdString();
    }
}

TEST_F(TransactionTest, DescriptionAndNotes)
{
    struct Case {
        const char* what;
        QString payee, memo, reference2;
        QString description, notes;
    };
    const Case cases[] = {
        { "payee first", QStringLiteral("Shell"), QStringLiteral("FUEL 123"), QString(), QStringLiteral("Shell"),
            QStringLiteral("FUEL 123") },
        { "memo without payee", QString(), QStringLiteral("FUEL 123"), QStringLiteral("R-9"),
            QStringLiteral("FUEL 123"), QStringLiteral("FUEL 123 R-9") },
        { "reference alone", QString(), QString(), QStringLiteral("R-9"), QString(), QStringLiteral("R-9") },
        { "nothing", QString(), QString(), QString(), QString(), QString() },
    };
    for (const Case& c : cases) {
        TParsedTransaction t;
        t.SetPayee(c.payee);
        t.SetMemo(c.memo);
        t.SetReference2(c.reference2);
        EXPECT_EQ(t.Description(), c.description) << c.what;
        EXPECT_EQ(t.DescriptionOriginal(), c.description) << c.what;
        EXPECT_EQ(t.Notes(), c.notes) << c.what;
    }
}

// The fields a statement row seldom fills are kept apart from the row and
// made on the first write; every transaction without them reads the same
// shared defaults, which a write to one transaction must never change.
TEST_F(TransactionTest, SeldomFilledFieldsAreKeptPerTransaction)
{
    struct Field {
        const char* what;
        Writer write;
        TextReader read;
        QString written;
    };
    const QString x = QStringLiteral("x");
    const auto number = [](double v) { return QString::number(v); };
    const Field fields[] = {
        { "RawDate", [&](auto& t) { t.SetRawDate(x); }, [](const auto& t) { return t.RawDate(); }, x },
        { "SettleDate", [](auto& t) { t.SetSettleDate(45000); }, [&](const auto& t) { return number(t.SettleDate()); }, QStringLiteral("45000") },
        { "TradeDate", [](auto& t) { t.SetTradeDate(45001); }, [&](const auto& t) { return number(t.TradeDate()); }, QStringLiteral("45001") },
        { "RawClass", [&](auto& t) { t.SetRawClass(x); }, [](const auto& t) { return t.RawClass(); }, x },
        { "RawCategory", [&](auto& t) { t.SetRawCategory(x); }, [](const auto& t) { return t.RawJustCategory() + t.MappedCategory(); }, QStringLiteral("xx") },
        { "RawTag", [](auto& t) { t.SetRawTag(QStringLiteral("a,b")); }, [](const auto& t) { return t.RawTag(); }, QStringLiteral("a /b") },
        { "Address", [&](auto& t) { t.SetAddress(x); }, [](const auto& t) { return t.Address(); }, x },
        { "Ticker", [&](auto& t) { t.SetTicker(x); }, [](const auto& t) { return t.Ticker(); }, x },
        { "RawInvestmentAction", [&](auto& t) { t.SetRawInvestmentAction(x); }, [](const auto& t) { return t.RawInvestmentAction(); }, x },
        { "Quantity and Commission give the Price",
            [](auto& t) { t.SetAmount(-103); t.SetQuantity(4); t.SetCommission(3); },
            [&](const auto& t) { return number(t.Price()); }, QStringLiteral("25") },
        { "Fees", [](auto& t) { t.SetFees(2.5); }, [&](const auto& t) { return number(t.Fees()); }, QStringLiteral("2.5") },
        { "Entry", [&](auto& t) { t.SetEntry(x); }, [](const auto& t) { return t.Entry(); }, x },
        { "InvItem", [&](auto& t) { t.SetInvItem(x); }, [](const auto& t) { return t.InvItem(); }, x },
        { "Splits", [](auto& t) { t.AddSplit(std::make_unique<TParsedTransaction>()); },
            [&](const auto& t) { return number(double(t.Splits().size())); }, QStringLiteral("1") },
    };
    for (const Field& f : fields) {
        TParsedTransaction written;
        TParsedTransaction other;
        const QString before = f.read(other);
        f.write(written);
        EXPECT_EQ(f.read(written), f.written) << f.what;
        EXPECT_EQ(f.read(other), before) << f.what << ": another transaction still reads the default";
        EXPECT_EQ(f.read(TParsedTransaction()), before) << f.what << ": a new transaction reads the default";
        for (const Field& g : fields) {
            if (&g != &f && g.read(written) != g.read(other))
                ADD_FAILURE() << "writing " << f.what << " changed " << g.what;
        }
    }
}

// A 10,000-page statement holds 400,000 rows at once: the row record stays
// small, the seldom filled fields being kept apart.
TEST_F(TransactionTest, ARowRecordStaysSmall)
{
    EXPECT_LE(sizeof(TParsedTransaction), 368u);
}

TEST_F(TransactionTest, SplitsAreOwnedAndReadByIndex)
{
    TParsedTransaction parent;
    auto first = std::make_unique<TParsedTransaction>();
    first->SetAmount(-30);
    first->SetRawCategory(QStringLiteral("Groceries"));
    TParsedAccount* account = TParsedAccount::Create(QString());
    auto second = std::make_unique<TParsedTransaction>(account);
    second->SetAmount(-12.5);
    second->SetMappedCategory(QStringLiteral("Household"));

    ASSERT_NE(parent.AddSplit(std::move(first)), nullptr);
    TParsedTransaction* added = parent.AddSplit(std::move(second));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Account(), nullptr) << "split lines belong to no account";
    EXPECT_FALSE(account->HasTransactions());
    EXPECT_EQ(parent.AddSplit(nullptr), nullptr);

    ASSERT_EQ(parent.Splits().size(), 2u);
    EXPECT_EQ(parent.GetSplitAmounts(0), -30.0);
    EXPECT_EQ(parent.GetSplitAmounts(1), -12.5);
    EXPECT_EQ(parent.GetSplitCategory(0), QStringLiteral("Groceries"));
    EXPECT_EQ(parent.GetSplitCategory(1), QStringLiteral("Household"));
    for (int outOfRange : { -1, 2, 1000 }) {
        EXPECT_EQ(parent.GetSplitAmounts(outOfRange), 0.0) << outOfRange;
        EXPECT_TRUE(parent.GetSplitCategory(outOfRange).isEmpty()) << outOfRange;
    }
}

TEST_F(TransactionTest, AccountValuesReadAsEmptyWithoutAnAccount)
{
    TParsedTransaction t;
    EXPECT_TRUE(t.FileName().isEmpty());
    EXPECT_TRUE(t.AccountName().isEmpty());
    EXPECT_TRUE(t.AccountID().isEmpty());
    EXPECT_TRUE(t.ParentAccountName().isEmpty());
    EXPECT_TRUE(t.Currency().isEmpty());
    EXPECT_EQ(t.AccountType(), 0);
    EXPECT_EQ(t.FinalAccountType(), 0);
    EXPECT_EQ(t.AccountOrderId(), 0);
    EXPECT_EQ(t.AccountBalance(), 0.0);
}

TEST_F(TransactionTest, AccountValuesComeFromTheAccountAndItsParent)
{
    TParsedAccount* parent = TParsedAccount::Create(QStringLiteral("family.pdf"));
    parent->SetAccountName(QStringLiteral("Family"));
    parent->SetAccountID(QStringLiteral("900"));
    parent->SetAccountRawType(QStringLiteral("CHECKING"));
    TParsedAccount* account = TParsedAccount::Create(QStringLiteral("visa.pdf"));
    account->SetAccountName(QStringLiteral("Visa"));
    account->SetAccountID(QStringLiteral("1234"));
    account->SetSubAccountID(QStringLiteral("01"));
    account->SetAccountRawType(QStringLiteral("CREDITCARD"));
    account->SetTargetAccountRawType(QStringLiteral("Savings"));
    account->SetBankID(QStringLiteral("B1"));
    account->SetBranchID(QStringLiteral("BR"));
    account->SetIntuBID(QStringLiteral("3000"));
    account->SetFinancialOrganization(QStringLiteral("Bank"));
    account->SetFinancialOrganizationID(QStringLiteral("FI9"));
    account->SetCurrency(QStringLiteral("CAD"));
    account->SetBalance(-250.5);
    account->SetOrderID(4);
    account->SetParentAccount(parent);

    TParsedTransaction t(account);
    EXPECT_EQ(t.FileName(), QStringLiteral("visa.pdf"));
    EXPECT_EQ(t.AccountName(), QStringLiteral("Visa"));
    EXPECT_EQ(t.AccountID(), QStringLiteral("1234-01"));
    EXPECT_EQ(t.AccountRawType(), QStringLiteral("CREDITCARD"));
    EXPECT_EQ(t.AccountType(), 2);
    EXPECT_EQ(t.FinalAccountType(), 8);
    EXPECT_EQ(t.BankID(), QStringLiteral("B1"));
    EXPECT_EQ(t.BranchID(), QStringLiteral("BR"));
    EXPECT_EQ(t.IntuBID(), QStringLiteral("3000"));
    EXPECT_EQ(t.FinancialOrganization(), QStringLiteral("Bank"));
    EXPECT_EQ(t.FinancialOrganizationID(), QStringLiteral("FI9"));
    EXPECT_EQ(t.AccountBalance(), -250.5);
    EXPECT_EQ(t.AccountOrderId(), 4);
    EXPECT_EQ(t.ParentAccountName(), QStringLiteral("Family"));
    EXPECT_EQ(t.ParentAccountID(), QStringLiteral("900"));
    EXPECT_EQ(t.ParentAccountType(), QStringLiteral("CHECKING"));

    EXPECT_EQ(t.Currency(), QStringLiteral("CAD")) << "the account's currency applies";
    t.SetCurrency(QStringLiteral("USD"));
    EXPECT_EQ(t.Currency(), QStringLiteral("USD")) << "the transaction's own currency wins";
}

} // namespace
