// The page-start stage on its own: what it learns from a first page (bank,
// kind of statement, a web print) and what it clears from the pages.

#include "statementparser_fixture.h"

#include "pdfparser/walk/pagestartstage.h"
#include "pdfparser/walk/walkstate.h"

using namespace Qt::StringLiterals;

namespace {

using PageStartStageTest = ParserTest;

// Top of a line in the page head and one in the lower half of the page
// (MakePage's pages are 3300 units high).
constexpr int kHead = 200;
// The middle of a 3300-unit page is at 1650, so 2500 lies 850 units below it, while kHead's 200 is
// close to the top edge.
constexpr int kLowerHalf = 2500;

// One page with a single printed line. The page number picks the method under test: 1 goes to
// LearnFromFirstPage, any other number to CleanLaterPage.
struct TStartCase {
    const char* what;
    int pageNumber;
    int top; // of the one printed line
    std::vector<std::pair<int, QString>> cells;
    // A removed cell takes its separator with it: the later page gets four cells, loses the marker
    // and the dots, and "CHECKING|KEYBANK" is left.
    QString after; // the page's texts afterwards, joined by "|"
    bool webPrinted;
    int statementType;
    TBank bank;
};

TEST_F(PageStartStageTest, LearnsFromTheFirstPageAndCleansTheOthers)
{
    // Placed at 10, left of the cells that start at 100. It is used on page 1 and on page 2, since
    // both methods have to remove it.
    const QString marker = u"RBPDA0123456789012345678"_s;
    // Some rows differ in little and belong together: KEYBANK at 200 names the bank and at 2500
    // does not; VISA in a row with a date and an amount leaves the type unknown, while Visa
    // Signature beside an amount without a date makes a card.
    const TStartCase cases[] = {
        { "a web address first on page 1 is a web print", 1, kHead,
            { { 100, u"https://bank.example/statement"_s }, { 900, u"Account summary"_s } },
            u"https://bank.example/statement|Account summary"_s, true, StatementTypeUnknown, TBank::Unknown },
        { "a credit limit printed in two pieces is joined and makes a card", 1, kHead,
            { { 100, u"CREDIT"_s }, { 300, u"LIMIT $5,000"_s } }, u"CREDIT LIMIT $5,000"_s, false,
            StatementTypeCreditCard, TBank::Unknown },
        { "a margin marker goes; a checking account makes a bank account", 1, kHead,
            { { 10, marker }, { 100, u"CHECKING ACCOUNT"_s } }, u"CHECKING ACCOUNT"_s, false,
            StatementTypeBankAccount, TBank::Unknown },
        { "a card word on a transaction row says nothing about the statement", 1, kHead,
            { { 100, u"03/05/2023"_s }, { 300, u"Online payment VISA"_s }, { 900, u"250.00"_s } },
            u"03/05/2023|Online payment VISA|250.00"_s, false, StatementTypeUnknown, TBank::Unknown },
        { "the same words in the summary area make a card", 1, kHead,
            { { 100, u"Visa Signature"_s }, { 900, u"250.00"_s } }, u"Visa Signature|250.00"_s, false,
            StatementTypeCreditCard, TBank::Unknown },
        { "a bank's name in the page head names the bank", 1, kHead, { { 100, u"KEYBANK"_s } }, u"KEYBANK"_s,
            false, StatementTypeUnknown, TBank::KeyBank },
        { "the same name in the lower half does not", 1, kLowerHalf, { { 100, u"KEYBANK"_s } }, u"KEYBANK"_s,
            false, StatementTypeUnknown, TBank::Unknown },
        { "a later page loses its markers and dot leaders, and learns nothing", 2, kHead,
            { { 10, marker }, { 100, u"CHECKING"_s }, { 400, u"........"_s }, { 900, u"KEYBANK"_s } },
            u"CHECKING|KEYBANK"_s, false, StatementTypeUnknown, TBank::Unknown },
        { "a web address first on a later page is a web print", 2, kHead,
            { { 100, u"https://bank.example/statement"_s } }, u"https://bank.example/statement"_s, true,
            StatementTypeUnknown, TBank::Unknown },
    };
    for (const TStartCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new state for each case, so a bank or type learnt in one row cannot satisfy the next.
        TWalkState walk(Ctx());
        TPageList pages;
        pages.push_back(MakePage(c.pageNumber));
        TPage& page = *pages.back();
        PutLine(page, c.top, c.cells);
        TPageStartStage stage(walk);
        // The first-page method also gets the whole list, as it may look at the last pages. Here
        // the list holds just this page, so the result comes from the one line.
        if (c.pageNumber == 1)
            stage.LearnFromFirstPage(page, pages);
        else
            stage.CleanLaterPage(page);
        EXPECT_EQ(Values(page).join(u'|'), c.after);
        EXPECT_EQ(walk.WebPrinted, c.webPrinted);
        EXPECT_EQ(walk.State.StatementType, c.statementType);
        EXPECT_EQ(walk.State.BankCode, c.bank);
    }
}

TEST_F(PageStartStageTest, ABanksProfileSetsTheSwitchesOfTheRun)
{
    // A bank that prints a header per section does not carry a header over
    // into the next section's table.
    TWalkState walk(Ctx());
    TPageList pages;
    pages.push_back(MakePage(1));
    PutLine(*pages.back(), kHead, { { 100, u"KEYBANK"_s } });
    // Checked before the stage runs; otherwise a switch that started out false would pass the last
    // check.
    ASSERT_TRUE(walk.Switches.KeepHeader);
    TPageStartStage(walk).LearnFromFirstPage(*pages.back(), pages);
    EXPECT_FALSE(walk.Switches.KeepHeader);
}

TEST_F(PageStartStageTest, TheKindIsLookedForInTheLastPagesWhenPageOneDoesNotTellIt)
{
    // Page 1 carries no bank name, so KeyBank can come only from page 2, which must be in the list
    // before the call. The name stands there at 2500, a height at which it does not count on page
    // 1.
    TWalkState walk(Ctx());
    TPageList pages;
    pages.push_back(MakePage(1));
    PutLine(*pages.back(), kHead, { { 100, u"Statement"_s } });
    pages.push_back(MakePage(2));
    PutLine(*pages.back(), kLowerHalf, { { 100, u"Member FDIC. KEYBANK"_s } });
    TPageStartStage(walk).LearnFromFirstPage(*pages.front(), pages);
    EXPECT_EQ(walk.State.BankCode, TBank::KeyBank);
}

TEST_F(PageStartStageTest, EveryPageStartsWithThePageSwitchesOff)
{
    TWalkState walk(Ctx());
    // All three are set by hand first, so a switch that is off afterwards was cleared by Start,
    // and PeriodYear shows that the clearing is selective.
    walk.Switches.DateHeader = true;
    walk.Switches.PageStop = true;
    walk.Switches.PeriodYear = true;
    std::unique_ptr<TPage> page = MakePage(3);
    TPageStartStage(walk).Start(*page);
    EXPECT_FALSE(walk.Switches.DateHeader);
    EXPECT_FALSE(walk.Switches.PageStop);
    EXPECT_TRUE(walk.Switches.PeriodYear) << "what the run learnt stays";
    EXPECT_TRUE(LogHasLine(u"processing page:3"_s));
}

} // namespace
