#include "app/mappingaccounts.h"

#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"

#include <algorithm>

namespace {

// Moves every transaction to the first account seen with its account's
// label; answers the kept accounts in order of first appearance.
std::vector<TParsedAccount*> MergeAccountsByLabel(const std::vector<TParsedTransaction*>& transactions)
{
    std::vector<TParsedAccount*> kept;
    QMap<QString, TParsedAccount*> byLabel;
    for (TParsedTransaction* t : transactions) {
        TParsedAccount* a = t ? t->Account() : nullptr;
        if (!a)
            continue;
        const QString label = a->AccountLabel();
        TParsedAccount* first = byLabel.value(label, nullptr);
        if (!first) {
            byLabel.insert(label, a);
            kept.push_back(a);
        } else if (first != a) {
            t->SwitchAccount(first);
        }
    }
    return kept;
}

} // namespace

std::vector<TAccountSlot> TAccountMapping::UpdateAccountMapping(const std::vector<TParsedTransaction*>& transactions)
{
    std::vector<TAccountSlot> added;
    for (TParsedAccount* a : MergeAccountsByLabel(transactions)) {
        TAccountSlot s = AddAccountMapping(a);
        if (s.account)
            added.push_back(s);
    }
    return added;
}

TAccountSlot TAccountMapping::AddAccountMapping(TParsedAccount* account)
{
    if (!account || SlotOf(account) >= 0)
        return {};
    const int n = int(FMappedAccounts.size());
    FMappedAccounts.push_back(account);
    account->SetOrderID(n);

    QString number = account->GetAccountID();
    if (number.isEmpty()) {
        number = QString::number(kFirstDefaultAccountNumber + n);
        account->SetAccountID(number);
    }
    const QString memorized = FMemorizedAccountMapping.value(SlotKey(*account, n));
    if (!memorized.isEmpty())
        number = memorized;
    account->SetTargetAccountID(number);
    return {account, n, account->AccountLabel(), number, FMemorizedAccounts};
}

void TAccountMapping::MappingAccountChange(TParsedAccount* account, const QString& text)
{
    const int n = SlotOf(account);
    if (n < 0)
        return;
    account->SetTargetAccountID(text.trimmed());
    FMemorizedAccountMapping.insert(SlotKey(*account, n), text.trimmed());
}

void TAccountMapping::MemorizeAccountMapping()
{
    for (const TParsedAccount* a : FMappedAccounts) {
        const QString target = a->TargetAccountID();
        if (!target.isEmpty() && target != a->GetAccountID() && !FMemorizedAccounts.contains(target))
            FMemorizedAccounts.prepend(target);
        while (FMemorizedAccounts.size() > kMemorizedAccountsLimit)
            FMemorizedAccounts.removeLast();
    }
}

QString TAccountMapping::SlotKey(const TParsedAccount& account, int slot)
{
    return u'A' + TParsedAccount::GetAccountRawType(account.AccountType()) + QString::number(slot);
}

int TAccountMapping::SlotOf(const TParsedAccount* account) const
{
    const auto it = std::find(FMappedAccounts.begin(), FMappedAccounts.end(), account);
    return it == FMappedAccounts.end() ? -1 : int(it - FMappedAccounts.begin());
}
