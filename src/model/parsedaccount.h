#pragma once
// An account that transactions belong to: the bank's account data as a reader
// found it, the target account chosen by account mapping, and the span of its
// transactions' dates.
//
// Ownership
// - Accounts are created and owned by the account registry
//   (model/accountregistry.h): TParsedAccount::Create(fileName) makes one and
//   answers a pointer the registry keeps valid until it removes the account
//   (TAccountRegistry::Remove or Clear, and at program end).
// - Transactions() lists the account's transactions in insertion order
//   without owning them; their holder (the parser's list, later the grid)
//   owns them. A transaction takes itself out of the list when it is
//   destroyed; destroying the account detaches the transactions still listed
//   (their Account() becomes null), so no pointer is left dangling either way.
// - ParentAccount() is a non-owning reference that the registry clears when
//   the parent is removed.
//
// Unguarded: an account belongs to the thread of its registry (a parse on a
// worker thread fills a registry of its own, see accountregistry.h).

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

class TParsedTransaction;
class TParsedAccount;
class TAccountRegistry;

// Called with the account being destroyed, after it has left the registry.
// The account's fields can still be read; it must not be kept.
using TAccountNotifier = std::function<void(TParsedAccount* sender)>;

class TParsedAccount {
public:
    // Only the registry can construct an account (see Create).
    class TKey {
        friend class TAccountRegistry;
        TKey() = default;
    };
    TParsedAccount(TKey, const QString& aFileName, const QString& aListID);
    // Detaches the transactions, then calls the notifiers.
    virtual ~TParsedAccount();

    TParsedAccount(const TParsedAccount&) = delete;
    TParsedAccount& operator=(const TParsedAccount&) = delete;

    // A new, empty account for `aFileName`, registered in Accounts().
    static TParsedAccount* Create(const QString& aFileName);

    // "name:id" when both are given; else the first non-empty of id, name,
    // raw type; else "Default". The identity under which readers find an
    // existing account.
    static QString GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType);
    // Account type code of a type text (0 when nothing matches) and the text
    // of a code ("UNKNOWN" for unknown codes).
    static quint8 GetAccountType(const QString& s);
    static QString GetAccountRawType(quint8 code);

    // --- Transactions ------------------------------------------------------
    std::span<TParsedTransaction* const> Transactions() const
    {
        return { FTransactions.data() + FFirst, FTransactions.size() - FFirst };
    }
    bool HasTransactions() const { return FTransactions.size() > FFirst; }
    // Appends `T` unless it is already here (or null), taking it out of its
    // previous account first, and widens MinDate/MaxDate for it.
    void AddTransaction(TParsedTransaction* T);
    // Takes `T` out (its Account() becomes null). When transactions remain,
    // MinDate/MaxDate are recomputed from them; removing the last one keeps
    // the old span.
    void RemoveTransaction(TParsedTransaction* T);
    // Widens MinDate/MaxDate to T's date; a transaction without a date (0,
    // or not a number) leaves them alone.
    void UpdateMinMaxDateForTransaction(const TParsedTransaction& T);
    // Rebuilds MinDate/MaxDate from the listed transactions; without any,
    // the old span stays.
    void RecomputeMinMaxDate();

    // Earliest and latest transaction date, 0 while there is none.
    double MinDate() const { return FMinDate; }
    double MaxDate() const { return FMaxDate; }

    // --- Identity ----------------------------------------------------------
    QString AccountLabel() const { return GetAccountLabel(FAccountName, FAccountID, FAccountRawType); }
    // AccountID, else SubAccountID; "AccountID-SubAccountID" when both are
    // given and differ.
    QString GetAccountID() const;

    const QString& AccountName() const { return FAccountName; }
    void SetAccountName(const QString& v) { FAccountName = v; }
    const QString& BankID() const { return FBankID; }
    void SetBankID(const QString& v) { FBankID = v; }
    const QString& BranchID() const { return FBranchID; }
    void SetBranchID(const QString& v) { FBranchID = v; }
    const QString& AccountID() const { return FAccountID; }
    void SetAccountID(const QString& v) { FAccountID = v; }
    const QString& SubAccountID() const { return FSubAccountID; }
    void SetSubAccountID(const QString& v) { FSubAccountID = v; }
    // Stored trimmed; also sets AccountType from the text.
    const QString& AccountRawType() const { return FAccountRawType; }
    void SetAccountRawType(const QString& v);
    quint8 AccountType() const { return FAccountType; }
    void SetAccountType(quint8 v) { FAccountType = v; }
    const QString& Currency() const { return FCurrency; }
    void SetCurrency(const QString& v) { FCurrency = v; }
    const QString& RawBalance() const { return FRawBalance; }
    void SetRawBalance(const QString& v) { FRawBalance = v; }
    double Balance() const { return FBalance; }
    void SetBalance(double v) { FBalance = v; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    const QString& IntuBID() const { return FIntuBID; }
    void SetIntuBID(const QString& v) { FIntuBID = v; }
    const QString& FinancialOrganization() const { return FFinancialOrganization; }
    void SetFinancialOrganization(const QString& v) { FFinancialOrganization = v; }
    const QString& FinancialOrganizationID() const { return FFinancialOrganizationID; }
    void SetFinancialOrganizationID(const QString& v) { FFinancialOrganizationID = v; }

    // --- Target account (account mapping) ----------------------------------
    const QString& TargetAccountName() const { return FTargetAccountName; }
    void SetTargetAccountName(const QString& v) { FTargetAccountName = v; }
    const QString& TargetAccountID() const { return FTargetAccountID; }
    void SetTargetAccountID(const QString& v) { FTargetAccountID = v; }
    // Stored trimmed; also sets TargetAccountType from the text.
    const QString& TargetAccountRawType() const { return FTargetAccountRawType; }
    void SetTargetAccountRawType(const QString& v);
    quint8 TargetAccountType() const { return FTargetAccountType; }
    void SetTargetAccountType(quint8 v) { FTargetAccountType = v; }

    // The target value when it is not empty, else the account's own.
    QString FinalAccountName() const;
    QString FinalAccountID() const;
    QString FinalAccountRawType() const;
    // TargetAccountType when a target type text is set, else AccountType.
    quint8 FinalAccountType() const;

    // --- Other -------------------------------------------------------------
    // Answers an id for RemoveNotifier.
    int AddNotifier(TAccountNotifier callback);
    void RemoveNotifier(int id);

    // "<registry count including this account + 10000000>-<tick count ms>".
    const QString& ListID() const { return FListID; }
    int OrderID() const { return FOrderID; }
    void SetOrderID(int v) { FOrderID = v; }
    TParsedAccount* ParentAccount() const { return FParentAccount; }
    // An account cannot be its own parent; that request is ignored.
    void SetParentAccount(TParsedAccount* parent);

private:
    friend class TParsedTransaction; // reports date changes of listed transactions
    friend class TAccountRegistry; // renumbers an account it adopts from another registry

    // A listed transaction's date changed from `previous` to its Date():
    // the span is rebuilt when `previous` was one of its ends, else widened.
    void TransactionDateChanged(const TParsedTransaction& T, double previous, bool wasBoundary);
    void CountDate(double date, int delta);
    // The span the listed transactions' dates make, as a walk over them
    // with UpdateMinMaxDateForTransaction would find it.
    void SpanFromCounts();

    double FMinDate = 0;
    double FMaxDate = 0;
    QString FAccountName;
    QString FBankID;
    QString FBranchID;
    QString FAccountID;
    QString FSubAccountID;
    QString FAccountRawType;
    quint8 FAccountType = 0;
    QString FCurrency;
    QString FRawBalance;
    double FBalance = 0;
    // The listed transactions are FTransactions[FFirst..]: taking out the
    // first one only moves FFirst, so that a list emptied from the front
    // (its holder destroying the transactions in order) costs no shifting;
    // the gap is closed once it is as long as the rest.
    std::vector<TParsedTransaction*> FTransactions;
    std::size_t FFirst = 0;
    // How many listed transactions have each date (0 and not-a-number left
    // out): the span after a removal without a walk over the whole list.
    std::map<double, int> FDateCounts;
    QString FFileName;
    QString FIntuBID;
    QString FFinancialOrganization;
    QString FFinancialOrganizationID;
    QString FTargetAccountName;
    QString FTargetAccountID;
    QString FTargetAccountRawType;
    quint8 FTargetAccountType = 0;
    std::vector<std::pair<int, TAccountNotifier>> FNotifiers;
    int FNextNotifierId = 1;
    QString FListID;
    int FOrderID = 0;
    TParsedAccount* FParentAccount = nullptr;
};
