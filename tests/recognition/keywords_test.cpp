#include "recognition/matchhelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

std::vector<QString> joined(std::initializer_list<const TKeywordList*> lists)
{
    std::vector<QString> items;
    for (const TKeywordList* list : lists)
        items.insert(items.end(), list->items().begin(), list->items().end());
    return items;
}

bool hasItem(const TKeywordList& list, const char16_t* normalised)
{
    const QString item = u16(normalised);
    return std::find(list.items().begin(), list.items().end(), item) != list.items().end();
}

} // namespace

// The counts are part of the contract: the header logic indexes into some of
// these lists and was tuned against exactly these items.
TEST(Keywords, CountsFirstAndLastItems)
{
    struct Case {
        const char* what;
        const TKeywordList& list;
        int count;
        const char16_t* first;
        const char16_t* last;
    };
    const Case cases[] = {
        { "DateHeaders", Keywords::DateHeaders(), 62, u"DATE", u"DATAKSIĘGOWANIA" },
        { "DateHeadersShort", Keywords::DateHeadersShort(), 19, u"DATE", u"BOEKDATUM" },
        { "DateHeadersStrict", Keywords::DateHeadersStrict(), 18, u"DATE", u"BOEKDATUM" },
        { "DateWords", Keywords::DateWords(), 21, u"DATE", u"VALUTA" },
        { "AmountHeaders", Keywords::AmountHeaders(), 24, u"AMOUNT", u"KWOTA" },
        { "DebitHeaders", Keywords::DebitHeaders(), 50, u"CHARGES", u"WYPŁATY" },
        { "CreditHeaders", Keywords::CreditHeaders(), 48, u"PAYMENTS", u"WPŁATY" },
        { "MemoHeaders", Keywords::MemoHeaders(), 85, u"DETAILS", u"BUCHUNGSTEXT" },
        { "MemoHeadersShort", Keywords::MemoHeadersShort(), 33, u"DETAILS", u"BUCHUNGSTEXT" },
        { "CheckHeaders", Keywords::CheckHeaders(), 24, u"CHECK", u"CHEQUENO" },
        { "BalanceHeaders", Keywords::BalanceHeaders(), 13, u"BALANCE", u"ЗАЛИШОК" },
        { "TypeHeaders", Keywords::TypeHeaders(), 3, u"TRANSACTIONTYPE", u"GSTTYPE" },
        { "ReferenceHeaders", Keywords::ReferenceHeaders(), 16, u"REFNUMBER", u"TRACEID" },
        { "CurrencyHeaders", Keywords::CurrencyHeaders(), 5, u"CCY", u"ВАЛЮТА" },
        { "InstrumentHeaders", Keywords::InstrumentHeaders(), 7, u"INSTRUMENT", u"CARD" },
        { "NotHeaderPhrases", Keywords::NotHeaderPhrases(), 5, u"DEBITCARDNO", u"PAYMENTDUEDATE" },
        { "NoBreakPhrases", Keywords::NoBreakPhrases(), 9, u"PAYMENTDUEDATE", u"PAYMENTDUEDATE" },
        { "MonthAbbreviations", Keywords::MonthAbbreviations(), 12, u"JAN", u"DEC" },
        { "DebitCreditHeaders", Keywords::DebitCreditHeaders(), 98, u"CHARGES", u"WPŁATY" },
        { "MoneyHeaders", Keywords::MoneyHeaders(), 122, u"CHARGES", u"KWOTA" },
        { "TableHeaders", Keywords::TableHeaders(), 241, u"DATE", u"GSTTYPE" },
        { "AllHeaders", Keywords::AllHeaders(), 339, u"DATE", u"CARD" },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.list.size(), c.count) << c.what;
        EXPECT_EQ(c.list.items().front(), u16(c.first)) << c.what;
        EXPECT_EQ(c.list.items().back(), u16(c.last)) << c.what;
        // The text it keeps parses back into the same items.
        EXPECT_EQ(TKeywordList(c.list.text()).items(), c.list.items()) << c.what;
    }
}

TEST(Keywords, CompositeListsAreConcatenations)
{
    using namespace Keywords;
    const TKeywordList accountTitles(u16(uR"("APACCOUNT","ACCOUNT")"));
    struct Case {
        const char* what;
        const TKeywordList& list;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        { "DebitCreditHeaders", DebitCreditHeaders(), joined({ &DebitHeaders(), &CreditHeaders() }) },
        { "MoneyHeaders", MoneyHeaders(), joined({ &DebitCreditHeaders(), &AmountHeaders() }) },
        { "TableHeaders", TableHeaders(),
            joined({ &DateHeaders(), &DateWords(), &AmountHeaders(), &DebitCreditHeaders(),
                &MemoHeadersShort(), &TypeHeaders() }) },
        { "AllHeaders", AllHeaders(),
            joined({ &DateHeaders(), &MoneyHeaders(), &CheckHeaders(), &MemoHeaders(), &TypeHeaders(),
                &BalanceHeaders(), &ReferenceHeaders(), &accountTitles, &CurrencyHeaders(),
                &InstrumentHeaders() }) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list.items(), c.expected) << c.what;

    // MemoHeaders and NoBreakPhrases end with the whole of another list.
    const auto& memo = MemoHeaders().items();
    const auto& memoShort = MemoHeadersShort().items();
    EXPECT_TRUE(std::equal(memoShort.begin(), memoShort.end(), memo.end() - memoShort.size()));
    EXPECT_EQ(memo[39], u16(u"OPÉRATION"));
    const auto& noBreak = NoBreakPhrases().items();
    const auto& notHeader = NotHeaderPhrases().items();
    EXPECT_TRUE(std::equal(notHeader.begin(), notHeader.end(), noBreak.begin() + 4));
    EXPECT_EQ(noBreak[3], u16(u"PAYMENTINFORMATION"));
}

TEST(Keywords, NonLatinAndAccentedItemsSurvive)
{
    struct Case {
        const char* what;
        const TKeywordList& list;
        const char16_t* item;
    };
    const Case cases[] = {
        { "Cyrillic date", Keywords::DateHeaders(), u"ДАТА" },
        { "Japanese date", Keywords::DateHeaders(), u"日付" },
        { "French date keeps its apostrophe", Keywords::DateHeaders(), u"DATEDEL'OPÉRATION" },
        { "dots leave", Keywords::DateHeaders(), u"DTCONTÁBIL" },
        { "Czech amount", Keywords::AmountHeaders(), u"PŘIPSÁNO" },
        { "Chinese amount", Keywords::AmountHeaders(), u"量" },
        { "slash stays", Keywords::DebitHeaders(), u"CHEQUE/DEBIT" },
        { "mis-decoded debit", Keywords::DebitHeaders(), u"DŽBITO" },
        { "underscore stays", Keywords::DebitHeaders(), u"D_BITO" },
        { "Russian debit", Keywords::DebitHeaders(), u"РАСХОД" },
        { "Japanese total payment", Keywords::DebitHeaders(), u"支払総額" },
        { "umlaut", Keywords::DebitHeaders(), u"ZURÜCKTRETEN" },
        { "Russian credit", Keywords::CreditHeaders(), u"ПРИХОД" },
        { "mis-decoded credit", Keywords::CreditHeaders(), u"CRŽDITO" },
        { "circumflex", Keywords::CreditHeaders(), u"DÉPÔT" },
        { "oe ligature", Keywords::CheckHeaders(), u"NŒMERODEREFERENCIA" },
        { "trailing dot goes", Keywords::CheckHeaders(), u"NRDOC" },
        { "Portuguese", Keywords::ReferenceHeaders(), u"AGÊNCIA" },
        { "cedilla", Keywords::MemoHeaders(), u"LANÇAMENTO" },
        { "apostrophe kept", Keywords::NotHeaderPhrases(), u"INEURO'S" },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(hasItem(c.list, c.item)) << c.what;
}

TEST(Keywords, ListsAreBuiltOnce)
{
    EXPECT_EQ(&Keywords::AllHeaders(), &Keywords::AllHeaders());
    EXPECT_EQ(&Keywords::DateHeaders(), &Keywords::DateHeaders());
    EXPECT_EQ(Keywords::AllHeaders().items().data(), Keywords::AllHeaders().items().data());
}

TEST(Keywords, ExamplesOfTheVocabulary)
{
    struct Case {
        const char* what;
        const char16_t* value;
        const TKeywordList& list;
        bool exact;
        bool startsWith;
        bool expected;
    };
    const Case cases[] = {
        { "Post Date: is a date title", u"Post Date:", Keywords::DateHeaders(), true, false, true },
        { "Transaction Date (MM/DD) holds one", u"Transaction Date (MM/DD)", Keywords::DateHeaders(), false,
            false, true },
        { "Description starts with DESC", u"Description", Keywords::MemoHeaders(), false, true, true },
        { "Withdrawals ($) contains a debit title", u"Withdrawals ($)", Keywords::DebitHeaders(), false,
            false, true },
        { "Deposits & Credits", u"Deposits & Credits", Keywords::CreditHeaders(), false, false, true },
        { "Fecha Valor is a date title", u"Fecha Valor", Keywords::DateHeaders(), true, false, true },
        { "Balance ($) is a balance title", u"Balance ($)", Keywords::BalanceHeaders(), true, false, true },
        { "Check No. exactly", u"Check No.", Keywords::CheckHeaders(), true, false, true },
        { "Payment Due Date is a no-break phrase", u"Payment Due Date", Keywords::NoBreakPhrases(), false,
            false, true },
        { "month abbreviation at the start", u"Mar 14", Keywords::MonthAbbreviations(), false, true, true },
        { "a payee is no title", u"Starbucks Coffee", Keywords::TableHeaders(), true, false, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMatchHelper::Match(u16(c.value), c.list, c.exact, c.startsWith), c.expected) << c.what;
}
