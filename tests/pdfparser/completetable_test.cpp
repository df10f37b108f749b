// Transaction tables: column codes, header completeness, the row start test,
// made-up headers and the assignment of row cells to columns, on hand-built
// pages.

#include "pdfparser/tables/completetable.h"
#include "common/testcontext.h"
#include "table_fixture.h"

#include <string>
#include <vector>

namespace {

// Puts hand-placed text elements on a page and checks how a statement table makes sense of them. A
// title maps to a bit code for the kinds of data its column holds, and the codes together decide
// whether the header is complete. A table without usable titles gets made-up ones from a row, and
// the cells of a row are assigned to titles by position and content. The page owns the elements,
// while header, lines and tests share plain pointers to them, so a change made by the table shows
// everywhere and the page has to outlive their use.
class CompleteTable : public TableTest { };

// Builds a header of titles on one line (top 100), each given by value, left
// and width; the page owns the elements.
std::vector<TTextElement*> MakeHeader(
    TCompleteTable& table, TPage& page, const std::vector<std::tuple<const char*, int, int>>& titles)
{
    // The result keeps the order of `titles`, so a test can reach a title by its index and see
    // what the table does to it later: these are the same elements that went into the header.
    std::vector<TTextElement*> made;
    for (const auto& [value, left, width] : titles) {
        TTextElement* t
            = Put(page, QString::fromUtf8(value), { .top = 100, .left = left, .width = width, .height = 20 });
        table.Header.AddText(t);
        made.push_back(t);
    }
    return made;
}

// ---- column codes ------------------------------------------------------------

TEST_F(CompleteTable, HeaderTextMapGivesTheColumnCode)
{
    struct Row {
        const char* what;
        const char* title;
        // Bits for the kinds of column: 1 balance, 2 money out, 4 money in, 8 description, 16
        // date. A title that stands for two kinds carries both bits, so Amount is 2 + 4 = 6 and
        // Description is 8 + 16 = 24. Zero means the title is not known.
        int code;
    };
    // Similar titles guard each other here: Transaction gives 24 but Transaction Type only 8, so
    // the longer title must not be taken for the shorter one it begins with.
    const std::vector<Row> rows = {
        { "date", "Date", 16 },
        { "posting date", "Posting Date", 16 },
        { "withdrawals are money out", "Withdrawals", 2 },
        { "deposits are money in", "Deposits", 4 },
        { "signed amount", "Amount", 6 },
        { "balance", "Balance", 1 },
        { "memo", "Memo", 8 },
        { "check number title counts as description", "Check No.", 8 },
        { "description stands for date and description", "Description", 24 },
        { "transaction stands for date and description", "Transaction", 24 },
        { "transaction type is a description title", "Transaction Type", 8 },
        { "unknown title", "Foo bar", 0 },
        { "empty text", "", 0 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(TCompleteTable::HeaderTextMap(QString::fromUtf8(row.title)), row.code) << row.what;
}

TEST_F(CompleteTable, HeaderTextMapPreciseUsesOneModeOnly)
{
    struct Row {
        const char* what;
        const char* title;
        // The two flags choose one of three modes: fullmatch compares the whole title, start looks
        // at its beginning, and with both false a known title may stand anywhere inside. No row
        // sets both.
        bool fullmatch;
        bool start;
        int code;
    };
    // One call does not fall back to another mode, so the same title can give different codes.
    // Description is 24 in exact mode but 8 in starts mode, without the date bit, and Total
    // Withdrawals is 2 when searched inside but 0 when its start has to match.
    const std::vector<Row> rows = {
        { "description title words only in exact mode", "Description", false, true, 8 },
        { "exact mode: description", "Description", true, false, 24 },
        { "exact mode misses a longer title", "Posting Date Info", true, false, 0 },
        { "starts mode: short date titles", "Datexyz", false, true, 16 },
        { "contains mode: strict date titles", "Value Date", false, false, 16 },
        { "contains mode finds a money title inside", "Total Withdrawals", false, false, 2 },
        { "starts mode misses a title inside", "Total Withdrawals", false, true, 0 },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(
            TCompleteTable::HeaderTextMapPrecise(QString::fromUtf8(row.title), row.fullmatch, row.start),
            row.code)
            << row.what;
    }
}

TEST_F(CompleteTable, HeaderMapAndCompleteness)
{
    struct Row {
        const char* what;
        std::vector<const char*> titles;
        // The codes of the titles joined by a bitwise or, not added up: Date 16, Description 24
        // and Amount 6 give 30, where a sum would be 46. A kind named twice therefore changes
        // nothing.
        int map;
        // A balance does not stand in for an amount: 25 = 16 + 8 + 1 is incomplete, while 26 = 16
        // + 8 + 2 is complete with withdrawals alone.
        bool complete;
        // Found and complete are separate answers. Date, Description and Balance are found but
        // incomplete, Description and Withdrawals are complete but not found, so code that tests
        // one must not assume the other.
        bool found;
    };
    const std::vector<Row> rows = {
        { "date, description, amount", { "Date", "Description", "Amount" }, 30, true, true },
        { "a balance title is not enough", { "Date", "Description", "Balance" }, 25, false, true },
        { "description and withdrawals", { "Description", "Withdrawals" }, 26, true, false },
        { "no titles", {}, 0, false, false },
        { "all five", { "Date", "Description", "Withdrawals", "Deposits", "Balance" }, 31, true, true },
    };
    for (const Row& row : rows) {
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        // Titles start 200 apart and are 80 wide, so none overlap and the result depends on their
        // texts alone.
        int left = 100;
        for (const char* title : row.titles) {
            table.Header.AddText(
                Put(page, QString::fromUtf8(title), { .top = 100, .left = left, .width = 80, .height = 20 }));
            left += 200;
        }
        EXPECT_EQ(table.HeaderMap(), row.map) << row.what;
        EXPECT_EQ(table.HeaderComplete(), row.complete) << row.what;
        EXPECT_EQ(table.HeaderFound(), row.found) << row.what;
    }
}

TEST_F(CompleteTable, DateAndAmountColumns)
{
    struct Row {
        const char* what;
        const char* title;
        bool date;
        bool amount;
    };
    // Containing the right word is not enough: Date Description and Description Amount are refused
    // because they mix in a description. Balance passes as an amount column although its header
    // code, 1, has no money bit, so the two checks cannot replace each other.
    const std::vector<Row> rows = {
        { "date", "Date", true, false },
        { "posting date", "Posting Date", true, false },
        { "a reference date is no date column", "Reference Date", false, false },
        { "a date and description title is no date column", "Date Description", false, false },
        { "amount", "Amount", false, true },
        { "withdrawals", "Withdrawals", false, true },
        { "balance counts as amount column", "Balance", false, true },
        { "description amount is not an amount column", "Description Amount", false, false },
        { "memo is neither", "Memo", false, false },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TCompleteTable::IsDateColumn(QString::fromUtf8(row.title)), row.date) << row.what;
        EXPECT_EQ(TCompleteTable::IsAmountColumn(QString::fromUtf8(row.title)), row.amount) << row.what;
    }
}

TEST_F(CompleteTable, MemoColumnIsTheFirstDescriptionTitle)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    // Without a description title the answer is null, so callers have to test it before use.
    EXPECT_EQ(table.MemoColumn(), nullptr);
    auto titles
        = MakeHeader(table, page, { { "Date", 100, 60 }, { "Details", 300, 100 }, { "Memo", 500, 60 } });
    // Details and Memo both name a description. The earlier one wins, not the one that says Memo.
    EXPECT_EQ(table.MemoColumn(), titles[1]);
}

TEST_F(CompleteTable, InLinesKnowsHeaderAndRowElements)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto titles = MakeHeader(table, page, { { "Date", 100, 60 }, { "Amount", 500, 60 } });
    auto cells = AddPieces(page, { { "01/05", 130, 100, 60 }, { "4.50", 130, 500, 60 } });
    TTextElement* other = Put(page, "elsewhere", { .top = 300, .left = 100, .width = 90, .height = 20 });
    auto row = std::make_unique<TLine>();
    AddAll(*row, cells);
    // The table takes the line over and hands back a plain pointer to it. `row` is empty after the
    // move, so this pointer is how the test reaches the line from here on.
    TLine* added = table.AddLine(std::move(row));
    ASSERT_EQ(table.Lines.size(), 1u);
    EXPECT_EQ(table.Lines[0].get(), added);
    // The lookup covers the titles of the header as well as the cells of added lines. An element
    // on the same page that was added to neither is not found, and null is answered with false.
    EXPECT_TRUE(table.InLines(titles[0]));
    EXPECT_TRUE(table.InLines(cells[1]));
    EXPECT_FALSE(table.InLines(other));
    EXPECT_FALSE(table.InLines(nullptr));
    EXPECT_EQ(table.AddLine(nullptr), nullptr);
}

// ---- FirstInLine -------------------------------------------------------------

TEST_F(CompleteTable, FirstInLineFindsTheStartOfARow)
{
    struct Row {
        const char* what;
        std::vector<TPiece> pieces;
        // Index of the piece under test. It serves for `elements` and for the page alike, which
        // works because the page starts empty and receives the pieces in this order.
        int ifirst;
        bool expected;
    };
    // A date needs one more element on its line, be it a text or an amount; a date alone fails,
    // and so does a text with an amount. Being first goes by position and not by index: where
    // Coffee is added first, at 300, the date with index 1 still starts the row because it stands
    // at 100.
    const std::vector<Row> rows = {
        { "date, text and amount: the date starts the row",
            { { "01/05", 100, 100, 60 }, { "Coffee shop", 100, 300, 120 }, { "4.50", 100, 800, 50 } }, 0,
            true },
        { "the text in the middle of the row does not",
            { { "01/05", 100, 100, 60 }, { "Coffee shop", 100, 300, 120 }, { "4.50", 100, 800, 50 } }, 1,
            false },
        { "a date and an amount are enough", { { "01/05", 100, 100, 60 }, { "4.50", 100, 800, 50 } }, 0,
            true },
        { "a text and an amount are not", { { "Coffee", 100, 100, 60 }, { "4.50", 100, 800, 50 } }, 0,
            false },
        { "a row below another line",
            { { "Header text", 50, 100, 100 }, { "01/05", 100, 100, 60 }, { "Coffee", 100, 300, 60 },
                { "4.50", 100, 800, 50 } },
            1, true },
        { "an element left of an earlier one on its line starts the row",
            { { "Coffee", 100, 300, 60 }, { "01/05", 100, 100, 60 }, { "4.50", 100, 800, 50 } }, 1, true },
        { "the next line is not part of the row",
            { { "01/05", 100, 100, 60 }, { "Coffee", 100, 300, 60 }, { "02/05", 130, 100, 60 } }, 0, true },
        { "a lone date", { { "01/05", 100, 100, 60 } }, 0, false },
    };
    for (const Row& row : rows) {
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        auto elements = AddPieces(page, row.pieces);
        EXPECT_EQ(table.FirstInLine(page, elements[row.ifirst], row.ifirst), row.expected) << row.what;
    }
}

TEST_F(CompleteTable, FirstInLineRejectsAnIndexThatDoesNotHoldTheElement)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(
        page, { { "01/05", 100, 100, 60 }, { "Coffee", 100, 300, 60 }, { "4.50", 100, 800, 50 } });
    // Index and element have to agree. Index 1 holds another element, 7 lies past the three on the
    // page and -1 before them; each gives false, as does a null element with the valid index 0.
    EXPECT_FALSE(table.FirstInLine(page, elements[0], 1));
    EXPECT_FALSE(table.FirstInLine(page, elements[0], 7));
    EXPECT_FALSE(table.FirstInLine(page, elements[0], -1));
    EXPECT_FALSE(table.FirstInLine(page, nullptr, 0));
}

// ---- ArtificialHeader --------------------------------------------------------

struct ArtificialRow {
    const char* what;
    const char* headerText;
    TBank bankCode;
    int statementType;
    std::vector<TPiece> row;
    // Expected titles in header order, joined with a bar.
    std::string titles;
};

TEST_F(CompleteTable, ArtificialHeaderNamesTheColumnsOfTheFirstRow)
{
    // A number before a date and an amount is titled Check with or without a checks section, but
    // Row # for one bank and on credit-card statements. A second date or amount gets a numbered
    // title such as Date 2, so titles stay distinct, while a second text gets none.
    const std::vector<ArtificialRow> rows = {
        { "check, date and amount in a checks section", "CHECKS PAID", TBank::Unknown, 0,
            { { "1042", 200, 100, 50 }, { "03/02", 200, 300, 60 }, { "120.00", 200, 800, 60 } },
            "Check|Date|Amount" },
        { "a check number followed by a date and an amount, no section", "", TBank::Unknown, 0,
            { { "1042", 200, 100, 50 }, { "03/02", 200, 300, 60 }, { "120.00", 200, 800, 60 } },
            "Check|Date|Amount" },
        { "Capital One numbers rows", "CHECKS PAID", TBank::CapitalOne, 0,
            { { "1042", 200, 100, 50 }, { "03/02", 200, 300, 60 }, { "120.00", 200, 800, 60 } },
            "Row #|Date|Amount" },
        { "no checks on a credit-card statement", "CHECKS PAID", TBank::Unknown, StatementTypeCreditCard,
            { { "1042", 200, 100, 50 }, { "03/02", 200, 300, 60 }, { "120.00", 200, 800, 60 } },
            "Row #|Date|Amount" },
        { "two dates, a text and two amounts", "", TBank::Unknown, 0,
            { { "03/02", 200, 100, 60 }, { "03/03", 200, 200, 60 }, { "Grocery", 200, 300, 100 },
                { "45.10", 200, 800, 60 }, { "1,200.00", 200, 1000, 80 } },
            "Date|Date 2|Memo|Amount|Amount 2" },
        { "only the first text gets a title", "", TBank::Unknown, 0,
            { { "03/02", 200, 100, 60 }, { "Grocery", 200, 300, 100 }, { "Store 12", 200, 500, 100 },
                { "45.10", 200, 800, 60 } },
            "Date|Memo|Amount" },
        { "Chase: a second date is description", "", TBank::Chase, 0,
            { { "03/02", 200, 100, 60 }, { "03/03", 200, 200, 60 }, { "45.10", 200, 800, 60 } },
            "Date|Memo|Amount" },
        { "an element under a title made already gets none", "", TBank::Unknown, 0,
            { { "03/02", 200, 100, 60 }, { "03/03", 220, 110, 60 }, { "Grocery", 200, 300, 100 },
                { "45.10", 200, 800, 60 } },
            "Date|Memo|Amount" },
        { "markers are skipped", "", TBank::Unknown, 0,
            { { "03/02", 200, 100, 60 }, { "*", 200, 200, 10 }, { "Grocery", 200, 300, 100 },
                { "45.10", 200, 800, 60 } },
            "Date|Memo|Amount" },
    };
    for (const ArtificialRow& row : rows) {
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        table.HeaderText = QString::fromUtf8(row.headerText);
        TLine line;
        // In the case with a piece at top 220, that piece spans 110 to 169 and so lies under the
        // Date title made for 100 to 159. It belongs to that column and must not become Date 2.
        AddAll(line, AddPieces(page, row.row));
        // The same three cells give Check or Row # depending on bank and statement type, so the
        // state has to be filled before the call.
        TParseState state;
        state.BankCode = row.bankCode;
        state.StatementType = row.statementType;
        table.ArtificialHeader(line, state);
        EXPECT_EQ(Joined(table.Header), row.titles) << row.what;
        EXPECT_TRUE(table.IsHeaderArtificial) << row.what;
        for (const TTextElement* title : table.Header.Texts) {
            // The titles form a strip of height 1 placed 2 above the top of the row, 200 - 2 =
            // 198, so they do not overlap the cells they name.
            EXPECT_EQ(title->Top, 198) << row.what << " " << title->Value().toStdString();
            EXPECT_EQ(title->Height, 1) << row.what;
        }
    }
}

TEST_F(CompleteTable, ArtificialTitlesSitAtTheirCellsWithBoundedWidths)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    TLine line;
    // The description overlaps the amount that starts inside it; a very wide
    // description is cut at 100.
    AddAll(line,
        AddPieces(page,
            { { "03/02", 200, 100, 60 }, { "A very long description text", 200, 300, 400 },
                { "45.10", 200, 650, 60 } }));
    table.ArtificialHeader(line, TParseState {});
    ASSERT_EQ(Joined(table.Header), "Date|Memo|Amount");
    // A title takes the left edge and the width of its cell, the width up to 100. The description
    // would run from 300 to 699, across the amount at 650; cut to 100 it ends at 399 and leaves
    // the amount its own column.
    EXPECT_EQ(table.Header.Texts[0]->Left, 100);
    EXPECT_EQ(table.Header.Texts[0]->Width, 60);
    EXPECT_EQ(table.Header.Texts[1]->Left, 300);
    EXPECT_EQ(table.Header.Texts[1]->Width, 100);
    EXPECT_EQ(table.Header.Texts[2]->Left, 650);
    EXPECT_EQ(table.Header.Texts[2]->Width, 60);
}

TEST_F(CompleteTable, ArtificialHeaderKeepsAFoundHeader)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    MakeHeader(table, page, { { "Date", 100, 60 }, { "Description", 300, 100 }, { "Amount", 800, 60 } });
    TLine line;
    AddAll(line, AddPieces(page, { { "03/02", 200, 100, 60 }, { "45.10", 200, 800, 60 } }));
    // The three titles already count as a found header, so the call must change neither them nor
    // the flag, although the row alone would suggest just two columns.
    table.ArtificialHeader(line, TParseState {});
    EXPECT_EQ(Joined(table.Header), "Date|Description|Amount");
    EXPECT_FALSE(table.IsHeaderArtificial);
}

TEST_F(CompleteTable, AddDateAndAmountTitles)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto titles = MakeHeader(table, page, { { "Description", 100, 200 }, { "Balance", 900, 80 } });
    TLine line;
    AddAll(line,
        AddPieces(
            page, { { "03/02", 130, 100, 60 }, { "Grocery", 130, 250, 100 }, { "45.10", 130, 800, 60 } }));
    table.AddDateToHeader(line);
    table.AddAmountToHeader(line);
    // The date title goes to the front of the list and the amount title to its end, even though at
    // 800 it stands left of Balance at 900. The order of the header is therefore not always the
    // order on the page.
    ASSERT_EQ(Joined(table.Header), "Date|Description|Balance|Amount");
    const TTextElement* date = table.Header.Texts[0];
    // Left and width come from the date cell of the row, top and height from the existing titles.
    // The new title thus stands over its column and on the line of the others.
    EXPECT_EQ(date->Left, 100);
    EXPECT_EQ(date->Top, 100);
    EXPECT_EQ(date->Width, 60);
    EXPECT_EQ(date->Height, 20);
    // Description began at 100, just where the date title goes. Left there, both would claim the
    // same cells, so it moves to 250, the left edge of Grocery.
    EXPECT_EQ(titles[0]->Left, 250) << "the former first title moves to the row's second element";
    const TTextElement* amount = table.Header.Texts[3];
    EXPECT_EQ(amount->Left, 800);
    EXPECT_EQ(amount->Width, 60);
    EXPECT_EQ(amount->Top, 100);
}

TEST_F(CompleteTable, AddDateAndAmountTitlesNeedADateFirstAndAnAmountLast)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    MakeHeader(table, page, { { "Description", 100, 200 } });
    TLine line;
    // Grocery is no date and Store is no amount, so neither call finds a cell to make a title for.
    AddAll(line, AddPieces(page, { { "Grocery", 130, 100, 100 }, { "Store", 130, 800, 60 } }));
    table.AddDateToHeader(line);
    table.AddAmountToHeader(line);
    EXPECT_EQ(Joined(table.Header), "Description");
    TLine single;
    // A date alone is not enough either: without a second cell there is no place for the former
    // first title to move to.
    AddAll(single, AddPieces(page, { { "03/02", 160, 100, 60 } }));
    table.AddDateToHeader(single);
    EXPECT_EQ(Joined(table.Header), "Description");
}

// ---- AdjustLineToHeader ------------------------------------------------------

// Date 100..159, Description 300..449, Amount 800..879, Balance 1000..1089.
const std::vector<std::tuple<const char*, int, int>> kFourTitles
    = { { "Date", 100, 60 }, { "Description", 300, 150 }, { "Amount", 800, 80 }, { "Balance", 1000, 90 } };

struct AdjustRow {
    const char* what;
    std::vector<std::tuple<const char*, int, int>> titles;
    std::vector<TPiece> row;
    // Expected cell texts joined with a bar. Nothing before, between or after bars stands for an
    // empty cell.
    std::string cells;
    // The title each cell is linked to, in cell order. Every title appears even when the row lacks
    // a value for it, because inserted empty cells are linked too.
    std::string assigned;
};

TEST_F(CompleteTable, AdjustLineToHeaderGivesEveryTitleOneCell)
{
    // Cells are matched by kind as well as by place. Both ref 123 at 805 and 4.50 at 840 lie under
    // Amount, 800 to 879, but only the money text stays there and the other joins the description.
    // In the same way Pending under Date goes to the description and leaves an empty date cell.
    const std::vector<AdjustRow> rows = {
        { "one cell per title", kFourTitles,
            { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 }, { "4.50", 130, 820, 50 },
                { "1,234.56", 130, 1000, 80 } },
            "01/05|Coffee shop|4.50|1,234.56", "Date|Description|Amount|Balance" },
        { "three titles", { { "Date", 100, 60 }, { "Description", 300, 150 }, { "Amount", 800, 80 } },
            { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 }, { "4.50", 130, 820, 50 } },
            "01/05|Coffee shop|4.50", "Date|Description|Amount" },
        { "description wrapped over two lines", kFourTitles,
            { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 }, { "Roasters Ltd", 155, 300, 120 },
                { "4.50", 130, 820, 50 }, { "1,234.56", 130, 1000, 80 } },
            "01/05|Coffee shop Roasters Ltd|4.50|1,234.56", "Date|Description|Amount|Balance" },
        { "description wrapped over three lines", kFourTitles,
            { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 }, { "Roasters Ltd", 155, 300, 120 },
                { "Seattle WA", 180, 300, 100 }, { "4.50", 130, 820, 50 }, { "1,234.56", 130, 1000, 80 } },
            "01/05|Coffee shop Roasters Ltd Seattle WA|4.50|1,234.56", "Date|Description|Amount|Balance" },
        { "missing amount gets an empty cell", kFourTitles,
            { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 }, { "1,234.56", 130, 1000, 80 } },
            "01/05|Coffee shop||1,234.56", "Date|Description|Amount|Balance" },
        { "missing amount and balance", kFourTitles,
            { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 } }, "01/05|Coffee shop||",
            "Date|Description|Amount|Balance" },
        { "text under the amount title joins the description", kFourTitles,
            { { "01/05", 130, 100, 60 }, { "Coffee", 130, 300, 60 }, { "ref 123", 130, 805, 30 },
                { "4.50", 130, 840, 40 }, { "1,234.56", 130, 1000, 80 } },
            "01/05|Coffee ref 123|4.50|1,234.56", "Date|Description|Amount|Balance" },
        { "text in the date column stays out of it", kFourTitles,
            { { "Pending", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 }, { "4.50", 130, 820, 50 },
                { "1,234.56", 130, 1000, 80 } },
            "|Pending Coffee shop|4.50|1,234.56", "Date|Description|Amount|Balance" },
        { "a description right of its title before the amount", kFourTitles,
            { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 500, 130 }, { "4.50", 130, 820, 50 },
                { "1,234.56", 130, 1000, 80 } },
            "01/05|Coffee shop|4.50|1,234.56", "Date|Description|Amount|Balance" },
    };
    for (const AdjustRow& row : rows) {
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        MakeHeader(table, page, row.titles);
        TLine line;
        AddAll(line, AddPieces(page, row.row));
        // The line is changed in place. Afterwards it has one cell per title in title order, so a
        // cell can be found by the index of its title.
        table.AdjustLineToHeader(line);
        EXPECT_EQ(Joined(line), row.cells) << row.what;
        EXPECT_EQ(AssignedTitles(line), row.assigned) << row.what;
    }
}

TEST_F(CompleteTable, AnEmptyCellSitsAtItsTitleWithTheRowHeight)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    MakeHeader(table, page, kFourTitles);
    TLine line;
    AddAll(line,
        AddPieces(page,
            { { "01/05", 130, 100, 60, 24 }, { "Coffee shop", 130, 300, 130 },
                { "1,234.56", 130, 1000, 80 } }));
    table.AdjustLineToHeader(line);
    ASSERT_EQ(line.Texts.size(), 4u);
    // The inserted cell takes its left edge from the title, 800, and its top and height from the
    // row, 130 and the 24 given for the date cell. With width 1 it cannot reach into a
    // neighbouring column.
    const TTextElement* empty = line.Texts[2];
    EXPECT_EQ(empty->Value(), QString());
    EXPECT_EQ(empty->Left, 800);
    EXPECT_EQ(empty->Width, 1);
    EXPECT_EQ(empty->Top, 130);
    EXPECT_EQ(empty->Height, 24);
    EXPECT_EQ(empty->HeaderElement, table.Header.Texts[2]);
    // The wording of these log lines is part of the check, so changing it in the table code breaks
    // this test.
    EXPECT_TRUE(Logged("inserting empty for Amount"));
    EXPECT_TRUE(Logged("for Date found 01/05"));
}

TEST_F(CompleteTable, JoinedCellsStretchDownAndLeaveTheRow)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    MakeHeader(table, page, kFourTitles);
    TLine line;
    auto cells = AddPieces(page,
        { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 }, { "Roasters Ltd", 155, 300, 120 },
            { "4.50", 130, 820, 50 }, { "1,234.56", 130, 1000, 80 } });
    AddAll(line, cells);
    table.AdjustLineToHeader(line);
    // The first piece grows from its top at 130 to the bottom of the row at 174, a height of 44,
    // and so covers the line it took over.
    EXPECT_EQ(cells[1]->Height, 174 - 130) << "down to the bottom of the second line";
    // The page still owns the piece, so it can be read after leaving the row. Its text is cleared
    // because the first cell now holds those words and they must not count twice.
    EXPECT_EQ(cells[2]->Value(), QString()) << "the joined piece is emptied";
    EXPECT_EQ(line.Bottom, 174);
    EXPECT_TRUE(Logged("joined: Coffee shop Roasters Ltd"));
}

TEST_F(CompleteTable, ValuesBelowTheRowTopMoveUpInDateAndAmountColumns)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    MakeHeader(table, page, kFourTitles);
    TLine line;
    auto cells = AddPieces(page,
        { { "01/05", 130, 100, 60 }, { "Coffee shop", 130, 300, 130 }, { "4.50", 134, 820, 50 },
            { "1,234.56", 130, 1000, 80 } });
    AddAll(line, cells);
    table.AdjustLineToHeader(line);
    // The amount was placed 4 lower than the rest of its row, at 134, and is lifted to the row's
    // top at 130.
    EXPECT_EQ(cells[2]->Top, 130);
}

TEST_F(CompleteTable, AdjustWithoutHeaderDropsUnassignedElements)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    TLine line;
    auto cells = AddPieces(page, { { "01/05", 130, 100, 60 }, { "Coffee", 130, 300, 60 } });
    // The cell stores just a plain pointer to its title, so the test has to keep this object alive
    // across the call.
    const std::unique_ptr<TTextElement> title
        = MakeElement(QStringLiteral("Date"), { .top = 100, .left = 100, .width = 60, .height = 20 });
    cells[0]->HeaderElement = title.get();
    AddAll(line, cells);
    // With no titles to match against, the call only sifts: the cell already linked to a title
    // stays, and Coffee, which has no link, is taken out of the line in spite of its text.
    table.AdjustLineToHeader(line);
    EXPECT_EQ(Joined(line), "01/05");
}

} // namespace
