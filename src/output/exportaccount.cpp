#include "output/exportaccount.h"

#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"

#include <algorithm>

namespace {

constexpr int kMaxAccountIdLength = 22;
const QString kUnknownAccount = QStringLiteral("UNKNOWN");
const QString kUnknownBank = QStringLiteral("000000000");

// Account type codes of TParsedAccount::GetAccountType.
constexpr quint8 kTypeCreditLine = 7;
constexpr quint8 kTypeSaving = 8;

QString IdCharacters(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'-')
            out += c.toUpper();
    }
    return out.left(kMaxAccountIdLength);
}

const TParsedTransaction* FirstRow(const TExportStatement& s)
{
    for (const TParsedTransaction* t : s.Rows) {
        if (t)
            return t;
    }
    return nullptr;
}

QString FirstNonEmpty(std::initializer_list<QString> values)
{
    for (const QString& v : values) {
        if (!v.trimmed().isEmpty())
            return v.trimmed();
    }
    return {};
}

// The first of `values` that is an ISO 4217 code (three letters), in
// capitals; "USD" when none is.
QString CurrencyCode(std::initializer_list<QString> values)
{
    for (const QString& v : values) {
        const QString code = v.trimmed().toUpper();
        if (code.size() == 3 && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
            return code;
    }
    return QStringLiteral("USD");
}

QString OfxBankType(quint8 type, const QString& rawType)
{
    if (rawType.contains(QLatin1StringView("MONEYMRKT"), Qt::CaseInsensitive)
        || rawType.contains(QLatin1StringView("MONEY MARKET"), Qt::CaseInsensitive))
        return QStringLiteral("MONEYMRKT");
    if (type == kTypeSaving)
        return QStringLiteral("SAVINGS");
    if (type == kTypeCreditLine)
        return QStringLiteral("CREDITLINE");
    return QStringLiteral("CHECKING");
}

} // namespace

TExportAccount ExportAccountOf(const TExportStatement& statement, const TExportOptions& options)
{
    TExportAccount a;
    const TStatementFacts& f = statement.Facts;
    const TParsedTransaction* t = FirstRow(statement);
    const TParsedAccount* account = t ? t->Account() : nullptr;
    const QString mapped = account ? account->FinalAccountID() : QString();
    a.CreditCard = f.CreditCard;
    a.Number = IdCharacters(FirstNonEmpty({ mapped, f.AccountNumber, f.Iban }));
    if (a.Number.isEmpty())
        a.Number = kUnknownAccount;
    a.BankId = IdCharacters(FirstNonEmpty({ t ? t->BankID() : QString(), options.BankId, kUnknownBank }));
    const QString name = account ? account->FinalAccountName() : QString();
    a.Name = name.isEmpty() || name == QLatin1StringView("Default") ? a.Number : name;
    a.OfxType = t ? OfxBankType(t->FinalAccountType(), t->AccountRawType()) : QStringLiteral("CHECKING");
    a.Iban = f.Iban;
    a.Currency = CurrencyCode({ f.Currency, t ? t->Currency() : QString(), options.DefaultCurrency });
    a.Organisation = FirstNonEmpty({ t ? t->FinancialOrganization() : QString(), options.Organisation });
    a.OrganisationId = FirstNonEmpty({ t ? t->FinancialOrganizationID() : QString(), options.OrganisationId });
    a.IntuBid = FirstNonEmpty({ t ? t->IntuBID() : QString(), options.IntuBid });
    return a;
}

QString ExportAccountKey(const TExportAccount& account)
{
    return (account.CreditCard ? QStringLiteral("card:") : QStringLiteral("bank:")) + account.Number;
}
