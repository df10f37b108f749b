// Joining the pieces of one column into one cell: the rules for repeated
// and empty pieces, and a column of thousands of pieces (a hostile page of
// tiny words once took seconds per row: the growing text was typed again
// after every piece).

#include "pdfparser/tables/completetable.h"
#include "common/testcontext.h"
#include "table_fixture.h"

#include <string>
#include <vector>

namespace {

class CompleteTableJoin : public TableTest {
protected:
    // Date 100..159, Description 300..449, Amount 800..879.
    void MakeHeader(TCompleteTable& table, TPage& page)
    {
        table.Header.AddText(
            Put(page, QStringLiteral("Date"), { .top = 100, .left = 100, .width = 60, .height = 20 }));
        table.Header.AddText(Put(
            page, QStringLiteral("Description"), { .top = 100, .left = 300, .width = 150, .height = 20 }));
        table.Header.AddText(
            Put(page, QStringLiteral("Amount"), { .top = 100, .left = 800, .width = 80, .height = 20 }));
    }

    // The row: a date, the description pieces one under the other, an amount.
    std::string Adjusted(const std::vector<std::string>& description)
    {
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        MakeHeader(table, page);
        std::vector<TPiece> pieces { { "01/05", 130, 100, 60 } };
        int top = 130;
        for (const std::string& d : description) {
            pieces.push_back({ d.c_str(), top, 300, 100 });
            top += 2;
        }
        pieces.push_back({ "4.50", 130, 820, 50 });
        TLine line;
        AddAll(line, AddPieces(page, pieces));
        table.AdjustLineToHeader(line);
        return Joined(line);
    }
};

TEST_F(CompleteTableJoin, RepeatedAndEmptyPiecesAddNothing)
{
    struct Case {
        const char* what;
        std::vector<std::string> description;
        std::string cells;
    };
    const Case cases[] = {
        { "two pieces", { "Coffee", "shop" }, "01/05|Coffee shop|4.50" },
        { "a piece drawn twice", { "Coffee shop", "Coffee shop" }, "01/05|Coffee shop|4.50" },
        { "a piece repeating the text so far", { "Coffee", "shop", "Coffee shop" },
            "01/05|Coffee shop|4.50" },
        { "a word again later", { "Coffee", "shop", "Coffee" }, "01/05|Coffee shop Coffee|4.50" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Adjusted(c.description), c.cells) << c.what;
}

TEST_F(CompleteTableJoin, ThousandsOfPiecesBecomeOneCell)
{
    constexpr int kPieces = 5000;
    std::vector<std::string> description;
    std::string expected = "01/05|";
    for (int i = 0; i < kPieces; ++i) {
        // Letters only: a piece like "w12" would be typed as the amount 12.
        std::string word = "w";
        for (int n = i; n > 0; n /= 26)
            word += char('a' + n % 26);
        description.push_back(word);
        expected += (i > 0 ? " " : "") + word;
    }
    EXPECT_EQ(Adjusted(description), expected + "|4.50");
}

} // namespace
