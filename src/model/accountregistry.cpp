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

} // namespace

TAccountRegistry::~TAccountRegistry()
{
    Clear();
}

TParsedAccount* TAccountRegistry::Create(const QString& aFileName)
{
    const QString listID = QString::number(Count() + 1 + ListIDBase) + u'-' + QString::number(tickCount());
    FAccounts.push_back(std::make_unique<TParsedAccount>(TParsedAccount::TKey(), aFileName, listID));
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

TAccountRegistry& Accounts()
{
    static TAccountRegistry registry;
    return registry;
}
