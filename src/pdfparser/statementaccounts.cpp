#include "pdfparser/statementaccounts.h"

#include "model/accountregistry.h"
#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"

#include <algorithm>

namespace {

// The words in front of an account number label are the account's name
// when they read like one: a heading such as "Everyday Checking", not the
// rest of a page header ("Page 1 of 3", a date) printed on the same line.
QString AccountName(const QString& words)
{
    constexpr qsizetype kMaxNameLength = 40;
    const bool digits = std::any_of(words.cbegin(), words.cend(), [](QChar c) { return c.isDigit(); });
    if (digits || words.size() > kMaxNameLength)
        return QString();
    return words;
}

TParsedAccount* AccountFor(const TStatementSection& section, const QString& fileName)
{
    const QString name = AccountName(section.Name);
    const QString label = TParsedAccount::GetAccountLabel(name, section.Number, QString());
    if (TParsedAccount* known = Accounts().FindByLabel(label))
        return known;
    TParsedAccount* account = Accounts().Create(fileName);
    account->SetAccountName(name);
    account->SetAccountID(section.Number);
    return account;
}

} // namespace

void FileUnderPrintedAccounts(
    const TStatementCheck& check, const TTransactionList& transactions, std::size_t first, const QString& fileName)
{
    for (const TSectionCheck& s : check.Sections) {
        if (s.Section.Number.isEmpty())
            continue;
        TParsedAccount* account = AccountFor(s.Section, fileName);
        for (const std::size_t row : s.Section.Rows) {
            if (first + row < transactions.size())
                transactions[first + row]->SwitchAccount(account);
        }
    }
}
