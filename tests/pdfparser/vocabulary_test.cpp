/*
 * Pins down the phrase lists in Sections and the way MatchesIn compares a printed title with them.
 * Tables of getters and expected values drive the tests: first the size and ends of each list,
 * then single items at fixed positions, then how the combined lists are put together, and last the
 * match modes. Positions are checked because some lists are built from others, so adding or
 * removing a phrase shifts what follows. A change to a list therefore usually means changing
 * counts and indexes in several tables here.
 */
#include "pdfparser/knowledge/vocabulary.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TListGetter = std::function<const TKeywordList&()>;

// Items are compared as the matcher keeps them: upper case, no blanks or dots.
struct TListCase {
    const char* what;
    // The getter is stored, not its result, so filling these tables at program start builds no
    // list; the list is asked for when a test runs.
    TListGetter list;
    int count;
    const char* first;
    const char* second;
    const char* last;
};

// Counts of combined lists follow from their parts: 49 own balance phrases and 15 totals make 64.
// The shared ends show it too: BalancePhrases closes with the same TOTALDES as TotalsPhrases.
const TListCase ListCases[] = {
    { "TotalsPhrases", Sections::TotalsPhrases, 15, "TOTALDEBITS", "TOTALCREDITS", "TOTALDES" },
    { "BalancePhrases ends with the totals", Sections::BalancePhrases, 64, "STARTBALANCE", "CLOSINGTOTAL",
        "TOTALDES" },
    { "SkipSections", Sections::SkipSections, 32, "RETURNEDCHECKS", "SUMMARYOFCHECKSWRITTEN",
        "YOURCREDITINTERESTRATESUMMARY" },
    { "ActivitySections", Sections::ActivitySections, 25, "ACCOUNTACTIVITY", "ACCOUNTACTIVITYSUMMARY",
        "ACTIVITYONSTATEMENT" },
    { "DebitSections", Sections::DebitSections, 39, "PURCHASES", "WITHDRAWALS", "NEWCHARGES" },
    { "CreditSections", Sections::CreditSections, 18, "DEPOSITS", "ADDITIONS", "OTHERDEPOSITS" },
    { "CheckSections", Sections::CheckSections, 9, "CHECKS", "CHEQUES", "CHECKSINNUMBERORDER" },
    { "PageBreakPhrases", Sections::PageBreakPhrases, 4, "PLEASEDETACHHERE", "GAPINCHECKSEQUENCE",
        "CONTINUEDON" },
    { "NonTransactionPhrases", Sections::NonTransactionPhrases, 143, "TOTALDEBITS", "TOTALCREDITS",
        "CONTINUEDON" },
    { "TitleExclusions", Sections::TitleExclusions, 4, "AMOUNTS", "MINIMUMPAYMENT", "TRANSIT" },
};

TEST(Vocabulary, ListsHaveTheirCountsAndEnds)
{
    for (const TListCase& c : ListCases) {
        SCOPED_TRACE(c.what);
        const TKeywordList& list = c.list();
        // Stops the test on a wrong size, so front, [1] and back below are reached only for a list
        // of the expected length, which is at least 4 for each row.
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.items().front(), QString::fromUtf8(c.first));
        EXPECT_EQ(list.items()[1], QString::fromUtf8(c.second));
        EXPECT_EQ(list.items().back(), QString::fromUtf8(c.last));
    }
}

// Items whose exact form matters: accents, a leading blank, a truncated word.
struct TItemCase {
    const char* what;
    TListGetter list;
    // Counted from 0, so index 49 is the fiftieth item.
    int index;
    const char* item;
};

// Repeated and clipped phrases are meant to stay in the lists. Dropping a repeat such as the one
// at 26 in SkipSections would move every later item there, and all items behind it in
// NonTransactionPhrases, one place forward.
const TItemCase ItemCases[] = {
    { "accented item keeps its accent", Sections::BalancePhrases, 31, "TOTALDESOPÉRATIONS" },
    { "Czech item", Sections::BalancePhrases, 38, "ZŮSTATEK" },
    { "BALANCE without its first letter", Sections::BalancePhrases, 39, "ALANCE" },
    { "last own item before the totals", Sections::BalancePhrases, 48, "LESSTHAN" },
    { "totals follow at 49", Sections::BalancePhrases, 49, "TOTALDEBITS" },
    { "leading blank is dropped", Sections::SkipSections, 21, "MOVIMENTAZIONEDEPOSITIVINCOLATI" },
    { "repeated DAILY BALANCE SUMMARY", Sections::SkipSections, 26, "DAILYBALANCESUMMARY" },
    { "repeated ACCOUNT DETAIL", Sections::ActivitySections, 19, "ACCOUNTDETAIL" },
    { "slash is kept", Sections::DebitSections, 21, "ATM/MISCCHECKCARDTRANSACTIONS" },
    { "DÉBITOS without its first letter", Sections::DebitSections, 30, "ÉBITOS" },
    { "CARGOS without its first letter", Sections::DebitSections, 31, "ARGOS" },
    { "CRÉDITOS without its first letter", Sections::CreditSections, 14, "RÉDITOS" },
    { "TRANSFERS between activity and checks", Sections::NonTransactionPhrases, 72, "TRANSFERS" },
    { "checks follow TRANSFERS", Sections::NonTransactionPhrases, 73, "CHECKS" },
    { "credits follow checks", Sections::NonTransactionPhrases, 82, "DEPOSITS" },
    { "debits follow credits", Sections::NonTransactionPhrases, 100, "PURCHASES" },
    { "page breaks come last", Sections::NonTransactionPhrases, 139, "PLEASEDETACHHERE" },
};

TEST(Vocabulary, ItemsKeepTheirCollectedForm)
{
    for (const TItemCase& c : ItemCases) {
        SCOPED_TRACE(c.what);
        const TKeywordList& list = c.list();
        ASSERT_LT(c.index, list.size());
        EXPECT_EQ(list.items()[static_cast<size_t>(c.index)], QString::fromUtf8(c.item));
    }
}

// Joins the lists in the order given, keeping repeats, and adds the extra item once, right after
// the third list. With fewer than three lists it would not be added at all.
std::vector<QString> Concatenated(
    std::initializer_list<const TKeywordList*> lists, const QString& insertAfterThird)
{
    std::vector<QString> out;
    int n = 0;
    for (const TKeywordList* l : lists) {
        out.insert(out.end(), l->items().begin(), l->items().end());
        if (++n == 3)
            out.push_back(insertAfterThird);
    }
    return out;
}

TEST(Vocabulary, NonTransactionPhrasesIsItsPartsInOrder)
{
    using namespace Sections;
    // The first three lists hold 15 + 32 + 25 = 72 items, which puts TRANSFERS at index 72. Checks
    // then start at 73, credits at 82, debits at 100 and page breaks at 139, and 4 of those give
    // the total of 143. These are the indexes used in ItemCases.
    const std::vector<QString> expected
        = Concatenated({ &TotalsPhrases(), &SkipSections(), &ActivitySections(), &CheckSections(),
                           &CreditSections(), &DebitSections(), &PageBreakPhrases() },
            QStringLiteral("TRANSFERS"));
    EXPECT_EQ(NonTransactionPhrases().items(), expected);
}

TEST(Vocabulary, BalancePhrasesEndWithTheTotals)
{
    const auto& balance = Sections::BalancePhrases().items();
    const auto& totals = Sections::TotalsPhrases().items();
    // Without this, a balance list shorter than the totals would make the subtraction below step
    // back past its beginning.
    ASSERT_GE(balance.size(), totals.size());
    EXPECT_TRUE(std::equal(totals.begin(), totals.end(), balance.end() - static_cast<long>(totals.size())));
}

TEST(Vocabulary, ListsAreBuiltOnce)
{
    // Compares addresses, not contents: each call must return the same object, so holding on to
    // the returned reference is fine and repeated calls do not rebuild the list.
    EXPECT_EQ(&Sections::NonTransactionPhrases(), &Sections::NonTransactionPhrases());
    EXPECT_EQ(&Sections::DebitSections(), &Sections::DebitSections());
}

struct TModeCase {
    const char* what;
    const char* text;
    TListGetter list;
    TMatchMode mode;
    bool expected;
};

// The text is brought to the form of the items before comparing, and the mode says where an item
// must lie in the text, not the other way round. "Your DEPOSITS" becomes YOURDEPOSITS: it does not
// start with DEPOSITS but contains it. The trailing 2 in "Payments and Credits 2" is enough to
// break an exact match.
const TModeCase ModeCases[] = {
    { "blanks and case do not matter", "Payments and Credits", Sections::CreditSections, TMatchMode::Exact,
        true },
    { "exact needs the whole text", "Payments and Credits 2", Sections::CreditSections, TMatchMode::Exact,
        false },
    { "starts with a section title", "DEPOSITS AND ADDITIONS", Sections::CreditSections, TMatchMode::Starts,
        true },
    { "starts fails on a later title", "Your DEPOSITS", Sections::CreditSections, TMatchMode::Starts, false },
    { "contains finds a later title", "Your DEPOSITS", Sections::CreditSections, TMatchMode::Contains, true },
    { "the slash-free twin catches a printed slash title", "ATM/Misc. Check Card Transactions",
        Sections::DebitSections, TMatchMode::Exact, true },
    { "accented title", "Débitos", Sections::DebitSections, TMatchMode::Exact, true },
    { "title without its first letter", "ébitos", Sections::DebitSections, TMatchMode::Exact, true },
    { "empty text matches nothing", "", Sections::NonTransactionPhrases, TMatchMode::Contains, false },
};

TEST(Vocabulary, MatchesInUsesTheMode)
{
    for (const TModeCase& c : ModeCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MatchesIn(QString::fromUtf8(c.text), c.list(), c.mode), c.expected);
    }
}

} // namespace
