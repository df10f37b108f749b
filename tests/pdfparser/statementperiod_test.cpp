// Settling the statement's period before the walk: which evidence counts,
// which wins, what is no evidence, and that the look teaches the context
// nothing but the period.

#include "pdfparser/period/statementperiod.h"

#include "pdfparser/elements/textline.h"
#include "recognition/datehelper.h"
#include "statementparser_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct TPut {
    int top;
    int left;
    const char* text;
};

// Pages (3300 units high) whose lines group the elements by their top, as
// the extractor's lines do.
TPageList PagesOf(std::initializer_list<std::initializer_list<TPut>> pages)
{
    TPageList out;
    for (const auto& puts : pages) {
        auto page = MakePage(static_cast<int>(out.size()) + 1);
        for (const TPut& p : puts)
            Put(*page, QString::fromUtf8(p.text), { .top = p.top, .left = p.left });
        for (const auto& e : page->Texts) {
            if (page->Lines.empty() || page->Lines.back()->Texts.front()->Top != e->Top)
                page->Lines.push_back(std::make_unique<TLine>());
            page->Lines.back()->AddText(e.get());
        }
        out.push_back(std::move(page));
    }
    return out;
}

class StatementPeriodTest : public ParserTest {
};

struct TEvidenceCase {
    const char* what;
    TPageList pages;
    TPeriodSource source;
    QDate from; // for an anchored source: the anchor date
    QDate to;
};

QDate Anchor(const TStatementPeriod& p)
{
    return TDateHelper::ToQDate(p.From + kAnchorDaysBefore);
}

TEST_F(StatementPeriodTest, TheStrongestEvidenceDecides)
{
    TEvidenceCase cases[] = {
        { "a period after the table", PagesOf({ { { 500, 100, "03/05" }, { 500, 400, "Grocery" }, { 500, 900, "-52.10" },
                                                   { 900, 100, "This statement covers 03/01/2023 - 03/31/2023" } } }),
            TPeriodSource::PrintedPeriod, QDate(2023, 3, 1), QDate(2023, 3, 31) },
        { "a period in words split over two lines",
            PagesOf({ { { 300, 1200, "For the period February 1, 2022 to" }, { 340, 1200, "February 28, 2022" },
                { 500, 100, "02/03" }, { 500, 400, "Interest" }, { 500, 900, "0.42" } } }),
            TPeriodSource::PrintedPeriod, QDate(2022, 2, 1), QDate(2022, 2, 28) },
        { "a period joined by another language's word",
            PagesOf({ { { 300, 100, "Periodo del 03/01/2023 al 03/31/2023" } } }), TPeriodSource::PrintedPeriod,
            QDate(2023, 3, 1), QDate(2023, 3, 31) },
        { "two dates alone on a line, weeks apart",
            PagesOf({ { { 300, 100, "03/01/2023" }, { 300, 600, "03/31/2023" } } }), TPeriodSource::PrintedPeriod,
            QDate(2023, 3, 1), QDate(2023, 3, 31) },
        { "the period printed most often beats a year-to-date range",
            PagesOf({ { { 200, 100, "Year to date 01/01/2023 - 03/31/2023" },
                          { 300, 100, "Statement period 03/01/2023 - 03/31/2023" } },
                { { 300, 100, "Statement period 03/01/2023 - 03/31/2023" } } }),
            TPeriodSource::PrintedPeriod, QDate(2023, 3, 1), QDate(2023, 3, 31) },
        { "a period beats the statement date",
            PagesOf({ { { 100, 100, "STATEMENT DATE" }, { 100, 600, "04/02/2023" },
                { 300, 100, "Statement period 03/01/2023 - 03/31/2023" } } }),
            TPeriodSource::PrintedPeriod, QDate(2023, 3, 1), QDate(2023, 3, 31) },
        { "the statement date under its label",
            PagesOf({ { { 100, 1200, "Statement Date" }, { 140, 1200, "07/31/2021" }, { 500, 100, "07/02" },
                { 500, 400, "Office supplies" }, { 500, 900, "-88.20" } } }),
            TPeriodSource::StatementDate, QDate(2021, 7, 31), {} },
        { "a date alone in the head of most pages",
            PagesOf({ { { 50, 2000, "09/30/2020" }, { 500, 100, "09/01" }, { 500, 400, "Rent" }, { 500, 900, "-950.00" } },
                { { 50, 2000, "09/30/2020" }, { 500, 100, "09/18" }, { 500, 400, "Hardware" }, { 500, 900, "-64.75" } },
                { { 500, 100, "Check images" } } }),
            TPeriodSource::PageHeaderDate, QDate(2020, 9, 30), {} },
        { "rows that print their year",
            PagesOf({ { { 500, 100, "05/02/2019" }, { 500, 400, "Coffee" }, { 500, 900, "-4.50" },
                { 540, 100, "05/28/2019" }, { 540, 400, "Rent" }, { 540, 900, "-900.00" } } }),
            TPeriodSource::RowYears, QDate(2019, 5, 2), QDate(2019, 5, 28) },
        { "sentences that mention a year are no evidence",
            PagesOf({ { { 200, 100, "Customer since 2009. Interest paid in 2019: none." },
                { 240, 100, "(c) 2021 Example Bank. Year-to-date totals 2020." }, { 500, 100, "05/03" },
                { 500, 400, "Pharmacy" }, { 500, 900, "-23.40" } } }),
            TPeriodSource::None, {}, {} },
        { "a date alone in the middle of a page is no head date",
            PagesOf({ { { 1500, 100, "09/30/2020" } }, { { 1500, 100, "09/30/2020" } } }), TPeriodSource::None, {},
            {} },
        { "a row's dash before an amount is no period",
            PagesOf({ { { 500, 100, "03/05/2023 Transfer to savings" }, { 500, 900, "-1,200.00" },
                { 540, 100, "03/06/2023 Transfer from savings" }, { 540, 900, "2,000.00" } } }),
            TPeriodSource::RowYears, QDate(2023, 3, 5), QDate(2023, 3, 6) },
    };
    for (TEvidenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestContext();
        TDateHelper::SetPreferredDateFormat(Ctx(), u"m/d/y"_s);
        const TStatementPeriod p = FindStatementPeriod(Ctx(), c.pages);
        EXPECT_EQ(p.Source, c.source);
        if (c.source == TPeriodSource::StatementDate || c.source == TPeriodSource::PageHeaderDate) {
            EXPECT_EQ(Anchor(p), c.from);
        } else if (c.source != TPeriodSource::None) {
            EXPECT_EQ(TDateHelper::ToQDate(p.From), c.from);
            EXPECT_EQ(TDateHelper::ToQDate(p.To), c.to);
        }
    }
}

// A statement of `count` pages of rows (one on each) with `extra` added to
// the page numbered `page`.
TPageList LongStatementWith(int count, int page, std::initializer_list<TPut> extra)
{
    TPageList out;
    for (int n = 1; n <= count; ++n) {
        auto p = MakePage(n);
        Put(*p, u"03/05"_s, { .top = 500, .left = 100 });
        Put(*p, u"Grocery"_s, { .top = 500, .left = 400 });
        Put(*p, u"-52.10"_s, { .top = 500, .left = 900 });
        if (n == page) {
            for (const TPut& e : extra)
                Put(*p, QString::fromUtf8(e.text), { .top = e.top, .left = e.left });
        }
        for (const auto& e : p->Texts) {
            if (p->Lines.empty() || p->Lines.back()->Texts.front()->Top != e->Top)
                p->Lines.push_back(std::make_unique<TLine>());
            p->Lines.back()->AddText(e.get());
        }
        out.push_back(std::move(p));
    }
    return out;
}

TEST_F(StatementPeriodTest, OnALongStatementAPeriodOnAnyPageIsFound)
{
    // Long enough for the lines to be looked at on several threads: a period
    // on one line or split over two, early or late, and no period at all.
    const struct {
        const char* what;
        int page;
        std::initializer_list<TPut> extra;
        TPeriodSource source;
        QDate from;
        QDate to;
    } cases[] = {
        { "on one line of a late page", 170, { { 900, 100, "Statement period 03/01/2023 - 03/31/2023" } },
            TPeriodSource::PrintedPeriod, QDate(2023, 3, 1), QDate(2023, 3, 31) },
        { "split over two lines of a late page", 120,
            { { 300, 1200, "For the period March 1, 2023 to" }, { 340, 1200, "March 31, 2023" } },
            TPeriodSource::PrintedPeriod, QDate(2023, 3, 1), QDate(2023, 3, 31) },
        { "split over two lines of the first page", 1,
            { { 300, 1200, "For the period March 1, 2023 to" }, { 340, 1200, "March 31, 2023" } },
            TPeriodSource::PrintedPeriod, QDate(2023, 3, 1), QDate(2023, 3, 31) },
        { "none", 0, {}, TPeriodSource::None, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestContext();
        TDateHelper::SetPreferredDateFormat(Ctx(), u"m/d/y"_s);
        const TPageList pages = LongStatementWith(200, c.page, c.extra);
        const TStatementPeriod p = FindStatementPeriod(Ctx(), pages);
        EXPECT_EQ(p.Source, c.source);
        if (c.source != TPeriodSource::None) {
            EXPECT_EQ(TDateHelper::ToQDate(p.From), c.from);
            EXPECT_EQ(TDateHelper::ToQDate(p.To), c.to);
        }
    }
}

TEST_F(StatementPeriodTest, OnALongStatementAPageThatTeachesTheDateOrderIsReadInOrder)
{
    // The pages are read ahead on several threads, each from the state the
    // look starts in. Page 60's period begins with a day that can only come
    // first and teaches the context so: from there on the pages are read in
    // order, in the state it left. Its end, "12/08/2023", is read in the
    // start's order (August 12), and the later pages' "05/03/2023 -
    // 04/04/2023" (May to April) is no period, so page 60's wins. The days
    // are those a reading on one thread gives.
    ResetTestContext();
    TDateHelper::SetPreferredDateFormat(Ctx(), u"m/d/y"_s);
    const QString teacher = u"Statement period 13/07/2023 - 12/08/2023"_s;
    TRecognitionContext probe(Ctx());
    const TDateHelper::TStateIdentity before = TDateHelper::StateIdentity(probe);
    double d1 = 0;
    double d2 = 0;
    ASSERT_TRUE(TDateHelper::FindDateRange(probe, teacher, d1, d2));
    ASSERT_FALSE(TDateHelper::StateIdentity(probe) == before) << "the period should teach the date order";

    TPageList pages = LongStatementWith(200, 60, { { 900, 100, "Statement period 13/07/2023 - 12/08/2023" } });
    for (const int n : { 150, 160 }) {
        TPage& page = *pages[static_cast<std::size_t>(n - 1)];
        Put(page, u"Statement period 05/03/2023 - 04/04/2023"_s, { .top = 900, .left = 100 });
        page.Lines.push_back(std::make_unique<TLine>());
        page.Lines.back()->AddText(page.Texts.back().get());
    }
    const TStatementPeriod p = FindStatementPeriod(Ctx(), pages);
    ASSERT_EQ(p.Source, TPeriodSource::PrintedPeriod);
    EXPECT_EQ(TDateHelper::ToQDate(p.From), QDate(2023, 7, 13));
    EXPECT_EQ(TDateHelper::ToQDate(p.To), QDate(2023, 8, 12));
}

TEST_F(StatementPeriodTest, TheLookTeachesTheContextOnlyThePeriod)
{
    // A statement whose "13/07" proves day-first dates: the look reads its
    // statement date that way, yet leaves the user's order for the walk to
    // learn as it always has.
    ResetTestContext();
    TDateHelper::SetPreferredDateFormat(Ctx(), u"m/d/y"_s);
    TPageList pages = PagesOf({ { { 100, 100, "STATEMENT DATE" }, { 140, 100, "01-07-2023" }, { 500, 100, "13/07" },
        { 500, 400, "Toast" }, { 500, 900, "3.20" } } });
    const TRecognitionContext before(Ctx());
    const TStatementPeriod p = SettleStatementPeriod(Ctx(), pages);
    ASSERT_EQ(p.Source, TPeriodSource::StatementDate);
    EXPECT_EQ(Anchor(p), QDate(2023, 7, 1));
    EXPECT_EQ(TDateHelper::PreferredDateFormat(Ctx()), TDateHelper::PreferredDateFormat(before));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), TDateHelper::ConfirmedDateFormat(before));
    EXPECT_EQ(TDateHelper::StatementYear(Ctx()), 2023);
    EXPECT_EQ(TDateHelper::ToQDate(TDateHelper::StatementPeriodFrom(Ctx())), QDate(2023, 7, 1).addDays(-182));
}

TEST_F(StatementPeriodTest, WithoutEvidenceTheContextKeepsItsYear)
{
    ResetTestContext();
    TDateHelper::SetStatementYear(Ctx(), 2021); // the year box
    TPageList pages = PagesOf({ { { 500, 100, "04/05" }, { 500, 400, "Coffee" }, { 500, 900, "-1.23" } } });
    const TStatementPeriod p = SettleStatementPeriod(Ctx(), pages);
    EXPECT_FALSE(p.Known());
    EXPECT_FALSE(TDateHelper::HasStatementPeriod(Ctx()));
    EXPECT_EQ(TDateHelper::StatementYear(Ctx()), 2021);
}

} // namespace
