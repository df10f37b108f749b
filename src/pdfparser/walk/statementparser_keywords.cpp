// The keyword lists of the page walk and its small element helpers.

#include "pdfparser/walk/statementparser_walk.h"

#include "recognition/datehelper.h"

#include <QDate>

#include <memory>
#include <vector>

namespace Walk {

// Gives the page walk bounds-checked access to a page's elements, and the word lists its rules
// compare them with. Elements are addressed by index and stay owned by page.Texts, so a pointer
// from a lookup dies when that element is removed or joined into its neighbour, and later indexes
// move down by one. Rules therefore look up their neighbours again after a join. The word lists
// are built on first use and then shared by reference for the rest of the program; the title pairs
// hold pointers to lists kept alive beside them.
TTextElement* At(const TPage& page, int k)
{
    // The test for a negative index comes before the cast to size_t, which would turn -1 into a
    // huge position.
    if (k < 0 || k >= static_cast<int>(page.Texts.size()))
        return nullptr;
    return page.Texts[static_cast<size_t>(k)].get();
}

int Count(const TPage& page)
{
    return static_cast<int>(page.Texts.size());
}

void RemoveAt(TPage& page, int k)
{
    if (k < 0 || k >= Count(page))
        return;
    page.Texts.erase(page.Texts.begin() + k);
}

void JoinNext(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    TTextElement* n = At(page, i + 1);
    if (g == nullptr || n == nullptr)
        return;
    // N's text and right edge are read before the removal, which destroys N. With g's left edge at
    // 10 and N's right edge at 80, the joined width is 70; g keeps its own Left and Top.
    g->SetValue(g->Value() + QLatin1Char(' ') + n->Value());
    g->Width = n->Right() - g->Left;
    RemoveAt(page, i + 1);
}

bool Matches(const TTextElement* g, const TKeywordList& list, TMatchMode mode)
{
    // A missing neighbour counts as no match, so a caller may pass the result of At unchecked.
    return g != nullptr && MatchesIn(g->Value(), list, mode);
}

bool HasDigit(const QString& v)
{
    for (QChar c : v) {
        if (c.isDigit())
            return true;
    }
    return false;
}

// Exact equality, stricter than the tolerance text repair uses when it joins title words: Tops of
// 100 and 101 are different lines here.
bool SameTop(const TTextElement* g, const TTextElement* n)
{
    return g != nullptr && n != nullptr && g->Top == n->Top;
}

int YearOf(double day)
{
    const QDate d = TDateHelper::ToQDate(day);
    return d.isValid() ? d.year() : 0;
}

double DaysBetween(double a, double b)
{
    // Each day count loses its fraction before the subtraction, so the time of day does not
    // matter: 45000.9 to 45001.1 is 1 day, not 0.2. The result is negative when b lies before a.
    return static_cast<double>(static_cast<long long>(b) - static_cast<long long>(a));
}

} // namespace Walk

namespace WalkKeywords {

namespace {

// The reference stays valid while the vector grows, because reallocation moves the unique_ptrs and
// not the lists they own.
const TKeywordList& Words(const char* text, std::vector<std::unique_ptr<TKeywordList>>& keep)
{
    keep.push_back(std::make_unique<TKeywordList>(QString::fromUtf8(text)));
    return *keep.back();
}

} // namespace

#define LL_WALK_LIST(name, text)                                                                                        \
    const TKeywordList& name()                                                                                         \
    {                                                                                                                  \
        static const TKeywordList list(QString::fromUtf8(text));                                                       \
        return list;                                                                                                   \
    }

const TKeywordList& CheckOrCreditSections()
{
    static const TKeywordList list = TKeywordList::concat({ &Sections::CreditSections(), &Sections::CheckSections() });
    return list;
}

const TKeywordList& SectionTitles()
{
    static const TKeywordList list = TKeywordList::concat(
        { &Sections::DebitSections(), &Sections::CreditSections(), &Sections::ActivitySections() });
    return list;
}

const TKeywordList& DebitOrCheckSections()
{
    static const TKeywordList list = TKeywordList::concat({ &Sections::DebitSections(), &Sections::CheckSections() });
    return list;
}

const TKeywordList& AllMoneySections()
{
    static const TKeywordList list = TKeywordList::concat(
        { &Sections::DebitSections(), &Sections::CreditSections(), &Sections::CheckSections() });
    return list;
}

const TKeywordList& TableAndCheckHeaders()
{
    static const TKeywordList list = TKeywordList::concat({ &Keywords::TableHeaders(), &Keywords::CheckHeaders() });
    return list;
}

const TKeywordList& DateOrCheckHeaders()
{
    static const TKeywordList list
        = TKeywordList::concat({ &Keywords::DateHeadersShort(), &Keywords::CheckHeaders() });
    return list;
}

const TKeywordList& MonthNames()
{
    // The full names are needed beside the abbreviations because day and month are joined on an
    // exact match.
    static const TKeywordList longNames(
        QString::fromUtf8(R"("JANUARY","FEBRUARY","MARCH","APRIL","MAY","JUNE","JULY","AUGUST",)"
                          R"("SEPTEMBER","OCTOBER","NOVEMBER","DECEMBER")"));
    static const TKeywordList list = TKeywordList::concat({ &Keywords::MonthAbbreviations(), &longNames });
    return list;
}

// Adjacent literals are glued into one string, so the comma ending a piece must stay, or the
// entries on both sides of the break would run together.
LL_WALK_LIST(TableStopPhrases,
    R"("Please detach here","Gap in check sequence","THERE WERE","continued on","NEW BALANCE",)"
    R"("MINIMUM PAYMENT","PAYMENT DUE DATE","AMOUNT PAID","TOTAL DUES")")
LL_WALK_LIST(StatementInfoPhrases,
    R"("STATEMENT DATE","AVERAGE COLLECTED","AVERAGE LENDER","ACCOUNT NUMBER","CHEQUE ACCOUNT NUMBER",)"
    R"("CLASSIC BUSINESS ACC","STATEMENT OF ACCOUNT","DETAILED STATEMENT")")
LL_WALK_LIST(HardBreakPhrases, R"("CARDHOLDER SUMMARY","SUMMARY THIS PERIOD","STATEMENT OF ACCOUNT")")
LL_WALK_LIST(NotSectionWords, R"("RATES","TRANSIT","CARD","PREMIER")")

LL_WALK_LIST(CreditWord, R"("CREDIT")")
LL_WALK_LIST(LimitWord, R"("LIMIT")")
LL_WALK_LIST(SerialSequence, R"("SERIAL SEQUENCE")")
LL_WALK_LIST(TransfersWord, R"("TRANSFERS")")
LL_WALK_LIST(PaymentsWord, R"("PAYMENTS")")
LL_WALK_LIST(StatementWord, R"("STATEMENT")")
LL_WALK_LIST(ContinuedWord, R"("CONTINUED")")
LL_WALK_LIST(EndingOrBalance, R"("ENDING","BALANCE")")
LL_WALK_LIST(CheckImagesTitle, R"("IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT")")
LL_WALK_LIST(ThroughOrTo, R"("THROUGH","TO")")
LL_WALK_LIST(FromOrDu, R"("FROM","DU")")
LL_WALK_LIST(ToOrAu, R"("TO","AU")")
LL_WALK_LIST(YearHintWords, R"("as of","year","TO","THROUGH","TOTAL")")

LL_WALK_LIST(TransactionWord, R"("Transaction")")
LL_WALK_LIST(DetailsWord, R"("details")")
LL_WALK_LIST(BalanceWord, R"("Balance")")
LL_WALK_LIST(ForwardWord, R"("forward")")
LL_WALK_LIST(TransactionsByWords, R"("Transactions by")")
LL_WALK_LIST(DateWord, R"("date")")
LL_WALK_LIST(YourTransactionWords, R"("Your Transaction")")

#undef LL_WALK_LIST

const std::vector<TTitlePair>& TwoWordTitles()
{
    // Static, so the lambda can use it without a capture, and declared before the pairs so that it
    // outlives the pointers they hold.
    static std::vector<std::unique_ptr<TKeywordList>> keep;
    static const std::vector<TTitlePair> pairs = [] {
        const auto pair = [](const char* first, const char* second) {
            return TTitlePair { &Words(first, keep), &Words(second, keep) };
        };
        // The join tries the pairs from the top and stops at the first whose two halves both match
        // exactly. A half may list alternatives: "DAILY" joins with either "ENDING" or "ACCOUNT".
        return std::vector<TTitlePair> {
            pair(R"("Daily")", R"("Balance")"),
            pair(R"("Payment")", R"("Information")"),
            pair(R"("Statement")", R"("Date")"),
            pair(R"("Summary of")", R"("Checks")"),
            pair(R"("Other")", R"("Debits")"),
            pair(R"("Cardholder")", R"("Summary")"),
            pair(R"("YOUR TRANSACTION")", R"("DETAILS")"),
            pair(R"("DAILY")", R"("ENDING","ACCOUNT")"),
            pair(R"("DAILYACCOUNT")", R"("ACTIVITY")"),
            pair(R"("HERES")", R"("WHAT")"),
            pair(R"("HERESWHAT")", R"("HAPPENED")"),
        };
    }();
    return pairs;
}

} // namespace WalkKeywords
