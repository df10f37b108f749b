#include "model/parsedaccount.h"

#include "model/accountregistry.h"
#include "model/parsedtransaction.h"
#include "model/textnormalize.h"

#include <algorithm>

TParsedAccount::TParsedAccount(TKey, const QString& aFileName, const QString& aListID)
    : FFileName(aFileName)
    , FListID(aListID)
{
}

TParsedAccount::~TParsedAccount()
{
    // The transactions belong to their holder; detach them so that none keeps
    // pointing at this account.
    for (auto it = FTransactions.rbegin(); it != FTransactions.rend(); ++it)
        (*it)->FAccount = nullptr;
    FTransactions.clear();

    // A notifier may add or remove notifiers of its own; work on a copy.
    const auto notifiers = FNotifiers;
    for (const auto& entry : notifiers) {
        if (entry.second)
            entry.second(this);
    }
}

TParsedAccount* TParsedAccount::Create(const QString& aFileName)
{
    return Accounts().Create(aFileName);
}

QString TParsedAccount::GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType)
{
    if (!AName.isEmpty() && !AId.isEmpty())
        return AName + u':' + AId;
    for (const QString* candidate : { &AId, &AName, &ARawType }) {
        if (!candidate->isEmpty())
            return *candidate;
    }
    return QStringLiteral("Default");
}

void TParsedAccount::AddTransaction(TParsedTransaction* T)
{
    if (T == nullptr || std::find(FTransactions.begin(), FTransactions.end(), T) != FTransactions.end())
        return;
    if (T->FAccount != nullptr && T->FAccount != this)
        T->FAccount->RemoveTransaction(T);
    FTransactions.push_back(T);
    T->FAccount = this;
    UpdateMinMaxDateForTransaction(*T);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* T)
{
    const auto it = std::find(FTransactions.begin(), FTransactions.end(), T);
    if (it == FTransactions.end())
        return;
    FTransactions.erase(it);
    if (T->FAccount == this)
        T->FAccount = nullptr;
    RecomputeMinMaxDate();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction& T)
{
    // A transaction is usually added before its date is known; counting its
    // 0 as a date would wipe out the earliest date found so far.
    const double date = T.Date();
    if (date == 0)
        return;
    if (FMinDate == 0 || FMinDate > date)
        FMinDate = date;
    if (date > FMaxDate)
        FMaxDate = date;
}

void TParsedAccount::RecomputeMinMaxDate()
{
    if (FTransactions.empty())
        return;
    FMinDate = 0;
    FMaxDate = 0;
    for (const TParsedTransaction* T : FTransactions)
        UpdateMinMaxDateForTransaction(*T);
}

QString TParsedAccount::GetAccountID() const
{
    if (FAccountID.isEmpty())
        return FSubAccountID;
    if (!FSubAccountID.isEmpty() && FSubAccountID != FAccountID)
        return FAccountID + u'-' + FSubAccountID;
    return FAccountID;
}

void TParsedAccount::SetAccountRawType(const QString& v)
{
    FAccountRawType = TrimBlanks(v);
    FAccountType = GetAccountType(FAccountRawType);
}

void TParsedAccount::SetTargetAccountRawType(const QString& v)
{
    FTargetAccountRawType = TrimBlanks(v);
    FTargetAccountType = GetAccountType(FTargetAccountRawType);
}

QString TParsedAccount::FinalAccountName() const
{
    return FTargetAccountName.isEmpty() ? FAccountName : FTargetAccountName;
}

QString TParsedAccount::FinalAccountID() const
{
    return FTargetAccountID.isEmpty() ? FAccountID : FTargetAccountID;
}

QString TParsedAccount::FinalAccountRawType() const
{
    return FTargetAccountRawType.isEmpty() ? FAccountRawType : FTargetAccountRawType;
}

quint8 TParsedAccount::FinalAccountType() const
{
    return FTargetAccountRawType.isEmpty() ? FAccountType : FTargetAccountType;
}

int TParsedAccount::AddNotifier(TAccountNotifier callback)
{
    const int id = FNextNotifierId++;
    FNotifiers.emplace_back(id, std::move(callback));
    return id;
}

void TParsedAccount::RemoveNotifier(int id)
{
    std::erase_if(FNotifiers, [id](const auto& entry) { return entry.first == id; });
}

void TParsedAccount::SetParentAccount(TParsedAccount* parent)
{
    if (parent != this)
        FParentAccount = parent;
}
