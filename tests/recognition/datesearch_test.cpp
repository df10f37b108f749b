// Month names, and dates found inside longer texts: a date after some words,
// statement periods, two short dates side by side. Also texts that must
// never crash the date recogniser.

#include "datefixture.h"
#include "common/testcontext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

// ---- month names -------------------------------------------------------------

TEST_F(DateTest, MonthToEnglishTranslatesOnce)
{
    struct Case {
        const char* what;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        { "French", u"15 janvier 2024"_s, u"15 January 2024"_s },
        { "French upper case", u"15 JANVIER 2024"_s, u"15 January 2024"_s },
        { "Portuguese with cedilla", u"5 de março"_s, u"5 de March"_s },
        { "Spanish", u"diciembre"_s, u"December"_s },
        { "Afrikaans", u"Desember"_s, u"December"_s },
        { "German", u"März"_s, u"March"_s },
        { "German January", u"Januar 2024"_s, u"January 2024"_s },
        { "English January is not German", u"January 2024"_s, u"January 2024"_s },
        { "English February in any case", u"FEBRUARY"_s, u"FEBRUARY"_s },
        { "French abbreviation", u"déc"_s, u"Dec"_s },
        { "code-page damage", u"fŽvr"_s, u"Feb"_s },
        { "Spanish abbreviation", u"abr"_s, u"apr"_s },
        { "only the first of two", u"mars mars"_s, u"March mars"_s },
        { "English stays", u"Jan 15"_s, u"Jan 15"_s },
        { "digits only", u"12345"_s, u"12345"_s },
        { "empty", QString(), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TDateHelper::MonthToEnglish(c.text), c.expected);
    }
}

TEST_F(DateTest, EveryForeignMonthNameFindsItsMonth)
{
    struct Language {
        const char* what;
        QStringList names; // January first
    };
    const Language languages[] = {
        { "Afrikaans",
            { u"Januarie"_s, u"Februarie"_s, u"Maart"_s, u"April"_s, u"Mei"_s, u"Junie"_s, u"Julie"_s,
                u"Augustus"_s, u"September"_s, u"Oktober"_s, u"November"_s, u"Desember"_s } },
        { "Portuguese",
            { u"janeiro"_s, u"fevereiro"_s, u"março"_s, u"abril"_s, u"maio"_s, u"junho"_s, u"julho"_s,
                u"agosto"_s, u"setembro"_s, u"outubro"_s, u"novembro"_s, u"dezembro"_s } },
        { "Spanish",
            { u"enero"_s, u"febrero"_s, u"marzo"_s, u"abril"_s, u"mayo"_s, u"junio"_s, u"julio"_s,
                u"agosto"_s, u"septiembre"_s, u"octubre"_s, u"noviembre"_s, u"diciembre"_s } },
        { "French",
            { u"janvier"_s, u"février"_s, u"mars"_s, u"avril"_s, u"mai"_s, u"juin"_s, u"juillet"_s, u"août"_s,
                u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s } },
        { "German",
            { u"Januar"_s, u"Februar"_s, u"März"_s, u"April"_s, u"Mai"_s, u"Juni"_s, u"Juli"_s, u"August"_s,
                u"September"_s, u"Oktober"_s, u"November"_s, u"Dezember"_s } },
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.what);
        ASSERT_EQ(language.names.size(), 12);
        for (int m = 0; m < 12; ++m) {
            const QString& name = language.names[m];
            EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), name), m + 1) << qPrintable(name);
            EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), name.toUpper()), m + 1) << qPrintable(name.toUpper());
            double d = 0;
            EXPECT_TRUE(TDateHelper::ConvertDate(Ctx(), u"15 "_s + name + u" 2024"_s, d, 0)) << qPrintable(name);
            EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2024, m + 1, 15)) << qPrintable(name);
        }
    }
}

TEST_F(DateTest, LocateMonthByBeginningOfAName)
{
    struct Case {
        const char* what;
        QString text;
        int month;
    };
    const Case cases[] = {
        { "too short", u"Ja"_s, 0 },
        { "French May", u"mai"_s, 5 },
        { "four letters", u"SEPT"_s, 9 },
        { "abbreviation", u"Sep"_s, 9 },
        { "long name", u"SEPTEMBER"_s, 9 },
        { "name glued to a year", u"JANUARY2024"_s, 0 },
        { "German", u"Dezember"_s, 12 },
        { "blanks around", u"  dec  "_s, 12 },
        { "French July abbreviation", u"juil"_s, 7 },
        { "Spanish August abbreviation", u"ago"_s, 8 },
        { "MAR is March before MAY", u"MAR"_s, 3 },
        { "not a month", u"DEPOSIT"_s, 0 },
        { "digits", u"123"_s, 0 },
        { "empty", QString(), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), c.text), c.month);
        EXPECT_EQ(TDateHelper::HasMonth(Ctx(), c.text), c.month > 0);
    }
}

TEST_F(DateTest, LocateMonthAlsoKnowsTheRegionalNames)
{
    // "MRT" (Dutch for March) is neither English nor in the translation list.
    EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), u"mrt"_s), 0);
    SetRegional(TRegionalSettings::fromLocale(QLocale(QLocale::Dutch, QLocale::Netherlands)));
    EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), u"mrt"_s), 0) << "a context keeps the settings it was made with";
    ResetTestContext();
    EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), u"mrt"_s), 3);
    SetRegional(TRegionalSettings::english());
    ResetTestContext();
    EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), u"mrt"_s), 0) << "the regional names follow the settings";
}

// ---- FindDate ----------------------------------------------------------------

TEST_F(DateTest, FindDateSkipsLeadingWords)
{
    struct Case {
        const char* what;
        QString text;
        QDate expected;
    };
    const Case cases[] = {
        { "words before a numeric date", u"Posted on 01/15/2024"_s, QDate(2024, 1, 15) },
        { "words before a month name", u"Statement date Jan 15, 2024"_s, QDate(2024, 1, 15) },
        { "a date alone", u"01/15/2024"_s, QDate(2024, 1, 15) },
        { "no year: refused", u"Posted 1/15"_s, {} },
        { "a date without a year alone: refused", u"1/15"_s, {} },
        { "words after the date spoil it", u"On 01/15/2024 we"_s, {} },
        { "no date", u"Nothing to see here"_s, {} },
    };
    TDateHelper::SetStatementYear(Ctx(), 2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double d = 99;
        EXPECT_EQ(TDateHelper::FindDate(Ctx(), c.text, d), c.expected.isValid());
        EXPECT_EQ(TDateHelper::ToQDate(d), c.expected);
    }
}

TEST_F(DateTest, IsDateTakesTheStatementYearWhereFindDateRefuses)
{
    TDateHelper::SetStatementYear(Ctx(), 2024);
    EXPECT_TRUE(TDateHelper::IsDate(Ctx(), u"1/15"_s));
    double d = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"1/15"_s, d, 0));
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2024, 1, 15));
    EXPECT_FALSE(TDateHelper::FindDate(Ctx(), u"1/15"_s, d));
    EXPECT_EQ(d, 0);
}

// ---- FindDateRange -----------------------------------------------------------

TEST_F(DateTest, FindDateRangeReadsStatementPeriods)
{
    struct Case {
        const char* what;
        QString text;
        QString preferred;
        QDate from;
        QDate to; // both invalid: no range
    };
    const QDate jan1(2024, 1, 1);
    const QDate jan31(2024, 1, 31);
    const Case cases[] = {
        { "from ... to ...", u"Statement period from 01/01/2024 to 01/31/2024"_s, u"m/d/y"_s, jan1, jan31 },
        { "... - ...", u"Period 01/01/2024 - 01/31/2024"_s, u"m/d/y"_s, jan1, jan31 },
        { "French du ... au ...", u"du 01/01/2024 au 31/01/2024"_s, u"d/m/y"_s, jan1, jan31 },
        { "through", u"01/01/2024 through 01/31/2024"_s, u"m/d/y"_s, jan1, jan31 },
        { "thru", u"01/01/2024 thru 01/31/2024"_s, u"m/d/y"_s, jan1, jan31 },
        { "month names", u"From Jan 1, 2024 to Jan 31, 2024"_s, u"m/d/y"_s, jan1, jan31 },
        { "from ... to with one date stands for both", u"From 01/01/2024 to date"_s, u"m/d/y"_s, jan1, jan1 },
        { "a dash needs both dates", u"Period 01/01/2024 - open"_s, u"m/d/y"_s, {}, {} },
        { "TO inside OCTOBER spoils the range", u"October 1 to October 31, 2024"_s, u"m/d/y"_s, {}, {} },
        { "no dates", u"Account summary"_s, u"m/d/y"_s, {}, {} },
        { "dates without years", u"From 1/1 to 1/31"_s, u"m/d/y"_s, {}, {} },
        // The word for "to" of other languages, as a word of its own.
        { "Portuguese a, over a new year", u"Período: 27-12-2021 a 26-01-2022"_s, u"d/m/y"_s, QDate(2021, 12, 27),
            QDate(2022, 1, 26) },
        { "German bis", u"Kontoauszug 01.01.2024 bis 31.01.2024"_s, u"d/m/y"_s, jan1, jan31 },
        { "Dutch t/m", u"Periode 01-01-2024 t/m 31-01-2024"_s, u"d/m/y"_s, jan1, jan31 },
        { "Spanish del ... al ...", u"Periodo del 01/01/2024 al 31/01/2024"_s, u"d/m/y"_s, jan1, jan31 },
        { "a bare A with one date is no range", u"Data 01/01/2024 a pagar"_s, u"d/m/y"_s, {}, {} },
        { "a spaced dash between dashed dates", u"20-11-2024 - 19-12-2024"_s, u"d/m/y"_s, QDate(2024, 11, 20),
            QDate(2024, 12, 19) },
        // The start can only be day first, so the end is read day first too,
        // though the month-first order is the one preferred.
        { "a day-first start, an end either way", u"Period 13/07/2023 - 12/08/2023"_s, u"m/d/y"_s,
            QDate(2023, 7, 13), QDate(2023, 8, 12) },
        { "a day-first start, an end either way, from ... to", u"From 13/07/2023 to 12/08/2023"_s, u"m/d/y"_s,
            QDate(2023, 7, 13), QDate(2023, 8, 12) },
        { "a month-first start, an end either way", u"Period 07/13/2023 - 08/12/2023"_s, u"d/m/y"_s,
            QDate(2023, 7, 13), QDate(2023, 8, 12) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDateHelper::SetPreferredDateFormat(Ctx(), c.preferred);
        double d1 = 7;
        double d2 = 7;
        EXPECT_EQ(TDateHelper::FindDateRange(Ctx(), c.text, d1, d2), c.from.isValid());
        EXPECT_EQ(TDateHelper::ToQDate(d1), c.from);
        EXPECT_EQ(TDateHelper::ToQDate(d2), c.to);
        if (!c.from.isValid()) {
            EXPECT_EQ(d1, 0);
            EXPECT_EQ(d2, 0);
        }
    }
}

// ---- TwoDatesTogether -------------------------------------------------------

TEST_F(DateTest, TwoDatesTogetherSplitsTwoShortDates)
{
    struct Case {
        const char* what;
        QString text;
        QString first; // empty: not two dates
        QString second;
    };
    const Case cases[] = {
        { "two day-month dates", u"15 Jan 16 Jan"_s, u"15 Jan"_s, u"16 Jan"_s },
        { "any white space between", u" 15\tJan   16 Feb "_s, u"15 Jan"_s, u"16 Feb"_s },
        { "month first is not this shape", u"Jan 15 Jan 16"_s, {}, {} },
        { "three words", u"15 Jan 2024"_s, {}, {} },
        { "five words", u"15 Jan 16 Jan 2024"_s, {}, {} },
        { "second is no date", u"15 Jan 16 Foo"_s, {}, {} },
        { "day zero", u"0 Jan 16 Jan"_s, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString d1 = u"stale"_s;
        QString d2 = u"stale"_s;
        EXPECT_EQ(TDateHelper::TwoDatesTogether(Ctx(), c.text, d1, d2), !c.first.isEmpty());
        EXPECT_EQ(d1, c.first);
        EXPECT_EQ(d2, c.second);
    }
}

// ---- hostile input -----------------------------------------------------------

TEST_F(DateTest, HostileTextsAreNoDates)
{
    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {
        { "empty", QString() },
        { "10,000 digits and slashes", u"1/"_s.repeated(5000) },
        { "10,000 characters of dates", u"01/15/2024 "_s.repeated(910) },
        { "10,000 colons", QString(10000, u':') },
        { "control characters around digits",
            u"\u0001"
            "12\u0002/\u000305/2024\u0007"_s },
        { "lone surrogate inside a date", u"01/"_s + QChar(0xD800) + u"15/2024"_s },
        { "lone surrogate alone", QString(QChar(0xD800)) },
        { "Cyrillic month", u"15 января 2024"_s },
        { "CJK date", u"2024年1月15日"_s },
        { "only slashes", u"////"_s },
        { "only colons", u":::"_s },
        { "only dots", u"...."_s },
        { "only dashes and blanks", u" - - - "_s },
        { "colons between digits", u"1:2:3:4:5"_s },
        { "clock time alone", u"10:30:00"_s },
        { "a parenthesis and UTC", u"1 (UTC"_s },
        { "a lone T before a colon", u"T:1"_s },
        { "separators around digits", u"/1/"_s },
        { "commas", u",,1,,"_s },
        { "apostrophes", u"'1'2'3'4"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double d = 3;
        EXPECT_FALSE(TDateHelper::ConvertDate(Ctx(), c.text, d, 0));
        EXPECT_EQ(d, 0);
        EXPECT_FALSE(TDateHelper::ConvertDate(Ctx(), c.text, d, u"Y/M/D"_s, 2024));
        EXPECT_EQ(d, 0);
        EXPECT_FALSE(TDateHelper::FindDate(Ctx(), c.text, d));
        EXPECT_EQ(d, 0);
        double d2 = 3;
        EXPECT_FALSE(TDateHelper::FindDateRange(Ctx(), c.text, d, d2));
        EXPECT_EQ(d, 0);
        EXPECT_EQ(d2, 0);
        QString s1;
        QString s2;
        EXPECT_FALSE(TDateHelper::TwoDatesTogether(Ctx(), c.text, s1, s2));
        EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), c.text), 0);
        EXPECT_FALSE(TDateHelper::HasMonth(Ctx(), c.text));
    }
}
