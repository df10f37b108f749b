// A parse reads only its own recognition context: the day, the year box and
// the conventions it starts from are the ones handed in, and what it learns
// stays in the statement it returns.

#include "statementparser_fixture.h"

#include "pdfparser/extraction/pdflibraries.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// The folder macro has to expand to a string literal, because it is joined to its neighbour at
// compile time. Statement("newest-first") gives the test data folder followed by
// /statements/newest-first/statement.pdf.
QString Statement(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

// One entry per transaction, in the statement's order, so comparing with a list checks the number
// of rows as well as their years.
QStringList Years(const TParsedStatement& statement)
{
    QStringList years;
    for (const auto& t : statement.Transactions)
        years << QString::number(TDateHelper::ToQDate(t->Date()).year());
    return years;
}

using ParseContextTest = ParserTestWithParam<int>;

TEST_P(ParseContextTest, TheContextsClockIsTheOnlyClockAParseReads)
{
    // Rows printed without a year and no period: their year is the one of
    // the day the context was made on, whatever the application's clock says.
    SetClock(std::make_shared<TFixedClock>(QDate(2040, 3, 1)));
    TParseRequest request;
    request.FileName = Statement("slashed-no-year");
    request.PDFLibrary = static_cast<std::uint8_t>(GetParam());
    // The application's clock says 2040 and this context's clock 2031, so a 2040 in the result
    // would show that the parse had read the wrong one.
    const TRecognitionContext start(TRegionalSettings::english(), TFixedClock(QDate(2031, 6, 1)));
    const TParsedStatement statement = ParseStatement(request, start);
    EXPECT_EQ(Years(statement), QStringList({ "2031", "2031", "2031" }));
    EXPECT_EQ(statement.StatementYear(), 2031);
    EXPECT_EQ(TDateHelper::StatementYear(start), 2031) << "the start context is copied, never changed";
}

// One request object and the same Ctx() serve both parses, and their order matters: the dotted
// statement teaches 2023 first, so a leak into shared state would turn the 2026 rows of the second
// parse into 2023.
TEST_P(ParseContextTest, WhatAStatementLearnsStaysInIt)
{
    TParseRequest request;
    request.PDFLibrary = static_cast<std::uint8_t>(GetParam());
    request.FileName = Statement("dotted-day-month");
    const TParsedStatement dotted = ParseStatement(request, Ctx());
    EXPECT_EQ(dotted.StatementYear(), 2023) << "learnt from the statement's period";
    EXPECT_EQ(Years(dotted), QStringList({ "2023", "2023", "2023", "2023" }));

    request.FileName = Statement("slashed-no-year");
    const TParsedStatement slashed = ParseStatement(request, Ctx());
    EXPECT_EQ(Years(slashed), QStringList({ "2026", "2026", "2026" })) << "the year box, not the last statement's year";
    EXPECT_EQ(TDateHelper::StatementYear(Ctx()), TKnownRecognitionState::kYear);
    ASSERT_EQ(slashed.Transactions.size(), 3u);
    EXPECT_DOUBLE_EQ(slashed.Transactions[0]->Amount(), -1.23) << "\"1.23\" stays an amount after dotted dates";
}

// The rows of a parse as "date amount" lines.
QStringList Rows(const TParsedStatement& statement)
{
    // Two fixed decimals turn the amounts into text that compares exactly, for example "2023-03-28
    // -500.00".
    QStringList rows;
    for (const auto& t : statement.Transactions)
        rows << TDateHelper::ToQDate(t->Date()).toString(Qt::ISODate) + u' ' + QString::number(t->Amount(), 'f', 2);
    return rows;
}

TEST_P(ParseContextTest, AStatementThatTellsItsYearReadsTheSameUnderAnyClock)
{
    // Each of these prints its year only somewhere other than its rows: a
    // period after the table or over two lines, a labelled date, a date on
    // every page, a period over the year end, a sentence with another year.
    const char* const statements[] = { "period-after-tables", "period-two-lines", "year-in-box",
        "year-in-page-headers", "december-january", "sentence-earlier-year", "newest-first", "card-year-end",
        "dotted-day-month" };
    // Years and months both differ, so a row dated from the clock would change between rounds.
    // Nine statements under three clocks make 27 parses for each engine.
    const QDate clocks[] = { QDate(2019, 6, 15), QDate(2026, 12, 14), QDate(2031, 3, 1) };
    for (const char* name : statements) {
        SCOPED_TRACE(name);
        TParseRequest request;
        request.FileName = Statement(name);
        request.PDFLibrary = static_cast<std::uint8_t>(GetParam());
        QStringList first;
        for (const QDate& today : clocks) {
            const TRecognitionContext start(TRegionalSettings::english(), TFixedClock(today));
            const TParsedStatement statement = ParseStatement(request, start);
            // This has to be fatal: with no rows `first` would stay empty, each round would store
            // its rows again instead of comparing them, and the test would pass on nothing.
            ASSERT_FALSE(statement.Transactions.empty());
            EXPECT_TRUE(statement.Period.Known());
            EXPECT_FALSE(statement.YearAssumed);
            EXPECT_FALSE(statement.Check.Text.contains(u"assumed"_s)) << statement.Check.Text.toStdString();
            if (first.isEmpty())
                first = Rows(statement);
            else
                EXPECT_EQ(Rows(statement), first) << today.year();
        }
    }
}

TEST_P(ParseContextTest, AStatementThatTellsNoYearSaysItsYearWasAssumed)
{
    TParseRequest request;
    request.FileName = Statement("slashed-no-year");
    request.PDFLibrary = static_cast<std::uint8_t>(GetParam());
    // Two clocks rather than one: the assumed year has to follow the day handed in, 2019 and then
    // 2031, so a constant cannot pass.
    for (const int year : { 2019, 2031 }) {
        const TRecognitionContext start(TRegionalSettings::english(), TFixedClock(QDate(year, 5, 1)));
        const TParsedStatement statement = ParseStatement(request, start);
        EXPECT_FALSE(statement.Period.Known());
        EXPECT_TRUE(statement.YearAssumed);
        EXPECT_EQ(Years(statement), QStringList({ QString::number(year), QString::number(year), QString::number(year) }));
        // Only the end of the text is compared, so the check may report other things before the
        // note on the year.
        EXPECT_TRUE(statement.Check.Text.endsWith(u"year %1 assumed: the statement prints none"_s.arg(year)))
            << statement.Check.Text.toStdString();
    }
}

TEST_P(ParseContextTest, TheYearBoxWinsOverTheClockButNotOverThePrintedYear)
{
    TParseRequest request;
    request.PDFLibrary = static_cast<std::uint8_t>(GetParam());
    // Three different years tell the sources apart: 2026 from the clock, 2021 from the year box,
    // 2023 printed in the second statement. The box beats the first and loses to the last.
    TRecognitionContext start(TRegionalSettings::english(), TFixedClock(QDate(2026, 12, 14)));
    TDateHelper::SetCurrentYear(start, 2021);
    TDateHelper::SetStatementYear(start, 2021); // the year box, as the workflow sets it
    request.FileName = Statement("slashed-no-year");
    EXPECT_EQ(Years(ParseStatement(request, start)), QStringList({ "2021", "2021", "2021" }));
    request.FileName = Statement("period-after-tables");
    EXPECT_EQ(Years(ParseStatement(request, start)), QStringList({ "2023", "2023", "2023" }));
}

TEST_P(ParseContextTest, ANewestFirstListingKeepsItsOrderAndItsChainHolds)
{
    TParseRequest request;
    request.FileName = Statement("newest-first");
    request.PDFLibrary = static_cast<std::uint8_t>(GetParam());
    const TParsedStatement statement = ParseStatement(request, Ctx());
    // The dates run from 28 down to 2 March; a parse that sorted its rows by date would turn this
    // list round.
    EXPECT_EQ(Rows(statement), QStringList({ u"2023-03-28 -500.00"_s, u"2023-03-15 1200.00"_s, u"2023-03-02 -60.00"_s }));
    EXPECT_EQ(statement.Check.Text, u"Balances check: OK"_s);
}

TEST_P(ParseContextTest, TablesListedInDifferentOrdersKeepTheirOrderAndEachChainHolds)
{
    TParseRequest request;
    request.FileName = Statement("mixed-order-tables");
    request.PDFLibrary = static_cast<std::uint8_t>(GetParam());
    const TParsedStatement statement = ParseStatement(request, Ctx());
    // The first four rows rise from 3 to 28 April and the last three fall from 28 to 2 April.
    // Sorting by date would put the 1000.00 of 2 April first, and reversing the whole list would
    // spoil the rising part.
    EXPECT_EQ(Rows(statement),
        QStringList({ u"2023-04-03 1500.00"_s, u"2023-04-10 -120.50"_s, u"2023-04-21 -89.99"_s, u"2023-04-28 -300.00"_s,
            u"2023-04-28 300.00"_s, u"2023-04-15 12.40"_s, u"2023-04-02 1000.00"_s }));
    EXPECT_EQ(statement.Check.Text, u"Balances check: OK"_s);
}

// Runs each test above once per library. GetParam() returns the library's number, which the tests
// narrow to 8 bits for the request.
INSTANTIATE_TEST_SUITE_P(Engines, ParseContextTest, ::testing::Values(kMuPDFLibrary, kPopplerLibrary));

} // namespace
