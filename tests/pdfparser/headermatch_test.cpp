/*
 * Checks how a text is recognised as a column title, first loosely from the text alone, then
 * strictly from an element, the one after it, the bank and the last section title. The loose check
 * needs no setup and is run straight on strings. The strict one works on text elements whose type
 * depends on date settings held outside the test, so its tests run in a fixture that saves those
 * settings, sets fixed ones and puts the old ones back. Elements must therefore be built inside a
 * test body, after the fixture has been set up.
 */
#include "pdfparser/tables/headermatch.h"
#include "common/testcontext.h"

#include "pdfparser/elements/textelement.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct THeaderMatchCase {
    const char* what;
    QString text;
    bool expected;
};

// The match accepts a title word anywhere in the text, so "Your Posting Date (MM/DD)" passes.
// Look-alike words are refused only when they are the whole text, whatever the case: "TRANSFER"
// fails and "Transfers" passes. The length limit is inclusive: "Date" plus 41 letters is 45
// characters and passes, one letter more fails.
TEST(HeaderMatch, TitleWordsUpToFortyFiveCharacters)
{
    const THeaderMatchCase cases[] = {
        { "a date title", QStringLiteral("Posting Date"), true },
        { "a title inside other words", QStringLiteral("Your Posting Date (MM/DD)"), true },
        { "a look-alike word alone", QStringLiteral("TRANSFER"), false },
        { "look-alike words in any case", QStringLiteral("Minimum Payment:"), false },
        { "AMOUNTS alone", QStringLiteral("Amounts"), false },
        { "look-alikes are excluded only when exact", QStringLiteral("Transfers"), true },
        { "45 characters", QStringLiteral("Date") + QString(41, u'x'), true },
        { "46 characters", QStringLiteral("Date") + QString(42, u'x'), false },
        { "no title word", QStringLiteral("Thank you for banking with us"), false },
        { "empty", QString(), false },
    };
    for (const THeaderMatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HeaderMatch(c.text), c.expected);
    }
}

// Elements are typed by the date recogniser, which reads process-wide state:
// fix it for these tests and put it back afterwards.
class HeaderMatchSureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything is read before anything is changed. Had SetRegional or ResetTestContext run
        // first, TearDown would put back the values of this test instead of those found at the
        // start.
        FRegional = Regional();
        FPreferred = TDateHelper::PreferredDateFormat(Ctx());
        FConfirmed = TDateHelper::ConfirmedDateFormat(Ctx());
        FCurrentYear = TDateHelper::CurrentYear(Ctx());
        FStatementYear = TDateHelper::StatementYear(Ctx());
        FDotSeparator = TDateHelper::IsDotConsideredAsSeparator(Ctx());
        SetRegional(TRegionalSettings::english());
        ResetTestContext();
        // The years agree with the 01/15/2024 used as the date element in the tests below, so
        // recognising it does not depend on the day the tests are run.
        TDateHelper::SetCurrentYear(Ctx(), 2024);
        TDateHelper::SetStatementYear(Ctx(), 2024);
    }

    void TearDown() override
    {
        // The same order as in SetUp: regional settings, then the reset, then the single values.
        // The saved values are written last so that the reset cannot undo them.
        SetRegional(FRegional);
        ResetTestContext();
        TDateHelper::SetPreferredDateFormat(Ctx(), FPreferred);
        TDateHelper::SetConfirmedDateFormat(Ctx(), FConfirmed);
        TDateHelper::SetCurrentYear(Ctx(), FCurrentYear);
        TDateHelper::SetStatementYear(Ctx(), FStatementYear);
        TDateHelper::ConsiderDotAsSeparator(Ctx(), FDotSeparator);
    }

private:
    TRegionalSettings FRegional;
    QString FPreferred;
    QString FConfirmed;
    int FCurrentYear = 0;
    int FStatementYear = 0;
    bool FDotSeparator = true;
};

// One call of the strict check. An empty next stands for a title that is the last element and is
// passed on as a null pointer; lastheader is the section title the text stands under.
struct TSureCase {
    const char* what;
    QString title;
    std::optional<QString> next; // the element after the title; none at the end
    TBank bank;
    QString lastheader;
    bool expected;
};

// The rules are tried with one input changed at a time. "CHECK NUMBER" fails without a section,
// passes under "CHECKS PAID" and fails under "WITHDRAWALS"; "Balance" passes for one bank and
// fails for another. The limit is tighter than in the loose check: "Date" plus 26 letters is 30
// characters and passes, 31 fails. "Transfer Date" fails here although it holds a title word,
// since starting with a look-alike is enough.
TEST_F(HeaderMatchSureTest, RulesAndVetoes)
{
    const QString none;
    const TSureCase cases[] = {
        // Rule A: a table title alone
        { "date title alone", QStringLiteral("Date"), std::nullopt, TBank::Unknown, none, true },
        { "a title before another title", QStringLiteral("Date"), QStringLiteral("Description"), TBank::Unknown, none,
            true },
        { "starts with a table title", QStringLiteral("Debit"), std::nullopt, TBank::Unknown, none, true },
        { "a section title is no header", QStringLiteral("DEBITS"), std::nullopt, TBank::Unknown, none, false },
        { "section title that is no table title", QStringLiteral("Daily Balance"), std::nullopt, TBank::Unknown, none,
            false },
        { "no title word", QStringLiteral("Thank you"), QStringLiteral("Date"), TBank::Unknown, none, false },
        // Look-alike words
        { "starts with a look-alike", QStringLiteral("Transfer Date"), std::nullopt, TBank::Unknown, none, false },
        { "TRANSIT look-alike", QStringLiteral("Transit number"), QStringLiteral("Amount"), TBank::Unknown, none, false },
        // Length limit
        { "30 characters", QStringLiteral("Date") + QString(26, u'x'), std::nullopt, TBank::Unknown, none, true },
        { "31 characters", QStringLiteral("Date") + QString(27, u'x'), std::nullopt, TBank::Unknown, none, false },
        // Check titles need a check, credit or activity section
        { "check title outside a section", QStringLiteral("CHECK NUMBER"), std::nullopt, TBank::Unknown, none, false },
        { "check title in a check section", QStringLiteral("CHECK NUMBER"), std::nullopt, TBank::Unknown,
            QStringLiteral("CHECKS PAID"), true },
        { "check title in a credit section", QStringLiteral("Check No."), std::nullopt, TBank::Unknown,
            QStringLiteral("Deposits and Additions"), true },
        { "check title in an activity section", QStringLiteral("Number"), std::nullopt, TBank::Unknown,
            QStringLiteral("ACCOUNT ACTIVITY"), true },
        { "check title in a debit section", QStringLiteral("CHECK NUMBER"), std::nullopt, TBank::Unknown,
            QStringLiteral("WITHDRAWALS"), false },
        { "check titles must be exact", QStringLiteral("CHECK NUMBERS"), std::nullopt, TBank::Unknown,
            QStringLiteral("CHECKS PAID"), false },
        // Balance titles only for a bank whose header rows may begin with one
        { "balance title, such a bank", QStringLiteral("Balance"), std::nullopt, TBank::NCB, none, true },
        { "balance title, other bank", QStringLiteral("Balance"), std::nullopt, TBank::AmericanExpress, none, false },
        // Rule B: title pairs
        { "debit then credit", QStringLiteral("DEBITS"), QStringLiteral("CREDITS"), TBank::Unknown, none, true },
        { "credit then debit", QStringLiteral("CREDITS"), QStringLiteral("DEBITS"), TBank::Unknown, none, true },
        { "debit then something else", QStringLiteral("DEBITS"), QStringLiteral("Balance"), TBank::Unknown, none, false },
        { "instrument then a table title", QStringLiteral("CARD"), QStringLiteral("Date of transaction"), TBank::Unknown,
            none, true },
        { "instrument alone", QStringLiteral("CARD"), std::nullopt, TBank::Unknown, none, false },
        { "instrument then no title", QStringLiteral("CARD"), QStringLiteral("Holder"), TBank::Unknown, none, false },
        // A date after the title makes it a row's text
        { "title followed by a date", QStringLiteral("Date"), QStringLiteral("01/15/2024"), TBank::Unknown, none, false },
        { "balance title followed by a date, such a bank", QStringLiteral("Balance"),
            QStringLiteral("01/15/2024"), TBank::NCB, none, false },
    };
    for (const TSureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TTextElement title(Ctx(), c.title);
        // The following element lives in this optional until the call is over, so the pointer
        // handed to HeaderMatchSure stays valid. Without a next text no element is built and the
        // pointer is null.
        std::optional<TTextElement> next;
        if (c.next)
            next.emplace(Ctx(), *c.next);
        EXPECT_EQ(HeaderMatchSure(title, next ? &*next : nullptr, c.bank, c.lastheader), c.expected);
    }
}

TEST_F(HeaderMatchSureTest, DateRuleLooksAtTheElementType)
{
    const TTextElement title(Ctx(), QStringLiteral("Date"));
    const TTextElement date(Ctx(), QStringLiteral("01/15/2024"));
    // If the recogniser did not take this text as a date, the check below would test nothing about
    // dates, so the test stops here. The text can only be read month first, as there is no month
    // 15.
    ASSERT_TRUE(date.isDate());
    EXPECT_FALSE(HeaderMatchSure(title, &date, TBank::Unknown, QString()));

    // The same text forced to be text no longer vetoes the title.
    TTextElement asText(Ctx(), QStringLiteral("01/15/2024"));
    // Only the type changes, not the characters, which shows that the veto asks the element for
    // its type and does not parse the text again.
    asText.SetTreatAsText(true);
    ASSERT_FALSE(asText.isDate());
    EXPECT_TRUE(HeaderMatchSure(title, &asText, TBank::Unknown, QString()));
}

} // namespace
