// The section stage on its own: a title line over the next line of a
// hand-made page, and the table the stage leaves current.

#include "statementparser_fixture.h"

#include "pdfparser/walk/rowstage.h"
#include "pdfparser/walk/sectionstage.h"
#include "pdfparser/walk/walkstate.h"

using namespace Qt::StringLiterals;

namespace {

using SectionStageTest = ParserTest;

struct TSectionCase {
    const char* what;
    std::vector<std::pair<int, QString>> title; // one line at top 400
    TFlow flow;
    size_t tables; // after the step (one before it)
    QString headerText; // of the current table afterwards
    bool debits, credits, checks, skip;
};

TEST_F(SectionStageTest, ATitleAloneOnItsLineOpensItsSection)
{
    const TSectionCase cases[] = {
        { "money in", { { 100, u"DEPOSITS AND OTHER CREDITS"_s } }, TFlow::Next, 2, u"DEPOSITS AND OTHER CREDITS"_s,
            false, true, false, false },
        { "money out", { { 100, u"Withdrawals"_s } }, TFlow::Next, 2, u"WITHDRAWALS"_s, true, false, false, false },
        { "checks are money out", { { 100, u"CHECKS PAID"_s } }, TFlow::Resume, 2, u"CHECKS PAID"_s, true, false, true,
            false },
        { "daily balances are no transactions", { { 100, u"DAILY BALANCE SUMMARY"_s } }, TFlow::Next, 2,
            u"DAILY BALANCE SUMMARY"_s, true, true, false, true },
        { "all activity, no side", { { 100, u"Account Activity"_s } }, TFlow::Next, 2, u"Account Activity"_s, false,
            false, false, false },
        { "a totals line ends the table", { { 100, u"Total deposits"_s } }, TFlow::Next, 2, u"TOTAL DEPOSITS"_s,
            false, false, false, false },
        { "a title printed in pieces is put together", { { 100, u"DEPOSITS AND"_s }, { 330, u"OTHER CREDITS"_s } },
            TFlow::Next, 2, u"DEPOSITS AND OTHER CREDITS"_s, false, true, false, false },
        { "summary column titles side by side are no section",
            { { 100, u"DEPOSITS"_s }, { 600, u"WITHDRAWALS"_s } }, TFlow::Continue, 1, u"ACTIVITY"_s, false,
            false, false, false },
        { "a sentence is no section", { { 100, u"Thank you for banking with us"_s } }, TFlow::Continue, 1,
            u"ACTIVITY"_s, false, false, false, false },
    };
    for (const TSectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        TWalkState walk(Ctx());
        walk.FlushTable(false, u"ACTIVITY"_s, false);
        std::unique_ptr<TPage> page = MakePage(1);
        // The first element of a page is always taken for a title; the
        // cases are about a title within the page.
        PutLine(*page, 200, { { 100, u"Statement of account"_s } });
        PutLine(*page, 400, c.title);
        PutLine(*page, 500, { { 100, u"03/15/2024"_s }, { 400, u"Coffee"_s }, { 900, u"4.50"_s } });
        int i = 1;
        EXPECT_EQ(TSectionStage(walk).Run(*page, i), c.flow);
        EXPECT_EQ(walk.Tables.size(), c.tables);
        const TCompleteTable& t = *walk.CurrentTable;
        EXPECT_EQ(t.HeaderText, c.headerText);
        EXPECT_EQ(t.debits, c.debits);
        EXPECT_EQ(t.credits, c.credits);
        EXPECT_EQ(t.checks, c.checks);
        EXPECT_EQ(t.skip, c.skip);
    }
}

TEST_F(SectionStageTest, ACheckTitleTakesItsLineAndTheWalkResumesBelowIt)
{
    TWalkState walk(Ctx());
    walk.FlushTable(false, QString(), false);
    std::unique_ptr<TPage> page = MakePage(1);
    PutLine(*page, 400, { { 100, u"CHECKS PAID"_s } });
    PutLine(*page, 500, { { 100, u"1001"_s }, { 400, u"03/15/2024"_s }, { 900, u"120.00"_s } });
    int i = 0;
    ASSERT_EQ(TSectionStage(walk).Run(*page, i), TFlow::Resume);
    ASSERT_NE(Walk::At(*page, i), nullptr);
    EXPECT_EQ(Walk::At(*page, i)->Value(), u"1001"_s);
}

// Reads a header row and one row into the current table with the row stage,
// as the main pass would.
void ReadTable(TWalkState& walk, TPage& page, int top, const std::vector<std::pair<int, QString>>& header,
    const std::vector<std::pair<int, QString>>& row)
{
    const int first = Walk::Count(page);
    PutLine(page, top, header);
    PutLine(page, top + 100, row);
    PutLine(page, top + 200, { { 100, u"end of table"_s } });
    TRowStage rows(walk);
    for (int i = first; i < Walk::Count(page) - 1;) {
        const int before = i;
        if (rows.Run(page, i) != TFlow::Resume || i <= before)
            i = before + 1;
    }
}

TEST_F(SectionStageTest, AMoneyOutSectionThatRepeatsTheFullListingIsSkipped)
{
    // An account listing with a balance column already holds every
    // transaction; a withdrawals listing after it would count them twice.
    // A card statement has no such listing, so there the section is read.
    for (const bool card : { false, true }) {
        SCOPED_TRACE(card ? "card" : "bank account");
        TWalkState walk(Ctx());
        walk.State.StatementType = card ? StatementTypeCreditCard : StatementTypeBankAccount;
        walk.FlushTable(false, u"ACCOUNT ACTIVITY"_s, false);
        std::unique_ptr<TPage> page = MakePage(1);
        ReadTable(walk, *page, 300,
            { { 100, u"Date"_s }, { 400, u"Description"_s }, { 900, u"Amount"_s }, { 1300, u"Balance"_s } },
            { { 100, u"03/15/2024"_s }, { 400, u"Coffee"_s }, { 900, u"-4.50"_s }, { 1300, u"95.50"_s } });
        ASSERT_TRUE(walk.Tables.front()->alltransactions);
        ASSERT_EQ(walk.Tables.front()->Lines.size(), 1u);
        const int title = Walk::Count(*page);
        PutLine(*page, 800, { { 100, u"WITHDRAWALS"_s } });
        PutLine(*page, 900, { { 100, u"03/15/2024"_s }, { 400, u"Coffee"_s }, { 900, u"4.50"_s } });
        int i = title;
        ASSERT_EQ(TSectionStage(walk).Run(*page, i), TFlow::Next);
        EXPECT_TRUE(walk.CurrentTable->debits);
        EXPECT_EQ(walk.CurrentTable->skip, !card);
    }
}

} // namespace
