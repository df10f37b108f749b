// The word lists of the header search, each built once on first use.

#include "pdfparser/tables/headersearch_p.h"

#include "pdfparser/knowledge/vocabulary.h"

namespace HeaderWords {

// Supplies the keyword lists that header matching compares page texts with. Each function holds
// its list in a function-local static, so the list is built on the first call and later calls
// return a reference to the same constant object. The combined lists are put together from the
// shared vocabulary at that moment, which keeps them independent of the order in which source
// files initialise their globals. The other lists are parsed from raw string literals, whose inner
// quotes and commas are part of the text handed to the list.
const TKeywordList& HeaderStopPhrases()
{
    // Declared before the combined list because that one's initialiser takes its address; being
    // static, it also lives as long as the combined list does.
    static const TKeywordList own(QStringLiteral(R"("CONTINUE")"));
    static const TKeywordList list = TKeywordList::concat({ &Sections::NonTransactionPhrases(), &own });
    return list;
}

const TKeywordList& DebitCreditSections()
{
    // Debit and credit sections share one list, so a match tells that a section was named but not
    // which side it belongs to.
    static const TKeywordList list
        = TKeywordList::concat({ &Sections::DebitSections(), &Sections::CreditSections() });
    return list;
}

const TKeywordList& DataColumnHeaders()
{
    using namespace Keywords;
    // The date, money, reference and balance names come from Keywords; their addresses are passed
    // on, so each function must return a lasting object.
    static const TKeywordList list
        = TKeywordList::concat({ &DateHeaders(), &MoneyHeaders(), &ReferenceHeaders(), &BalanceHeaders() });
    return list;
}

const TKeywordList& NonMemoHeaders()
{
    using namespace Keywords;
    // Not interchangeable with DataColumnHeaders(): this takes the strict date list, adds type and
    // debit/credit titles, and has no reference or balance lists.
    static const TKeywordList list = TKeywordList::concat(
        { &DateHeadersStrict(), &AmountHeaders(), &TypeHeaders(), &DebitCreditHeaders() });
    return list;
}

const TKeywordList& DescriptionTitles()
{
    static const TKeywordList list(QStringLiteral(R"("TRANSACTIONDETAIL","TRANSACTIONTYPEITEM")"));
    return list;
}

const TKeywordList& Continue()
{
    static const TKeywordList list(QStringLiteral(R"("CONTINUE")"));
    return list;
}

const TKeywordList& Continued()
{
    // CONTINUE is the beginning of this word, so the match mode decides whether a text reading
    // CONTINUED also satisfies Continue().
    static const TKeywordList list(QStringLiteral(R"("CONTINUED")"));
    return list;
}

const TKeywordList& Point()
{
    static const TKeywordList list(QStringLiteral(R"("point")"));
    return list;
}

const TKeywordList& Amount()
{
    static const TKeywordList list(QStringLiteral(R"("AMOUNT")"));
    return list;
}

const TKeywordList& Tax()
{
    static const TKeywordList list(QStringLiteral(R"("TAX")"));
    return list;
}

const TKeywordList& Finance()
{
    static const TKeywordList list(QStringLiteral(R"("FINANCE")"));
    return list;
}

const TKeywordList& FinanceAmount()
{
    static const TKeywordList list(QStringLiteral(R"("FINANCEAMOUNT")"));
    return list;
}

const TKeywordList& DebitCredit()
{
    static const TKeywordList list(QStringLiteral(R"("DEBITCREDIT")"));
    return list;
}

const TKeywordList& Payment()
{
    static const TKeywordList list(QStringLiteral(R"("PAYMENT")"));
    return list;
}

const TKeywordList& DebitOrWithdraw()
{
    static const TKeywordList list(QStringLiteral(R"("DEBIT","WITHDRAW")"));
    return list;
}

const TKeywordList& InterestAndCurrencies()
{
    // One interest word and four currency codes share the list; a match does not say which kind
    // was found.
    static const TKeywordList list(QStringLiteral(R"("INTEREST","GBP","USD","CAD","EUR")"));
    return list;
}

const TKeywordList& Description()
{
    static const TKeywordList list(QStringLiteral(R"("DESCRIPTION")"));
    return list;
}

const TKeywordList& Debit()
{
    static const TKeywordList list(QStringLiteral(R"("DEBIT")"));
    return list;
}

const TKeywordList& Credit()
{
    static const TKeywordList list(QStringLiteral(R"("CREDIT")"));
    return list;
}

const TKeywordList& Charge()
{
    static const TKeywordList list(QStringLiteral(R"("CHARGE")"));
    return list;
}

const TKeywordList& NumberWords()
{
    // CheckNumber looks these up in Contains mode, so "NO." with its full stop is still found
    // through NO.
    static const TKeywordList list(QStringLiteral(R"("#","NUM","NO")"));
    return list;
}

const TKeywordList& PaymentTypeAndDetails()
{
    // RowPaymentAndDate tests two pieces glued together without a blank against this, so "PAYMENT"
    // and "TYPEANDDETAILS" meet it as one word.
    static const TKeywordList list(QStringLiteral(R"("PAYMENTTYPEANDDETAILS")"));
    return list;
}

const TKeywordList& PaymentsAndCredits()
{
    static const TKeywordList list(QStringLiteral(R"("PAYMENTSANDCREDITS")"));
    return list;
}

const TKeywordList& Type()
{
    static const TKeywordList list(QStringLiteral(R"("TYPE")"));
    return list;
}

const TKeywordList& PaymentType()
{
    static const TKeywordList list(QStringLiteral(R"("PAYMENTTYPE")"));
    return list;
}

const TKeywordList& And()
{
    static const TKeywordList list(QStringLiteral(R"("AND")"));
    return list;
}

const TKeywordList& Details()
{
    static const TKeywordList list(QStringLiteral(R"("DETAILS")"));
    return list;
}

const TKeywordList& Post()
{
    static const TKeywordList list(QStringLiteral(R"("POST")"));
    return list;
}

const TKeywordList& TransactionWords()
{
    static const TKeywordList list(QStringLiteral(R"("TRANSACTION","TRANSACTION DETAILS")"));
    return list;
}

const TKeywordList& PaymentsOrDebits()
{
    static const TKeywordList list(QStringLiteral(R"("PAYMENTS","DEBITS")"));
    return list;
}

const TKeywordList& ReceiptsOrCredits()
{
    static const TKeywordList list(QStringLiteral(R"("RECEIPTS","CREDITS")"));
    return list;
}

const TKeywordList& MoneyOutTitles()
{
    // Repeats both entries of ChequesDebits() and adds two more; the lists are separate objects,
    // so a spelling added there does not arrive here.
    static const TKeywordList list(
        QStringLiteral(R"("CHEQUESDEBITS","CHECKSDEBITS","FROMYOURACCOUNT","DEBITS")"));
    return list;
}

const TKeywordList& MoneyInTitles()
{
    // Holds the DepositsCredits() entry as well, again as a copy of its own.
    static const TKeywordList list(QStringLiteral(R"("DEPOSITSCREDITS","TOYOURACCOUNT","CREDITS")"));
    return list;
}

const TKeywordList& MoneyInAndOut()
{
    // Both orders are spelled out because the entries are whole joined titles, in which the
    // sequence of the two halves matters.
    static const TKeywordList list(QStringLiteral(R"("MONEYINMONEYOUT","MONEYOUTMONEYIN")"));
    return list;
}

const TKeywordList& ChequesDebits()
{
    static const TKeywordList list(QStringLiteral(R"("CHEQUESDEBITS","CHECKSDEBITS")"));
    return list;
}

const TKeywordList& DepositsCredits()
{
    static const TKeywordList list(QStringLiteral(R"("DEPOSITSCREDITS")"));
    return list;
}

} // namespace HeaderWords
