// The statement's own date, read beside or under its label, and the rows a
// year too late for it.

#include "pdfparser/period/statementdate.h"

#include "model/parsedtransaction.h"
#include "pdfparser/elements/textline.h"
#include "statementparser_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// PageOf takes these in the order they are written and compares each top only with the line before
// it, so the pieces of one printed line must stand next to each other in the list.
struct TPut {
    int top;
    int left;
    const char* text;
};

// One page whose lines group the elements by their top.
TPageList PageOf(std::initializer_list<TPut> puts)
{
    auto page = MakePage(1);
    for (const TPut& p : puts)
        Put(*page, QString::fromUtf8(p.text), { .top = p.top, .left = p.left });
    // An element joins the last line when its top equals that of the line's first element, and
    // otherwise opens a new line: tops 100, 100, 160, 160 give two lines of two. The emptiness
    // test has to come first, since there is no last line to look at for the first element.
    for (const auto& e : page->Texts) {
        if (page->Lines.empty() || page->Lines.back()->Texts.front()->Top != e->Top)
            page->Lines.push_back(std::make_unique<TLine>());
        // The line gets a plain pointer; the element itself stays owned by the page's Texts, so
        // the page has to stay alive for as long as its lines are read.
        page->Lines.back()->AddText(e.get());
    }
    TPageList pages;
    pages.push_back(std::move(page));
    return pages;
}

class StatementDateTest : public ParserTest {
};

TEST_F(StatementDateTest, TheDateBesideOrUnderItsLabel)
{
    struct TCase {
        const char* what;
        TPageList pages;
        QDate expected; // invalid: none
    };
    // The fixture prefers month before day, so 01/09/2014 is 9 January. The two cases with an
    // address line differ only in distance: a date at 160 is 60 units under the label at 100 and
    // counts, one at 230 is 130 units under it and does not.
    TCase cases[] = {
        { "beside the label", PageOf({ { 100, 100, "STATEMENT DATE" }, { 100, 500, "01/09/2014" } }),
            QDate(2014, 1, 9) },
        { "inside the label's text", PageOf({ { 100, 100, "Closing Date 11/05/2024" } }), QDate(2024, 11, 5) },
        { "after a colon, with a month name", PageOf({ { 100, 100, "STATEMENT DATE" }, { 100, 500, ": 01 AUG 23" } }),
            QDate(2023, 8, 1) },
        { "under the label in a box of labels",
            PageOf({ { 100, 100, "STATEMENT DATE" }, { 100, 500, "PAYMENT DUE DATE" }, { 160, 120, "01/09/14" },
                { 160, 520, "02/03/14" } }),
            QDate(2014, 1, 9) },
        { "under the label, an address line between: read from a page image, the address at the label's "
          "height makes a line of its own",
            PageOf({ { 100, 100, "STATEMENT DATE" }, { 130, 10, "Addr" }, { 160, 120, "01/09/14" } }),
            QDate(2014, 1, 9) },
        { "a line under the label a line's height further down is not its value",
            PageOf({ { 100, 100, "STATEMENT DATE" }, { 130, 10, "Addr" }, { 230, 120, "01/09/14" } }),
            QDate() },
        { "a date under another label is not it",
            PageOf({ { 100, 100, "STATEMENT DATE" }, { 160, 900, "01/09/14" } }), QDate() },
        { "no label", PageOf({ { 100, 100, "PAYMENT DUE DATE" }, { 100, 500, "02/01/2024" } }), QDate() },
        { "a date without its year", PageOf({ { 100, 100, "STATEMENT DATE" }, { 100, 500, "01/09" } }), QDate() },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The date comes back as a day count, with 0 for none. A case that expects nothing holds a
        // default QDate, which is invalid, and so is compared with 0 instead of being turned into
        // a date.
        const double found = FindStatementDate(c.pages);
        if (c.expected.isValid())
            EXPECT_EQ(DateOf(found), c.expected);
        else
            EXPECT_EQ(found, 0);
    }
}

// A statement of `count` pages of rows; `extra(page)` adds elements to the
// page numbered `page` (from 1) after its rows. The lines group the
// elements by their top.
TPageList LongStatement(int count, const std::function<void(TPage&)>& extra)
{
    TPageList pages;
    for (int n = 1; n <= count; ++n) {
        auto page = MakePage(n);
        // The five rows have tops 100, 140 and so on to 260, and amounts 12.10 to 12.14. They
        // carry no date, so the only dates in the statement are those that `extra` puts in.
        for (int r = 0; r < 5; ++r) {
            const int top = 100 + 40 * r;
            Put(*page, QStringLiteral("PURCHASE %1").arg(r), { .top = top, .left = 100 });
            Put(*page, QStringLiteral("12.%1").arg(r + 10), { .top = top, .left = 600 });
        }
        // This has to run before the grouping below; elements added later would be in the page's
        // Texts but in none of its lines.
        extra(*page);
        for (const auto& e : page->Texts) {
            if (page->Lines.empty() || page->Lines.back()->Texts.front()->Top != e->Top)
                page->Lines.push_back(std::make_unique<TLine>());
            page->Lines.back()->AddText(e.get());
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

TEST_F(StatementDateTest, OnALongStatementTheFirstDatedLabelInPageOrder)
{
    // The label's page decides which pages are read in turn and which are
    // looked through on several threads; either way the first label in page
    // order that has a date gives it.
    const auto label = [](TPage& page, const char* text, const char* date) {
        // Top 400 is clear of the last row at 260, so label and date form a line of their own. A
        // null date leaves the label alone on that line.
        Put(page, QString::fromUtf8(text), { .top = 400, .left = 100 });
        if (date)
            Put(page, QString::fromUtf8(date), { .top = 400, .left = 500 });
    };
    struct TCase {
        const char* what;
        std::function<void(TPage&)> extra;
        QDate expected; // invalid: none
    };
    // Two of these cases hold two dated labels, so that a wrong order shows: page 3 must win over
    // page 150, and page 150 over page 190, even when a later page is finished first.
    const TCase cases[] = {
        { "on an early page",
            [&](TPage& p) {
                if (p.Number == 3 || p.Number == 150)
                    label(p, "STATEMENT DATE", p.Number == 3 ? "03/01/2024" : "09/01/2024");
            },
            QDate(2024, 3, 1) },
        { "on a late page",
            [&](TPage& p) {
                if (p.Number == 150)
                    label(p, "STATEMENT DATE", "09/01/2024");
                if (p.Number == 190)
                    label(p, "CLOSING DATE", "10/01/2024");
            },
            QDate(2024, 9, 1) },
        { "a late label without a date, then one with",
            [&](TPage& p) {
                if (p.Number == 120)
                    label(p, "STATEMENT DATE", nullptr);
                if (p.Number == 180)
                    label(p, "STATEMENT DATE", "11/02/2024");
            },
            QDate(2024, 11, 2) },
        { "no label anywhere", [](TPage&) {}, QDate() },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TPageList pages = LongStatement(200, c.extra);
        const double found = FindStatementDate(pages);
        if (c.expected.isValid())
            EXPECT_EQ(DateOf(found), c.expected);
        else
            EXPECT_EQ(found, 0);
    }
}

TEST_F(StatementDateTest, RowsHalfAYearAfterTheStatementMoveBackAYear)
{
    struct TCase {
        const char* what;
        QDate row;
        QDate expected;
    };
    // Counted from 9 January 2014, 31 December 2014 is 356 days later and goes back a year, while
    // 30 June is 172 days later and stays. For 5 January 2016 a year back is 5 January 2015, still
    // after the statement, so it stays too.
    const TCase cases[] = {
        { "December on a January statement", QDate(2014, 12, 31), QDate(2013, 12, 31) },
        { "before the statement date", QDate(2014, 1, 5), QDate(2014, 1, 5) },
        { "a few months after: left alone", QDate(2014, 6, 30), QDate(2014, 6, 30) },
        { "two years after: a year back is still after, left alone", QDate(2016, 1, 5), QDate(2016, 1, 5) },
    };
    TTransactionList rows;
    rows.push_back(std::make_unique<TParsedTransaction>());
    rows.back()->SetDate(Day(2014, 12, 30)); // before `first`: not touched
    for (const TCase& c : cases) {
        rows.push_back(std::make_unique<TParsedTransaction>());
        rows.back()->SetDate(Day(c.row.year(), c.row.month(), c.row.day()));
    }
    rows.push_back(std::make_unique<TParsedTransaction>()); // undated

    // The second argument is the index of the first row to look at. Row 0, 30 December 2014, would
    // otherwise move like the 31 December row. Because of it, case i is found in row i + 1. The
    // floor takes off the 13:00 that Day adds.
    KeepDatesBeforeStatementDate(rows, 1, std::floor(Day(2014, 1, 9)));
    EXPECT_EQ(DateOf(rows[0]->Date()), QDate(2014, 12, 30));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(DateOf(rows[i + 1]->Date()), cases[i].expected) << cases[i].what;
        EXPECT_NEAR(rows[i + 1]->Date() - std::floor(rows[i + 1]->Date()), 13.0 / 24.0, 1e-6) << "time of day kept";
    }
    EXPECT_EQ(rows.back()->Date(), 0);

    const double before = rows[1]->Date();
    KeepDatesBeforeStatementDate(rows, 1, 0);
    EXPECT_EQ(rows[1]->Date(), before) << "no statement date, nothing moves";
}

} // namespace
