// The year-and-period stage on its own: a hand-made walk state and page, the
// element the main pass would hand over, and what the stage leaves in the
// state's context and on the current table.

#include "statementparser_fixture.h"

#include "pdfparser/walk/periodstage.h"
#include "pdfparser/walk/walkstate.h"
#include "recognition/datehelper.h"

using namespace Qt::StringLiterals;

namespace {

using PeriodStageTest = ParserTest;

struct TPeriodCase {
    const char* what;
    std::vector<std::pair<int, QString>> cells; // left, text on one line
    int statementYear; // after the step
    bool periodYear; // the period-year switch after the step
    QDate from; // the current table's period after the step (invalid: none)
    QDate to;
};

TEST_F(PeriodStageTest, LearnsTheYearAndThePeriodFromTheLine)
{
    const int today = TKnownRecognitionState::kYear;
    const TPeriodCase cases[] = {
        // A period within one year sets the year straight away; the period-year
        // switch marks only a year learnt from a period's start afterwards.
        { "a period in words gives its year", { { 100, u"Statement period from 03/01/2023 to 03/31/2023"_s } },
            2023, false, {}, {} },
        { "two dates far apart on one line are a period", { { 100, u"03/01/2023"_s }, { 600, u"03/31/2023"_s } },
            2023, false, {}, {} },
        { "a period over the new year stays on the table", { { 100, u"from 12/15/2022 to 01/14/2023"_s } }, 2022,
            true, QDate(2022, 12, 15), QDate(2023, 1, 14) },
        // Taken as printed, even after the year box: only the running-text
        // rule (ApplyFoundPeriodRule) asks whether a year is believable.
        { "a period after the year box is taken as printed", { { 100, u"from 03/01/2031 to 03/31/2031"_s } },
            2031, false, {}, {} },
        { "a year after a hint word", { { 100, u"Year to date 2021"_s } }, 2021, true, {}, {} },
        { "a line without dates teaches nothing", { { 100, u"Account activity"_s } }, today, false, {}, {} },
    };
    for (const TPeriodCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestContext();
        TWalkState walk(Ctx());
        walk.FlushTable(false, QString(), false);
        std::unique_ptr<TPage> page = MakePage(1);
        PutLine(*page, 500, c.cells);
        TPeriodStage stage(walk);
        stage.Run(*page, 0);
        EXPECT_EQ(TDateHelper::StatementYear(Ctx()), c.statementYear);
        EXPECT_EQ(walk.Switches.PeriodYear, c.periodYear);
        EXPECT_EQ(TDateHelper::ToQDate(walk.CurrentTable->fromdate), c.from);
        EXPECT_EQ(TDateHelper::ToQDate(walk.CurrentTable->todate), c.to);
    }
}

} // namespace
