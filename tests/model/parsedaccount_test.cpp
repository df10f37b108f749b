#include "model/accountregistry.h"
#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"

#include "modelfixture.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace {

class AccountTest : public ModelTest {
protected:
    static int occurrences(const TParsedAccount* account, const TParsedTransaction* t)
    {
        const auto& list = account->Transactions();
        return static_cast<int>(std::count(list.begin(), list.end(), t));
    }
};

TEST_F(AccountTest, LabelIsNameAndNumberOrTheFirstGivenValue)
{
    struct Case {
        const char* what;
        QString name, id, rawType, expected;
    };
    const Case cases[] = {
        { "name and number", QStringLiteral("Visa"), QStringLiteral("1234"), QStringLiteral("CREDITCARD"),
            QStringLiteral("Visa:1234") },
        { "number only", QString(), QStringLiteral("1234"), QString(), QStringLiteral("1234") },
        { "number before type", QString(), QStringLiteral("1234"), QStringLiteral("CREDITCARD"),
            QStringLiteral("1234") },
        { "name before type", QStringLiteral("Visa"), QString(), QStringLiteral("CREDITCARD"),
            QStringLiteral("Visa") },
        { "type only", QString(), QString(), QStringLiteral("CREDITCARD"), QStringLiteral("CREDITCARD") },
        { "nothing", QString(), QString(), QString(), QStringLiteral("Default") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TParsedAccount::GetAccountLabel(c.name, c.id, c.rawType), c.expected) << c.what;

    TParsedAccount* account = TParsedAccount::Create(QString());
    EXPECT_EQ(account->AccountLabel(), QStringLiteral("Default"));
    account->SetAccountName(QStringLiteral("Visa"));
    account->SetAccountID(QStringLiteral("1234"));
    EXPECT_EQ(account->AccountLabel(), QStringLiteral("Visa:1234"));
}

TEST_F(AccountTest, AccountIdJoinsTheSubAccount)
{
    struct Case {
        const char* what;
        QString id, sub, expected;
    };
    const Case cases[] = {
        { "both differ", QStringLiteral("123"), QStringLiteral("45"), QStringLiteral("123-45") },
        { "both equal", QStringLiteral("123"), QStringLiteral("123"), QStringLiteral("123") },
        { "number only", QStringLiteral("123"), QString(), QStringLiteral("123") },
        { "sub-account only", QString(), QStringLiteral("45"), QStringLiteral("45") },
        { "neither", QString(), QString(), QString() },
    };
    for (const Case& c : cases) {
        TParsedAccount* account = TParsedAccount::Create(QString());
        account->SetAccountID(c.id);
        account->SetSubAccountID(c.sub);
        EXPECT_EQ(account->GetAccountID(), c.expected) << c.what;
    }
}

TEST_F(AccountTest, AccountTypeFromText)
{
    struct Case {
        const char* what;
        QString text;
        int expected;
    };
    const Case cases[] = {
        { "savings", QStringLiteral("Savings"), 8 },
        { "card brand at the start", QStringLiteral("Visa Gold"), 2 },
        { "bill anywhere", QStringLiteral("bill pay"), 10 },
        { "cash is tested before card brands", QStringLiteral("CREDITCARD CASH BACK"), 3 },
        { "bank at the start wins over savings", QStringLiteral("BANK SAVINGS"), 1 },
        { "bank is only looked for at the start", QStringLiteral("SAVINGS BANK"), 8 },
        { "checking", QStringLiteral("checking"), 1 },
        { "chequing", QStringLiteral("Chequing"), 1 },
        { "blanks are ignored in start matches", QStringLiteral("Credit Union Share"), 1 },
        { "card brand with blank", QStringLiteral("American Express"), 2 },
        { "abbreviation", QStringLiteral("CCARD"), 2 },
        { "master", QStringLiteral("MasterCard World"), 2 },
        { "investment", QStringLiteral("INVESTMENT"), 4 },
        { "retirement plan", QStringLiteral("401k Plan"), 4 },
        { "invoice", QStringLiteral("Invoices"), 9 },
        { "credit line", QStringLiteral("CREDITLINE"), 7 },
        { "credit line with a blank is a plain substring test", QStringLiteral("CREDIT LINE"), 0 },
        { "cash inside a word", QStringLiteral("PETTYCASH"), 3 },
        { "card brand not at the start", QStringLiteral("Gold Visa"), 0 },
        { "asset is never read from text", QStringLiteral("ASSET"), 0 },
        { "unknown", QStringLiteral("Mortgage"), 0 },
        { "empty", QString(), 0 },
        { "punctuation only", QStringLiteral("*-/."), 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TParsedAccount::GetAccountType(c.text), c.expected) << c.what;
}

TEST_F(AccountTest, AccountTypeToText)
{
    const char* expected[] = { "UNKNOWN", "CHECKING", "CREDITCARD", "CASH", "INVESTMENT", "ASSET", "LIABILITY",
        "CREDITLINE", "SAVING", "UNKNOWN", "UNKNOWN" };
    for (int code = 0; code <= 10; ++code)
        EXPECT_EQ(TParsedAccount::GetAccountRawType(static_cast<quint8>(code)), QLatin1String(expected[code]))
            << code;
    EXPECT_EQ(TParsedAccount::GetAccountRawType(11), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(TParsedAccount::GetAccountRawType(255), QStringLiteral("UNKNOWN"));

    // Every type text that names a type reads back as that type.
    for (quint8 code : { 1, 2, 3, 4, 7, 8 })
        EXPECT_EQ(TParsedAccount::GetAccountType(TParsedAccount::GetAccountRawType(code)), code) << int(code);
}

TEST_F(AccountTest, RawTypeWritersTrimAndSetTheCode)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    account->SetAccountRawType(QStringLiteral("  Visa Gold \t"));
    EXPECT_EQ(account->AccountRawType(), QStringLiteral("Visa Gold"));
    EXPECT_EQ(account->AccountType(), 2);
    account->SetTargetAccountRawType(QStringLiteral(" Savings "));
    EXPECT_EQ(account->TargetAccountRawType(), QStringLiteral("Savings"));
    EXPECT_EQ(account->TargetAccountType(), 8);
}

TEST_F(AccountTest, FinalValuesPreferTheTarget)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    account->SetAccountName(QStringLiteral("Visa"));
    account->SetAccountID(QStringLiteral("1234"));
    account->SetAccountRawType(QStringLiteral("CREDITCARD"));
    EXPECT_EQ(account->FinalAccountName(), QStringLiteral("Visa"));
    EXPECT_EQ(account->FinalAccountID(), QStringLiteral("1234"));
    EXPECT_EQ(account->FinalAccountRawType(), QStringLiteral("CREDITCARD"));
    EXPECT_EQ(account->FinalAccountType(), 2);

    account->SetTargetAccountType(3);
    EXPECT_EQ(account->FinalAccountType(), 2) << "a target code without a target type text does not count";

    account->SetTargetAccountName(QStringLiteral("Credit Card (Visa)"));
    account->SetTargetAccountID(QStringLiteral("2100"));
    account->SetTargetAccountRawType(QStringLiteral("Checking"));
    EXPECT_EQ(account->FinalAccountName(), QStringLiteral("Credit Card (Visa)"));
    EXPECT_EQ(account->FinalAccountID(), QStringLiteral("2100"));
    EXPECT_EQ(account->FinalAccountRawType(), QStringLiteral("Checking"));
    EXPECT_EQ(account->FinalAccountType(), 1);
}

TEST_F(AccountTest, RegistryKeepsAccountsInCreationOrder)
{
    EXPECT_EQ(Accounts().Count(), 0);
    TParsedAccount* first = TParsedAccount::Create(QStringLiteral("a.pdf"));
    TParsedAccount* second = Accounts().Create(QStringLiteral("b.pdf"));
    ASSERT_EQ(Accounts().Count(), 2);
    EXPECT_EQ(Accounts().At(0), first);
    EXPECT_EQ(Accounts().At(1), second);
    EXPECT_EQ(Accounts().At(2), nullptr);
    EXPECT_EQ(Accounts().At(-1), nullptr);
    EXPECT_EQ(first->FileName(), QStringLiteral("a.pdf"));
    EXPECT_EQ(first->OrderID(), 0);
    EXPECT_EQ(first->ParentAccount(), nullptr);

    const QRegularExpression firstId(QStringLiteral("^10000001-\\d+$"));
    const QRegularExpression secondId(QStringLiteral("^10000002-\\d+$"));
    EXPECT_TRUE(firstId.match(first->ListID()).hasMatch()) << first->ListID().toStdString();
    EXPECT_TRUE(secondId.match(second->ListID()).hasMatch()) << second->ListID().toStdString();

    // Both still carry the "Default" label: the first one is found.
    EXPECT_EQ(Accounts().FindByLabel(QStringLiteral("Default")), first);
    second->SetAccountID(QStringLiteral("77"));
    EXPECT_EQ(Accounts().FindByLabel(QStringLiteral("77")), second);
    EXPECT_EQ(Accounts().FindByLabel(QStringLiteral("default")), nullptr) << "labels are case-sensitive";
    EXPECT_EQ(Accounts().FindByLabel(QStringLiteral("78")), nullptr);

    Accounts().Remove(first);
    EXPECT_EQ(Accounts().Count(), 1);
    EXPECT_FALSE(Accounts().Contains(first));
    EXPECT_EQ(Accounts().At(0), second);
    Accounts().Clear();
    EXPECT_EQ(Accounts().Count(), 0);
}

TEST_F(AccountTest, ARegistryFilledOnItsOwnIsAdoptedAsIfFilledInTheSharedOne)
{
    // The shared registry after an earlier statement: its "Default" account
    // and a printed account.
    TParsedTransaction earlier(QStringLiteral("Default"), QStringLiteral("a.pdf"));
    TParsedAccount* shared = earlier.Account();
    TParsedAccount* printed = Accounts().Create(QStringLiteral("a.pdf"));
    printed->SetAccountID(QStringLiteral("11-22"));

    // The next statement, parsed with a registry of its own.
    TAccountRegistry own;
    std::vector<std::unique_ptr<TParsedTransaction>> rows;
    {
        const TScopedAccountRegistry scope(own);
        for (int i = 0; i < 3; ++i)
            rows.push_back(std::make_unique<TParsedTransaction>(QStringLiteral("Default"), QStringLiteral("b.pdf")));
        TParsedAccount* savings = Accounts().Create(QStringLiteral("b.pdf"));
        savings->SetAccountID(QStringLiteral("33-44"));
        rows[1]->SwitchAccount(savings);
        TParsedAccount* again = Accounts().Create(QStringLiteral("b.pdf"));
        again->SetAccountID(QStringLiteral("11-22"));
        rows[2]->SwitchAccount(again);
        ASSERT_EQ(Accounts().Count(), 3) << "the scope's registry stands in for the shared one";
    }
    ASSERT_EQ(Accounts().Count(), 2) << "the shared registry was left alone";

    Accounts().AdoptFrom(own);

    EXPECT_EQ(own.Count(), 0);
    ASSERT_EQ(Accounts().Count(), 3) << "only the new label joins";
    EXPECT_EQ(rows[0]->Account(), shared);
    EXPECT_EQ(rows[2]->Account(), printed);
    TParsedAccount* savings = Accounts().At(2);
    EXPECT_EQ(savings->AccountID(), QStringLiteral("33-44"));
    EXPECT_EQ(savings->FileName(), QStringLiteral("b.pdf"));
    EXPECT_EQ(rows[1]->Account(), savings);
    EXPECT_TRUE(savings->ListID().startsWith(QStringLiteral("10000003-"))) << "numbered as the third account";
    const auto list = shared->Transactions();
    EXPECT_EQ(std::vector<TParsedTransaction*>(list.begin(), list.end()),
        std::vector<TParsedTransaction*>({ &earlier, rows[0].get() }))
        << "handed over after the earlier rows, in order";
}

TEST_F(AccountTest, AddingTwiceKeepsOneEntryAndMovingLeavesTheOldAccount)
{
    TParsedAccount* a = TParsedAccount::Create(QString());
    TParsedAccount* b = TParsedAccount::Create(QString());
    TParsedTransaction t;
    a->AddTransaction(&t);
    a->AddTransaction(&t);
    EXPECT_EQ(occurrences(a, &t), 1);
    EXPECT_EQ(t.Account(), a);
    EXPECT_FALSE(t.isTouched()) << "adding is not a writer of the transaction";

    b->AddTransaction(&t);
    EXPECT_EQ(occurrences(a, &t), 0);
    EXPECT_EQ(occurrences(b, &t), 1);
    EXPECT_EQ(t.Account(), b);

    a->AddTransaction(nullptr);
    EXPECT_FALSE(a->HasTransactions());
}

TEST_F(AccountTest, DatesSpanTheTransactions)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    // As the parser does it: the transaction joins the account first and
    // gets its date afterwards.
    auto t1 = std::make_unique<TParsedTransaction>(account);
    t1->SetDate(Day(2024, 3, 10));
    auto t2 = std::make_unique<TParsedTransaction>(account);
    t2->SetDate(Day(2024, 3, 2));
    auto t3 = std::make_unique<TParsedTransaction>(account);
    t3->SetDate(Day(2024, 3, 20));
    auto undated = std::make_unique<TParsedTransaction>(account);
    EXPECT_EQ(account->MinDate(), Day(2024, 3, 2));
    EXPECT_EQ(account->MaxDate(), Day(2024, 3, 20));

    account->RemoveTransaction(t2.get());
    EXPECT_EQ(t2->Account(), nullptr);
    EXPECT_EQ(account->MinDate(), Day(2024, 3, 10)) << "recomputed from the rest";
    EXPECT_EQ(account->MaxDate(), Day(2024, 3, 20));

    t3->SetDate(Day(2023, 3, 20));
    EXPECT_EQ(account->MinDate(), Day(2023, 3, 20)) << "a corrected year moves the span";
    EXPECT_EQ(account->MaxDate(), Day(2024, 3, 10)) << "the old latest date is gone";
}

TEST_F(AccountTest, RemovingTheLastTransactionKeepsTheDates)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    {
        TParsedTransaction only(account);
        only.SetDate(Day(2024, 1, 31));
        EXPECT_EQ(account->MinDate(), Day(2024, 1, 31));
    }
    EXPECT_FALSE(account->HasTransactions());
    EXPECT_EQ(account->MinDate(), Day(2024, 1, 31));
    EXPECT_EQ(account->MaxDate(), Day(2024, 1, 31));
}

// The span a walk over the listed transactions gives: the earliest date and
// the latest one (or 0), transactions without a date left out.
std::pair<double, double> walkedSpan(const TParsedAccount* account)
{
    double lo = 0, hi = 0;
    for (const TParsedTransaction* t : account->Transactions()) {
        const double d = t->Date();
        if (d == 0)
            continue;
        lo = lo == 0 ? d : std::min(lo, d);
        hi = std::max(hi, d);
    }
    return { lo, hi };
}

TEST_F(AccountTest, RemovalsKeepTheOrderAndTheSpan)
{
    // Dates with repeats at both ends, as on a statement where several
    // transactions share the first and the last day, and one undated.
    const double dates[] = { Day(2024, 1, 2), Day(2024, 1, 2), Day(2024, 1, 5), 0, Day(2024, 1, 9),
        Day(2024, 1, 2), Day(2024, 1, 20), Day(2024, 1, 20), Day(2024, 1, 7) };
    struct Case {
        const char* what;
        std::vector<int> order; // indexes into `dates`, removed in this order
    };
    const Case cases[] = {
        { "front to back, as a list destroys its transactions", { 0, 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "back to front", { 8, 7, 6, 5, 4, 3, 2, 1, 0 } },
        { "from the middle outwards", { 4, 3, 5, 2, 6, 1, 7, 0, 8 } },
        { "alternating ends", { 0, 8, 1, 7, 2, 6, 3, 5, 4 } },
        { "the latest dates first", { 6, 7, 4, 8, 2, 0, 1, 5, 3 } },
    };
    for (const Case& c : cases) {
        Accounts().Clear();
        TParsedAccount* account = TParsedAccount::Create(QString());
        std::vector<std::unique_ptr<TParsedTransaction>> owned;
        for (double d : dates) {
            owned.push_back(std::make_unique<TParsedTransaction>(account));
            owned.back()->SetDate(d);
        }
        std::vector<TParsedTransaction*> expected;
        for (const auto& t : owned)
            expected.push_back(t.get());
        for (size_t step = 0; step < c.order.size(); ++step) {
            TParsedTransaction* gone = owned[size_t(c.order[step])].get();
            account->RemoveTransaction(gone);
            expected.erase(std::find(expected.begin(), expected.end(), gone));
            const auto listed = account->Transactions();
            ASSERT_EQ(std::vector<TParsedTransaction*>(listed.begin(), listed.end()), expected) << c.what << ", step " << step;
            EXPECT_EQ(gone->Account(), nullptr) << c.what;
            if (expected.empty())
                break; // the last one leaves the span as it was
            const auto [lo, hi] = walkedSpan(account);
            EXPECT_EQ(account->MinDate(), lo) << c.what << ", step " << step;
            EXPECT_EQ(account->MaxDate(), hi) << c.what << ", step " << step;
        }
        EXPECT_FALSE(account->HasTransactions()) << c.what;
        // The emptied list takes new transactions as before.
        TParsedTransaction again(account);
        again.SetDate(Day(2024, 2, 1));
        ASSERT_EQ(account->Transactions().size(), 1u) << c.what;
        EXPECT_EQ(account->Transactions().front(), &again) << c.what;
        owned.clear();
    }
}

TEST_F(AccountTest, PartlyEmptiedListTakesNewTransactionsAtTheEnd)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    std::vector<std::unique_ptr<TParsedTransaction>> owned;
    for (int i = 0; i < 10; ++i)
        owned.push_back(std::make_unique<TParsedTransaction>(account));
    for (int i = 0; i < 3; ++i)
        owned[size_t(i)].reset();
    TParsedTransaction late(account);
    const auto listed = account->Transactions();
    ASSERT_EQ(listed.size(), 8u);
    EXPECT_EQ(listed.front(), owned[3].get());
    EXPECT_EQ(listed[6], owned[9].get());
    EXPECT_EQ(listed.back(), &late);
}

TEST_F(AccountTest, MovingOneOfTwoEarliestDatesKeepsTheOther)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    TParsedTransaction a(account), b(account), c(account);
    a.SetDate(Day(2024, 3, 1));
    b.SetDate(Day(2024, 3, 1));
    c.SetDate(Day(2024, 3, 9));
    b.SetDate(Day(2024, 3, 5));
    EXPECT_EQ(account->MinDate(), Day(2024, 3, 1)) << "a still has the earliest date";
    a.SetDate(Day(2024, 3, 6));
    EXPECT_EQ(account->MinDate(), Day(2024, 3, 5));
    c.SetDate(0);
    EXPECT_EQ(account->MaxDate(), Day(2024, 3, 6)) << "a removed date is no longer the latest";
}

TEST_F(AccountTest, DateThatIsNotANumberStaysOutOfTheSpan)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    TParsedTransaction a(account), b(account);
    a.SetDate(std::nan(""));
    b.SetDate(Day(2024, 4, 4));
    EXPECT_EQ(account->MinDate(), Day(2024, 4, 4));
    EXPECT_EQ(account->MaxDate(), Day(2024, 4, 4));
    account->RemoveTransaction(&b);
    account->AddTransaction(&b);
    EXPECT_EQ(account->MinDate(), Day(2024, 4, 4));
}

TEST_F(AccountTest, AssignAccountFindsOrCreatesByLabel)
{
    TParsedTransaction t(QStringLiteral("Default"), QStringLiteral("statement.pdf"));
    TParsedAccount* defaultAccount = t.Account();
    ASSERT_NE(defaultAccount, nullptr);
    EXPECT_EQ(defaultAccount->FileName(), QStringLiteral("statement.pdf"));
    EXPECT_TRUE(t.isTouched());
    EXPECT_EQ(occurrences(defaultAccount, &t), 1);

    TParsedTransaction u(TParsedAccount::GetAccountLabel(QString(), QString(), QString()), QString());
    EXPECT_EQ(u.Account(), defaultAccount) << "every parsed transaction shares the Default account";
    EXPECT_EQ(Accounts().Count(), 1);

    // A label nobody has yet makes a new account; the caller names it so
    // that later transactions find it.
    TParsedAccount* visa = u.AssignAccount(QStringLiteral("Visa:1234"), QStringLiteral("visa.pdf"));
    ASSERT_NE(visa, defaultAccount);
    visa->SetAccountName(QStringLiteral("Visa"));
    visa->SetAccountID(QStringLiteral("1234"));
    EXPECT_EQ(u.Account(), visa);
    EXPECT_EQ(occurrences(defaultAccount, &u), 0) << "moved, not copied";
    EXPECT_EQ(occurrences(visa, &u), 1);

    TParsedTransaction w(QStringLiteral("Visa:1234"), QString());
    EXPECT_EQ(w.Account(), visa);
    EXPECT_EQ(w.AssignAccount(QStringLiteral("Visa:1234"), QString()), visa);
    EXPECT_EQ(occurrences(visa, &w), 1);
    EXPECT_EQ(Accounts().Count(), 2);
}

TEST_F(AccountTest, SwitchAccountMovesTheTransaction)
{
    TParsedAccount* a = TParsedAccount::Create(QString());
    TParsedAccount* b = TParsedAccount::Create(QString());
    TParsedTransaction t(a);
    t.SetDate(Day(2024, 5, 5));

    EXPECT_EQ(t.SwitchAccount(nullptr), nullptr);
    EXPECT_EQ(t.Account(), a) << "no account changes nothing";
    EXPECT_EQ(occurrences(a, &t), 1);

    TParsedTransaction fresh(a);
    EXPECT_EQ(fresh.SwitchAccount(nullptr), nullptr);
    EXPECT_FALSE(fresh.isTouched());

    EXPECT_EQ(t.SwitchAccount(b), b);
    EXPECT_EQ(t.Account(), b);
    EXPECT_EQ(occurrences(a, &t), 0);
    EXPECT_EQ(occurrences(b, &t), 1);
    EXPECT_EQ(b->MinDate(), Day(2024, 5, 5));

    EXPECT_EQ(fresh.SwitchAccount(a), a) << "switching to the current account keeps it";
    EXPECT_EQ(occurrences(a, &fresh), 1);
    EXPECT_TRUE(fresh.isTouched());
}

TEST_F(AccountTest, DestroyedTransactionLeavesItsAccount)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    auto kept = std::make_unique<TParsedTransaction>(account);
    auto dropped = std::make_unique<TParsedTransaction>(account);
    dropped->AddSplit(std::make_unique<TParsedTransaction>());
    dropped.reset();
    ASSERT_EQ(account->Transactions().size(), 1u);
    EXPECT_EQ(account->Transactions().front(), kept.get());
}

TEST_F(AccountTest, DestroyedAccountDetachesItsTransactions)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    std::vector<std::unique_ptr<TParsedTransaction>> owned;
    for (int i = 0; i < 3; ++i)
        owned.push_back(std::make_unique<TParsedTransaction>(QStringLiteral("Default"), QString()));
    ASSERT_EQ(owned.front()->Account(), account);

    Accounts().Remove(account);
    for (const auto& t : owned) {
        EXPECT_EQ(t->Account(), nullptr);
        EXPECT_TRUE(t->AccountName().isEmpty());
    }
    // The transactions live on with their owner and can join another account.
    TParsedAccount* other = TParsedAccount::Create(QString());
    EXPECT_EQ(owned[1]->SwitchAccount(other), other);
    owned.clear();
    EXPECT_FALSE(other->HasTransactions());
}

TEST_F(AccountTest, ClearingTheRegistryWhileTransactionsLive)
{
    auto t = std::make_unique<TParsedTransaction>(QStringLiteral("Default"), QString());
    auto u = std::make_unique<TParsedTransaction>(QStringLiteral("Other"), QString());
    Accounts().Clear();
    EXPECT_EQ(t->Account(), nullptr);
    EXPECT_EQ(u->Account(), nullptr);
    t->SetDate(Day(2024, 1, 1)); // must not reach a destroyed account
    TParsedAccount* fresh = t->AssignAccount(QStringLiteral("Default"), QString());
    EXPECT_EQ(Accounts().Count(), 1);
    EXPECT_EQ(fresh, Accounts().At(0));
}

TEST_F(AccountTest, NotifiersHearOfTheDestruction)
{
    TParsedAccount* account = TParsedAccount::Create(QString());
    account->SetAccountName(QStringLiteral("Visa"));
    std::vector<QString> heard;
    bool stillRegistered = true;
    account->AddNotifier([&](TParsedAccount* sender) {
        heard.push_back(sender->AccountName());
        stillRegistered = Accounts().Contains(sender);
    });
    const int removed = account->AddNotifier([&](TParsedAccount*) { heard.push_back(QStringLiteral("removed")); });
    account->RemoveNotifier(removed);

    Accounts().Remove(account);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front(), QStringLiteral("Visa"));
    EXPECT_FALSE(stillRegistered) << "the account has left the registry before its notifiers run";
}

TEST_F(AccountTest, RemovedParentIsForgotten)
{
    TParsedAccount* parent = TParsedAccount::Create(QString());
    TParsedAccount* child = TParsedAccount::Create(QString());
    child->SetParentAccount(parent);
    child->SetParentAccount(child);
    EXPECT_EQ(child->ParentAccount(), parent) << "an account cannot be its own parent";
    Accounts().Remove(parent);
    EXPECT_EQ(child->ParentAccount(), nullptr);
}

} // namespace
