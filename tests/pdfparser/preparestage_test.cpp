// The preparation stage on its own: the pass over a hand-made page, and the
// flush at a page break.

#include "statementparser_fixture.h"

#include "pdfparser/walk/periodstage.h"
#include "pdfparser/walk/preparestage.h"
#include "pdfparser/walk/walkstate.h"
#include "recognition/datehelper.h"

using namespace Qt::StringLiterals;

namespace {

using PrepareStageTest = ParserTest;

// The pass leaves the last two elements of a page alone (their neighbours
// are missing), so every hand-made page ends with a footer of two pieces.
void PutFooter(TPage& page)
{
    // Top 3100 keeps the footer well clear of the test lines, which lie between 300 and 560. It
    // has to go onto the page last, because ValuesAboveFooter cuts by position and not by text.
    PutLine(page, 3100, { { 100, u"Page"_s }, { 300, u"1"_s } });
}

QStringList ValuesAboveFooter(const TPage& page)
{
    // Taking off exactly two values is right only while both footer pieces survive the pass.
    // QStringList::removeLast also needs a list that is not empty, so a page without the footer
    // must not come here.
    QStringList v = Values(page);
    v.removeLast();
    v.removeLast();
    return v;
}

struct TPrepareCase {
    const char* what;
    std::vector<std::pair<int, QString>> cells; // one line at top 500
    // A separator that wrongly survived would show up as extra bars: "Coffee", "|" and "4.50"
    // would join to "Coffee|||4.50" instead of "Coffee|4.50".
    QString after; // the line's texts afterwards, joined by "|"
    int statementYear;
};

TEST_F(PrepareStageTest, PreparesTheElementsOfALine)
{
    // The year expected where the line teaches none; only the row with the printed period moves
    // away from it, to 2023.
    const int today = TKnownRecognitionState::kYear;
    const TPrepareCase cases[] = {
        { "underscores and bars become blanks", { { 100, u"Coffee_Shop"_s }, { 600, u"| 4.50 |"_s } },
            u"Coffee Shop|4.50"_s, today },
        { "an element that was only a separator goes", { { 100, u"Coffee"_s }, { 400, u"|"_s }, { 600, u"4.50"_s } },
            u"Coffee|4.50"_s, today },
        { "a period printed as one text gives the year",
            { { 100, u"03/01/2023 - 03/31/2023"_s }, { 900, u"Statement period"_s } },
            u"03/01/2023 - 03/31/2023|Statement period"_s, 2023 },
    };
    for (const TPrepareCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The statement year is kept in the context, so without the reset a year learnt in one row
        // would still be there for the next. The walk is built after it and so starts from the
        // fresh context.
        ResetTestContext();
        TWalkState walk(Ctx());
        // A new walk has no current table until a flush opens one, as
        // TheFirstPageBreakOpensTheFirstTable shows.
        walk.FlushTable(false, QString(), false);
        TPeriodStage period(walk);
        std::unique_ptr<TPage> page = MakePage(1);
        PutLine(*page, 500, c.cells);
        PutFooter(*page);
        TPrepareStage(walk, period).Run(*page);
        EXPECT_EQ(ValuesAboveFooter(*page).join(u'|'), c.after);
        EXPECT_EQ(TDateHelper::StatementYear(Ctx()), c.statementYear);
    }
}

TEST_F(PrepareStageTest, ElementsOfOnePrintedLineShareTheirTop)
{
    TWalkState walk(Ctx());
    walk.FlushTable(false, QString(), false);
    TPeriodStage period(walk);
    std::unique_ptr<TPage> page = MakePage(1);
    // The texts of the printed line differ by 2 in their top (500 and 502), while the next line is
    // 60 lower. The pointers are read again after the pass, so these must be texts that it does
    // not remove.
    TTextElement* date = Put(*page, u"03/15/2024"_s, { .top = 500, .left = 100 });
    TTextElement* text = Put(*page, u"Coffee"_s, { .top = 502, .left = 400 });
    TTextElement* amount = Put(*page, u"4.50"_s, { .top = 500, .left = 900 });
    TTextElement* below = Put(*page, u"Rent"_s, { .top = 560, .left = 400 });
    PutFooter(*page);
    TPrepareStage(walk, period).Run(*page);
    // Compared with the date and not with 500, so the test asks only that the line agrees on one
    // top, not which one it is.
    EXPECT_EQ(text->Top, date->Top);
    EXPECT_EQ(amount->Top, date->Top);
    EXPECT_EQ(below->Top, 560) << "the next line stays where it is";
}

TEST_F(PrepareStageTest, ADateUnderADateTitleGivesTheYearOnlyWhenRecent)
{
    struct TCase {
        QString date;
        int statementYear;
    };
    const int today = TKnownRecognitionState::kYear;
    const TCase cases[] = {
        { u"03/15/2024"_s, 2024 },
        { u"03/15/2015"_s, today }, // a birth date or an old reference, not the statement's year
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        // Needed for the second row above all: the 2024 learnt from the first would otherwise hide
        // that 2015 was turned down.
        ResetTestContext();
        TWalkState walk(Ctx());
        walk.FlushTable(false, QString(), false);
        TPeriodStage period(walk);
        std::unique_ptr<TPage> page = MakePage(1);
        // The titles and the values below share their lefts (100, 400, 900), which puts the date
        // squarely under "Date".
        PutLine(*page, 400, { { 100, u"Date"_s }, { 400, u"Description"_s }, { 900, u"Amount"_s } });
        PutLine(*page, 500, { { 100, c.date }, { 400, u"Coffee"_s }, { 900, u"4.50"_s } });
        PutFooter(*page);
        TPrepareStage(walk, period).Run(*page);
        EXPECT_EQ(TDateHelper::StatementYear(Ctx()), c.statementYear);
    }
}

// A header row alone on its line at the top of a later page.
void PutHeaderRow(TPage& page)
{
    PutLine(page, 300, { { 100, u"Date"_s }, { 400, u"Description"_s }, { 900, u"Amount"_s } });
    PutLine(page, 400, { { 100, u"03/15/2024"_s }, { 400, u"Coffee"_s }, { 900, u"4.50"_s } });
}

TEST_F(PrepareStageTest, APageBreakFlushesAtAHeaderRow)
{
    struct TCase {
        const char* what;
        int pageNumber;
        bool webPrinted;
        bool header;
        // One table is opened by the setup, so 1 means that the page break left it in use and 2
        // that the header row started another.
        size_t tables; // after the flush
        QString title; // of the current table afterwards
    };
    const TCase cases[] = {
        { "page 1 keeps its table", 1, false, true, 1, u"DEPOSITS"_s },
        { "a later page without a header row goes on", 2, false, false, 1, u"DEPOSITS"_s },
        { "a header row on a later page starts an untitled table", 2, false, true, 2, QString() },
        { "in a web print the new table keeps the section", 2, true, true, 2, u"DEPOSITS"_s },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The context is not reset here, since the checks read only the walk, and that is new for
        // each row.
        TWalkState walk(Ctx());
        walk.FlushTable(false, u"DEPOSITS"_s, false);
        walk.WebPrinted = c.webPrinted;
        TPeriodStage period(walk);
        std::unique_ptr<TPage> page = MakePage(c.pageNumber);
        // Both branches print the same transaction line at top 400, so the title line alone
        // decides between the two outcomes.
        if (c.header)
            PutHeaderRow(*page);
        else
            PutLine(*page, 400, { { 100, u"03/15/2024"_s }, { 400, u"Coffee"_s }, { 900, u"4.50"_s } });
        PutFooter(*page);
        TPrepareStage(walk, period).PageBreakFlush(*page);
        EXPECT_EQ(walk.Tables.size(), c.tables);
        EXPECT_EQ(walk.CurrentTable->HeaderText, c.title);
    }
}

TEST_F(PrepareStageTest, TheFirstPageBreakOpensTheFirstTable)
{
    TWalkState walk(Ctx());
    // No table is opened beforehand, unlike in the other tests. That makes page 1 flush here,
    // although it keeps a table that already exists.
    TPeriodStage period(walk);
    std::unique_ptr<TPage> page = MakePage(1);
    PutFooter(*page);
    ASSERT_EQ(walk.CurrentTable, nullptr);
    TPrepareStage(walk, period).PageBreakFlush(*page);
    ASSERT_NE(walk.CurrentTable, nullptr);
    EXPECT_EQ(walk.Tables.size(), 1u);
}

} // namespace
