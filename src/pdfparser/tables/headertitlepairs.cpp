// Column titles that statements print as two pieces ("MONEY" "OUT", "TRAN"
// "DATE", "CHECK" "NO."): pairs of neighbouring pieces that form one title.
// Plain comparisons are of the upper-cased text without any other cleaning;
// "matches" goes through TMatchHelper::Match. The first table applies while
// the title row is collected, the second when the collected titles are
// merged; they differ in a few rows on purpose.

#include "pdfparser/tables/headersearch_p.h"

#include "pdfparser/elements/pageedit.h"
#include "pdfparser/knowledge/vocabulary.h"

#include <QStringList>

#include <algorithm>

namespace {

using namespace HeaderWords;

// Decides whether two neighbouring pieces of a column title belong together. Both entry points
// first reject pieces whose heights differ too much, then build a TPair holding the compared forms
// of the two texts, and accept when at least one rule function recognises the pair. Some rules
// serve both entry points and others just one. The pieces are only read here, so the caller does
// the joining, and titles of three or more pieces are recognised one join at a time.
bool In(const QString& s, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* w : words) {
        // Whole-string, case-sensitive comparison, so callers pass text that is already
        // upper-cased.
        if (s == QStringView(w))
            return true;
    }
    return false;
}

bool Matches(const QString& s, const TKeywordList& list, TMatchMode mode)
{
    return MatchesIn(s, list, mode);
}

// The pairs both tables share, by their plain texts and tops.
struct TPair {
    // u1 and u2 keep their blanks while s1 and s2 have them removed: "From Your" equals FROMYOUR
    // through s1 but not through u1.
    QString u1, s1, u2, s2;
    // Borrowed from the constructor's references, so they are not null, but the pair must not
    // outlive the elements.
    const TTextElement* e1;
    const TTextElement* e2;

    TPair(const TTextElement& a, const TTextElement& b)
        : u1(Upper(a))
        , s1(UpperNoBlanks(a))
        , u2(Upper(b))
        , s2(UpperNoBlanks(b))
        , e1(&a)
        , e2(&b)
    {
    }
};

bool FromToYourAccount(const TPair& p)
{
    // Works in two joins: "FROM" + "YOUR" first, then the result + "ACCOUNT". The blank-free form
    // accepts the joined piece with or without a blank.
    return (In(p.u1, { u"FROM", u"TO" }) && p.u2 == u"YOUR")
        || (In(p.s1, { u"FROMYOUR", u"TOYOUR" }) && p.u2.startsWith(u"ACCOUNT"));
}

bool CheckNumber(const TPair& p)
{
    // The tops must be equal to the unit, so a number word on another line does not join "CHECK".
    return p.u1 == u"CHECK" && Matches(p.e2->Value(), NumberWords(), TMatchMode::Contains)
        && p.e2->Top == p.e1->Top;
}

bool CheckingAccount(const TPair& p)
{
    // The second alternative continues the first: "CHECKING" + "ACCOUNT" may go on to take
    // "TRANSACTIONS".
    return (p.u1 == u"CHECKING" && p.u2 == u"ACCOUNT")
        || (p.s1 == u"CHECKINGACCOUNT" && p.u2 == u"TRANSACTIONS");
}

// Pairs that read the same in both tables.
bool CommonPair(const TPair& p)
{
    return (p.s1 == u"MERCHANTNAMEOR" && p.s2 == u"TRANSACTIONDESCRIPTION")
        || (p.u1 == u"BALANCE" && In(p.u2, { u"BROUGHT", u"FORWARD" }))
        || (p.u1 == u"MONEY" && In(p.u2, { u"OUT", u"IN" })) || (p.u1 == u"SERIAL" && p.u2 == u"#")
        || (p.u1 == u"ESKRIV" && p.u2 == u"NING") || (p.u1 == u"AMOUNT" && p.u2 == u"IN")
        || (p.u1 == u"TRANSACTIONTYPE" && p.u2 == u"ITEM");
}

bool RowPaymentAndDate(const TPair& p)
{
    // Glued without a blank, so the place of the split does not matter to the two list lookups
    // below.
    const QString joined = p.u1 + p.u2;
    return (p.u1 == u"PAYMENT" && p.s2 == u"TYPEANDDETAILS") || (p.u1 == u"CHECK" && p.u2 == u"TRANSACTIONS")
        || (p.u1 == u"DATE" && p.u2 == u"PROCESSED") || (p.u1 == u"TRAN" && p.u2 == u"DATE")
        || Matches(joined, PaymentTypeAndDetails(), TMatchMode::Starts)
        || Matches(joined, PaymentsAndCredits(), TMatchMode::Exact);
}

bool RowTransactionWords(const TPair& p)
{
    // Blank-free on both sides: "DATE OF" + "TRANSACTION" and "DATE" + "OF TRANSACTION" both give
    // DATEOFTRANSACTION. The instrument check holds back only the general ending rule; the titles
    // listed in full pass without it.
    const QString joined = p.s1 + p.s2;
    return (joined.endsWith(u"OFTRANSACTION")
               && !Matches(p.s1, Keywords::InstrumentHeaders(), TMatchMode::Exact))
        || In(joined, { u"DATEOFTRANSACTION", u"REFNUMBER", u"REFERENCENUMBER" })
        || (p.u1 == u"TRANSACTION" && In(p.u2, { u"DESCRIPTION", u"DETAIL" }));
}

bool RowAmountAndBalance(const TPair& p)
{
    // A piece reading just "AND" joins whatever stands before it here, while HeaderOtherPairs
    // accepts it only after "BOOKED".
    return (In(p.u1, { u"DEBIT", u"CREDIT", u"FINANCE" }) && p.u2 == u"AMOUNT")
        || (p.u1 == u"AMOUNTIN" && p.u2 == u"GBP") || (p.u1 == u"BOOKED" && p.u2 == u"BALANCE")
        || (p.u1 == u"FOREIGN" && p.u2 == u"SPEND") || p.u2 == u"AND"
        || (p.s1 == u"BOOKEDBALANCE" && p.u2 == u"IN");
}

bool HeaderPaymentType(const TPair& p)
{
    const QString& t = p.e1->Value();
    const QString& u = p.e2->Value();
    // Follows the title as it grows: "PAYMENT" + "TYPE", then "PAYMENTTYPE" + "AND". The Starts
    // mode on the left lets the longer "PAYMENTTYPEAND" still take "DETAILS".
    return (Matches(t, Payment(), TMatchMode::Exact) && Matches(u, Type(), TMatchMode::Starts))
        || (Matches(t, PaymentType(), TMatchMode::Starts) && Matches(u, And(), TMatchMode::Starts))
        || (Matches(t, PaymentType(), TMatchMode::Starts) && Matches(u, Details(), TMatchMode::Starts));
}

bool HeaderOtherPairs(const TPair& p)
{
    // POST is matched at the start, so "DATE" also takes a longer word such as "POSTED".
    return (p.u1 == u"CHECK" && p.u2 == u"TRANSACTIONS") || (p.u1 == u"TRANSACTION" && p.u2 == u"DESCRIPTION")
        || (p.s1 == u"DATEOF" && p.u2 == u"TRANSACTION")
        || (p.u1 == u"DATE" && Matches(p.u2, Post(), TMatchMode::Starts))
        || (In(p.u1, { u"DEBIT", u"CREDIT" }) && p.u2 == u"AMOUNT") || (p.s1 == u"AMOUNTIN" && p.u2 == u"GBP")
        || (p.u1 == u"BOOKED" && In(p.u2, { u"BALANCE", u"AND" }))
        || (p.s1 == u"DETAILSANDREFERENCE" && p.u2 == u"NUMBER")
        || (p.u1 == u"BOOKEDBALANCE" && p.u2 == u"IN");
}

} // namespace

bool SameTitleFont(const TTextElement& a, const TTextElement& b)
{
    const int smaller = std::min(a.Height, b.Height);
    const int larger = std::max(a.Height, b.Height);
    // Compares smaller/larger with the limit by cross-multiplying, which avoids integer division
    // cutting the ratio to 0. Two pieces without a positive height count as the same font.
    return larger <= 0 || smaller * kTitleFontRatioDenominator >= larger * kTitleFontRatioNumerator;
}

bool JoinsInTitleRow(const TTextElement& item, const TTextElement& next)
{
    // Vetoes every rule below, and comes first so that no strings are built for pieces that cannot
    // join.
    if (!SameTitleFont(item, next))
        return false;
    const TPair p(item, next);
    return FromToYourAccount(p) || CheckNumber(p) || RowPaymentAndDate(p) || CheckingAccount(p)
        || RowTransactionWords(p) || CommonPair(p) || RowAmountAndBalance(p);
}

bool JoinsInHeader(const TTextElement& t, const TTextElement& u)
{
    if (!SameTitleFont(t, u))
        return false;
    // Order counts: t is the left piece and u the one after it, so "MONEY" + "OUT" joins but "OUT"
    // + "MONEY" does not.
    const TPair p(t, u);
    return FromToYourAccount(p) || CheckNumber(p) || HeaderPaymentType(p) || CheckingAccount(p)
        || CommonPair(p) || HeaderOtherPairs(p);
}
