#include "model/parsedtransaction.h"

#include "model/accountregistry.h"
#include "model/parsedaccount.h"
#include "model/textnormalize.h"

#include <cmath>

namespace {

// A derived price is shown and written with four decimals.
constexpr double PriceScale = 10000.0;

// Round half to even, like the accounting programs that read the price.
double roundPrice(double value)
{
    return std::nearbyint(value * PriceScale) / PriceScale;
}

} // namespace

TParsedTransaction::TParsedTransaction() = default;

TParsedTransaction::TParsedTransaction(TParsedAccount* anAccount)
{
    if (anAccount != nullptr)
        anAccount->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString& anAccountLabel, const QString& aFileName)
{
    AssignAccount(anAccountLabel, aFileName);
}

TParsedTransaction::~TParsedTransaction()
{
    if (FRare)
        FRare->Splits.clear();
    if (FAccount != nullptr)
        FAccount->RemoveTransaction(this);
}

TParsedAccount* TParsedTransaction::AssignAccount(const QString& anAccountLabel, const QString& aFileName)
{
    TParsedAccount* account = Accounts().FindByLabel(anAccountLabel);
    if (account == nullptr)
        account = Accounts().Create(aFileName);
    account->AddTransaction(this); // takes it out of its old account first
    FTouched = true;
    return account;
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* anAccount)
{
    if (anAccount == nullptr)
        return nullptr;
    anAccount->AddTransaction(this);
    FTouched = true;
    return anAccount;
}

const TParsedTransaction::TRareFields& TParsedTransaction::NoRareFields()
{
    static const TRareFields none;
    return none;
}

TParsedTransaction::TRareFields& TParsedTransaction::RareForWrite()
{
    if (!FRare)
        FRare = std::make_unique<TRareFields>();
    return *FRare;
}

void TParsedTransaction::touchText(QString& field, const QString& value)
{
    field = NormalizeText(value);
    FTouched = true;
}

void TParsedTransaction::SetDate(double v)
{
    // A corrected date (a second date column, the year fixed against the
    // statement period) may replace the account's earliest or latest date;
    // the span must then be rebuilt rather than keep a date no transaction
    // has any more.
    const double previous = FDate;
    const bool wasBoundary = FAccount != nullptr && previous != 0 && previous != v
        && (previous == FAccount->MinDate() || previous == FAccount->MaxDate());
    FDate = v;
    if (FInitiatedDate == 0)
        FInitiatedDate = v;
    if (FAccount != nullptr)
        FAccount->TransactionDateChanged(*this, previous, wasBoundary);
    FTouched = true;
}

void TParsedTransaction::SetAmountIn(double v)
{
    FAmountIn = v;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetAmountOut(double v)
{
    FAmountOut = v;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetAmount(double v)
{
    // Zero leaves both sides at 0 (and not -0, which would print as "-0").
    FAmountIn = v > 0 ? v : 0.0;
    FAmountOut = v < 0 ? -v : 0.0;
    FHasAmount = true;
    FTouched = true;
}

void TParsedTransaction::SetRawCategory(const QString& v)
{
    RareForWrite().RawJustCategory = NormalizeText(v);
    FMappedCategory = FRare->RawJustCategory;
    FHasCategory = true;
    FTouched = true;
}

void TParsedTransaction::SetRawTag(const QString& v)
{
    QString tags = NormalizeText(v);
    tags.replace(QStringLiteral(" , "), QStringLiteral(","));
    tags.replace(QStringLiteral(", "), QStringLiteral(","));
    tags.replace(QStringLiteral(" ,"), QStringLiteral(","));
    tags.replace(u',', QStringLiteral(" /"));
    RareForWrite().RawTag = tags;
    FTouched = true;
}

void TParsedTransaction::SetMemo(const QString& v)
{
    FMemo = NormalizeText(v);
    FHasMemo = true;
    FTouched = true;
}

void TParsedTransaction::SetPayee(const QString& v)
{
    FPayee = NormalizeText(v);
    FMappedPayee = FPayee;
    FTouched = true;
}

double TParsedTransaction::Price() const
{
    const double amount = Amount();
    const TRareFields& r = Rare();
    if (r.Price != 0 || r.Quantity == 0 || amount == 0)
        return r.Price;
    return roundPrice((std::fabs(amount) - std::fabs(r.Commission)) / std::fabs(r.Quantity));
}

TParsedTransaction* TParsedTransaction::AddSplit(std::unique_ptr<TParsedTransaction> split)
{
    if (!split || split.get() == this)
        return nullptr;
    if (split->FAccount != nullptr)
        split->FAccount->RemoveTransaction(split.get());
    TSplitList& splits = RareForWrite().Splits;
    splits.push_back(std::move(split));
    return splits.back().get();
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    const TSplitList& splits = Rare().Splits;
    if (part < 0 || static_cast<size_t>(part) >= splits.size())
        return 0;
    return splits[static_cast<size_t>(part)]->Amount();
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    const TSplitList& splits = Rare().Splits;
    if (part < 0 || static_cast<size_t>(part) >= splits.size())
        return QString();
    return splits[static_cast<size_t>(part)]->MappedCategory();
}

QString TParsedTransaction::Currency() const
{
    if (!FCurrency.isEmpty())
        return FCurrency;
    return FAccount != nullptr ? FAccount->Currency() : QString();
}

QString TParsedTransaction::Description() const
{
    return FPayee.isEmpty() ? FMemo : FPayee;
}

QString TParsedTransaction::Notes() const
{
    return TrimBlanks(FMemo + u' ' + FReference2);
}

QString TParsedTransaction::FileName() const
{
    return FAccount != nullptr ? FAccount->FileName() : QString();
}

QString TParsedTransaction::AccountName() const
{
    return FAccount != nullptr ? FAccount->AccountName() : QString();
}

QString TParsedTransaction::BankID() const
{
    return FAccount != nullptr ? FAccount->BankID() : QString();
}

QString TParsedTransaction::BranchID() const
{
    return FAccount != nullptr ? FAccount->BranchID() : QString();
}

QString TParsedTransaction::AccountRawType() const
{
    return FAccount != nullptr ? FAccount->AccountRawType() : QString();
}

QString TParsedTransaction::IntuBID() const
{
    return FAccount != nullptr ? FAccount->IntuBID() : QString();
}

QString TParsedTransaction::FinancialOrganization() const
{
    return FAccount != nullptr ? FAccount->FinancialOrganization() : QString();
}

QString TParsedTransaction::FinancialOrganizationID() const
{
    return FAccount != nullptr ? FAccount->FinancialOrganizationID() : QString();
}

QString TParsedTransaction::AccountID() const
{
    return FAccount != nullptr ? FAccount->GetAccountID() : QString();
}

quint8 TParsedTransaction::AccountType() const
{
    return FAccount != nullptr ? FAccount->AccountType() : quint8(0);
}

quint8 TParsedTransaction::FinalAccountType() const
{
    return FAccount != nullptr ? FAccount->FinalAccountType() : quint8(0);
}

int TParsedTransaction::AccountOrderId() const
{
    return FAccount != nullptr ? FAccount->OrderID() : 0;
}

double TParsedTransaction::AccountBalance() const
{
    return FAccount != nullptr ? FAccount->Balance() : 0.0;
}

QString TParsedTransaction::ParentAccountName() const
{
    const TParsedAccount* parent = FAccount != nullptr ? FAccount->ParentAccount() : nullptr;
    return parent != nullptr ? parent->AccountName() : QString();
}

QString TParsedTransaction::ParentAccountID() const
{
    const TParsedAccount* parent = FAccount != nullptr ? FAccount->ParentAccount() : nullptr;
    return parent != nullptr ? parent->GetAccountID() : QString();
}

QString TParsedTransaction::ParentAccountType() const
{
    const TParsedAccount* parent = FAccount != nullptr ? FAccount->ParentAccount() : nullptr;
    return parent != nullptr ? parent->AccountRawType() : QString();
}
