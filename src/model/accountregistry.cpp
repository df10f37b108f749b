#include "model/accountregistry.h"

#include "model/parsedaccount.h"

#include <algorithm>
#include <chrono>

namespace {

// ListIDs number the accounts from here so that they never collide with the
// small numbers that account mapping hands out.
constexpr int ListIDBase = 10000000;

// Milliseconds of a monotonic clock, wrapped to 32 bits like a system tick
// count; ListIDs only need it to tell apart accounts of different runs.
quint32 tickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<quint32>(ms);
}

// The registry of a scope on this thread, null for the shared one.
thread_local TAccountRegistry* tScopedRegistry = nullptr;

QString NewListID(int count)
{
    return QString::number(count + 1 + ListIDBase) + u'-' + QString::number(tickCount());
}

} // namespace

TAccountRegistry::~TAccountRegistry()
{
    Clear();
}

TParsedAccount* TAccountRegistry::Create(const QString& aFileName)
{
    FAccounts.push_back(std::make_unique<TParsedAccount>(TParsedAccount::TKey(), aFileName, NewListID(Count())));
    return FAccounts.back().get();
}

TParsedAccount* TAccountRegistry::FindByLabel(const QString& label) const
{
    for (const auto& account : FAccounts) {
        if (account->AccountLabel() == label)
            return account.get();
    }
    return nullptr;
}

bool TAccountRegistry::Contains(const TParsedAccount* account) const
{
    return std::any_of(FAccounts.begin(), FAccounts.end(),
        [account](const auto& owned) { return owned.get() == account; });
}

TParsedAccount* TAccountRegistry::At(int i) const
{
    if (i < 0 || i >= Count())
        return nullptr;
    return FAccounts[static_cast<size_t>(i)].get();
}

void TAccountRegistry::Remove(TParsedAccount* account)
{
    const auto it = std::find_if(FAccounts.begin(), FAccounts.end(),
        [account](const auto& owned) { return owned.get() == account; });
    if (it == FAccounts.end())
        return;
    std::unique_ptr<TParsedAccount> owned = std::move(*it);
    FAccounts.erase(it);
    destroy(std::move(owned));
}

void TAccountRegistry::Clear()
{
    // Taken out before it is destroyed, so that a notifier that looks at the
    // registry no longer finds it (and may even create or remove accounts).
    while (!FAccounts.empty()) {
        std::unique_ptr<TParsedAccount> owned = std::move(FAccounts.back());
        FAccounts.pop_back();
        destroy(std::move(owned));
    }
}

void TAccountRegistry::destroy(std::unique_ptr<TParsedAccount> account)
{
    for (const auto& other : FAccounts) {
        if (other->ParentAccount() == account.get())
            other->SetParentAccount(nullptr);
    }
    account.reset();
}

void TAccountRegistry::AdoptFrom(TAccountRegistry& other)
{
    if (&other == this)
        return;
    std::vector<std::unique_ptr<TParsedAccount>> taken = std::move(other.FAccounts);
    other.FAccounts.clear();
    for (auto& account : taken) {
        if (TParsedAccount* known = FindByLabel(account->AccountLabel())) {
            // Copied first: moving a transaction changes the list it sits in.
            const std::vector<TParsedTransaction*> moving(account->Transactions().begin(), account->Transactions().end());
            for (TParsedTransaction* t : moving)
                known->AddTransaction(t);
            for (auto& rest : taken) {
                if (rest && rest->ParentAccount() == account.get())
                    rest->SetParentAccount(known);
            }
            destroy(std::move(account));
            continue;
        }
        account->FListID = NewListID(Count());
        FAccounts.push_back(std::move(account));
    }
}

TAccountRegistry& Accounts()
{
    if (tScopedRegistry)
        return *tScopedRegistry;
    static TAccountRegistry registry;
    return registry;
}

TScopedAccountRegistry::TScopedAccountRegistry(TAccountRegistry& registry)
    : FPrevious(tScopedRegistry)
{
    tScopedRegistry = &registry;
}

TScopedAccountRegistry::~TScopedAccountRegistry()
{
    tScopedRegistry = FPrevious;
}
