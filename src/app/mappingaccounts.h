#pragma once
// Account mapping: every account of the loaded statements gets a slot and a
// target account number that the output layouts use, with a memory, for
// this run only, of the numbers used in earlier conversions.
//
// This is the state behind the "Map Accounts:" panel of the main window;
// the window builds one group per slot from what AddAccountMapping answers
// and reports edits of a group's number box through MappingAccountChange.
// Accounts are not owned: they belong to the account registry.

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

// Numbers given to accounts without one: slot N gets 1000001 + N.
inline constexpr int kFirstDefaultAccountNumber = 1000001;
// How many target numbers the run remembers for the number boxes.
inline constexpr int kMemorizedAccountsLimit = 10;

// What the window shows in one account group.
struct TAccountSlot {
    TParsedAccount* account = nullptr;
    int slot = 0;
    QString caption;        // the account's label
    QString number;         // the number box's text
    QStringList offered;    // the numbers the box offers
};

class TAccountMapping {
public:
    // Merges the transactions' accounts by label (later accounts' transactions
    // move to the first account with the same label) and adds a slot for
    // each remaining account in order of first appearance. Answers the slots
    // added by this call.
    std::vector<TAccountSlot> UpdateAccountMapping(const std::vector<TParsedTransaction*>& transactions);
    // Gives `account` the next slot: its OrderID, its number (its own, else
    // 1000001 + slot, which becomes its AccountID; a number memorised for the
    // slot wins) and its TargetAccountID. An account that has a slot already
    // gets nothing (answers a slot with a null account).
    TAccountSlot AddAccountMapping(TParsedAccount* account);
    // The number box of `account` now reads `text`.
    void MappingAccountChange(TParsedAccount* account, const QString& text);
    // After a conversion to a file: remembers every target number that
    // differs from its account's own, most recent first, at most
    // kMemorizedAccountsLimit.
    void MemorizeAccountMapping();
    // The grid was cleared: the slots go, the memories stay.
    void Clear() { FMappedAccounts.clear(); }

    const std::vector<TParsedAccount*>& MappedAccounts() const { return FMappedAccounts; }
    const QStringList& MemorizedAccounts() const { return FMemorizedAccounts; }
    // The number last chosen for a slot: "A" + raw account type + slot.
    QString MemorizedNumber(const QString& key) const { return FMemorizedAccountMapping.value(key); }
    static QString SlotKey(const TParsedAccount& account, int slot);

private:
    int SlotOf(const TParsedAccount* account) const;

    std::vector<TParsedAccount*> FMappedAccounts;
    QStringList FMemorizedAccounts;
    QMap<QString, QString> FMemorizedAccountMapping;
};
