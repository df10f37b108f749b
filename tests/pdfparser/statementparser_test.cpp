// The statement parser driver: the page walk on hand-made pages (bank and
// statement-type learning, text repair, the period and year rules, sections,
// rows with and without a header, the table flush), Parse on PDF files
// (errors, callbacks, the caller's list), and the generated fixture
// statements end to end through both engines.

#include "pdfparser/walk/statementparser.h"
#include "common/testcontext.h"

#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "statementparser_fixture.h"

#include <QDir>

#include <random>

namespace {

// The parser and its pages are members, so that a test can look at the parser's state, its tables
// and the repaired page texts after the walk has ended. Each run replaces both, so a pointer or
// reference taken from an earlier run must not be used after the next one.
class StatementParserTest : public ParserTest {
protected:
    // Runs the walk and the emission over `pages`, keeping the pages alive
    // for the tables, and returns the transactions.
    TTransactionList RunPages(std::vector<std::unique_ptr<TPage>> pages, std::uint8_t engine = kMuPDFLibrary)
    {
        // The pages move into the member before the walk starts, and Run works on the member. What
        // the walk changes in them, such as joined or removed elements, is therefore what PageAt
        // shows afterwards.
        FPages = std::move(pages);
        Q_UNUSED(engine);
        FParser = std::make_unique<TPDFStatementParser>(Ctx());
        TTransactionList out;
        FParser->Run(FPages, out);
        return out;
    }
    TTransactionList RunPage(std::unique_ptr<TPage> page)
    {
        std::vector<std::unique_ptr<TPage>> pages;
        pages.push_back(std::move(page));
        return RunPages(std::move(pages));
    }
    TPDFStatementParser& Parser() { return *FParser; }
    TPage& PageAt(size_t k) { return *FPages[k]; }

    // The first table whose section title is `title` (and that has rows,
    // when `withRows`); null when none.
    const TCompleteTable* TableTitled(const QString& title, bool withRows = false) const
    {
        // Tables are looked through in the parser's own order and the first match wins. One title
        // can stand on several tables, some without rows, and `withRows` passes over those to
        // reach the one that holds the data.
        for (const auto& t : FParser->CompleteTables()) {
            if (t->HeaderText == title && (!withRows || !t->Lines.empty()))
                return t.get();
        }
        return nullptr;
    }

    void TearDown() override
    {
        // The order matters: the parser goes first because its tables point at elements the pages
        // own, then the pages, and the base class last, since it takes down the recognition state
        // under which the parser was made.
        FParser.reset();
        FPages.clear();
        ParserTest::TearDown();
    }

private:
    TPageList FPages;
    std::unique_ptr<TPDFStatementParser> FParser;
};

// A page filler far down the page, so that the elements under test are never
// the page's last element (the main pass never looks at that one).
void PutFooter(TPage& page)
{
    Put(page, QStringLiteral("Member of the deposit insurance"), { .top = 3000, .left = 100 });
    Put(page, QStringLiteral("Page 1"), { .top = 3050, .left = 2000 });
}

// --- bank and statement type ------------------------------------------------

TEST_F(StatementParserTest, FileNameNamingTheBankSetsTheCodeBeforeAnyText)
{
    // The text on this page is the same pair, TD and CANADA, that sets a card bank in the next
    // test. Here the bank named in the file's path is already settled, so neither the code nor the
    // credit card type may come from the text.
    auto page = MakePage(1, QStringLiteral("/statements/BankOfAmerica_2024-03.pdf"));
    Put(*page, QStringLiteral("TD"), { .top = 100, .left = 100 });
    Put(*page, QStringLiteral("CANADA"), { .top = 100, .left = 160 });
    Put(*page, QStringLiteral("Checking statement"), { .top = 200, .left = 100 });
    PutFooter(*page);
    RunPage(std::move(page));
    EXPECT_EQ(Parser().State().BankCode, TBank::BankOfAmerica);
    // Text detection runs only while the code is 0, 1 or 2.
    EXPECT_NE(Parser().State().StatementType, StatementTypeCreditCard);
}

TEST_F(StatementParserTest, TdAndCanadaBecomeOneElementThatNamesACardBank)
{
    auto page = MakePage(1);
    // Both pieces have top 100 and stand side by side at 100 and 160, so they are joined into the
    // first one and the second leaves the page. The joined text names a bank known for cards, and
    // the statement type follows from it although the page never says "card".
    Put(*page, QStringLiteral("TD"), { .top = 100, .left = 100 });
    Put(*page, QStringLiteral("CANADA"), { .top = 100, .left = 160 });
    Put(*page, QStringLiteral("Statement"), { .top = 200, .left = 100 });
    PutFooter(*page);
    RunPage(std::move(page));
    EXPECT_TRUE(Values(PageAt(0)).contains(QStringLiteral("TD CANADA")));
    EXPECT_FALSE(Values(PageAt(0)).contains(QStringLiteral("CANADA")));
    EXPECT_EQ(Parser().State().BankCode, TBank::TDCanadaCards);
    EXPECT_EQ(Parser().State().StatementType, StatementTypeCreditCard);
}

TEST_F(StatementParserTest, BankNameBelowTheMiddleOfPageOneIsNotRead)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("Statement"), { .top = 100, .left = 100 });
    // The name is one that would be recognised higher up; only its place, top 2000, keeps it from
    // being read. A bank named that low may just be mentioned in a transaction or a note, so the
    // code stays Unknown.
    Put(*page, QStringLiteral("KEYBANK"), { .top = 2000, .left = 100 });
    PutFooter(*page);
    RunPage(std::move(page));
    EXPECT_EQ(Parser().State().BankCode, TBank::Unknown);
}

TEST_F(StatementParserTest, KindOfStatementIsLearntFromPageOneText)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("Business Checking Statement"), { .top = 100, .left = 100 });
    PutFooter(*page);
    RunPage(std::move(page));
    EXPECT_EQ(Parser().State().StatementType, StatementTypeBankAccount);
}

TEST_F(StatementParserTest, WebPrintedStatementIsRecognisedByItsFirstText)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("https://bank.example/statement"), { .top = 50, .left = 100 });
    PutFooter(*page);
    RunPage(std::move(page));
    EXPECT_TRUE(Parser().WebPrinted());
}

// --- page start and later pages -----------------------------------------------

TEST_F(StatementParserTest, EveryPageStartsWithItsLogLines)
{
    std::vector<std::unique_ptr<TPage>> pages;
    pages.push_back(MakePage(1));
    pages.push_back(MakePage(2));
    for (auto& p : pages)
        PutFooter(*p);
    RunPages(std::move(pages));
    // Log lines start with the time and a colon, so a rule is recognised by its ending: the colon
    // and exactly 77 equals signs. With two pages and two rules for each, the count must be 4.
    const QString rule = QLatin1Char(':') + QString(77, QLatin1Char('='));
    int rules = 0;
    for (const QString& line : LogLines())
        rules += line.endsWith(rule) ? 1 : 0;
    EXPECT_EQ(rules, 4) << "two rules before each page";
    EXPECT_TRUE(LogHasLine(QStringLiteral("processing page:1")));
    EXPECT_TRUE(LogHasLine(QStringLiteral("processing page:2")));
}

TEST_F(StatementParserTest, DotLeadersDisappearFromLaterPagesOnly)
{
    std::vector<std::unique_ptr<TPage>> pages;
    pages.push_back(MakePage(1));
    // The same six dots stand on both pages, so that only the page number can explain why one is
    // kept and the other removed. On page 2 the five dots are the second check: being an odd
    // number, they stay.
    Put(*pages[0], QStringLiteral("......"), { .top = 100, .left = 100 });
    PutFooter(*pages[0]);
    pages.push_back(MakePage(2));
    Put(*pages[1], QStringLiteral("Balance"), { .top = 100, .left = 100 });
    Put(*pages[1], QStringLiteral("......"), { .top = 100, .left = 400 });
    Put(*pages[1], QStringLiteral("....."), { .top = 200, .left = 400 });
    PutFooter(*pages[1]);
    RunPages(std::move(pages));
    EXPECT_TRUE(Values(PageAt(0)).contains(QStringLiteral("......")));
    EXPECT_FALSE(Values(PageAt(1)).contains(QStringLiteral("......")));
    // An odd number of dots is no leader.
    EXPECT_TRUE(Values(PageAt(1)).contains(QStringLiteral(".....")));
}

// --- text repair ---------------------------------------------------------------------

TEST_F(StatementParserTest, DayMonthAndYearPiecesBecomeOneDate)
{
    auto page = MakePage(1);
    // The first line has all three pieces at top 500 and becomes "15 JAN 2024". The second, at top
    // 700, has the month first and no year, and becomes "FEB 16": either order is joined, and a
    // missing year does not prevent it.
    Put(*page, QStringLiteral("15"), { .top = 500, .left = 100 });
    Put(*page, QStringLiteral("JAN"), { .top = 500, .left = 160 });
    Put(*page, QStringLiteral("2024"), { .top = 500, .left = 240 });
    Put(*page, QStringLiteral("FEB"), { .top = 700, .left = 100 });
    Put(*page, QStringLiteral("16"), { .top = 700, .left = 180 });
    PutFooter(*page);
    RunPage(std::move(page));
    const QStringList values = Values(PageAt(0));
    EXPECT_TRUE(values.contains(QStringLiteral("15 JAN 2024"))) << values.join(u'|').toStdString();
    EXPECT_TRUE(values.contains(QStringLiteral("FEB 16"))) << values.join(u'|').toStdString();
}

TEST_F(StatementParserTest, MinusAfterANumberMakesItNegative)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("Fee"), { .top = 500, .left = 100 });
    // The minus is a separate element on the same line, just to the right of the number. It must
    // move to the front, giving "-25.00", and its own element must go, or it would be left behind
    // as a stray piece of text.
    Put(*page, QStringLiteral("25.00"), { .top = 500, .left = 1000 });
    Put(*page, QStringLiteral("-"), { .top = 500, .left = 1110, .width = 20 });
    PutFooter(*page);
    RunPage(std::move(page));
    const QStringList values = Values(PageAt(0));
    EXPECT_TRUE(values.contains(QStringLiteral("-25.00"))) << values.join(u'|').toStdString();
    EXPECT_FALSE(values.contains(QStringLiteral("-")));
}

// --- the statement year and period -------------------------------------------

TEST_F(StatementParserTest, PeriodOverANewYearGoesOnTheTableAndGivesTheFirstYear)
{
    auto page = MakePage(1);
    // The period runs from 2023 into 2024, so one year cannot date all the rows. Both ends are
    // therefore put on the table, the statement year becomes the earlier one, 2023, and PeriodYear
    // is set. The next test shows the other case, where both dates share a year and the flag stays
    // off.
    Put(*page, QStringLiteral("12/15/2023 - 01/14/2024"), { .top = 300, .left = 100 });
    PutFooter(*page);
    RunPage(std::move(page));
    ASSERT_FALSE(Parser().CompleteTables().empty());
    const TCompleteTable& table = *Parser().CompleteTables().front();
    EXPECT_EQ(DateOf(table.fromdate), QDate(2023, 12, 15));
    EXPECT_EQ(DateOf(table.todate), QDate(2024, 1, 14));
    EXPECT_EQ(TDateHelper::StatementYear(Ctx()), 2023);
    EXPECT_TRUE(Parser().Switches().PeriodYear);
    EXPECT_TRUE(LogHasLine(QStringLiteral("--------1")));
}

TEST_F(StatementParserTest, PeriodWithinOneYearLeavesTheYearOpenForLaterText)
{
    // A run takes its pages over, so the page is built anew for each of the two runs. Alone, it
    // gives the year 2024 but leaves PeriodYear off and the table's fromdate at 0. Followed by a
    // page that prints "Year to date 2023", it lets that later text change the year to 2023 and
    // set the flag.
    const auto periodPage = [] {
        auto page = MakePage(1);
        Put(*page, QStringLiteral("03/01/2024 - 03/31/2024"), { .top = 300, .left = 100 });
        PutFooter(*page);
        return page;
    };
    RunPage(periodPage());
    EXPECT_EQ(TDateHelper::StatementYear(Ctx()), 2024);
    EXPECT_FALSE(Parser().Switches().PeriodYear);
    EXPECT_EQ(Parser().CompleteTables().front()->fromdate, 0);

    std::vector<std::unique_ptr<TPage>> pages;
    pages.push_back(periodPage());
    pages.push_back(MakePage(2));
    Put(*pages[1], QStringLiteral("Year to date 2023"), { .top = 300, .left = 100 });
    PutFooter(*pages[1]);
    RunPages(std::move(pages));
    EXPECT_EQ(TDateHelper::StatementYear(Ctx()), 2023);
    EXPECT_TRUE(Parser().Switches().PeriodYear);
    EXPECT_TRUE(LogHasLine(QStringLiteral("-----------------4")));
}

TEST_F(StatementParserTest, APrintedPeriodSetsTheYearWhateverTheClock)
{
    // The clock says 2026 throughout. A period the statement prints is its
    // period even when it lies after the clock's today: the clock is only
    // the last resort.
    struct TCase {
        const char* what;
        const char* text;
        int year;
        QDate from;
    };
    const TCase cases[] = {
        { "a period of this year's past", "Statement period: 02/01/2024 - 02/29/2024", 2024, QDate(2024, 2, 1) },
        { "a period after the clock's today", "Statement period: 01/01/2031 - 01/31/2031", 2031, QDate(2031, 1, 1) },
        { "from and to", "Statement period from 02/01/2024 to 02/29/2024", 2024, QDate(2024, 2, 1) },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one recognition context, and a walk leaves the year it found there. The
        // reset keeps the 2024 of the first case from being there when the 2031 one is read, so
        // each year must come from its own page.
        ResetTestContext();
        auto page = MakePage(1);
        Put(*page, QString::fromUtf8(c.text), { .top = 300, .left = 100 });
        PutFooter(*page);
        RunPage(std::move(page));
        EXPECT_EQ(TDateHelper::StatementYear(Ctx()), c.year);
        EXPECT_EQ(Parser().SettledPeriod().Source, TPeriodSource::PrintedPeriod);
        EXPECT_EQ(DateOf(Parser().SettledPeriod().From), c.from);
    }
}

TEST_F(StatementParserTest, DateUnderADateTitleGivesARecentYear)
{
    auto page = MakePage(1);
    // The date counts because of where it stands: it has the same left, 100, as the title "Date"
    // and lies on the next line. Nothing else on the page gives a year, as there is no period and
    // no sentence with one.
    Put(*page, QStringLiteral("Date"), { .top = 300, .left = 100 });
    Put(*page, QStringLiteral("Balance"), { .top = 300, .left = 600 });
    Put(*page, QStringLiteral("06/30/2024"), { .top = 360, .left = 100 });
    Put(*page, QStringLiteral("1,000.00"), { .top = 360, .left = 600 });
    PutFooter(*page);
    RunPage(std::move(page));
    EXPECT_EQ(TDateHelper::StatementYear(Ctx()), 2024);
}

// --- sections ---------------------------------------------------------------------------

TEST_F(StatementParserTest, ReturnedChecksAreSkippedAndTheNextSectionIsNot)
{
    auto page = MakePage(1);
    // The line under this title has a number, a date and an amount, everything a check row needs,
    // so only the skip flag of its table keeps it out. The DEPOSITS title must then open a table
    // without that flag, which leaves one transaction, the payroll of 100.00.
    Put(*page, QStringLiteral("RETURNED CHECKS"), { .top = 300, .left = 100 });
    PutLine(*page, 360, { { 100, "1050" }, { 400, "05/12/2024" }, { 1200, "75.00" } });
    Put(*page, QStringLiteral("DEPOSITS"), { .top = 500, .left = 100 });
    PutLine(*page, 560, { { 100, "05/15/2024" }, { 400, "Payroll" }, { 1200, "100.00" } });
    PutFooter(*page);
    const TTransactionList out = RunPage(std::move(page));
    const TCompleteTable* returned = TableTitled(QStringLiteral("RETURNED CHECKS"));
    ASSERT_NE(returned, nullptr);
    EXPECT_TRUE(returned->skip);
    const TCompleteTable* deposits = TableTitled(QStringLiteral("DEPOSITS"));
    ASSERT_NE(deposits, nullptr);
    EXPECT_FALSE(deposits->skip);
    EXPECT_TRUE(deposits->credits);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(AsRow(*out[0]).Date, QStringLiteral("2024-05-15"));
    EXPECT_DOUBLE_EQ(out[0]->Amount(), 100.00);
    EXPECT_TRUE(LogHasLine(QStringLiteral("non transactions RETURNED CHECKS")));
}

TEST_F(StatementParserTest, ChecksPaidOpensACheckTableAndTakesInTheRestOfItsLine)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("CHECKS PAID"), { .top = 300, .left = 100 });
    // This text stands on the title's line and is joined to it in the page, while the table's own
    // title stays "CHECKS PAID". Left as a separate element, it could be taken for something
    // printed under the title.
    Put(*page, QStringLiteral("for account ending in 1234 as of this date"), { .top = 300, .left = 500 });
    PutLine(*page, 360, { { 100, "1043" }, { 400, "04/05/2024" }, { 1200, "125.00" } });
    PutFooter(*page);
    const TTransactionList out = RunPage(std::move(page));
    const TCompleteTable* checks = TableTitled(QStringLiteral("CHECKS PAID"));
    ASSERT_NE(checks, nullptr);
    EXPECT_TRUE(checks->checks);
    EXPECT_TRUE(checks->debits);
    EXPECT_TRUE(Values(PageAt(0)).contains(QStringLiteral("CHECKS PAID for account ending in 1234 as of this date")));
    ASSERT_EQ(out.size(), 1u);
    // The page prints 125.00 without a sign; it turns negative because the section is one of money
    // out. The row has no description either, so the memo is made from the check number 1043.
    EXPECT_DOUBLE_EQ(out[0]->Amount(), -125.00);
    EXPECT_EQ(out[0]->CheckNum(), QStringLiteral("1043"));
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("Check #1043"));
}

TEST_F(StatementParserTest, WithdrawalsSectionMakesAmountsMoneyOut)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("WITHDRAWALS"), { .top = 300, .left = 100 });
    PutLine(*page, 360, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" } });
    // The amount is printed without a sign, so -1200.00 can only come from the section's title.
    // The header row between the title and the row must not end the section.
    PutLine(*page, 420, { { 100, "04/03/2024" }, { 400, "Office rent" }, { 1200, "1,200.00" } });
    PutFooter(*page);
    const TTransactionList out = RunPage(std::move(page));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_DOUBLE_EQ(out[0]->Amount(), -1200.00);
    EXPECT_TRUE(LogHasLine(QStringLiteral("withdrawals WITHDRAWALS")));
}

// "CARD" marks a line as no section title (card products, prose), unless
// the line is, word for word, a title the section list names.
TEST_F(StatementParserTest, ACardWordBlocksAWithdrawalsTitleUnlessTheListNamesIt)
{
    struct TCase {
        const char* title;
        double amount;
    };
    // Both titles contain CARD and WITHDRAWALS. The first is word for word in the section list, so
    // its section opens and 1,200.00 becomes -1200.00. The second is not, so CARD blocks it, no
    // withdrawals section opens and the amount stays as printed.
    const TCase cases[] = {
        { "ATM & DEBIT CARD WITHDRAWALS", -1200.00 },
        { "CARD WITHDRAWALS ABROAD ARE FREE", 1200.00 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.title);
        auto page = MakePage(1);
        Put(*page, QString::fromUtf8(c.title), { .top = 300, .left = 100 });
        PutLine(*page, 360, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" } });
        PutLine(*page, 420, { { 100, "04/03/2024" }, { 400, "Office rent" }, { 1200, "1,200.00" } });
        PutFooter(*page);
        const TTransactionList out = RunPage(std::move(page));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_DOUBLE_EQ(out[0]->Amount(), c.amount);
    }
}

// A summary section is skipped with its own header row; a title the
// vocabulary does not know, over a header with a description column, starts
// a table of transactions again.
TEST_F(StatementParserTest, ATitleOverAHeaderAfterASkippedSummaryOpensATable)
{
    auto page = MakePage(1);
    // This header has the same three titles as the one further down, so the header alone cannot
    // tell a summary from a list of transactions. The section above it decides: the 159.63 row is
    // left out, and the two rows under "Incoming Money" are kept. The log shows that title in
    // capitals.
    Put(*page, QStringLiteral("ACCOUNT SUMMARY"), { .top = 200, .left = 100 });
    PutLine(*page, 260, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" } });
    PutLine(*page, 320, { { 100, "06/01/2023" }, { 400, "Beginning Balance" }, { 1200, "159.63" } });
    Put(*page, QStringLiteral("Incoming Money"), { .top = 420, .left = 100 });
    PutLine(*page, 480, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" } });
    PutLine(*page, 540, { { 100, "06/02/2023" }, { 400, "Transfer from savings" }, { 1200, "15,000.00" } });
    PutLine(*page, 600, { { 100, "06/06/2023" }, { 400, "Incoming wire" }, { 1200, "500.00" } });
    PutFooter(*page);
    const TTransactionList out = RunPage(std::move(page));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("Transfer from savings"));
    EXPECT_DOUBLE_EQ(out[0]->Amount(), 15000.00);
    EXPECT_DOUBLE_EQ(out[1]->Amount(), 500.00);
    EXPECT_TRUE(LogHasLine(QStringLiteral("table title INCOMING MONEY")));
}

// A row that begins with text ("1 item(s) totaling 50.00") takes the lines
// under it as its description until something stops it; the next section's
// title set tight over its header row does, so the title opens its section
// and the rows under it are money out.
TEST_F(StatementParserTest, ARowStopsAtTheNextTablesTitleAndHeader)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("DEPOSITS"), { .top = 100, .left = 100 });
    PutLine(*page, 160, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" } });
    PutLine(*page, 220, { { 100, "06/01/2023" }, { 400, "Wire in" }, { 1200, "50.00" } });
    PutLine(*page, 260, { { 800, "1 item(s) totaling" }, { 1200, "50.00" } });
    // The title comes as two elements and lies just 40 units, one line's height, above its header
    // at 340, so no gap marks it off from the totals row at 260. If that row took the title in as
    // description, the section would be lost and Rent would come out as 70.00 instead of -70.00.
    PutLine(*page, 300, { { 100, "Electronic" }, { 320, "Debits" } });
    PutLine(*page, 340, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" } });
    PutLine(*page, 380, { { 100, "06/03/2023" }, { 400, "Rent" }, { 1200, "70.00" } });
    PutFooter(*page);
    const TTransactionList out = RunPage(std::move(page));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("Wire in"));
    EXPECT_DOUBLE_EQ(out[0]->Amount(), 50.00);
    EXPECT_EQ(out[1]->RawMemo(), QStringLiteral("Rent"));
    EXPECT_DOUBLE_EQ(out[1]->Amount(), -70.00);
    EXPECT_TRUE(LogHasLine(QStringLiteral("break - title over a header")));
}

TEST_F(StatementParserTest, CheckImagesEndTheirPage)
{
    std::vector<std::unique_ptr<TPage>> pages;
    pages.push_back(MakePage(1));
    // The row under this title, with its date and an amount of 50.00, would pass for a transaction
    // if the walk went on. The rest of the page is left out, but only of this page: the row on
    // page 2 is read as usual, so Coffee is the one result.
    Put(*pages[0], QStringLiteral("IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT"),
        { .top = 300, .left = 100 });
    PutLine(*pages[0], 400, { { 100, "03/05/2024" }, { 400, "Image" }, { 1200, "50.00" } });
    PutFooter(*pages[0]);
    pages.push_back(MakePage(2));
    PutLine(*pages[1], 400, { { 100, "03/06/2024" }, { 400, "Coffee" }, { 1200, "-4.50" } });
    PutFooter(*pages[1]);
    const TTransactionList out = RunPages(std::move(pages));
    EXPECT_TRUE(LogHasLine(QStringLiteral("IMAGES FOR CHECKS - SKIPPING PAGE")));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("Coffee"));
}

// --- rows ------------------------------------------------------------------------------------

TEST_F(StatementParserTest, StatementWithoutTitlesGivesOneTablePerRow)
{
    auto page = MakePage(1);
    PutLine(*page, 300, { { 100, "06/03/2024" }, { 400, "Coffee" }, { 1200, "-4.50" } });
    PutLine(*page, 380, { { 100, "06/07/2024" }, { 400, "Salary" }, { 1200, "1,200.00" } });
    PutFooter(*page);
    const TTransactionList out = RunPage(std::move(page));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_DOUBLE_EQ(out[0]->Amount(), -4.50);
    EXPECT_DOUBLE_EQ(out[1]->Amount(), 1200.00);
    int oneRowTables = 0;
    // The walk may also leave tables without rows, so only those with exactly one row are counted.
    // Each of the two must have a header made up by the parser, starting with "Date", since the
    // page prints no titles. The check for an empty header comes before the first title is read.
    for (const auto& t : Parser().CompleteTables()) {
        if (t->Lines.size() == 1) {
            ++oneRowTables;
            EXPECT_TRUE(t->IsHeaderArtificial);
            ASSERT_FALSE(t->Header.Texts.empty());
            EXPECT_EQ(t->Header.Texts.front()->Value(), QStringLiteral("Date"));
        }
    }
    EXPECT_EQ(oneRowTables, 2);
}

TEST_F(StatementParserTest, PeriodPrintedAsTwoDatesIsNoRow)
{
    auto page = MakePage(1);
    // Two dates on a line without an amount are read as the statement's period, not as a
    // transaction, and they still give the year 2024. The line below, a date followed by text and
    // an amount, is a proper row and the only one to come out.
    PutLine(*page, 300, { { 100, "03/01/2024" }, { 400, "03/31/2024" } });
    PutLine(*page, 400, { { 100, "03/05/2024" }, { 400, "Coffee" }, { 1200, "-4.50" } });
    PutFooter(*page);
    const TTransactionList out = RunPage(std::move(page));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->RawMemo(), QStringLiteral("Coffee"));
    EXPECT_EQ(TDateHelper::StatementYear(Ctx()), 2024);
}

TEST_F(StatementParserTest, DailyBalancesUnderTheirOwnTitlesYieldNothing)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("DAILY BALANCE SUMMARY"), { .top = 300, .left = 100 });
    PutLine(*page, 360, { { 100, "Date" }, { 600, "Balance" } });
    // A date with one number beside it has the shape of a plain transaction row. The section title
    // and the "Balance" title mark the numbers as balances; without that, two deposits of 3,000.00
    // and 2,950.00 would be made up.
    PutLine(*page, 420, { { 100, "05/02/2024" }, { 600, "3,000.00" } });
    PutLine(*page, 480, { { 100, "05/09/2024" }, { 600, "2,950.00" } });
    PutFooter(*page);
    EXPECT_TRUE(RunPage(std::move(page)).empty());
}

TEST_F(StatementParserTest, ListingThatRepeatsTheFullActivityIsSkipped)
{
    auto page = MakePage(1);
    Put(*page, QStringLiteral("ACCOUNT ACTIVITY"), { .top = 300, .left = 100 });
    PutLine(*page, 360, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" }, { 1600, "Balance" } });
    PutLine(*page, 420, { { 100, "04/03/2024" }, { 400, "Office rent" }, { 1200, "-1,200.00" }, { 1600, "800.00" } });
    PutLine(*page, 480, { { 100, "04/05/2024" }, { 400, "Payroll" }, { 1200, "500.00" }, { 1600, "1,300.00" } });
    Put(*page, QStringLiteral("WITHDRAWALS"), { .top = 600, .left = 100 });
    PutLine(*page, 660, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" } });
    // This is the Office rent row of the listing above, printed again with the amount unsigned. As
    // ACCOUNT ACTIVITY is marked as holding all transactions, the WITHDRAWALS table is skipped;
    // otherwise there would be three transactions, with the rent counted twice.
    PutLine(*page, 720, { { 100, "04/03/2024" }, { 400, "Office rent" }, { 1200, "1,200.00" } });
    PutFooter(*page);
    const TTransactionList out = RunPage(std::move(page));
    // Only the table that holds the rows is of interest here, so `withRows` is set: a table with
    // the same title but no rows would say nothing about the flags that decide what is emitted.
    const TCompleteTable* activity = TableTitled(QStringLiteral("ACCOUNT ACTIVITY"), true);
    ASSERT_NE(activity, nullptr);
    EXPECT_TRUE(activity->alltransactions);
    const TCompleteTable* withdrawals = TableTitled(QStringLiteral("WITHDRAWALS"), true);
    ASSERT_NE(withdrawals, nullptr);
    EXPECT_TRUE(withdrawals->skip);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_DOUBLE_EQ(out[0]->Amount(), -1200.00);
    EXPECT_DOUBLE_EQ(out[0]->Balance(), 800.00);
    EXPECT_DOUBLE_EQ(out[1]->Amount(), 500.00);
}

TEST_F(StatementParserTest, TableGoesOnOnTheNextPageWithItsHeaderAndSection)
{
    std::vector<std::unique_ptr<TPage>> pages;
    pages.push_back(MakePage(1));
    Put(*pages[0], QStringLiteral("WITHDRAWALS"), { .top = 300, .left = 100 });
    PutLine(*pages[0], 360, { { 100, "Date" }, { 400, "Description" }, { 1200, "Amount" } });
    PutLine(*pages[0], 420, { { 100, "03/12/2024" }, { 400, "Transfer" }, { 1200, "500.00" } });
    PutFooter(*pages[0]);
    pages.push_back(MakePage(2));
    // This page has neither title nor header. The columns must come from the header on page 1 and
    // the sign from its WITHDRAWALS section, so the printed 65.99 has to come out as -65.99.
    PutLine(*pages[1], 200, { { 100, "03/20/2024" }, { 400, "Phone" }, { 1200, "65.99" } });
    PutFooter(*pages[1]);
    const TTransactionList out = RunPages(std::move(pages));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_DOUBLE_EQ(out[1]->Amount(), -65.99);
    EXPECT_EQ(AsRow(*out[1]).Date, QStringLiteral("2024-03-20"));
}

// Pages of statement words thrown about at random: the walk must end, and
// whatever it emits must be a usable transaction.
TEST_F(StatementParserTest, RandomPagesEndAndYieldOnlyUsableTransactions)
{
    // The list mixes section titles, header titles, whole and broken dates, amounts, a loose
    // minus, dot leaders and plain text, so that the walk meets them in orders no real statement
    // would print. Titles for skipped sections are among them too, so a round may well yield no
    // transactions at all.
    const QStringList words = { "Date", "Description", "Amount", "Balance", "Withdrawals", "Deposits",
        "DEPOSITS", "WITHDRAWALS", "CHECKS PAID", "RETURNED CHECKS", "DAILY BALANCE SUMMARY", "TOTAL DEPOSITS",
        "ACCOUNT ACTIVITY", "Transaction", "details", "continued on next page", "03/05/2024", "12/15/2023",
        "01/14/2024", "15", "JAN", "2024", "-", "CR", "125.00", "-40.00", "1,234.56", "1043", "......",
        "Coffee shop", "Payroll ACME", "Statement period 03/01/2024 - 03/31/2024", "Year to date 2023",
        "TD", "CANADA", "https://bank.example", "Opening Balance", "Check No.", "Posting Date", "THROUGH" };
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        std::vector<std::unique_ptr<TPage>> pages;
        for (int p = 1; p <= 3; ++p) {
            auto page = MakePage(p);
            int top = 100;
            for (int k = 0; k < 150; ++k) {
                // About one element in four steps down by 40 to 99 units, and the others stay on
                // the line reached so far. Lines thus hold several elements at random lefts, which
                // may overlap or run from right to left in the order they were added.
                if (rng() % 4 == 0)
                    top += 40 + static_cast<int>(rng() % 60);
                Put(*page, words[static_cast<qsizetype>(rng() % words.size())],
                    { .top = top, .left = 100 + static_cast<int>(rng() % 2000) });
            }
            pages.push_back(std::move(page));
        }
        const TTransactionList out = RunPages(std::move(pages));
        // No count is checked, since the right number for random pages is not known. What must
        // hold for each transaction is a date, an amount other than zero and an account. The seed
        // is printed with the date and amount checks so that the round can be run again.
        for (const auto& t : out) {
            EXPECT_GT(t->Date(), 0) << "seed " << seed;
            EXPECT_NE(t->Amount(), 0) << "seed " << seed;
            ASSERT_NE(t->Account(), nullptr);
        }
        // The registry is shared by all rounds, so the accounts of one seed are removed before the
        // next starts. This comes after the loop above, which still reads each transaction's
        // account.
        Accounts().Clear();
    }
}

// --- the table flush -----------------------------------------------------------------

TEST_F(StatementParserTest, FlushPassesFlagsAndPeriodOn)
{
    TPDFStatementParser parser(Ctx());
    // The arguments are whether to keep the header, the title of the new table, and whether to
    // pass on the skip flag. This first call gives the new parser a current table to set flags on.
    // That table stays in the list after the second call, hence the count of 2 at the end.
    parser.FlushTable(false, QString(), false);
    TCompleteTable* first = parser.CurrentTable();
    ASSERT_NE(first, nullptr);
    first->debits = true;
    first->checks = true;
    first->skip = true;
    first->fromdate = 100;
    first->todate = 130;
    parser.FlushTable(false, QStringLiteral("CHECKS"), false);
    const TCompleteTable* second = parser.CurrentTable();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->HeaderText, QStringLiteral("CHECKS"));
    EXPECT_TRUE(second->debits);
    EXPECT_TRUE(second->checks);
    EXPECT_FALSE(second->skip) << "skip passes on only when asked";
    EXPECT_EQ(second->fromdate, 100);
    EXPECT_EQ(second->todate, 130);
    EXPECT_EQ(parser.CompleteTables().size(), 2u);
    EXPECT_TRUE(LogHasLine(QStringLiteral("flush table")));
}

TEST_F(StatementParserTest, FlushWithoutTitleOrHeaderStartsClean)
{
    TPDFStatementParser parser(Ctx());
    parser.FlushTable(false, QString(), false);
    parser.CurrentTable()->debits = true;
    parser.CurrentTable()->skip = true;
    // Passing on flags needs a title or a kept header to show that the section goes on. With
    // neither, the new table starts without `debits`, and even the request to keep `skip`, the
    // last argument, has no effect.
    parser.FlushTable(false, QString(), true);
    EXPECT_FALSE(parser.CurrentTable()->debits);
    EXPECT_FALSE(parser.CurrentTable()->skip);
}

TEST_F(StatementParserTest, FlushKeepsSkipWhenAskedAndRemembersTablesWithRows)
{
    TPDFStatementParser parser(Ctx());
    parser.FlushTable(false, QStringLiteral("DAILY BALANCES"), false);
    TCompleteTable* daily = parser.CurrentTable();
    daily->skip = true;
    // A line without elements is enough to make this a table with rows. That way skipping is the
    // only reason left why it does not become the last good table.
    daily->AddLine(std::make_unique<TLine>());
    parser.FlushTable(false, QStringLiteral("DAILY BALANCES"), true);
    EXPECT_TRUE(parser.CurrentTable()->skip);
    EXPECT_EQ(parser.LastGoodTable(), nullptr) << "a skipped table lends nothing";

    parser.CurrentTable()->skip = false;
    parser.CurrentTable()->alltransactions = true;
    // The pointer is kept because the flush makes another table the current one, while this one
    // stays in the parser's list and can still be read. It has no rows, so the flush takes back
    // its alltransactions flag; left on, it could cause other sections to be skipped as repeats of
    // an empty listing.
    TCompleteTable* empty = parser.CurrentTable();
    parser.FlushTable(false, QStringLiteral("DEPOSITS"), false);
    EXPECT_FALSE(empty->alltransactions) << "a listing without rows lists nothing";
    parser.CurrentTable()->AddLine(std::make_unique<TLine>());
    TCompleteTable* deposits = parser.CurrentTable();
    parser.FlushTable(false, QStringLiteral("CHECKS"), false);
    // DEPOSITS has a row and is not skipped, so it becomes the last good table once it is flushed.
    // The new CHECKS table does not take that place while it is still being filled.
    EXPECT_EQ(parser.LastGoodTable(), deposits);
}

TEST_F(StatementParserTest, FlushKeepingTheHeaderSharesItsTitles)
{
    TPDFStatementParser parser(Ctx());
    parser.FlushTable(false, QString(), false);
    TCompleteTable* first = parser.CurrentTable();
    TTextElement* date
        = PutMadeUp(*first, QStringLiteral("Date"), { .top = 500, .left = 100, .width = 80, .height = 40 });
    TTextElement* amount = PutMadeUp(
        *first, QStringLiteral("Amount"), { .top = 500, .left = 900, .width = 120, .height = 40 });
    first->Header.AddText(date);
    first->Header.AddText(amount);
    // The new header holds the same element pointers, not copies. They were made by and belong to
    // the first table, which must therefore live as long as any table that shares them. The flush
    // also sets their top from 500 to 0, and that change shows in both headers.
    parser.FlushTable(true, QStringLiteral("DEPOSITS"), false);
    const TCompleteTable* second = parser.CurrentTable();
    ASSERT_EQ(second->Header.Texts.size(), 2u);
    EXPECT_EQ(second->Header.Texts[0], date);
    EXPECT_EQ(date->Top, 0);

    // A skipped table's header does not survive an untitled flush.
    parser.CurrentTable()->skip = true;
    parser.FlushTable(true, QString(), false);
    EXPECT_TRUE(parser.CurrentTable()->Header.Texts.empty());
}

TEST_F(StatementParserTest, SomeBanksNeverKeepTheHeader)
{
    auto page = MakePage(1, QStringLiteral("BankOfAmerica.pdf"));
    PutFooter(*page);
    // The page is run first because the bank code is learnt during the walk, here from the file
    // name. With this code set, the same kind of flush that shared the titles in the test above
    // must leave the new header empty, although it is asked to keep it.
    RunPage(std::move(page));
    ASSERT_EQ(Parser().State().BankCode, TBank::BankOfAmerica);
    TCompleteTable* table = Parser().CurrentTable();
    table->Header.AddText(
        PutMadeUp(*table, QStringLiteral("Date"), { .top = 500, .left = 100, .width = 80, .height = 40 }));
    Parser().FlushTable(true, QStringLiteral("DEPOSITS"), false);
    EXPECT_TRUE(Parser().CurrentTable()->Header.Texts.empty());
}

// --- Parse on files ---------------------------------------------------------------------

QString PdfFixture(const char* name)
{
    // LEDGERLIFT_TEST_DATA has to be a string literal given by the build, since it is joined with
    // the text beside it when the code is compiled. A path held in a variable would not work here.
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/") + QString::fromUtf8(name);
}

QString StatementFixture(const QString& name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + name + QStringLiteral("/statement.pdf");
}

TEST_F(StatementParserTest, ParseReturnsTheStatementAndReportsTheExtraction)
{
    QList<QPair<int, QString>> stages;
    TParseRequest request;
    request.FileName = StatementFixture(QStringLiteral("no-titles"));
    request.Progress = [&](int stage, const QString& text) { stages.append({ stage, text }); };
    // One reading (the balance check's other readings report theirs too).
    request.SelfCheck = false;
    const TParsedStatement statement = ParseStatement(request, Ctx());
    EXPECT_EQ(statement.Transactions.size(), 4u);
    ASSERT_EQ(stages.size(), 1);
    EXPECT_EQ(stages[0].first, 1);
    EXPECT_EQ(stages[0].second, QStringLiteral("extract"));
    EXPECT_FALSE(statement.Pages.empty());
    // The tables stay readable: the statement keeps their pages.
    QStringList firstCells;
    for (const auto& table : statement.Tables) {
        if (!table->Lines.empty() && !table->Lines.front()->Texts.empty())
            firstCells.append(table->Lines.front()->Texts.front()->Value());
    }
    EXPECT_TRUE(firstCells.contains(QStringLiteral("06/03/2024"))) << firstCells.join(u'|').toStdString();
}

// A statement read again by the balance check reports each reading's
// extraction, so that a window stays responsive.
TEST_F(StatementParserTest, EveryReadingOfTheFileReportsItsExtraction)
{
    int extractions = 0;
    TParseRequest request;
    request.FileName = StatementFixture(QStringLiteral("engine-choice"));
    request.PDFLibrary = kPopplerLibrary;
    request.Progress = [&](int, const QString&) { ++extractions; };
    TDateHelper::SetCurrentYear(Ctx(), 2023);
    const TParsedStatement statement = ParseStatement(request, Ctx());
    // The file is asked for with Poppler, but the balance check prefers the reading made with the
    // other engine. The result names the engine it really came from, MuPDF, and the two
    // extractions counted are one for each reading.
    EXPECT_EQ(statement.Reading, QStringLiteral("read with engine 0"));
    EXPECT_EQ(statement.PDFLibrary, kMuPDFLibrary);
    EXPECT_EQ(extractions, 2);

    // Without the self-check the file is read once, as asked.
    extractions = 0;
    // With the check off, the same file must stay with the engine asked for: one extraction and an
    // empty Reading. The counter is set back to 0 first because the callback holds it by reference
    // and would go on from 2.
    request.SelfCheck = false;
    const TParsedStatement once = ParseStatement(request, Ctx());
    EXPECT_TRUE(once.Reading.isEmpty());
    EXPECT_EQ(once.PDFLibrary, kPopplerLibrary);
    EXPECT_EQ(extractions, 1);
    EXPECT_EQ(once.Check.Text, QStringLiteral("no balances found"));
}

// Each engine tells every page before reading it, and a parse asked to stop
// stops before the next page (reading or walking) with EParseCancelled.
TEST_F(StatementParserTest, PagesAreToldInOrderAndACancelStopsBeforeTheNextPage)
{
    for (const std::uint8_t engine : { std::uint8_t(kMuPDFLibrary), std::uint8_t(kPopplerLibrary) }) {
        TParseRequest request;
        request.FileName = StatementFixture(QStringLiteral("bank-two-pages"));
        request.PDFLibrary = engine;
        request.SelfCheck = false;
        std::vector<std::pair<int, int>> told;
        request.PageProgress = [&told](int page, int count) { told.emplace_back(page, count); };
        const TParsedStatement whole = ParseStatement(request, Ctx());
        EXPECT_FALSE(whole.Transactions.empty());
        // Pages are told with numbers starting at 1, along with the total, and once each: the walk
        // over the same two pages tells nothing more. The cancel checks below rely on that.
        EXPECT_EQ(told, (std::vector<std::pair<int, int>> { { 1, 2 }, { 2, 2 } })) << int(engine);

        // Asked once per page read, then once per page walked: stopping at
        // each of the four questions stops the parse there.
        for (int stopAt = 1; stopAt <= 4; ++stopAt) {
            told.clear();
            int asked = 0;
            // The callback counts its own calls and says stop from call number `stopAt` on. For a
            // file of two pages the calls come before reading page 1, reading page 2, walking page
            // 1 and walking page 2. The count afterwards shows that nothing more is asked once the
            // answer was to stop.
            request.Cancelled = [&asked, stopAt] { return ++asked >= stopAt; };
            EXPECT_THROW(ParseStatement(request, Ctx()), EParseCancelled) << int(engine) << " " << stopAt;
            EXPECT_EQ(asked, stopAt);
            // The question comes before the page is told, so a stop at question 1 leaves no page
            // told, at 2 one page, and at 3 two. Question 4 would give three, but only the two
            // pages read are ever told, hence the minimum.
            EXPECT_EQ(int(told.size()), std::min(stopAt - 1, 2)) << "no page is told after the stop";
        }
    }
}

// Every row knows where it is printed: the union of its elements' boxes on
// its page, the row's line inside it, the rows going down the page.
TEST_F(StatementParserTest, EveryRowCarriesTheBoxOfItsElements)
{
    for (const std::uint8_t engine : { std::uint8_t(kMuPDFLibrary), std::uint8_t(kPopplerLibrary) }) {
        const TParsedStatement statement = ParseFile(StatementFixture(QStringLiteral("bank-two-pages")), engine);
        ASSERT_FALSE(statement.Transactions.empty()) << int(engine);
        ASSERT_GT(statement.Transactions.size(), 5u);
        int page = 0;
        int lastTop = -1;
        for (const auto& t : statement.Transactions) {
            const TParsedTransaction::TSource& at = t->Source();
            ASSERT_TRUE(at.HasBox()) << t->RawMemo().toStdString();
            EXPECT_LE(at.BoxTop, at.Top);
            EXPECT_GE(at.BoxBottom, at.Top);
            // Date, description and amount: most of a line's width.
            EXPECT_GT(at.BoxRight - at.BoxLeft, 1000) << t->RawMemo().toStdString();
            // Boxes are compared only within a page, as tops start again on the next one.
            // `lastTop` holds the bottom of the row before, so each box must begin below the end
            // of the last: rows may neither overlap nor go back up. The starting value of -1 is
            // only a filler, since no row is on page 0.
            if (at.Page == page) {
                EXPECT_GT(at.BoxTop, lastTop) << t->RawMemo().toStdString();
            }
            page = at.Page;
            lastTop = at.BoxBottom;
        }
    }
}

TEST_F(StatementParserTest, DocumentWithoutTextGivesNoTransactions)
{
    for (const std::uint8_t engine : { std::uint8_t(kMuPDFLibrary), std::uint8_t(kPopplerLibrary) }) {
        // A readable file that has only a picture is not an error: the parse returns normally with
        // an empty list. A damaged file, tested below, must throw instead, so that a caller can
        // tell the two apart.
        const TParsedStatement statement = ParseFile(PdfFixture("image_only.pdf"), engine);
        EXPECT_TRUE(statement.Transactions.empty()) << int(engine);
    }
}

TEST_F(StatementParserTest, DamagedFileReachesTheCallerAsAnErrorNamingTheFile)
{
    try {
        ParseFile(PdfFixture("bad_random.pdf"), kPopplerLibrary);
        // This line is reached only when the parse returned without throwing. Only EPdfError is
        // caught below, so an error of another type also fails the test instead of passing for the
        // expected one.
        FAIL() << "no error";
    } catch (const EPdfError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("bad_random.pdf"))) << e.Message().toStdString();
    }
}

TEST_F(StatementParserTest, WrongPasswordReachesTheCaller)
{
    // The callback returns a value and not an empty optional, so this is the case of a password
    // that was given and does not fit, not of a user who gave none.
    EXPECT_THROW(ParseFile(PdfFixture("protected.pdf"), kPopplerLibrary,
                     [](const QString&) { return std::optional<QString>(QStringLiteral("wrong")); }),
        EPdfError);
}

TEST_F(StatementParserTest, BlockEngineReportsADamagedFileAsAnError)
{
    // Read as an empty document, a damaged file would end as an empty output
    // reported as written; the user needs to hear which file is damaged.
    try {
        ParseFile(PdfFixture("bad_random.pdf"), kMuPDFLibrary);
        FAIL() << "no error";
    } catch (const EPdfError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("bad_random.pdf"))) << e.Message().toStdString();
    }
}

// --- the fixture statements end to end ---------------------------------------------

struct TStatementCase {
    // The name is both the folder under the test data and the stem of the test's name. The date
    // order is set as the preferred one before the parse, because a date such as 03/04 cannot show
    // by itself which number is the month.
    const char* name;
    const char* dateOrder;
};

// GoogleTest finds this function through the type's namespace, so it has to stay in the same one
// as TStatementCase. Without it, a failing case would be shown as the raw bytes of its two
// pointers.
void PrintTo(const TStatementCase& c, std::ostream* os)
{
    *os << c.name;
}

// GoogleTest allows only letters, digits and underscores in these names, so "bank-two-pages" with
// Poppler becomes "bank_two_pages_Poppler". The engine at the end keeps the two runs of a
// statement apart. Two folders that differ only in a dash and an underscore would get the same
// name, which is not allowed.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<TStatementCase, int>>& info)
{
    std::string name = std::get<0>(info.param).name;
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    return name + (std::get<1>(info.param) == kPopplerLibrary ? "_Poppler" : "_MuPDF");
}

class FixtureStatementTest : public ParserTestWithParam<std::tuple<TStatementCase, int>> {
};

TEST_P(FixtureStatementTest, YieldsExactlyTheExpectedTransactions)
{
    const auto& [statement, engine] = GetParam();
    // This has to come before ParseFile, which starts from the test's context. Set afterwards, it
    // would leave the European statements to be read with the month first, the fixture's default.
    TDateHelper::SetPreferredDateFormat(Ctx(), QString::fromUtf8(statement.dateOrder));
    const QString folder = QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromUtf8(statement.name);
    const std::vector<TExpectedRow> expected = ReadExpected(folder + QStringLiteral("/expected.csv"));
    // ReadExpected gives an empty list when the file cannot be opened. Stopping here turns a
    // missing or misnamed file into a clear message, instead of a comparison with nothing.
    ASSERT_FALSE(expected.empty()) << "no expected.csv in " << folder.toStdString();

    const TParsedStatement parsed = ParseFile(folder + QStringLiteral("/statement.pdf"), engine);
    const TTransactionList& out = parsed.Transactions;
    QStringList found;
    for (const auto& t : out)
        found.append(Describe(AsRow(*t)));
    QStringList wanted;
    for (const TExpectedRow& r : expected)
        wanted.append(Describe(r));
    // All rows are compared as one text with a line for each, so that a failure shows at once
    // which rows are missing, added or changed. AsRow leaves a balance of zero empty, so
    // expected.csv must leave it empty as well.
    EXPECT_EQ(found.join(u'\n').toStdString(), wanted.join(u'\n').toStdString());
    // Rows are filed under the account heading printed above them, else
    // under "Default".
    ASSERT_EQ(out.size(), expected.size());
    // Describe leaves the account out, so it is compared here, row by row. The sizes are checked
    // just before with an assertion that ends the test, since the loop uses the same index in both
    // lists.
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_NE(out[i]->Account(), nullptr);
        EXPECT_EQ(out[i]->Account()->AccountLabel().toStdString(), expected[i].Account.toStdString()) << i;
    }
}

// Each entry needs a folder of that name with a statement.pdf and an expected.csv holding at least
// one row under its header. Adding an entry adds two tests, one for each engine, and both must
// give the same transactions.
const TStatementCase kStatements[] = {
    { "bank-two-pages", "m/d/y" },
    { "card-year-end", "m/d/y" },
    { "sections-checks", "m/d/y" },
    { "summaries", "m/d/y" },
    { "european", "d/m/y" },
    { "no-titles", "m/d/y" },
    { "dotted-day-month", "m/d/y" },
    { "slashed-no-year", "m/d/y" },
    { "period-after-tables", "m/d/y" },
    { "period-two-lines", "m/d/y" },
    { "year-in-box", "m/d/y" },
    { "year-in-page-headers", "m/d/y" },
    { "december-january", "m/d/y" },
    { "sentence-earlier-year", "m/d/y" },
    { "newest-first", "m/d/y" },
    { "mixed-order-tables", "m/d/y" },
    { "callout-on-title-line", "m/d/y" },
    { "sentence-above-titles", "m/d/y" },
    { "unknown-title-column", "m/d/y" },
    { "unknown-title-numbers", "m/d/y" },
    { "unknown-titles-only", "m/d/y" },
    { "heading-above-date-title", "m/d/y" },
    { "russian-titles", "d/m/y" },
    { "cyrillic-descriptions", "m/d/y" },
    { "currency-label-card-word", "d/m/y" },
    { "card-issuer-payment", "m/d/y" },
    { "card-no-brand", "m/d/y" },
    { "negative-total-line", "m/d/y" },
    { "check-column-mixed", "m/d/y" },
    { "soll-haben", "d/m/y" },
    { "dr-cr-suffix", "m/d/y" },
    { "dr-cr-column", "m/d/y" },
    { "trailing-minus", "m/d/y" },
    { "whole-number-amounts", "d/m/y" },
    { "balance-decides-sign", "m/d/y" },
    { "direction-marks", "m/d/y" },
    { "titles-indian", "d/m/y" },
    { "titles-german", "d/m/y" },
    { "titles-french", "d/m/y" },
    { "titles-spanish", "d/m/y" },
    { "titles-italian", "d/m/y" },
    { "titles-dutch", "d/m/y" },
    { "continued-without-titles", "m/d/y" },
    { "wrapped-numbers", "m/d/y" },
    { "check-grid", "m/d/y" },
    { "listing-printed-again", "m/d/y" },
    { "unknown-description-title", "m/d/y" },
    { "two-accounts", "m/d/y" },
    { "two-statements", "m/d/y" },
    { "newest-first-balances", "m/d/y" },
    { "closing-after-total", "m/d/y" },
    { "card-kind-by-balances", "m/d/y" },
    { "balance-box", "m/d/y" },
    { "engine-choice", "m/d/y" },
    { "untitled-section-sign", "m/d/y" },
    { "card-purchases-negative", "m/d/y" },
    { "card-mostly-credits", "m/d/y" },
    { "date-title-two-words", "d/m/y" },
    { "dated-balances-two-accounts", "d/m/y" },
    { "brought-forward-pages", "d/m/y" },
    { "overlap-first", "m/d/y" },
    { "overlap-second", "m/d/y" },
};

// Combine pairs every statement with each engine and hands the test a tuple in this order,
// statement first. FixtureStatementTest's parameter type and the std::get calls in CaseName depend
// on that order, so the three have to be changed together.
INSTANTIATE_TEST_SUITE_P(Statements, FixtureStatementTest,
    ::testing::Combine(::testing::ValuesIn(kStatements), ::testing::Values(kMuPDFLibrary, kPopplerLibrary)),
    CaseName);

} // namespace
