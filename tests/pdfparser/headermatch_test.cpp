#include "pdfparser/headermatch.h"
#include "common/testcontext.h"

#include "pdfparser/textelement.h"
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
        FRegional = Regional();
        FPreferred = TDateHelper::PreferredDateFormat(Ctx());
        FConfirmed = TDateHelper::ConfirmedDateFormat(Ctx());
        FCurrentYear = TDateHelper::CurrentYear(Ctx());
        FStatementYear = TDateHelper::StatementYear(Ctx());
        FDotSeparator = TDateHelper::IsDotConsideredAsSeparator(Ctx());
        SetRegional(TRegionalSettings::english());
        ResetTestContext();
        TDateHelper::SetCurrentYear(Ctx(), 2024);
        TDateHelper::SetStatementYear(Ctx(), 2024);
    }

    void TearDown() override
    {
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

struct TSureCase {
    const char* what;
    QString title;
    std::optional<QString> next; // the element after the title; none at the end
    int bank;
    QString lastheader;
    bool expected;
};

TEST_F(HeaderMatchSureTest, RulesAndVetoes)
{
    const QString none;
    const TSureCase cases[] = {
        // Rule A: a table title alone
        { "date title alone", QStringLiteral("Date"), std::nullopt, 0, none, true },
        { "a title before another title", QStringLiteral("Date"), QStringLiteral("Description"), 0, none,
            true },
        { "starts with a table title", QStringLiteral("Debit"), std::nullopt, 0, none, true },
        { "a section title is no header", QStringLiteral("DEBITS"), std::nullopt, 0, none, false },
        { "section title that is no table title", QStringLiteral("Daily Balance"), std::nullopt, 0, none,
            false },
        { "no title word", QStringLiteral("Thank you"), QStringLiteral("Date"), 0, none, false },
        // Look-alike words
        { "starts with a look-alike", QStringLiteral("Transfer Date"), std::nullopt, 0, none, false },
        { "TRANSIT look-alike", QStringLiteral("Transit number"), QStringLiteral("Amount"), 0, none, false },
        // Length limit
        { "30 characters", QStringLiteral("Date") + QString(26, u'x'), std::nullopt, 0, none, true },
        { "31 characters", QStringLiteral("Date") + QString(27, u'x'), std::nullopt, 0, none, false },
        // Check titles need a check, credit or activity section
        { "check title outside a section", QStringLiteral("CHECK NUMBER"), std::nullopt, 0, none, false },
        { "check title in a check section", QStringLiteral("CHECK NUMBER"), std::nullopt, 0,
            QStringLiteral("CHECKS PAID"), true },
        { "check title in a credit section", QStringLiteral("Check No."), std::nullopt, 0,
            QStringLiteral("Deposits and Additions"), true },
        { "check title in an activity section", QStringLiteral("Number"), std::nullopt, 0,
            QStringLiteral("ACCOUNT ACTIVITY"), true },
        { "check title in a debit section", QStringLiteral("CHECK NUMBER"), std::nullopt, 0,
            QStringLiteral("WITHDRAWALS"), false },
        { "check titles must be exact", QStringLiteral("CHECK NUMBERS"), std::nullopt, 0,
            QStringLiteral("CHECKS PAID"), false },
        // Balance titles for bank 11 only
        { "balance title, bank 11", QStringLiteral("Balance"), std::nullopt, 11, none, true },
        { "balance title, other bank", QStringLiteral("Balance"), std::nullopt, 10, none, false },
        // Rule B: title pairs
        { "debit then credit", QStringLiteral("DEBITS"), QStringLiteral("CREDITS"), 0, none, true },
        { "credit then debit", QStringLiteral("CREDITS"), QStringLiteral("DEBITS"), 0, none, true },
        { "debit then something else", QStringLiteral("DEBITS"), QStringLiteral("Balance"), 0, none, false },
        { "instrument then a table title", QStringLiteral("CARD"), QStringLiteral("Date of transaction"), 0,
            none, true },
        { "instrument alone", QStringLiteral("CARD"), std::nullopt, 0, none, false },
        { "instrument then no title", QStringLiteral("CARD"), QStringLiteral("Holder"), 0, none, false },
        // A date after the title makes it a row's text
        { "title followed by a date", QStringLiteral("Date"), QStringLiteral("01/15/2024"), 0, none, false },
        { "balance title followed by a date, bank 11", QStringLiteral("Balance"),
            QStringLiteral("01/15/2024"), 11, none, false },
    };
    for (const TSureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TTextElement title(Ctx(), c.title);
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
    ASSERT_TRUE(date.isDate());
    EXPECT_FALSE(HeaderMatchSure(title, &date, 0, QString()));

    // The same text forced to be text no longer vetoes the title.
    TTextElement asText(Ctx(), QStringLiteral("01/15/2024"));
    asText.SetTreatAsText(true);
    ASSERT_FALSE(asText.isDate());
    EXPECT_TRUE(HeaderMatchSure(title, &asText, 0, QString()));
}

} // namespace
