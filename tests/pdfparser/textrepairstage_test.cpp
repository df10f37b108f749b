// The text-repair stage on its own: a hand-made walk state and page, one
// element at a time, as the main pass hands them over.

#include "statementparser_fixture.h"

#include "pdfparser/walk/textrepairstage.h"
#include "pdfparser/walk/walkstate.h"

using namespace Qt::StringLiterals;

namespace {

using TextRepairStageTest = ParserTest;

struct TRepairCase {
    const char* what;
    TBank bank;
    std::vector<std::pair<int, QString>> cells; // left, text on one line
    TFlow flow;
    QString after; // the page's texts after the step, joined by "|"
};

TEST_F(TextRepairStageTest, RepairsTheElementAndItsNeighbours)
{
    const TRepairCase cases[] = {
        { "a minus printed after an amount joins it", TBank::Unknown, { { 800, u"25.00"_s }, { 900, u"-"_s } },
            TFlow::Continue, u"-25.00"_s },
        { "day, month and year become one date", TBank::Unknown,
            { { 100, u"15"_s }, { 160, u"JAN"_s }, { 240, u"2024"_s }, { 400, u"Coffee"_s } }, TFlow::Continue,
            u"15 JAN 2024|Coffee"_s },
        { "a line of dots is passed over", TBank::Unknown, { { 100, u"....."_s }, { 400, u"Coffee"_s } },
            TFlow::Next, u".....|Coffee"_s },
        { "a value printed twice over, for a bank that does so", TBank::RBC, { { 100, u"123456789012"_s } },
            TFlow::Continue, u"123456"_s },
        { "the same text elsewhere is left alone", TBank::Unknown, { { 100, u"123456789012"_s } },
            TFlow::Continue, u"123456789012"_s },
    };
    for (const TRepairCase& c : cases) {
        SCOPED_TRACE(c.what);
        TWalkState walk(Ctx());
        walk.State.BankCode = c.bank;
        walk.FlushTable(false, QString(), false);
        std::unique_ptr<TPage> page = MakePage(1);
        PutLine(*page, 500, c.cells);
        TTextRepairStage stage(walk);
        EXPECT_EQ(stage.Run(*page, 0), c.flow);
        EXPECT_EQ(Values(*page).join(u'|'), c.after);
    }
}

TEST_F(TextRepairStageTest, APeriodOnAnEmptyTableStartsAFreshOne)
{
    // "01/01/2024 through 01/31/2024" is one period; printed above an empty
    // table it starts a new one, which the period then belongs to.
    TWalkState walk(Ctx());
    walk.FlushTable(false, u"DEPOSITS"_s, false);
    walk.CurrentTable->credits = true;
    std::unique_ptr<TPage> page = MakePage(1);
    PutLine(*page, 500, { { 100, u"01/01/2024"_s }, { 400, u"through"_s }, { 700, u"01/31/2024"_s } });
    TTextRepairStage stage(walk);
    EXPECT_EQ(stage.Run(*page, 0), TFlow::Continue);
    EXPECT_EQ(Values(*page), QStringList { u"01/01/2024 through 01/31/2024"_s });
    ASSERT_EQ(walk.Tables.size(), 2u);
    EXPECT_TRUE(walk.CurrentTable->HeaderText.isEmpty());
    EXPECT_FALSE(walk.CurrentTable->credits) << "an untitled table starts without the old one's flags";
}

} // namespace
