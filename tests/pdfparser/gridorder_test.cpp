// The order of checks printed as a grid.

#include "pdfparser/emission/gridorder.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One check as read from the page. An empty number leaves only the date to judge the order by, and
// checks of equal group stand in the same column of the grid.
struct TCheck {
    const char* number;
    double date;
    int group;
};

struct TGridCase {
    const char* what;
    std::vector<TCheck> read; // in reading order: line by line, group by group
    const char* expected; // check numbers (or dates) in the order kept
    bool reordered;
};

// Prints the rows in their present order, with the date in place of an empty check number, so that
// one string serves both kinds of case.
std::string Order(const TGridRows& rows)
{
    QStringList out;
    for (const auto& t : rows)
        out.append(t->CheckNum().isEmpty() ? QString::number(t->Date()) : t->CheckNum());
    return out.join(u' ').toStdString();
}

TEST(GridOrder, AGridFilledDownIsReadDownItsColumns)
{
    // The first case, taken group by group, gives 1001 1002, then 1003 1004, then 1005, which
    // rises throughout, so the rows are reordered. The last one would give 1001 0999 1003 1004,
    // which falls inside group 0, so the reading order stays.
    const TGridCase cases[] = {
        { "filled down, three groups",
            { { "1001", 5, 0 }, { "1003", 12, 1 }, { "1005", 20, 2 }, { "1002", 8, 0 }, { "1004", 15, 1 } },
            "1001 1002 1003 1004 1005", true },
        { "filled across stays as read",
            { { "1001", 5, 0 }, { "1002", 8, 1 }, { "1003", 12, 2 }, { "1004", 15, 0 }, { "1005", 20, 1 } },
            "1001 1002 1003 1004 1005", false },
        { "without numbers the dates tell",
            { { "", 5, 0 }, { "", 12, 1 }, { "", 8, 0 }, { "", 15, 1 } }, "5 8 12 15", true },
        { "one group is no grid", { { "1001", 5, 0 }, { "1002", 8, 0 } }, "1001 1002", false },
        { "numbers that fall inside a group: no grid order",
            { { "1001", 5, 0 }, { "1003", 12, 1 }, { "0999", 8, 0 }, { "1004", 15, 1 } }, "1001 1003 0999 1004",
            false },
    };
    for (const TGridCase& c : cases) {
        TGridRows rows;
        std::vector<int> groups;
        for (const TCheck& k : c.read) {
            auto t = std::make_unique<TParsedTransaction>();
            t->SetCheckNum(QString::fromUtf8(k.number));
            t->SetDate(k.date);
            rows.push_back(std::move(t));
            groups.push_back(k.group);
        }
        // The rows are reordered in place, so this call has to come before Order prints them.
        EXPECT_EQ(OrderGridDownColumns(rows, 0, groups), c.reordered) << c.what;
        EXPECT_EQ(Order(rows), c.expected) << c.what;
    }
}

TEST(GridOrder, OnlyTheRowsFromFirstOnAreOrdered)
{
    TGridRows rows;
    for (const char* n : { "9", "1001", "1003", "1002", "1004" }) {
        auto t = std::make_unique<TParsedTransaction>();
        t->SetCheckNum(QString::fromUtf8(n));
        rows.push_back(std::move(t));
    }
    // The groups count from row 1, so their first entry belongs to 1001. The 9 in front keeps its
    // place.
    EXPECT_TRUE(OrderGridDownColumns(rows, 1, { 0, 1, 0, 1 }));
    EXPECT_EQ(Order(rows), "9 1001 1002 1003 1004");
    // Two groups cannot cover the four rows from index 1 on, so the call returns false.
    EXPECT_FALSE(OrderGridDownColumns(rows, 1, { 0, 1 }));
}

} // namespace
