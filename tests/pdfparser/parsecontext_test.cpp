// A parse reads only its own recognition context: the day, the year box and
// the conventions it starts from are the ones handed in, and what it learns
// stays in the statement it returns.

#include "statementparser_fixture.h"

#include "pdfparser/extraction/pdflibraries.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"

#include <QDate>

namespace {

QString Statement(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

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
    const TRecognitionContext start(TRegionalSettings::english(), TFixedClock(QDate(2031, 6, 1)));
    const TParsedStatement statement = ParseStatement(request, start);
    EXPECT_EQ(Years(statement), QStringList({ "2031", "2031", "2031" }));
    EXPECT_EQ(statement.StatementYear(), 2031);
    EXPECT_EQ(TDateHelper::StatementYear(start), 2031) << "the start context is copied, never changed";
}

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

INSTANTIATE_TEST_SUITE_P(Engines, ParseContextTest, ::testing::Values(kMuPDFLibrary, kPopplerLibrary));

} // namespace
