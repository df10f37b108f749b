#include "model/parsedaccount.h"

#include "model/accountregistry.h"
#include "model/parsedtransaction.h"
#include "model/textnormalize.h"

#include <algorithm>
#include <cmath>

namespace {

// A date that counts for the span: 0 means none, and a value that is not a
// number has no place in it.
bool isSpanDate(double date)
{
    return date != 0 && !std::isnan(date);
}

} // namespace

TParsedAccount::TParsedAccount(TKey, const QString& aFileName, const QString& aListID)
    : FFileName(aFileName)
    , FListID(aListID)
{
}

TParsedAccount::~TParsedAccount()
{
    // The transactions belong to their holder; detach them so that none keeps
    // pointing at this account.
    const auto listed = Transactions();
    for (auto it = listed.rbegin(); it != listed.rend(); ++it)
        (*it)->FAccount = nullptr;
    FTransactions.clear();
    FFirst = 0;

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
    // A transaction is listed here exactly when its account is this one.
    if (T == nullptr || T->FAccount == this)
        return;
    if (T->FAccount != nullptr)
        T->FAccount->RemoveTransaction(T);
    FTransactions.push_back(T);
    T->FAccount = this;
    CountDate(T->Date(), +1);
    UpdateMinMaxDateForTransaction(*T);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* T)
{
    if (T == nullptr || T->FAccount != this)
        return;
    if (FTransactions.back() == T) {
        FTransactions.pop_back();
    } else if (FTransactions[FFirst] == T) {
        ++FFirst;
    } else {
        const auto it = std::find(FTransactions.begin() + std::ptrdiff_t(FFirst), FTransactions.end(), T);
        FTransactions.erase(it);
    }
    if (FFirst == FTransactions.size()) {
        FTransactions.clear();
        FFirst = 0;
    } else if (FFirst >= FTransactions.size() - FFirst) {
        FTransactions.erase(FTransactions.begin(), FTransactions.begin() + std::ptrdiff_t(FFirst));
        FFirst = 0;
    }
    T->FAccount = nullptr;
    CountDate(T->Date(), -1);
    RecomputeMinMaxDate();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction& T)
{
    // A transaction is usually added before its date is known; counting its
    // 0 as a date would wipe out the earliest date found so far.
    const double date = T.Date();
    if (!isSpanDate(date))
        return;
    if (FMinDate == 0 || FMinDate > date)
        FMinDate = date;
    if (date > FMaxDate)
        FMaxDate = date;
}

void TParsedAccount::RecomputeMinMaxDate()
{
    if (HasTransactions())
        SpanFromCounts();
}

void TParsedAccount::TransactionDateChanged(const TParsedTransaction& T, double previous, bool wasBoundary)
{
    CountDate(previous, -1);
    CountDate(T.Date(), +1);
    if (wasBoundary)
        RecomputeMinMaxDate();
    else
        UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::CountDate(double date, int delta)
{
    if (!isSpanDate(date))
        return;
    const auto it = FDateCounts.try_emplace(date, 0).first;
    it->second += delta;
    if (it->second <= 0)
        FDateCounts.erase(it);
}

void TParsedAccount::SpanFromCounts()
{
    // Walking the list from MinDate = MaxDate = 0 with
    // UpdateMinMaxDateForTransaction gives the smallest date and the largest
    // date or 0, whichever is larger.
    FMinDate = 0;
    FMaxDate = 0;
    if (FDateCounts.empty())
        return;
    FMinDate = FDateCounts.begin()->first;
    FMaxDate = std::max(0.0, FDateCounts.rbegin()->first);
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
