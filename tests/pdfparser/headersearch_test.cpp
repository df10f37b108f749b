// The table header search on hand-built pages: collecting a title row,
// joining titles printed in pieces, titles above the row, completeness,
// relabelling, duplicates and false alarms.

#include "pdfparser/tables/completetable.h"
#include "common/testcontext.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/tables/headersearch.h"
#include "table_fixture.h"

#include <string>
#include <vector>

namespace {

class HeaderSearch : public TableTest { };

// The values of the header titles in upper case, "|"-separated.
std::string UpperTitles(const TCompleteTable& table)
{
    QStringList values;
    for (const TTextElement* e : table.Header.Texts)
        values.append(e->Value().toUpper());
    return values.join(u'|').toStdString();
}

// A row of the page under the titles, so the collection has something to
// stop at.
const std::vector<TPiece> kRowBelow
    = { { "01/05", 260, 100, 60 }, { "Coffee shop", 260, 300, 120 }, { "4.50", 260, 820, 50 } };

// Takes the pieces by value and puts the row below at the end, so the titles keep their indexes
// and the row starts at the old size. A piece is text, top, left and width; the top of 260 keeps
// the row apart from titles printed around 200.
std::vector<TPiece> WithRowBelow(std::vector<TPiece> pieces)
{
    pieces.insert(pieces.end(), kRowBelow.begin(), kRowBelow.end());
    return pieces;
}

// One search on its own page. The index ifirst says where the search begins, and ifirstAfter where
// it must stand afterwards: on the first element behind the titles, counted on the page as the
// search leaves it. A failed search leaves the index as it was and the header empty.
struct SearchRow {
    const char* what;
    std::vector<TPiece> pieces;
    int ifirst;
    bool result;
    std::string titles;
    int ifirstAfter;
};

// The index afterwards tells what happened to the page. One element "Date Description Amount" is
// split, so the row below starts at 3. Seven pieces with "MONEY" "OUT" and "MONEY" "IN" shrink to
// five elements, giving 5. "Withdrawal" above "Amount" makes one title of two pieces, yet the
// index is 4, so both are still counted.
TEST_F(HeaderSearch, CollectsTheTitleRow)
{
    // Titles are compared after relabelling: "Debit" and "Credit" side by side become MONEY OUT
    // and MONEY IN, a second AMOUNT gets its position in the header and becomes AMOUNT #3, and a
    // credit title beside an amount title is kept as NOISE so that its column still exists. The
    // titles come out from left to right even when they were read in another order, as in the case
    // over two lines.
    const std::vector<SearchRow> rows = {
        { "five titles on one line",
            WithRowBelow({ { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 },
                { "Withdrawals", 200, 700, 120 }, { "Deposits", 200, 900, 100 },
                { "Balance", 200, 1100, 90 } }),
            0, true, "DATE|DESCRIPTION|WITHDRAWALS|DEPOSITS|BALANCE", 5 },
        { "titles run together in one element",
            WithRowBelow({ { "Date Description Amount", 200, 100, 460 } }), 0, true,
            "DATE|DESCRIPTION|AMOUNT", 3 },
        { "money out and money in printed as four pieces",
            WithRowBelow({ { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 },
                { "MONEY", 200, 700, 60 }, { "OUT", 200, 765, 40 }, { "MONEY", 200, 900, 60 },
                { "IN", 200, 965, 30 }, { "Balance", 200, 1100, 90 } }),
            0, true, "DATE|DESCRIPTION|MONEY OUT|MONEY IN|BALANCE", 5 },
        { "a check number title in two pieces",
            WithRowBelow({ { "Date", 200, 100, 50 }, { "Check", 200, 200, 60 }, { "No.", 200, 265, 30 },
                { "Description", 200, 400, 150 }, { "Amount", 200, 800, 80 } }),
            0, true, "DATE|CHECK NO.|DESCRIPTION|AMOUNT", 4 },
        { "a title printed over two lines",
            WithRowBelow({ { "Date", 180, 100, 50 }, { "Withdrawal", 180, 700, 100 },
                { "Description", 202, 300, 150 }, { "Amount", 202, 720, 60 } }),
            0, true, "DATE|DESCRIPTION|WITHDRAWAL AMOUNT", 4 },
        { "debit and credit titles side by side",
            WithRowBelow({ { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 },
                { "Debit", 200, 700, 60 }, { "Credit", 200, 900, 60 }, { "Balance", 200, 1100, 90 } }),
            0, true, "DATE|DESCRIPTION|MONEY OUT|MONEY IN|BALANCE", 5 },
        { "the same title twice",
            WithRowBelow({ { "DATE", 200, 100, 50 }, { "DESCRIPTION", 200, 300, 150 },
                { "AMOUNT", 200, 700, 80 }, { "AMOUNT", 200, 900, 80 } }),
            0, true, "DATE|DESCRIPTION|AMOUNT|AMOUNT #3", 4 },
        { "a credit title beside a signed amount is noise",
            WithRowBelow({ { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 },
                { "Credits", 200, 700, 80 }, { "Amount", 200, 900, 80 } }),
            0, true, "DATE|DESCRIPTION|NOISE|AMOUNT", 4 },
        { "a section title alone on the next line ends the titles",
            { { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 }, { "Amount", 200, 800, 80 },
                { "TOTAL DEPOSITS", 230, 100, 200 }, { "01/05", 260, 100, 60 } },
            0, true, "DATE|DESCRIPTION|AMOUNT", 3 },
        { "the same phrase on the title line is taken as a title",
            { { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 }, { "Amount", 200, 800, 80 },
                { "TOTAL DEPOSITS", 200, 1000, 200 }, { "01/05", 260, 100, 60 } },
            0, true, "DATE|DESCRIPTION|AMOUNT|TOTAL DEPOSITS", 4 },
        { "a section title matching the stop list exactly ends the titles on their line",
            { { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 }, { "Amount", 200, 800, 80 },
                { "DAILY BALANCES", 200, 1000, 200 }, { "01/05", 260, 100, 60 } },
            0, true, "DATE|DESCRIPTION|AMOUNT", 3 },
        { "a search starting in the middle of the page",
            WithRowBelow({ { "Statement", 100, 100, 100 }, { "Date", 200, 100, 50 },
                { "Description", 200, 300, 150 }, { "Amount", 200, 800, 80 } }),
            1, true, "DATE|DESCRIPTION|AMOUNT", 4 },
        { "an incomplete header is no header",
            WithRowBelow({ { "Date", 200, 100, 50 }, { "Withdrawals", 200, 700, 120 },
                { "Deposits", 200, 900, 100 } }),
            0, false, "", 0 },
    };
    for (const SearchRow& row : rows) {
        // The search joins, splits and removes elements on the page, so each case needs a new page
        // and a new table.
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        auto elements = AddPieces(page, row.pieces);
        int ifirst = row.ifirst;
        // The index and the element have to name the same place on the page; the search refuses a
        // pair that does not agree, as EdgesOfThePage shows.
        const bool result = FindHeader(page, table, ifirst, elements[row.ifirst], TParseState {});
        EXPECT_EQ(result, row.result) << row.what;
        EXPECT_EQ(UpperTitles(table), row.titles) << row.what;
        EXPECT_EQ(ifirst, row.ifirstAfter) << row.what;
    }
}

TEST_F(HeaderSearch, JoinedPiecesLeaveThePageAndWidenTheTitle)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(page,
        WithRowBelow({ { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 }, { "MONEY", 200, 700, 60 },
            { "OUT", 200, 765, 40 }, { "Balance", 200, 1100, 90 } }));
    int ifirst = 0;
    // The checks below read the third title and the fifth element, so the test must stop here if
    // no header was found.
    ASSERT_TRUE(FindHeader(page, table, ifirst, elements[0], TParseState {}));
    EXPECT_EQ(page.Texts.size(), elements.size() - 1) << "OUT is removed from the page";
    const TTextElement* moneyOut = table.Header.Texts[2];
    EXPECT_EQ(moneyOut->Left, 700);
    // The right edge is the last unit covered: "OUT" starts at 765 and is 40 wide, so it ends at
    // 804, and the joined title is 804 - 700 = 104 wide.
    EXPECT_EQ(moneyOut->Width, 804 - 700);
    // Date, Description, MONEY OUT and Balance take the indexes 0 to 3. Had the index not followed
    // the removal of "OUT", it would be 5 and the date of the first row would be lost.
    EXPECT_EQ(ifirst, 4) << "the index counts the page without OUT";
    EXPECT_EQ(page.Texts[4]->Value(), QStringLiteral("01/05"));
}

TEST_F(HeaderSearch, TitleWrittenAboveTheRowJoinsIt)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(page,
        WithRowBelow({ { "POSTING", 175, 100, 70 }, { "DATE", 197, 100, 50 },
            { "DESCRIPTION", 197, 300, 150 }, { "AMOUNT", 197, 800, 80 } }));
    // The search starts at "DATE", behind "POSTING", so the upper word can only be found by
    // looking back above the row.
    int ifirst = 1;
    ASSERT_TRUE(FindHeader(page, table, ifirst, elements[1], TParseState {}));
    EXPECT_EQ(UpperTitles(table), "POSTING DATE|DESCRIPTION|AMOUNT");
    // "POSTING" is still counted on the page at index 0, in contrast to a piece joined on the same
    // line, so the row below starts at 4.
    EXPECT_EQ(ifirst, 4);
}

// "POSTED" begins at 1200, far to the right of "AMOUNT", which ends near 880. With no title under
// it to join, it becomes a column of its own and is placed by its left edge, so it comes last
// although it was read first.
TEST_F(HeaderSearch, TitleAboveWithoutATitleUnderItIsAdded)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(page,
        WithRowBelow({ { "POSTED", 175, 1200, 70 }, { "DATE", 197, 100, 50 },
            { "DESCRIPTION", 197, 300, 150 }, { "AMOUNT", 197, 800, 80 } }));
    int ifirst = 1;
    ASSERT_TRUE(FindHeader(page, table, ifirst, elements[1], TParseState {}));
    EXPECT_EQ(UpperTitles(table), "DATE|DESCRIPTION|AMOUNT|POSTED");
}

TEST_F(HeaderSearch, MissingDateTitleIsMadeFromADateAbove)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    // Memo, debit and credit (map 14): the statement date at the right, the
    // last element looked at above the row, stands in for the date column.
    auto elements = AddPieces(page,
        WithRowBelow({ { "12/31/2026", 100, 1200, 120 }, { "Memo", 200, 300, 60 }, { "Debits", 200, 700, 80 },
            { "Credits", 200, 900, 80 } }));
    int ifirst = 1;
    ASSERT_TRUE(FindHeader(page, table, ifirst, elements[1], TParseState {}));
    // Stops the test before back() is called on a header that may be empty.
    ASSERT_EQ(table.Header.Texts.size(), 4u);
    const TTextElement* details = table.Header.Texts.back();
    EXPECT_EQ(details->Value(), QStringLiteral("DETAILS"));
    // The made-up title takes its left edge and width from the date above, but its top from the
    // title row: 200 and not 100. That way it lines up with the other titles while covering the
    // column of the date.
    EXPECT_EQ(details->Left, 1200);
    EXPECT_EQ(details->Width, 120);
    EXPECT_EQ(details->Top, 200);
    EXPECT_EQ(UpperTitles(table), "MEMO|MONEY OUT|MONEY IN|DETAILS");
}

TEST_F(HeaderSearch, ARejectedTitleRowLeavesNoColumnsBehind)
{
    // A made-up header for the rows that follow is built from those rows
    // alone: a credit position remembered from the rejected row once put a
    // balance under "Credit".
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(page,
        WithRowBelow(
            { { "Debit", 200, 700, 80 }, { "Credit", 200, 900, 80 }, { "Balance", 200, 1100, 90 } }));
    int ifirst = 0;
    // Debit, Credit and Balance alone have neither a date nor a description title, so the row is
    // rejected, and both the header and the index must look as if no search had taken place.
    EXPECT_FALSE(FindHeader(page, table, ifirst, elements[0], TParseState {}));
    EXPECT_TRUE(table.Header.Texts.empty());
    EXPECT_EQ(ifirst, 0);
    TLine row;
    // The row below is the tail of elements: six elements less three gives the indexes 3 to 5,
    // that is the date, the shop and the amount.
    for (size_t k = elements.size() - kRowBelow.size(); k < elements.size(); ++k)
        row.AddText(elements[k]);
    // The same table is used again on purpose, since only then could something left over from the
    // rejected row show up in the new header.
    table.ArtificialHeader(row, TParseState {});
    EXPECT_EQ(UpperTitles(table), "DATE|MEMO|AMOUNT");
}

TEST_F(HeaderSearch, SkippedTableKeepsAnIncompleteHeaderWithADescriptionTitle)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    // Must be set before the search. The same three titles are rejected in the test above, where
    // the flag is not set.
    table.skip = true;
    auto elements = AddPieces(page,
        WithRowBelow(
            { { "Debit", 200, 700, 80 }, { "Credit", 200, 900, 80 }, { "Balance", 200, 1100, 90 } }));
    int ifirst = 0;
    EXPECT_TRUE(FindHeader(page, table, ifirst, elements[0], TParseState {}));
    EXPECT_EQ(UpperTitles(table), "MONEY OUT|DESCRIPTION|MONEY IN|BALANCE");
    const TTextElement* description = table.Header.Texts[1];
    // The debit title starts at 700 and is 80 wide, so the added title starts at 780 and becomes
    // the second column.
    EXPECT_EQ(description->Left, 780) << "right after the first title";
    // The added title belongs to the header only: the index counts the three printed titles, not
    // the four in the header.
    EXPECT_EQ(ifirst, 3);
}

TEST_F(HeaderSearch, DueDateMarksTheTableSkipped)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(page,
        WithRowBelow({ { "Due", 200, 100, 30 }, { "Date", 200, 135, 40 }, { "Description", 200, 300, 150 },
            { "Amount", 200, 800, 80 } }));
    int ifirst = 0;
    EXPECT_TRUE(FindHeader(page, table, ifirst, elements[0], TParseState {}));
    EXPECT_EQ(UpperTitles(table), "DUE DATE|DESCRIPTION|AMOUNT");
    // The test never sets the flag itself; the search does so once "Due" and "Date" have been
    // joined. The header is still accepted, so a caller has to look at the flag as well as at the
    // result.
    EXPECT_TRUE(table.skip);
}

TEST_F(HeaderSearch, FalseAlarmsGiveNoHeader)
{
    struct Row {
        const char* what;
        std::vector<TPiece> pieces;
        const char* log;
    };
    const std::vector<Row> rows = {
        { "a continued line",
            { { "Date", 200, 100, 50 }, { "Continued", 200, 300, 100 }, { "Amount", 200, 800, 80 },
                { "01/05", 260, 100, 60 } },
            "false header detection, continued" },
        { "a section title below the titles",
            { { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 }, { "Amount", 200, 800, 80 },
                { "TOTAL DEPOSITS", 230, 100, 200 }, { "1,234.00", 230, 800, 80 },
                { "01/05", 260, 100, 60 } },
            "false header detection, section name" },
        { "a debit title beside a payment title",
            { { "Date", 200, 100, 50 }, { "Payment", 200, 300, 100 }, { "Debit", 200, 800, 80 },
                { "01/05", 260, 100, 60 } },
            "false header detection" },
    };
    for (const Row& row : rows) {
        // The log is shared by all cases of the loop. Without clearing it, a message written for
        // an earlier case could satisfy the check of a later one.
        FLog->Clear();
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        auto elements = AddPieces(page, row.pieces);
        int ifirst = 0;
        EXPECT_FALSE(FindHeader(page, table, ifirst, elements[0], TParseState {})) << row.what;
        EXPECT_TRUE(table.Header.Texts.empty()) << row.what;
        EXPECT_EQ(ifirst, 0) << row.what;
        EXPECT_TRUE(Logged(QString::fromUtf8(row.log))) << row.what;
    }
}

// Both "Amount" pieces have the same top and left, which makes them one title drawn twice. Two
// equal titles at different places, 700 and 900 in CollectsTheTitleRow, are two columns and the
// second is renumbered instead.
TEST_F(HeaderSearch, LogsTheTitlesFoundAndTheFinalHeader)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(page,
        WithRowBelow({ { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 }, { "Amount", 200, 800, 80 },
            { "Amount", 200, 800, 80 } }));
    int ifirst = 0;
    ASSERT_TRUE(FindHeader(page, table, ifirst, elements[0], TParseState {}));
    EXPECT_EQ(UpperTitles(table), "DATE|DESCRIPTION|AMOUNT") << "text drawn twice is one title";
    // The repeated piece is missing from the header but still passed over on the page: four pieces
    // give 4, while the header has three titles.
    EXPECT_EQ(ifirst, 4);
    for (const char* line : { "header Date is found", "header Description is found", "header collected",
             "DUPLICATE AMOUNT LEFT 800 800 TOP 200 200", "final header", "final header end" })
        EXPECT_TRUE(Logged(QString::fromUtf8(line))) << line;
}

// The first two cases give the bank in the parse state, the other two hold for an unknown one.
// "Description" is printed two units lower than "Activity" in the first case and must still be
// joined to it. "Valeur" gives DATE POSTED both when it follows a date title and when it is the
// only date title in the row.
TEST_F(HeaderSearch, BankRulesForTitles)
{
    struct Row {
        const char* what;
        TBank bank;
        std::vector<TPiece> pieces;
        std::string titles;
    };
    const std::vector<Row> rows = {
        { "TD cards: activity description is one title", TBank::TDCanadaCards,
            WithRowBelow({ { "Date", 200, 100, 50 }, { "Activity", 200, 300, 80 },
                { "Description", 202, 385, 110 }, { "Amount", 200, 800, 80 } }),
            "DATE|DESCRIPTION|AMOUNT" },
        { "TD cards: activity before an amount is the description", TBank::TDCanadaCards,
            WithRowBelow(
                { { "Date", 200, 100, 50 }, { "Activity", 200, 300, 80 }, { "Amount", 200, 800, 80 } }),
            "DATE|DESCRIPTION|AMOUNT" },
        { "VALEUR after a date title is the posting date, joined to it", TBank::Unknown,
            WithRowBelow({ { "Date", 200, 100, 50 }, { "Valeur", 200, 200, 60 },
                { "Description", 200, 300, 150 }, { "Amount", 200, 800, 80 } }),
            "DATE POSTED|DESCRIPTION|AMOUNT" },
        { "VALEUR alone is the posting date", TBank::Unknown,
            WithRowBelow(
                { { "Valeur", 200, 100, 60 }, { "Description", 200, 300, 150 }, { "Amount", 200, 800, 80 } }),
            "DATE POSTED|DESCRIPTION|AMOUNT" },
    };
    for (const Row& row : rows) {
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        auto elements = AddPieces(page, row.pieces);
        int ifirst = 0;
        TParseState state;
        // The bank reaches the search only through the state, so it has to be set before the call.
        state.BankCode = row.bank;
        EXPECT_TRUE(FindHeader(page, table, ifirst, elements[0], state)) << row.what;
        EXPECT_EQ(UpperTitles(table), row.titles) << row.what;
    }
}

TEST_F(HeaderSearch, ASectionTitleBeforeAnyTitleIsAFalseAlarm)
{
    // "DEBITS" "CREDITS" pass as a title pair, but "DEBITS" first of all is a
    // section title.
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements
        = AddPieces(page, WithRowBelow({ { "Debits", 200, 700, 80 }, { "Credits", 200, 900, 80 } }));
    int ifirst = 0;
    // HeaderMatchSure accepts this pair when it sees the two elements alone, so the rejection has
    // to come from the search itself, and the log names the section title as the reason.
    EXPECT_FALSE(FindHeader(page, table, ifirst, elements[0], TParseState {}));
    EXPECT_TRUE(Logged("false header detection, section name"));
}

// Calls that cannot give a header: a start on the last element, an index that does not point to
// the given element, a null element and an index of 5 on a page of two. They return false, and
// where the index is checked it has not moved. One page and one table serve for all of them, as no
// call finds a header.
TEST_F(HeaderSearch, EdgesOfThePage)
{
    TPage page(Ctx());
    TCompleteTable table(Ctx());
    auto elements = AddPieces(page, { { "Date", 200, 100, 50 }, { "Description", 200, 300, 150 } });
    int ifirst = 1;
    EXPECT_FALSE(FindHeader(page, table, ifirst, elements[1], TParseState {})) << "the last element alone";
    EXPECT_EQ(ifirst, 1);
    // Index 0 holds "Date" while the element passed is "Description", so the two disagree.
    ifirst = 0;
    EXPECT_FALSE(FindHeader(page, table, ifirst, elements[1], TParseState {})) << "index does not hold first";
    EXPECT_FALSE(FindHeader(page, table, ifirst, nullptr, TParseState {}));
    ifirst = 5;
    EXPECT_FALSE(FindHeader(page, table, ifirst, elements[0], TParseState {}));
    EXPECT_EQ(ifirst, 5);
}

} // namespace

namespace {

// Which kind of column each title of a header stands for, as the emission
// maps them: "date|description|out|in|balance" in title order.
std::string ColumnKinds(const TCompleteTable& table)
{
    QStringList titles;
    for (const TTextElement* e : table.Header.Texts)
        titles.append(e->Value());
    // The titles go in as they are in the header, without the upper case used for comparing, and
    // the map gives back positions in this list.
    const TColumnMap map = MapColumns(titles, false);
    QStringList kinds;
    for (int k = 0; k < titles.size(); ++k) {
        // The first field that holds the position decides, so a title mapped to two kinds is shown
        // as the earlier one in this chain. A title that no field points to is shown as "-", which
        // keeps the number of kinds equal to the number of titles.
        const char* kind = k == map.Date ? "date"
            : k == map.PostDate          ? "posted"
            : k == map.Description       ? "description"
            : k == map.Debit             ? "out"
            : k == map.Credit            ? "in"
            : k == map.Amount            ? "amount"
            : k == map.Balance           ? "balance"
            : k == map.Check             ? "check"
                                         : "-";
        kinds.append(QString::fromUtf8(kind));
    }
    return kinds.join(u'|').toStdString();
}

// The kinds are compared and not the titles, because what matters is that "Soll", "Dare" and "Af"
// end up as money out and "Haben", "Avere" and "Bij" as money in. "Remarks" is known to no
// vocabulary and counts as the description by its place between the date and the money titles.
TEST_F(HeaderSearch, AcceptsTheTitleRowsOfSeveralLanguages)
{
    struct Row {
        const char* what;
        std::vector<TPiece> pieces;
        std::string kinds;
    };
    const std::vector<Row> rows = {
        { "Indian", { { "Date", 200, 100, 50 }, { "Narration", 200, 250, 110 }, { "Chq./Ref.No.", 200, 700, 150 },
                        { "Withdrawal Amt.", 200, 1100, 180 }, { "Deposit Amt.", 200, 1350, 150 },
                        { "Closing Balance", 200, 1600, 180 } },
            "date|description|check|out|in|balance" },
        { "German", { { "Buchungstag", 200, 100, 140 }, { "Verwendungszweck", 200, 500, 200 },
                        { "Soll", 200, 1200, 50 }, { "Haben", 200, 1450, 70 } },
            "date|description|out|in" },
        { "French", { { "Date", 200, 100, 50 }, { "Libellé", 200, 300, 90 }, { "Débit", 200, 1100, 70 },
                        { "Crédit", 200, 1350, 80 }, { "Solde", 200, 1600, 70 } },
            "date|description|out|in|balance" },
        { "Spanish", { { "Fecha", 200, 100, 70 }, { "Concepto", 200, 300, 110 }, { "Importe", 200, 1100, 100 },
                         { "Saldo", 200, 1450, 70 } },
            "date|description|amount|balance" },
        { "Italian", { { "Data", 200, 100, 50 }, { "Descrizione", 200, 300, 140 }, { "Dare", 200, 1100, 60 },
                         { "Avere", 200, 1350, 70 }, { "Saldo", 200, 1600, 70 } },
            "date|description|out|in|balance" },
        { "a word the vocabulary lacks between the date and the money titles",
            { { "Date", 200, 100, 50 }, { "Remarks", 200, 300, 110 }, { "Amount", 200, 1100, 90 },
                { "Balance", 200, 1400, 90 } },
            "date|description|amount|balance" },
        { "Dutch", { { "Datum", 200, 100, 70 }, { "Omschrijving", 200, 300, 150 }, { "Af", 200, 1100, 30 },
                       { "Bij", 200, 1350, 40 }, { "Saldo", 200, 1600, 70 } },
            "date|description|out|in|balance" },
        { "Russian", { { "Дата", 200, 100, 60 }, { "Описание операции", 200, 300, 220 },
                         { "Списание", 200, 1100, 110 }, { "Поступление", 200, 1350, 140 },
                         { "Остаток", 200, 1600, 100 } },
            "date|description|out|in|balance" },
        { "Ukrainian", { { "Дата", 200, 100, 60 }, { "Призначення платежу", 200, 300, 240 },
                           { "Сума", 200, 1100, 60 }, { "Залишок", 200, 1400, 100 } },
            "date|description|amount|balance" },
        { "Polish", { { "Data operacji", 200, 100, 160 }, { "Opis", 200, 400, 50 }, { "Kwota", 200, 1100, 70 },
                        { "Saldo", 200, 1400, 70 } },
            "date|description|amount|balance" },
    };
    for (const Row& row : rows) {
        TPage page(Ctx());
        TCompleteTable table(Ctx());
        // The row below is the same for every language, so only the titles can make a case fail.
        auto elements = AddPieces(page, WithRowBelow(row.pieces));
        int ifirst = 0;
        // Stops the whole test at the first language without a header, since the kinds of an empty
        // header would say nothing. The message below adds the titles found, to show which word
        // was mapped wrongly.
        ASSERT_TRUE(FindHeader(page, table, ifirst, elements[0], TParseState {})) << row.what;
        EXPECT_EQ(ColumnKinds(table), row.kinds) << row.what << ": " << UpperTitles(table);
    }
}

} // namespace
