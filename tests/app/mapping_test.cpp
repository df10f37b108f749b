#include "app/mapping.h"
#include "common/testcontext.h"
#include "app/mappingaccounts.h"
#include "app/mappingtable.h"
#include "app/storage.h"
#include "model/modelfixture.h"
#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TMappingTable Table(const QStringList& lines)
{
    return TMappingTable::FromLines(lines);
}

// --- MapValue -------------------------------------------------------------------

TEST(MapValue, InputForms)
{
    struct Case {
        const char* what;
        QString line;
        QString source;
        bool wholeValue;
        QString expected;
    };
    const Case cases[] = {
        {"plain: first occurrence replaced, the rest kept", "AMAZON=Amazon Store", "Amazon Mktplace", false, "Amazon Store Mktplace"},
        {"plain: only the first occurrence", "AB=x", "ab ab", false, "x ab"},
        {"plain, whole value: the output", "AMAZON=Amazon Store", "Amazon Mktplace", true, "Amazon Store"},
        {"trailing star: the start kept, the rest replaced", "AMAZON*=Amazon", "Amazon Mktplace", false, "Amazon"},
        {"trailing star in the middle", "MKT*=Market", "Amazon Mktplace", false, "Amazon Market"},
        {"leading star: up to the key replaced", "*MKTPLACE=Store", "Amazon Mktplace Seattle", false, "Store Seattle"},
        {"both stars: the output", "*MKT*=Marketplace", "Amazon Mktplace Seattle", false, "Marketplace"},
        {"star alone matches everything", "*=Uncategorized", "Food", true, "Uncategorized"},
        {"star alone matches an empty value", "*=Uncategorized", "", true, "Uncategorized"},
        {"two stars alone match everything", "**=Other", "", true, "Other"},
        {"no occurrence: the default", "SHELL=Fuel", "Amazon Mktplace", false, "Amazon Mktplace"},
        {"empty output never matches", "AMAZON=", "Amazon Mktplace", false, "Amazon Mktplace"},
        {"blank input never matches", "  =Everything", "Amazon", false, "Amazon"},
        {"input trimmed before the stars are read", " AMAZON* =Amazon", "Amazon Mktplace", false, "Amazon"},
        {"found anywhere, not only at the start", "MKTPLACE=Marketplace", "Amazon Mktplace", true, "Marketplace"},
        {"case-insensitive in both directions", "amazon=Amazon Store", "AMAZON MKTPLACE", false, "Amazon Store MKTPLACE"},
        {"positions stay right where upper-casing changes length", "B\u00c4CKER=Baker", "Gro\u00dfe B\u00e4ckerei", false,
         "Gro\u00dfe Bakerei"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapValue(c.source, Table({c.line}), c.source, c.wholeValue), c.expected) << c.what;
}

TEST(MapValue, FirstMatchingLineDecides)
{
    const TMappingTable t = Table({"SHELL=Fuel", "AMAZON*=Amazon", "MKTPLACE=Market", "*=Other"});
    EXPECT_EQ(MapValue("Amazon Mktplace", t, "Amazon Mktplace", false), QStringLiteral("Amazon"));
    EXPECT_EQ(MapValue("Ebay Mktplace", t, "Ebay Mktplace", false), QStringLiteral("Ebay Market"));
    EXPECT_EQ(MapValue("Walmart", t, "Walmart", false), QStringLiteral("Other"));
    EXPECT_EQ(MapValue("x", TMappingTable(), "dflt", false), QStringLiteral("dflt"));
}

TEST(MapValue, PositionsFromTheSourceApplyToTheDefault)
{
    // Payee-to-category mapping: the source is the payee, the default the
    // category read from the statement.
    EXPECT_EQ(MapValue("Amazon Mktplace", Table({"MKT*=Shopping"}), "Retail goods", true), QStringLiteral("Retail Shopping"));
    EXPECT_EQ(MapValue("Amazon Mktplace", Table({"*AMAZON=Shop"}), "Retail goods", true), QStringLiteral("Shop goods"));
    EXPECT_EQ(MapValue("Amazon Mktplace", Table({"*MKTPLACE=Shop"}), "Short", true), QStringLiteral("Shop"));
}

// --- Tables ---------------------------------------------------------------------

TEST(MappingTable, InputsAreUniqueWithoutRegardToCase)
{
    TMappingTable t = Table({"Amazon=A", "AMAZON=B", "Shell=Fuel", "noequals"});
    EXPECT_EQ(t.ToLines(), (QStringList{"Amazon=A", "Shell=Fuel", "noequals="}));
    EXPECT_FALSE(t.AddRow("shell", "x"));
    EXPECT_TRUE(t.AddRow("Walmart", ""));
    EXPECT_FALSE(t.SetRow(0, "SHELL", "x"));
    EXPECT_TRUE(t.SetRow(0, "AMAZON", "Amazon"));
    EXPECT_TRUE(t.HasInput("walmart"));
    EXPECT_EQ(Table({"a=b=c"}).Row(0).output, QStringLiteral("b=c"));
}

TEST(MappingTable, CleanupRemovesIncompleteRows)
{
    struct Case {
        const char* what;
        QStringList before;
        QStringList after;
        int rows;
    };
    const Case cases[] = {
        {"complete rows stay in order", {"b=2", "a=1"}, {"b=2", "a=1"}, 2},
        {"incomplete rows go", {"x=", "b=2", "=y", "c=", "a=1"}, {"b=2", "a=1"}, 2},
        {"a last incomplete row is emptied, not deleted", {"x=", "y="}, {}, 1},
        {"a single incomplete row is emptied", {"x="}, {}, 1},
        {"an empty table stays empty", {}, {}, 0},
    };
    for (const Case& c : cases) {
        TMappingTable t = Table(c.before);
        t.Cleanup();
        EXPECT_EQ(t.ToLines(), c.after) << c.what;
        EXPECT_EQ(t.RowCount(), c.rows) << c.what;
    }
}

TEST(MappingTable, BlankRowIsReplacedByTheFirstAdded)
{
    TMappingTable t = Table({"x="});
    t.Cleanup();
    ASSERT_EQ(t.RowCount(), 1);
    t.AddRow("Amazon", "");
    EXPECT_EQ(t.RowCount(), 1);
    EXPECT_EQ(t.Row(0).input, QStringLiteral("Amazon"));
}

// Whether any row has this input, the way the table has always decided it:
// QString's case-insensitive comparison against every row.
bool HasInputByComparison(const TMappingTable& t, const QString& input)
{
    for (const TMappingRow& r : t.Rows()) {
        if (r.input.compare(input, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TEST(MappingTable, InputLookupAgreesWithCaseInsensitiveComparison)
{
    struct Case {
        const char* what;
        QString stored;
        QString probe;
        bool found;
    };
    const Case cases[] = {
        {"ASCII case", "Amazon", "aMAZON", true},
        {"accented letters fold", "B\u00c4CKER", "b\u00e4cker", true},
        {"sharp s is one unit, not SS", "Stra\u00dfe", "STRASSE", false},
        {"Kelvin sign folds to k", "\u212Aiosk", "kiosk", true},
        {"final sigma folds to sigma", "\u039F\u03A3", "\u03BF\u03C2", true},
        {"dotted capital I is not a plain i", "\u0130stanbul", "istanbul", false},
        {"a letter beyond the BMP folds as a pair", "\U00010400x", "\U00010428X", true},
        {"different letters beyond the BMP", "\U00010400", "\U00010401", false},
        {"lone surrogate matches only itself", QString(QChar(0xD801)), QString(QChar(0xD801)), true},
        {"prefix is not the input", "Amazon", "Amazo", false},
        {"trailing blank counts", "Amazon", "Amazon ", false},
    };
    for (const Case& c : cases) {
        const TMappingTable t = Table({"Shell=Fuel", c.stored + "=x"});
        EXPECT_EQ(HasInputByComparison(t, c.probe), c.found) << c.what << " (the fixture itself)";
        EXPECT_EQ(t.HasInput(c.probe), c.found) << c.what;
    }
}

TEST(MappingTable, LookupAndMappingFollowEveryChange)
{
    TMappingTable t = Table({"Amazon=Shop", "Shell=", "Walmart=Groceries", "=late"});
    const QStringList probes = {"amazon", "SHELL", "walmart", "", "Target", "TARGET", "Costco"};
    const auto expectInSync = [&](const char* what) {
        for (const QString& p : probes)
            EXPECT_EQ(t.HasInput(p), HasInputByComparison(t, p)) << what << ": " << p.toStdString();
    };
    expectInSync("loaded");

    t.DeleteRow(0);
    expectInSync("first row deleted");
    EXPECT_TRUE(t.AddRow("AMAZON", "Again")) << "a deleted input is free again";
    EXPECT_FALSE(t.AddRow("Walmart", "x")) << "rows after the deleted one keep their place in the lookup";
    EXPECT_FALSE(t.SetRow(0, "walmart", "x")) << "row 1 holds Walmart after the deletion";
    EXPECT_TRUE(t.SetRow(1, "WALMART", "Food")) << "a row may change the case of its own input";

    EXPECT_TRUE(t.SetRow(0, "Target", "Store"));
    expectInSync("row renamed");
    EXPECT_TRUE(t.AddRow("Shell", "Fuel")) << "the renamed row's old input is free";
    EXPECT_EQ(MapValue("Target 123", t, "Target 123", true), QStringLiteral("Store"));
    EXPECT_EQ(MapValue("Walmart 9", t, "Walmart 9", true), QStringLiteral("Food"));
    EXPECT_EQ(MapValue("Amazon", t, "Amazon", true), QStringLiteral("Again"));

    t.Cleanup();
    expectInSync("cleaned");
    EXPECT_EQ(t.ToLines(), (QStringList{"Target=Store", "WALMART=Food", "AMAZON=Again", "Shell=Fuel"}));
    EXPECT_FALSE(t.HasInput("")) << "the row with an empty input is gone";
    EXPECT_TRUE(t.SetRow(3, "Shell", "")) << "emptying an output keeps the row";
    EXPECT_EQ(MapValue("Shell", t, "dflt", true), QStringLiteral("dflt")) << "a row without output no longer maps";
}

TEST(MappingTable, EmptyInputsMayRepeat)
{
    TMappingTable t;
    EXPECT_TRUE(t.AddRow("", "a"));
    EXPECT_TRUE(t.AddRow("", "b"));
    EXPECT_TRUE(t.AddRow("Shell", "Fuel"));
    t.DeleteRow(0);
    EXPECT_TRUE(t.HasInput("")) << "the second row with an empty input is still there";
    EXPECT_TRUE(t.SetRow(1, "", "x")) << "an empty input is never refused";
    t.DeleteRow(0);
    EXPECT_TRUE(t.HasInput(""));
    t.DeleteRow(0);
    EXPECT_FALSE(t.HasInput(""));
    EXPECT_EQ(t.RowCount(), 0);
}

TEST(MappingTable, ManyRowsKeepTheirLookupAndOrder)
{
    // The size of a long statement's payee list: every input found, the
    // first matching pattern decides.
    TMappingTable t;
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(t.AddRow(QStringLiteral("Payee %1").arg(i), i % 2 ? QString() : QStringLiteral("Out %1").arg(i)));
    EXPECT_TRUE(t.HasInput("PAYEE 4999"));
    EXPECT_FALSE(t.AddRow("payee 2500", "x"));
    EXPECT_EQ(t.Patterns().size(), 2500u) << "rows without output never match";
    EXPECT_EQ(MapValue("payee 4", t, "dflt", true), QStringLiteral("Out 4"));
    EXPECT_EQ(MapValue("Payee 48", t, "dflt", true), QStringLiteral("Out 4")) << "\"Payee 4\" comes first";
}

TEST(MappingTables, StoredAfterCleanupAndReadBack)
{
    TConfigHome home;
    TStorage st;
    st.AssignFile(home.Folder() + QStringLiteral("Ledgerlift.ini"));
    TMappingTables tables;
    tables.payee = Table({"AMAZON*=Amazon", "Walmart="});
    tables.payeeCategory = Table({"SHELL=Fuel"});
    tables.category = Table({"x="});
    tables.Store(st);

    EXPECT_FALSE(st.ValueStored(QStringLiteral("categorymapping")));
    TMappingTables back;
    back.Load(st);
    EXPECT_EQ(back.payee.ToLines(), QStringList{"AMAZON*=Amazon"});
    EXPECT_EQ(back.payeeCategory.ToLines(), QStringList{"SHELL=Fuel"});
    EXPECT_EQ(back.category.RowCount(), 0);
}

// --- Transactions ---------------------------------------------------------------

class MappingTest : public ModelTest {
protected:
    TParsedTransaction* Add(const QString& rawName, const QString& rawMemo, const QString& category = QString())
    {
        auto t = std::make_unique<TParsedTransaction>();
        t->SetRawName(rawName);
        t->SetRawMemo(rawMemo);
        if (!category.isEmpty())
            t->SetRawCategory(category);
        owned.push_back(std::move(t));
        return owned.back().get();
    }
    std::vector<TParsedTransaction*> All() const
    {
        std::vector<TParsedTransaction*> v;
        for (const auto& t : owned)
            v.push_back(t.get());
        return v;
    }
    void TearDown() override
    {
        owned.clear();
        ModelTest::TearDown();
    }
    std::vector<std::unique_ptr<TParsedTransaction>> owned;
};

TEST_F(MappingTest, NamesAndMemo)
{
    struct Case {
        const char* what;
        QString rawName, rawMemo, reference2;
        bool switchPayeeAndMemo, duplicateNameAsMemo;
        QString payee, memo;
    };
    const QString line = QStringLiteral("POS PURCHASE 12/03 10:30A AT STARBUCKS #1234 SEATTLE");
    const Case cases[] = {
        {"name and memo as read", "Starbucks", "Coffee", "", false, true, "Starbucks", "Coffee"},
        {"switched", "Starbucks", "Coffee", "", true, true, "Coffee", "Starbucks"},
        {"no name: payee from the memo", "", line, "", false, true, "STARBUCKS SEATTLE", line},
        {"no name, no duplicate: empty payee", "", line, "", false, false, "", line},
        {"switched with empty memo: payee from the name", line, "", "", true, true, "STARBUCKS SEATTLE", line},
        {"switched with empty memo, no duplicate: empty payee", line, "", "", true, false, "", line},
        {"no memo: the reference", "Starbucks", "", "R-77", false, true, "Starbucks", "Reference R-77"},
    };
    for (const Case& c : cases) {
        TParsedTransaction* t = Add(c.rawName, c.rawMemo);
        t->SetReference2(c.reference2);
        ApplyNamesAndMemo(Ctx(), *t, {c.switchPayeeAndMemo, c.duplicateNameAsMemo});
        EXPECT_EQ(t->Payee(), c.payee) << c.what;
        EXPECT_EQ(t->Memo(), c.memo) << c.what;
    }
}

TEST_F(MappingTest, FillingARowMapsPayeeCategoryAndSplits)
{
    TMappingTables tables;
    tables.payee = Table({"AMAZON=Amazon Store"});
    tables.payeeCategory = Table({"AMAZON*=Shopping"});
    tables.category = Table({"Shopping=Retail", "Fuel=Car"});
    TParsedTransaction* t = Add("Amazon Mktplace", "Order 1", "Misc");
    auto split = std::make_unique<TParsedTransaction>();
    split->SetRawCategory(QStringLiteral("Fuel"));
    t->AddSplit(std::move(split));

    FillTransactionMapping(Ctx(), *t, tables, {});

    EXPECT_EQ(t->Payee(), QStringLiteral("Amazon Mktplace"));
    EXPECT_EQ(t->MappedPayee(), QStringLiteral("Amazon Store Mktplace"));
    // The category from the payee ("Shopping") is the default of the
    // category mapping, whose source is the statement's category ("Misc").
    EXPECT_EQ(t->MappedCategory(), QStringLiteral("Shopping"));
    EXPECT_EQ(t->Splits().front()->MappedCategory(), QStringLiteral("Car"));

    tables.category = Table({"*=Uncategorized"});
    TParsedTransaction* bare = Add("Corner shop", "");
    FillTransactionMapping(Ctx(), *bare, tables, {});
    EXPECT_EQ(bare->MappedCategory(), QStringLiteral("Uncategorized"));
}

TEST_F(MappingTest, FillPayeeCategoryMappingOffersNewPayeesAndCategories)
{
    TMappingTables tables;
    tables.payee = Table({"SHELL=Shell Oil", "unfinished="});
    tables.payeeCategory = Table({"shell=Fuel"});
    tables.category = Table({"x="});
    Add("Walmart", "", "Groceries");
    Add("shell", "", "Fuel");
    Add("amazon", "", "");
    Add("", "", "Fees");  // no name, no memo: no payee
    Add("Walmart", "", "groceries");

    FillPayeeCategoryMapping(Ctx(), All(), tables, {false, false});

    EXPECT_EQ(tables.payee.ToLines(), (QStringList{"SHELL=Shell Oil", "amazon=", "Walmart="}));
    EXPECT_EQ(tables.payeeCategory.ToLines(), (QStringList{"shell=Fuel", "amazon=", "Walmart="}));
    EXPECT_EQ(tables.category.ToLines(), (QStringList{"Fees=", "Fuel=", "Groceries="}));
}

TEST_F(MappingTest, FillPayeeCategoryMappingOffersEachTextOnceTheFirstOfItsCasesWinning)
{
    // Repeats and case variants in row order: the first spelling of a
    // payee is the one offered, later spellings and repeats are not added,
    // and one the table holds in another case stays as it is.
    TMappingTables tables;
    tables.payee = Table({"ZED=Zed Ltd"});
    for (const char* name : { "acme", "ACME", "Bob", "acme", "zed", "Acme", "Bob", "bob" })
        Add(name, "", "");

    FillPayeeCategoryMapping(Ctx(), All(), tables, {false, false});

    EXPECT_EQ(tables.payee.ToLines(), (QStringList{"ZED=Zed Ltd", "acme=", "Bob="}));
    EXPECT_EQ(tables.payeeCategory.ToLines(), (QStringList{"acme=", "Bob=", "zed="}));
}

// --- Accounts -------------------------------------------------------------------

class AccountMappingTest : public MappingTest {
protected:
    TParsedAccount* Account(const QString& name, const QString& id, const QString& type = QStringLiteral("CHECKING"))
    {
        TParsedAccount* a = Accounts().Create(QStringLiteral("statement.pdf"));
        a->SetAccountName(name);
        a->SetAccountID(id);
        a->SetAccountRawType(type);
        return a;
    }
    TParsedTransaction* In(TParsedAccount* a)
    {
        TParsedTransaction* t = Add("Payee", "");
        t->SwitchAccount(a);
        return t;
    }
    TAccountMapping mapping;
};

TEST_F(AccountMappingTest, AccountsWithoutNumberAreNumberedBySlot)
{
    TParsedAccount* a = Account("Checking", "");
    TParsedAccount* b = Account("Visa", "4321", "CREDITCARD");
    TParsedAccount* c = Account("Savings", "");
    In(a);
    In(b);
    In(c);

    const auto groups = mapping.UpdateAccountMapping(All());

    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].number, QStringLiteral("1000001"));
    EXPECT_EQ(groups[1].number, QStringLiteral("4321"));
    EXPECT_EQ(groups[2].number, QStringLiteral("1000003"));
    EXPECT_EQ(a->AccountID(), QStringLiteral("1000001"));
    EXPECT_EQ(c->TargetAccountID(), QStringLiteral("1000003"));
    EXPECT_EQ(b->OrderID(), 1);
    EXPECT_EQ(groups[1].caption, QStringLiteral("Visa:4321"));
    EXPECT_TRUE(mapping.UpdateAccountMapping(All()).empty()) << "no account gets a second slot";
}

TEST_F(AccountMappingTest, AccountsWithTheSameLabelShareOneSlot)
{
    TParsedAccount* first = Account("Visa", "4321");
    TParsedAccount* second = Account("Visa", "4321");
    In(first);
    TParsedTransaction* moved = In(second);
    In(first);

    const auto groups = mapping.UpdateAccountMapping(All());

    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(moved->Account(), first);
    EXPECT_EQ(first->Transactions().size(), 3u);
    EXPECT_FALSE(second->HasTransactions());
}

TEST_F(AccountMappingTest, UsedTargetNumbersAreOfferedLater)
{
    TParsedAccount* a = Account("Checking", "");
    In(a);
    mapping.UpdateAccountMapping(All());
    mapping.MappingAccountChange(a, QStringLiteral(" 5555 "));
    EXPECT_EQ(a->TargetAccountID(), QStringLiteral("5555"));
    mapping.MemorizeAccountMapping();  // converted

    mapping.Clear();  // the grid was cleared; the memory stays
    owned.clear();
    Accounts().Clear();
    TParsedAccount* next = Account("Other bank", "", "CREDITCARD");
    In(next);
    const auto groups = mapping.UpdateAccountMapping(All());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].offered, QStringList{"5555"});
    EXPECT_EQ(groups[0].number, QStringLiteral("1000001")) << "another account type: no number remembered for this slot";
}

TEST_F(AccountMappingTest, NumberChosenForASlotComesBack)
{
    TParsedAccount* a = Account("Checking", "");
    In(a);
    mapping.UpdateAccountMapping(All());
    mapping.MappingAccountChange(a, QStringLiteral("2000"));
    EXPECT_EQ(mapping.MemorizedNumber(QStringLiteral("ACHECKING0")), QStringLiteral("2000"));

    mapping.Clear();
    owned.clear();
    Accounts().Clear();
    TParsedAccount* again = Account("Checking", "");
    In(again);
    const auto groups = mapping.UpdateAccountMapping(All());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].number, QStringLiteral("2000"));
    EXPECT_EQ(again->TargetAccountID(), QStringLiteral("2000"));
    EXPECT_EQ(again->AccountID(), QStringLiteral("1000001"));
}

TEST_F(AccountMappingTest, MemoryKeepsTheTenMostRecentWithoutRepeats)
{
    for (int round = 1; round <= 12; ++round) {
        mapping.Clear();
        owned.clear();
        Accounts().Clear();
        TParsedAccount* a = Account("Checking", "");
        In(a);
        mapping.UpdateAccountMapping(All());
        mapping.MappingAccountChange(a, QString::number(round % 11 == 0 ? 1 : round));  // round 11 repeats "1"
        mapping.MemorizeAccountMapping();
    }
    EXPECT_EQ(mapping.MemorizedAccounts(), (QStringList{"12", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));

    // A target equal to the account's own number is not remembered.
    mapping.Clear();
    owned.clear();
    Accounts().Clear();
    TParsedAccount* own = Account("Checking", "777");
    In(own);
    mapping.UpdateAccountMapping(All());
    mapping.MappingAccountChange(own, QStringLiteral("777"));
    mapping.MemorizeAccountMapping();
    EXPECT_EQ(mapping.MemorizedAccounts().first(), QStringLiteral("12"));
}

} // namespace
