// Table row assembly on hand-built pages: rows on one line and wrapped over
// several, repairs of pieces the PDF split or glued, the stops at the next
// row and at balance lines, and the mapping onto the header.

#include "pdfparser/tables/completetable.h"
#include "common/testcontext.h"
#include "pdfparser/tables/headersearch.h"
#include "pdfparser/elements/pageedit.h"
#include "pdfparser/tables/rowassembly.h"
#include "table_fixture.h"

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

class RowAssembly : public TableTest { };

using TTitles = std::vector<std::tuple<const char*, int, int>>;

// Date 100..159, Description 300..449, Amount 800..879, Balance 1000..1089.
const TTitles kFourTitles
    = { { "Date", 100, 60 }, { "Description", 300, 150 }, { "Amount", 800, 80 }, { "Balance", 1000, 90 } };
// The same boxes as the first three of kFourTitles, so a piece falls under the same title with
// either header.
const TTitles kThreeTitles = { { "Date", 100, 60 }, { "Description", 300, 150 }, { "Amount", 800, 80 } };

// Puts the titles (top 200) on `titlePage` and into the table's header.
void SetHeader(TCompleteTable& table, TPage& titlePage, const TTitles& titles)
{
    // The header keeps pointers to elements put on the title page, so that page must outlive the
    // table; the tests declare it first for this reason. Keeping the titles off the row's page
    // also means that indexes there count only the row's pieces.
    for (const auto& [value, left, width] : titles)
        table.Header.AddText(Put(
            titlePage, QString::fromUtf8(value), { .top = 200, .left = left, .width = width, .height = 20 }));
}

struct RowCase {
    const char* what;
    TTitles titles;
    // Each piece is given as text, top, left and width. { "4.50", 240, 820, 50 } covers 820 to 869
    // and so lies inside the Amount title's 800 to 879.
    std::vector<TPiece> pieces;
    int ifirst;
    std::string cells;
    // Counted on the page after the repairs, which shift it. "01/05 Coffee shop" splits in two, so
    // the next date moves from index 2 to 3; "25.00" and "-" become one, so it moves from 4 to 3.
    // When the row runs to the end of the page, the index stops at the last element, 2 of three
    // pieces, and not one past it.
    int ifirstAfter;
    TBank bank = TBank::Unknown;
};

TEST_F(RowAssembly, AssemblesRows)
{
    // Tops separate the lines: a text 22 below the row (262 after 240) continues the description,
    // but one at 400 does not. What a piece means depends on its neighbours. "S" directly after
    // "600,00" in the amount column joins the amount, whereas "S" after "1234" under Description
    // remains part of the address. Likewise "TOTAL" or "Closing balance" at 262 ends the row,
    // although that distance would suit a continuation.
    const std::vector<RowCase> rows = {
        { "one line, the next row's date ends it", kFourTitles,
            { { "01/05", 240, 100, 60 }, { "Coffee shop", 240, 300, 120 }, { "4.50", 240, 820, 50 },
                { "1,234.56", 240, 1000, 80 }, { "01/06", 280, 100, 60 }, { "Tea", 280, 300, 40 } },
            0, "01/05|Coffee shop|4.50|1,234.56", 4 },
        { "a description wrapped over two lines", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Coffee shop", 240, 300, 120 }, { "4.50", 240, 820, 50 },
                { "Roasters Ltd", 262, 300, 120 }, { "01/06", 290, 100, 60 }, { "Tea", 290, 300, 40 } },
            0, "01/05|Coffee shop Roasters Ltd|4.50", 4 },
        { "a description wrapped over three lines", kFourTitles,
            { { "01/05", 240, 100, 60 }, { "Coffee shop", 240, 300, 120 }, { "4.50", 240, 820, 50 },
                { "1,234.56", 240, 1000, 80 }, { "Roasters Ltd", 262, 300, 120 },
                { "Seattle WA", 284, 300, 100 }, { "01/06", 310, 100, 60 } },
            0, "01/05|Coffee shop Roasters Ltd Seattle WA|4.50|1,234.56", 7 },
        { "date and description in one element", kThreeTitles,
            { { "01/05 Coffee shop", 240, 100, 300 }, { "4.50", 240, 820, 50 }, { "01/06", 280, 100, 60 } },
            0, "01/05|Coffee shop|4.50", 3 },
        { "a description wider than its title stays whole", kThreeTitles,
            { { "03/04", 240, 100, 60 }, { "Payroll deposit ACME Corp", 240, 300, 300 },
                { "2,500.00", 240, 820, 60 }, { "03/05", 280, 100, 60 } },
            0, "03/04|Payroll deposit ACME Corp|2,500.00", 3 },
        { "a title word with dots loses them and is broken", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Trans.Fee", 240, 300, 90 }, { "4.50", 240, 820, 50 },
                { "01/06", 280, 100, 60 } },
            0, "01/05|Trans Fee|4.50", 4 },
        { "an amount followed by a minus sign", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Refund", 240, 300, 60 }, { "25.00", 240, 820, 50 },
                { "-", 240, 872, 8 }, { "01/06", 280, 100, 60 } },
            0, "01/05|Refund|-25.00", 3 },
        { "an amount followed by CR", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Refund", 240, 300, 60 }, { "25.00", 240, 820, 50 },
                { "CR", 240, 872, 16 }, { "01/06", 280, 100, 60 } },
            0, "01/05|Refund|25.00 CR", 3 },
        { "an amount followed by the German debit mark", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Miete", 240, 300, 60 }, { "600,00", 240, 820, 50 },
                { "S", 240, 872, 8 }, { "01/06", 280, 100, 60 } },
            0, "01/05|Miete|600,00 S", 3 },
        { "a house number and a street letter stay in the description", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Shop", 240, 300, 40 }, { "1234", 240, 350, 40 }, { "S", 240, 395, 8 },
                { "STATE ST", 240, 410, 80 }, { "25.00", 240, 820, 50 }, { "01/06", 280, 100, 60 } },
            0, "01/05|Shop 1234 S STATE ST|25.00", 6 },
        { "a minus sign printed before the amount", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Refund", 240, 300, 60 }, { "-", 240, 805, 8 },
                { "25.00", 240, 820, 50 }, { "01/06", 280, 100, 60 } },
            0, "01/05|Refund|-25.00", 3 },
        { "decimals printed apart", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Rent", 240, 300, 50 }, { "125", 240, 820, 30 },
                { ".40", 240, 851, 20 }, { "01/06", 280, 100, 60 } },
            0, "01/05|Rent|125.40", 3 },
        { "a zero placeholder under the amount", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Fee", 240, 300, 40 }, { "0", 240, 810, 60 },
                { "12.00", 241, 820, 50 }, { "01/06", 280, 100, 60 } },
            0, "01/05|Fee|12.00", 3 },
        { "a missing amount gets an empty cell", kFourTitles,
            { { "01/05", 240, 100, 60 }, { "Transfer", 240, 300, 80 }, { "1,234.56", 240, 1000, 80 },
                { "01/06", 280, 100, 60 } },
            0, "01/05|Transfer||1,234.56", 3 },
        { "a closing balance line ends the row", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "4.50", 240, 820, 50 },
                { "Closing balance", 262, 100, 150 }, { "1,234.56", 262, 820, 80 } },
            0, "01/05|Coffee|4.50", 3 },
        { "a total line ends the row", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "4.50", 240, 820, 50 },
                { "TOTAL", 262, 300, 60 }, { "4.50", 262, 820, 50 } },
            0, "01/05|Coffee|4.50", 3 },
        { "a month and day in two pieces", kThreeTitles,
            { { "JAN", 240, 100, 30 }, { "15", 240, 135, 20 }, { "Coffee", 240, 300, 60 },
                { "4.50", 240, 820, 50 }, { "JAN", 280, 100, 30 }, { "16", 280, 135, 20 } },
            0, "JAN 15|Coffee|4.50", 3 },
        { "text far below is another row's", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "4.50", 240, 820, 50 },
                { "Page 2 of 3", 400, 300, 100 } },
            0, "01/05|Coffee|4.50", 3 },
        { "the row runs to the end of the page", kThreeTitles,
            { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "4.50", 240, 820, 50 } }, 0,
            "01/05|Coffee|4.50", 2 },
    };
    for (const RowCase& row : rows) {
        TPage titlePage(Ctx());
        // Assembly splits and joins elements on the page itself, so each row of the table needs a
        // page of its own.
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        SetHeader(table, titlePage, row.titles);
        auto elements = AddPieces(page, row.pieces);
        // FindLine moves the index it is given, so it gets a copy and the case keeps its start
        // value.
        int ifirst = row.ifirst;
        TParseState state;
        state.BankCode = row.bank;
        // The element and the index have to name the same place on the page; for a pair that does
        // not match, FindLine returns an empty row.
        std::unique_ptr<TLine> line = FindLine(table, page, elements[row.ifirst], ifirst, state);
        ASSERT_TRUE(line) << row.what;
        EXPECT_EQ(Joined(*line), row.cells) << row.what;
        EXPECT_EQ(ifirst, row.ifirstAfter) << row.what;
        // This includes the empty cell put in for a missing amount: a cell without its title could
        // not be told apart by column later.
        for (const TTextElement* cell : line->Texts)
            EXPECT_NE(cell->HeaderElement, nullptr) << row.what << ": " << cell->Value().toStdString();
    }
}

TEST_F(RowAssembly, RowWithoutItsOwnDateGetsTheLastDate)
{
    TPage titlePage(Ctx());
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    SetHeader(table, titlePage, kThreeTitles);
    // The row's own pieces hold no date, and the "01/06" at 280 belongs to the next row. The date
    // can therefore come only from here.
    table.LastDate = QStringLiteral("01/04");
    auto elements = AddPieces(
        page, { { "Interest paid", 240, 300, 130 }, { "0.12", 240, 820, 50 }, { "01/06", 280, 100, 60 } });
    int ifirst = 0;
    auto line = FindLine(table, page, elements[0], ifirst, TParseState {});
    EXPECT_EQ(Joined(*line), "01/04|Interest paid|0.12");
    // Stops the test before front(), which is undefined on an empty vector.
    ASSERT_FALSE(line->Texts.empty());
    const TTextElement* date = line->Texts.front();
    // The made-up date must pass for a real one: it is typed as a date and takes left 100 and
    // width 60 from the Date title, but top 240 from the row. IsArtificial is what still tells it
    // from a printed text.
    EXPECT_TRUE(date->IsArtificial());
    EXPECT_TRUE(date->isDate());
    EXPECT_EQ(date->Left, 100);
    EXPECT_EQ(date->Width, 60);
    EXPECT_EQ(date->Top, 240);
}

TEST_F(RowAssembly, DateUnderADescriptionTitleGetsADateTitle)
{
    TPage titlePage(Ctx());
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    // "Details" spans 100 to 299, so both the date at 100 and "Coffee" at 200 fall under this one
    // title.
    SetHeader(table, titlePage, { { "Details", 100, 200 }, { "Amount", 800, 80 }, { "Balance", 1000, 90 } });
    auto elements = AddPieces(page,
        { { "01/05", 240, 100, 60 }, { "Coffee", 240, 200, 60 }, { "4.50", 240, 820, 50 },
            { "1,234.56", 240, 1000, 80 } });
    int ifirst = 0;
    auto line = FindLine(table, page, elements[0], ifirst, TParseState {});
    // FindLine changes the table's header as well as building the row, so the header is read only
    // after the call.
    EXPECT_EQ(Joined(table.Header), "DATE|MEMO|Amount|Balance");
    // The date covers 100 to 159, that is 100 + 60 = 160 as its right edge, and the title starts
    // one further on, at 161.
    EXPECT_EQ(table.Header.Texts[1]->Left, 161) << "the former first title moves right of the date";
    EXPECT_EQ(Joined(*line), "01/05|Coffee|4.50|1,234.56");
    EXPECT_EQ(AssignedTitles(*line), "DATE|MEMO|Amount|Balance");
}

TEST_F(RowAssembly, MissingDateAndAmountTitlesAreAdded)
{
    TPage titlePage(Ctx());
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    // Neither title covers the outer pieces: the date at 100 lies left of "Memo" (300 to 449), and
    // the amount at 820 lies right of "Reference" (600 to 699). The new titles therefore go to the
    // two ends of the header, while "ABC" keeps its place under "Reference".
    SetHeader(table, titlePage, { { "Memo", 300, 150 }, { "Reference", 600, 100 } });
    auto elements = AddPieces(page,
        { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "ABC", 240, 600, 60 },
            { "4.50", 240, 820, 50 } });
    int ifirst = 0;
    auto line = FindLine(table, page, elements[0], ifirst, TParseState {});
    EXPECT_EQ(Joined(table.Header), "Date|Memo|Reference|Amount");
    EXPECT_EQ(Joined(*line), "01/05|Coffee|ABC|4.50");
}

TEST_F(RowAssembly, AmountMarkedCreditOrDebitSetsTheTableFlag)
{
    struct Row {
        const char* what;
        const char* amount;
        bool credits;
        bool debits;
    };
    const std::vector<Row> rows = {
        { "CR marks money in", "4.50CR", true, false },
        { "DR marks money out", "4.50 DR", false, true },
        { "a plain amount marks nothing", "4.50", false, false },
    };
    for (const Row& row : rows) {
        TPage titlePage(Ctx());
        TPage page(Ctx());
        // The flags belong to the table and not to the row, so a shared table would carry a mark
        // from one case into the next.
        TCompleteTable table(Ctx());
        SetHeader(table, titlePage, kThreeTitles);
        auto elements = AddPieces(
            page, { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { row.amount, 240, 820, 50 } });
        // Makes sure that the mark did not turn the amount into plain text; "4.50CR" and "4.50 DR"
        // must both still count as numbers before the flags say anything about them.
        ASSERT_EQ(elements[2]->ElementType(), tenumber) << row.what;
        int ifirst = 0;
        auto line = FindLine(table, page, elements[0], ifirst, TParseState {});
        EXPECT_EQ(table.credits, row.credits) << row.what;
        EXPECT_EQ(table.debits, row.debits) << row.what;
    }
}

TEST_F(RowAssembly, ElementsGetTheStatementYear)
{
    // The printed dates carry no year, so 2023 can reach the elements only from the context, which
    // is why it is set before any element exists.
    TDateHelper::SetStatementYear(Ctx(), 2023);
    TPage titlePage(Ctx());
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    SetHeader(table, titlePage, kThreeTitles);
    auto elements = AddPieces(
        page, { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "4.50", 240, 820, 50 } });
    int ifirst = 0;
    auto line = FindLine(table, page, elements[0], ifirst, TParseState {});
    // Goes through the page and not the row, so the description and the amount must have the year
    // too, not just the date.
    for (const auto& e : page.Texts)
        EXPECT_EQ(e->Year(), 2023) << e->Value().toStdString();
}

TEST_F(RowAssembly, LogsItsProgress)
{
    TPage titlePage(Ctx());
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    SetHeader(table, titlePage, kThreeTitles);
    auto elements = AddPieces(page,
        { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "4.50", 240, 820, 50 },
            { "01/06", 280, 100, 60 } });
    int ifirst = 0;
    auto line = FindLine(table, page, elements[0], ifirst, TParseState {});
    // The texts follow the row through its stages: the first element, the ones added to it, the
    // end of the row, and last the mapping onto the header. Rewording one of these log messages
    // breaks the test.
    for (const char* text : { "first to line: 01/05", "added to line: Coffee", "added to line: 4.50",
             "line complete", "for Amount found 4.50" })
        EXPECT_TRUE(Logged(QString::fromUtf8(text))) << text;
}

TEST_F(RowAssembly, BankLayouts)
{
    // The last two cases have the same titles and pieces and differ only in the bank. With HSBC,
    // "VIS" at index 3 opens the next row, so the index stops there. With an unknown bank, "VIS"
    // and "Tea" are added to "Coffee" and the index ends at 4, the last element. In the Capital
    // One case the glued piece starts under "Trans Date" and is split, so that its text reaches
    // "Description".
    const std::vector<RowCase> rows = {
        { "Capital One: transaction number, then the date glued to the description",
            { { "No.", 100, 40 }, { "Trans Date", 150, 100 }, { "Description", 300, 150 },
                { "Amount", 800, 80 } },
            { { "12", 240, 100, 20 }, { "01/05 Coffee shop", 240, 150, 250 }, { "4.50", 240, 820, 50 },
                { "Seattle", 262, 300, 70 } },
            0, "12|01/05|Coffee shop|4.50", 3, TBank::CapitalOne },
        { "HSBC: a payment type on the next line starts a row",
            { { "Date", 100, 60 }, { "Description", 300, 150 }, { "Amount", 800, 80 } },
            { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "4.50", 240, 820, 50 },
                { "VIS", 262, 300, 30 }, { "Tea", 262, 340, 30 } },
            0, "01/05|Coffee|4.50", 3, TBank::HSBC },
        { "other banks: the same text continues the description",
            { { "Date", 100, 60 }, { "Description", 300, 150 }, { "Amount", 800, 80 } },
            { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 }, { "4.50", 240, 820, 50 },
                { "VIS", 262, 300, 30 }, { "Tea", 262, 340, 30 } },
            0, "01/05|Coffee VIS Tea|4.50", 4, TBank::Unknown },
    };
    for (const RowCase& row : rows) {
        TPage titlePage(Ctx());
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        SetHeader(table, titlePage, row.titles);
        auto elements = AddPieces(page, row.pieces);
        int ifirst = row.ifirst;
        TParseState state;
        state.BankCode = row.bank;
        auto line = FindLine(table, page, elements[row.ifirst], ifirst, state);
        EXPECT_EQ(Joined(*line), row.cells) << row.what;
        EXPECT_EQ(ifirst, row.ifirstAfter) << row.what;
    }
}

TEST_F(RowAssembly, AnIndexThatDoesNotHoldTheElementGivesAnEmptyRow)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(page, { { "01/05", 240, 100, 60 }, { "Coffee", 240, 300, 60 } });
    // The element sits at index 0. Index 1 is on the page but holds "Coffee"; 2 is one past the
    // end, and -1 and 99 are far from any element. The table has no header, so the mismatch has to
    // be noticed before titles matter.
    for (int ifirst : { 1, -1, 2, 99 }) {
        const int before = ifirst;
        auto line = FindLine(table, page, elements[0], ifirst, TParseState {});
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->Texts.empty());
        EXPECT_EQ(ifirst, before);
    }
    // One page serves all four calls, so a single stray edit in any of them would show here.
    EXPECT_EQ(page.Texts.size(), 2u);
}

// Pages of random pieces drawn from the words the table logic reacts to: the
// header search and the row assembly, started at every element, must stay
// inside the page and never fail (the sanitizer build checks the memory).
TEST_F(RowAssembly, RandomPagesNeverLeaveThePage)
{
    const std::vector<const char*> words
        = { "Date", "Description", "Amount", "Balance", "Withdrawals", "Deposits", "MONEY", "OUT", "IN",
              "01/05", "02/05", "4.50", "1,234.56", "-", "CR", ".40", "0", "$", "125", "JAN", "15", "TOTAL",
              "Closing balance", "CONTINUED", "Coffee shop", "CASHBACK", "12.00", "01/05 Coffee", "DEBITS",
              "CHECK", "No.", "POSTING", "Due", "VALEUR", "Ref.No.", "12 Jan 2024", "^", "DAILY BALANCES" };
    // The fixed seed gives the same numbers on every run. What the distributions make of them is
    // up to the standard library, so a failing page comes back only with the same one.
    std::mt19937 random(20261214);
    // Both ends of the range can be drawn, hence size() - 1; with size() the pick could index one
    // past the last word.
    std::uniform_int_distribution<size_t> pickWord(0, words.size() - 1);
    std::uniform_int_distribution<int> pickLeft(0, 1200);
    std::uniform_int_distribution<int> pickWidth(1, 300);
    // A step of 0 puts a piece on the same line as the one before; larger steps give anything from
    // slightly uneven tops to a new line. Tops never decrease, but the lefts are random, so pieces
    // can overlap or stand out of reading order.
    std::uniform_int_distribution<int> pickStep(0, 30);
    std::uniform_int_distribution<int> pickBank(0, 16);
    for (int round = 0; round < 150; ++round) {
        std::vector<TPiece> pieces;
        int top = 100;
        // Gives 2 to 26 pieces; over 150 rounds each size comes up six times.
        const int count = 2 + round % 25;
        for (int i = 0; i < count; ++i) {
            top += pickStep(random);
            pieces.push_back({ words[pickWord(random)], top, pickLeft(random), pickWidth(random), 20 });
        }
        TParseState state;
        state.BankCode = static_cast<TBank>(pickBank(random));
        for (int start = 0; start < count; ++start) {
            // The page is rebuilt from the same pieces for every start, because both searches may
            // edit it and the next start has to see the original state.
            TPage page(Ctx());
            AddPieces(page, pieces);
            // The start counts pieces, but the index must be valid for the elements actually on
            // the page, so this is checked before Texts[start] is read.
            if (start >= static_cast<int>(page.Texts.size()))
                break;
            TCompleteTable table(Ctx());
            int ifirst = start;
            FindHeader(page, table, ifirst, page.Texts[start].get(), state);
            ASSERT_GE(ifirst, 0);
            // The header search may end one past the last element, for instance when titles are
            // the last thing on the page. The row assembly below is held to the stricter limit and
            // must stay on an element.
            ASSERT_LE(ifirst, static_cast<int>(page.Texts.size()));
            // Brings a position past the end back to the last element: with five elements, 5
            // becomes 4. The row start is clamped in the same way, so that element and index match
            // and FindLine does not simply return an empty row.
            TTextElement* first = ElementAt(page, std::min(ifirst, static_cast<int>(page.Texts.size()) - 1));
            int rowStart = std::min(ifirst, static_cast<int>(page.Texts.size()) - 1);
            auto line = FindLine(table, page, first, rowStart, state);
            ASSERT_TRUE(line);
            ASSERT_GE(rowStart, 0);
            ASSERT_LT(rowStart, static_cast<int>(page.Texts.size()));
            // Adding the row runs the table's own code on random content as well. The line is
            // moved into the table and must not be used after this.
            table.AddLine(std::move(line));
        }
    }
}

} // namespace
