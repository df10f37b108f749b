// The account-type vocabulary: codes, their texts, and reading a code from
// the type text a statement or a mapping gives.

#include "model/parsedaccount.h"

#include "recognition/matchhelper.h"

#include <array>

namespace {

enum : quint8 {
    TypeUnknown = 0,
    TypeChecking = 1,
    TypeCreditCard = 2,
    TypeCash = 3,
    TypeInvestment = 4,
    TypeAsset = 5,
    TypeLiability = 6,
    TypeCreditLine = 7,
    TypeSaving = 8,
    TypeInvoice = 9,
    TypeBill = 10,
};

// Texts by code; invoices and bills have no type of their own in the
// accounting programs, so they read as "UNKNOWN".
const std::array<const char*, 11> RawTypeTexts = {
    "UNKNOWN", "CHECKING", "CREDITCARD", "CASH", "INVESTMENT", "ASSET",
    "LIABILITY", "CREDITLINE", "SAVING", "UNKNOWN", "UNKNOWN",
};

bool startsWithOneOf(const QString& s, const TKeywordList& list)
{
    return TMatchHelper::Match(s, list, /*HasToBeExact=*/false, /*HastoStartWith=*/true);
}

} // namespace

quint8 TParsedAccount::GetAccountType(const QString& s)
{
    static const TKeywordList checking(QStringLiteral(R"("BANK","CHECKING","CHEQUING","CREDITUNION")"));
    static const TKeywordList investment(QStringLiteral(R"("INVST","INVESTMENT","401k")"));
    static const TKeywordList creditCard(
        QStringLiteral(R"("CREDITCARD","CCARD","VISA","MASTER","AMERICANEXPRESS")"));

    // The order decides between words that occur together: "CREDITCARD CASH
    // BACK" is a cash account, "CHECKING SAVINGS" a checking account.
    const QString upper = s.toUpper();
    if (startsWithOneOf(upper, checking))
        return TypeChecking;
    if (upper.contains(u"CASH"))
        return TypeCash;
    if (upper.contains(u"INVOICE"))
        return TypeInvoice;
    if (upper.contains(u"BILL"))
        return TypeBill;
    if (upper.contains(u"CREDITLINE"))
        return TypeCreditLine;
    if (upper.contains(u"SAVING"))
        return TypeSaving;
    if (startsWithOneOf(upper, investment))
        return TypeInvestment;
    if (startsWithOneOf(upper, creditCard))
        return TypeCreditCard;
    return TypeUnknown;
}

QString TParsedAccount::GetAccountRawType(quint8 code)
{
    if (code >= RawTypeTexts.size())
        return QString::fromLatin1(RawTypeTexts[TypeUnknown]);
    return QString::fromLatin1(RawTypeTexts[code]);
}
