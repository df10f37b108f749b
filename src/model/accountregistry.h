#pragma once
// The process-wide registry of accounts: every live TParsedAccount, in
// creation order, reachable by label from wherever a reader runs.
//
// The registry owns its accounts. An account joins it when created
// (TParsedAccount::Create) and is destroyed only by the registry: Remove for
// one, Clear for all (last first), and the registry's own destruction at
// program end, so every account is released at exit. Destroying an account
// detaches its transactions and clears ParentAccount references to it.
//
// Unguarded: one registry belongs to one thread at a time. Tests call
// Accounts().Clear() in SetUp and TearDown to start from, and leave, an
// empty registry.
//
// A statement parsed on a worker thread files its transactions into a
// registry of its own (TScopedAccountRegistry); the main thread then moves
// them into the shared one with AdoptFrom, statement by statement in load
// order, which leaves the shared registry as a parse on the main thread
// would have.

#include <QString>

#include <memory>
#include <vector>

class TParsedAccount;

class TAccountRegistry {
public:
    TAccountRegistry() = default;
    ~TAccountRegistry();
    TAccountRegistry(const TAccountRegistry&) = delete;
    TAccountRegistry& operator=(const TAccountRegistry&) = delete;

    // A new, empty account for `aFileName`, appended to the registry.
    TParsedAccount* Create(const QString& aFileName);
    // The first account, in creation order, whose AccountLabel() equals
    // `label` exactly (case-sensitive); null when none does.
    TParsedAccount* FindByLabel(const QString& label) const;
    bool Contains(const TParsedAccount* account) const;
    // Destroys `account`; an account not in the registry is left alone.
    void Remove(TParsedAccount* account);
    // Destroys every account, the newest first.
    void Clear();
    // Moves every account of `other` here, in its creation order: an account
    // whose label one of ours already has hands its transactions over (in
    // its order) and is destroyed; any other account joins this registry as
    // the newest, as if created here. `other` is left empty.
    void AdoptFrom(TAccountRegistry& other);

    int Count() const { return static_cast<int>(FAccounts.size()); }
    // Account number `i` in creation order; null when out of range.
    TParsedAccount* At(int i) const;

private:
    void destroy(std::unique_ptr<TParsedAccount> account);

    std::vector<std::unique_ptr<TParsedAccount>> FAccounts;
};

// The registry readers and writers file into: the program's shared one,
// unless a TScopedAccountRegistry on this thread stands in for it.
TAccountRegistry& Accounts();

// While it lives, Accounts() on the constructing thread answers `registry`
// instead of the shared one; scopes nest.
class TScopedAccountRegistry {
public:
    explicit TScopedAccountRegistry(TAccountRegistry& registry);
    ~TScopedAccountRegistry();
    TScopedAccountRegistry(const TScopedAccountRegistry&) = delete;
    TScopedAccountRegistry& operator=(const TScopedAccountRegistry&) = delete;

private:
    TAccountRegistry* FPrevious;
};
