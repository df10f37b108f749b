// The row stage on its own: rows under a header, a header found, and rows
// read without a header, each from a hand-made page.

#include "statementparser_fixture.h"

#include "pdfparser/walk/rowstage.h"
#include "pdfparser/walk/walkstate.h"

using namespace Qt::StringLiterals;

namespace {

using RowStageTest = ParserTest;

// Drives the row stage by hand, on pages laid out element by element and a walk state whose first
// flush has opened a table. Run takes an element index by reference and moves it past what it has
// read, so the tests look at the returned flow, the index and the tables together. Resume comes
// back for a header or a row taken in, Next for a line passed over. RowTexts turns a stored line
// back into its cell texts, so that a row can be compared as one list.
QStringList RowTexts(const TLine& line)
{
    QStringList out;
    for (const TTextElement* e : line.Texts)
        out << e->Value();
    return out;
}

TEST_F(RowStageTest, AHeaderRowIsFoundAndTheRowsBelowFollowItsColumns)
{
    TWalkState walk(Ctx());
    // The flush opens the table that CurrentTable points at from here on, so it has to come before
    // the stage runs.
    walk.FlushTable(false, u"ACCOUNT ACTIVITY"_s, false);
    std::unique_ptr<TPage> page = MakePage(1);
    PutLine(*page, 300, { { 100, u"Date"_s }, { 400, u"Description"_s }, { 900, u"Amount"_s } });
    PutLine(*page, 400, { { 100, u"03/15/2024"_s }, { 400, u"Coffee"_s }, { 900, u"4.50"_s } });
    PutLine(*page, 500, { { 100, u"03/16/2024"_s }, { 400, u"Rent"_s }, { 900, u"900.00"_s } });
    PutLine(*page, 600, { { 100, u"end"_s } });
    TRowStage rows(walk);

    // The index counts elements, not lines: the header is 0 to 2, the first row 3 to 5 and the
    // second 6 to 8, which gives the stops 3 and 6.
    int i = 0;
    ASSERT_EQ(rows.Run(*page, i), TFlow::Resume);
    EXPECT_TRUE(walk.CurrentTable->HeaderFound());
    EXPECT_EQ(i, 3) << "the walk goes on below the header";
    ASSERT_EQ(rows.Run(*page, i), TFlow::Resume);
    EXPECT_EQ(i, 6);
    ASSERT_EQ(rows.Run(*page, i), TFlow::Resume);
    ASSERT_EQ(walk.CurrentTable->Lines.size(), 2u);
    EXPECT_EQ(RowTexts(*walk.CurrentTable->Lines[0]), (QStringList { u"03/15/2024"_s, u"Coffee"_s, u"4.50"_s }));
    EXPECT_EQ(RowTexts(*walk.CurrentTable->Lines[1]), (QStringList { u"03/16/2024"_s, u"Rent"_s, u"900.00"_s }));
    EXPECT_EQ(walk.LastGoodTable, walk.CurrentTable) << "a titled table with rows lends its title";
}

TEST_F(RowStageTest, WithoutAHeaderALineThatBeginsWithADateIsATableOfItsOwn)
{
    TWalkState walk(Ctx());
    walk.FlushTable(false, u"WITHDRAWALS"_s, false);
    walk.CurrentTable->debits = true;
    std::unique_ptr<TPage> page = MakePage(1);
    PutLine(*page, 400, { { 100, u"03/15/2024"_s }, { 400, u"Coffee"_s }, { 900, u"4.50"_s } });
    PutLine(*page, 500, { { 100, u"end"_s } });
    int i = 0;
    ASSERT_EQ(TRowStage(walk).Run(*page, i), TFlow::Resume);
    EXPECT_EQ(i, 3);
    // The list holds the current table too: in front the table that took the row, behind it the
    // one opened afterwards.
    ASSERT_EQ(walk.Tables.size(), 2u) << "the row's table is closed at once";
    const TCompleteTable& row = *walk.Tables.front();
    ASSERT_EQ(row.Lines.size(), 1u);
    EXPECT_TRUE(row.HeaderFound()) << "a header made from the row itself";
    EXPECT_EQ(walk.CurrentTable->HeaderText, u"WITHDRAWALS"_s) << "the next table stays in the section";
}

TEST_F(RowStageTest, LinesThatAreNoRowsArePassedOver)
{
    struct TCase {
        const char* what;
        std::vector<std::pair<int, QString>> cells;
    };
    const TCase cases[] = {
        { "a statement period", { { 100, u"03/01/2024"_s }, { 400, u"03/31/2024"_s } } },
        { "a line of words", { { 100, u"Thank you for banking with us"_s } } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TWalkState walk(Ctx());
        walk.FlushTable(false, QString(), false);
        std::unique_ptr<TPage> page = MakePage(1);
        PutLine(*page, 400, c.cells);
        PutLine(*page, 500, { { 100, u"end"_s } });
        int i = 0;
        EXPECT_EQ(TRowStage(walk).Run(*page, i), TFlow::Next);
        // One table is what the flush made, so neither the two dates nor the sentence closed it.
        EXPECT_EQ(walk.Tables.size(), 1u);
        EXPECT_TRUE(walk.CurrentTable->Lines.empty());
    }
}

} // namespace
