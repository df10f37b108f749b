// The date converter: the styles statements write dates in, what is never a
// date, two-digit years, how unambiguous dates teach the day/month order,
// the dot as separator, and the format bookkeeping.

#include "datefixture.h"
#include "common/testcontext.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct ConvertCase {
    const char* what;
    QString text;
    QDate expected; // invalid: not a date
};

void ExpectConverts(const ConvertCase& c, int yearToUse = 0)
{
    SCOPED_TRACE(c.what);
    double d = 12345; // a false result must reset it
    const bool ok = TDateHelper::ConvertDate(Ctx(), c.text, d, yearToUse);
    if (c.expected.isValid()) {
        EXPECT_TRUE(ok) << qPrintable(c.text);
        EXPECT_DOUBLE_EQ(d, TDateHelper::DayCount(c.expected) + 780.0 / 1440.0) << qPrintable(c.text);
    } else {
        EXPECT_FALSE(ok) << qPrintable(c.text);
        EXPECT_EQ(d, 0) << qPrintable(c.text);
    }
}

} // namespace

// ---- styles ----------------------------------------------------------------

TEST_F(DateTest, EveryStatementStyleIsTheSameDay)
{
    const QDate jan15(2024, 1, 15);
    const ConvertCase cases[] = {
        { "month first with slashes", u"01/15/2024"_s, jan15 },
        { "day first with dots", u"15.01.2024"_s, jan15 },
        { "ISO", u"2024-01-15"_s, jan15 },
        { "day, short month, year", u"15 Jan 2024"_s, jan15 },
        { "French long month", u"15 janvier 2024"_s, jan15 },
        { "JavaScript date string with time and zone", u"Thu Jan 15 2024 10:30:00 EST"_s, jan15 },
        { "compact year first", u"20240115"_s, jan15 },
        { "dashes around a month name", u"15-Jan-2024"_s, jan15 },
        { "long month, ordinal, comma", u"January 15th, 2024"_s, jan15 },
        { "ISO with a time after T", u"2024-01-15T10:30:00"_s, jan15 },
        { "time of day after a blank", u"01/15/2024 9:05"_s, jan15 },
        { "time zone in parentheses", u"01/15/2024 (UTC+01:00)"_s, jan15 },
        { "month abbreviation with a dot", u"Jan. 15, 2024"_s, jan15 },
        { "longer abbreviation with a dot", u"Sept. 5, 2024"_s, QDate(2024, 9, 5) },
        { "weekday and ordinal", u"Monday 3rd June 2024"_s, QDate(2024, 6, 3) },
        { "Spanish with one DE", u"15 de enero 2024"_s, jan15 },
        { "ordinal after a month holding ST", u"August 1st, 2024"_s, QDate(2024, 8, 1) },
        { "ordinal 21st", u"21st January 2024"_s, QDate(2024, 1, 21) },
        { "Spanish August keeps its ST", u"15 agosto 2024"_s, QDate(2024, 8, 15) },
        { "Afrikaans August keeps its ST", u"15 Augustus 2024"_s, QDate(2024, 8, 15) },
        { "German month", u"15. Dezember 2024"_s, QDate(2024, 12, 15) },
        { "six digits read as pairs", u"011524"_s, jan15 },
        { "eight digits read as day, month, year", u"15012024"_s, jan15 },
        { "hash before the day", u"#01/15/2024"_s, jan15 },
    };
    for (const ConvertCase& c : cases)
        ExpectConverts(c);
}

TEST_F(DateTest, DatesWithoutYearTakeTheStatementYear)
{
    TDateHelper::SetStatementYear(Ctx(), 2024);
    const ConvertCase cases[] = {
        { "month abbreviation, day", u"JAN 15"_s, QDate(2024, 1, 15) },
        { "day, month abbreviation", u"15 Jan"_s, QDate(2024, 1, 15) },
        { "month/day", u"1/15"_s, QDate(2024, 1, 15) },
        { "a range within one month keeps its first date", u"DEC 31 - DEC 31"_s, QDate(2024, 12, 31) },
        { "a range of two days in one month", u"DEC 1 - DEC 31"_s, QDate(2024, 12, 1) },
    };
    for (const ConvertCase& c : cases)
        ExpectConverts(c);
}

TEST_F(DateTest, YearToUseOverridesOrForbidsAMissingYear)
{
    TDateHelper::SetStatementYear(Ctx(), 2024);
    ExpectConverts({ "explicit year", u"1/15"_s, QDate(2023, 1, 15) }, 2023);
    ExpectConverts({ "-1 refuses a date without a year", u"1/15"_s, QDate() }, -1);
    ExpectConverts({ "-1 still accepts a full date", u"1/15/2024"_s, QDate(2024, 1, 15) }, -1);
}

TEST_F(DateTest, NeverDates)
{
    const ConvertCase cases[] = {
        { "amount with a dollar sign", u"$12/05"_s, {} },
        { "signed fraction", u"+1/2"_s, {} },
        { "pound before the digits", u"£12/05"_s, {} },
        { "euro before the digits", u"€12/05"_s, {} },
        { "a balance line", u"Balance 01/02/2024"_s, {} },
        { "balance in lower case", u"opening balance 01/02/2024"_s, {} },
        { "weekday leaves a leading comma", u"Thursday, January 15, 2024"_s, {} },
        { "empty", QString(), {} },
        { "only a time", u"12:30"_s, {} },
        { "a word", u"Deposit"_s, {} },
        { "four parts", u"1/2/3/2024"_s, {} },
        { "day 32", u"01/32/2024"_s, {} },
        { "month 13 in every order", u"13/13/2024"_s, {} },
        { "31 April", u"04/31/2024"_s, {} },
        { "only zeros", u"00/00/0000"_s, {} },
        { "unknown month name", u"15 Foo 2024"_s, {} },
        { "three-digit year", u"01/15/120"_s, {} },
        { "a plain amount", u"1234.56"_s, {} },
    };
    for (const ConvertCase& c : cases)
        ExpectConverts(c);
}

TEST_F(DateTest, TwoDigitAndEdgeYearsAgainstCurrentYear2026)
{
    ASSERT_EQ(TDateHelper::CurrentYear(Ctx()), 2026);
    const ConvertCase cases[] = {
        { "00 is 2000", u"01/15/00"_s, QDate(2000, 1, 15) },
        { "49 is 2049", u"01/15/49"_s, QDate(2049, 1, 15) },
        { "50 is 1950", u"01/15/50"_s, QDate(1950, 1, 15) },
        { "55 is 1955, the last before the gap", u"01/15/55"_s, QDate(1955, 1, 15) },
        { "56 is too far ahead and too early", u"01/15/56"_s, {} },
        { "60 is refused", u"01/15/60"_s, {} },
        { "69 is refused", u"01/15/69"_s, {} },
        { "70 is 1970", u"01/15/70"_s, QDate(1970, 1, 15) },
        { "99 is 1999", u"01/15/99"_s, QDate(1999, 1, 15) },
        { "1900 is refused", u"01/15/1900"_s, {} },
        { "1901 is refused", u"01/15/1901"_s, {} },
        { "1902 is the first full year", u"01/15/1902"_s, QDate(1902, 1, 15) },
        { "9998 is the last year", u"01/15/9998"_s, QDate(9998, 1, 15) },
        { "9999 is refused", u"01/15/9999"_s, {} },
        { "five-digit year", u"01/15/20245"_s, {} },
    };
    for (const ConvertCase& c : cases)
        ExpectConverts(c);
}

TEST_F(DateTest, TheYearWindowMovesWithCurrentYear)
{
    // Below 70 a year is accepted while 20xx is within reach, and then
    // still read as 19xx from 50 on.
    TDateHelper::SetCurrentYear(Ctx(), 2040);
    ExpectConverts({ "60 is accepted and read as 1960", u"01/15/60"_s, QDate(1960, 1, 15) });
    ExpectConverts({ "69 is accepted and read as 1969", u"01/15/69"_s, QDate(1969, 1, 15) });
    TDateHelper::SetCurrentYear(Ctx(), 1990);
    ExpectConverts({ "49 is too far ahead of 1990", u"01/15/49"_s, {} });
    ExpectConverts({ "19 is 2019", u"01/15/19"_s, QDate(2019, 1, 15) });
}

TEST_F(DateTest, ASuccessfulDateIsDay13h00)
{
    double d = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"01/15/2024"_s, d, 0));
    // 45306 is 15 January 2024 counted from 30 December 1899.
    EXPECT_DOUBLE_EQ(d, 45306 + 780.0 / 1440.0);
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2024, 1, 15));
}

// ---- the day/month order ---------------------------------------------------

TEST_F(DateTest, AnAmbiguousDateConfirmsNothing)
{
    ASSERT_EQ(TDateHelper::PreferredDateFormat(Ctx()), u"m/d/y"_s);
    ExpectConverts({ "read month first", u"01/02/2024"_s, QDate(2024, 1, 2) });
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), u"m/d/y"_s);
    EXPECT_FALSE(TDateHelper::RescanNeeded(Ctx()));
}

TEST_F(DateTest, ADayAbove12ConfirmsDayFirstAndAsksForARescan)
{
    ExpectConverts({ "only d/m/y fits", u"13/02/2024"_s, QDate(2024, 2, 13) });
    EXPECT_EQ(TDateHelper::PreferredDateFormat(Ctx()), u"m/d/y"_s);
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), u"d/m/y"_s);
    EXPECT_TRUE(TDateHelper::RescanNeeded(Ctx()));

    TDateHelper::SetConfirmedAsPreferredDateFormat(Ctx());
    EXPECT_EQ(TDateHelper::PreferredDateFormat(Ctx()), u"d/m/y"_s);
    EXPECT_FALSE(TDateHelper::RescanNeeded(Ctx()));
    ExpectConverts({ "the rescan reads day first", u"01/02/2024"_s, QDate(2024, 2, 1) });
}

TEST_F(DateTest, OnlyPlausibleNumericDatesConfirm)
{
    struct Case {
        const char* what;
        QString text;
        bool confirms;
    };
    const Case cases[] = {
        { "four-digit year after 2000", u"13/02/2024"_s, true },
        { "two-digit year of this year", u"13/02/26"_s, true },
        { "two-digit year four years back", u"13/02/22"_s, true },
        { "two-digit year five years back", u"13/02/21"_s, false },
        { "two-digit year next year", u"13/02/27"_s, false },
        { "year 2000 itself", u"13/02/2000"_s, false },
        { "last century", u"13/02/1999"_s, false },
        { "day 12 is ambiguous", u"12/02/2024"_s, false },
        { "month written as a name", u"13 Feb 2024"_s, false },
        { "six digits are a plain number", u"130224"_s, false },
        { "eight digits are a plain number", u"13022024"_s, false },
        { "a 29 February that does not exist", u"29/02/2023"_s, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestContext();
        EXPECT_TRUE(TDateHelper::IsDate(Ctx(), c.text)) << qPrintable(c.text);
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), c.confirms ? u"d/m/y"_s : u"m/d/y"_s);
        EXPECT_EQ(TDateHelper::RescanNeeded(Ctx()), c.confirms);
    }
}

TEST_F(DateTest, CompactYearFirstDatesConfirmYearFirst)
{
    ExpectConverts({ "compact", u"20240115"_s, QDate(2024, 1, 15) });
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), u"y/m/d"_s);

    // Without separators a year a century ahead of today proves nothing.
    ResetTestContext();
    ExpectConverts({ "compact, far future", u"21300115"_s, QDate(2130, 1, 15) });
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), u"m/d/y"_s);
}

TEST_F(DateTest, ConfirmationUsesTodaysYearNotCurrentYear)
{
    // The year box says 2030, the calendar 2026: "29" is a possible year
    // but not a recent one, so it proves nothing.
    TDateHelper::SetCurrentYear(Ctx(), 2030);
    ExpectConverts({ "two-digit 29", u"13/02/29"_s, QDate(2029, 2, 13) });
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), u"m/d/y"_s);
}

TEST_F(DateTest, A29FebruaryOutsideALeapYearIsADateWithoutADay)
{
    double d = 5;
    EXPECT_TRUE(TDateHelper::ConvertDate(Ctx(), u"29/02/2023"_s, d, 0));
    EXPECT_EQ(d, 0);
    ExpectConverts({ "in a leap year it is a day", u"29/02/2024"_s, QDate(2024, 2, 29) });
    ExpectConverts({ "30 February is nothing", u"30/02/2023"_s, {} });
}

TEST_F(DateTest, AnExplicitFormatIsTriedFirst)
{
    double d = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"01/02/2024"_s, d, u"D/M/Y"_s, 0));
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2024, 2, 1));
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"01/02/2024"_s, d, u"y/m/d"_s, 0));
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2024, 1, 2)) << "y/m/d fails, then m/d/y follows in list order";
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"01/02/2024"_s, d, u"dd.MM.yyyy"_s, 0));
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2024, 1, 2))
        << "a pattern that is no default format starts at m/d/y";
    TDateHelper::SetPreferredDateFormat(Ctx(), u"d/m/y"_s);
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"01/02/2024"_s, d, QString(), 0));
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2024, 2, 1)) << "empty means the preferred format";
}

TEST_F(DateTest, OnlyAnUpperCaseYearFormatReadsEightCharactersYearFirst)
{
    // "0024" is no year above 1900, so the compact rule leaves it alone.
    double d = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(Ctx(), u"00240115"_s, d, u"Y/M/D"_s, 0));
    EXPECT_EQ(TDateHelper::ToQDate(d), QDate(2024, 1, 15));
    EXPECT_FALSE(TDateHelper::ConvertDate(Ctx(), u"00240115"_s, d, u"y/m/d"_s, 0));
    EXPECT_EQ(d, 0);
}

// ---- the dot ---------------------------------------------------------------

TEST_F(DateTest, TheDotCountsWhileEitherFlagSaysSo)
{
    const QString dotted = u"12.05.2024"_s;
    const QString isoDotted = u"2024.01.15"_s;
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator(Ctx())) << "start-up";
    ExpectConverts({ "start-up", dotted, QDate(2024, 12, 5) });
    EXPECT_TRUE(TDateHelper::GetDateSeparators(Ctx()).contains(u"."_s));

    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator(Ctx()));
    ExpectConverts({ "consider-dot off", dotted, {} });
    EXPECT_FALSE(TDateHelper::GetDateSeparators(Ctx()).contains(u"."_s));

    TDateHelper::DateDotSeparatorConfirmed(Ctx(), true);
    EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator(Ctx()));
    ExpectConverts({ "confirmed keeps the dot", dotted, QDate(2024, 12, 5) });
    ExpectConverts({ "confirmed, year first", isoDotted, QDate(2024, 1, 15) });

    TDateHelper::DateDotSeparatorConfirmed(Ctx(), false);
    TDateHelper::ConsiderDotAsSeparator(Ctx(), true);
    ExpectConverts({ "consider-dot on again", dotted, QDate(2024, 12, 5) });
    ExpectConverts({ "year first with dots", isoDotted, QDate(2024, 1, 15) });
}

TEST_F(DateTest, ADotAfterASmallNumberIsADateOnlyWhileTheDotCounts)
{
    // A price of 1.15 reads as 15 January: that is why the parser switches
    // the dot off once it has seen plain decimal amounts.
    TDateHelper::SetStatementYear(Ctx(), 2024);
    ExpectConverts({ "dot counts", u"1.15"_s, QDate(2024, 1, 15) });
    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    ExpectConverts({ "dot off", u"1.15"_s, {} });
}

// "19.01.": day and month closed by a dot, the year from the statement.
TEST_F(DateTest, ADateClosedByADotTakesTheStatementYear)
{
    TDateHelper::SetStatementYear(Ctx(), 2020);
    TDateHelper::SetPreferredDateFormat(Ctx(), u"d/m/y"_s);
    const ConvertCase cases[] = {
        { "day and month closed by a dot", u"19.01."_s, QDate(2020, 1, 19) },
        { "one-digit month", u" 5.1. "_s, QDate(2020, 1, 5) },
        { "no such month", u"19.13."_s, {} },
        { "a thousands group is no month", u"1.234."_s, {} },
        { "only a closing dot is dropped", u"19.01.."_s, {} },
    };
    for (const ConvertCase& c : cases)
        ExpectConverts(c);
    double d = 0;
    EXPECT_FALSE(TDateHelper::ConvertDate(Ctx(), u"19.01."_s, d, -1)) << "a date without a year may be refused";
    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    ExpectConverts({ "the dot must count", u"19.01."_s, {} });
}

TEST_F(DateTest, SeparatorListFollowsRegionalSettingsAndTheDot)
{
    EXPECT_EQ(TDateHelper::GetDateSeparators(Ctx()), (QStringList { u"/"_s, u"-"_s, u"."_s, u"'"_s }));
    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    EXPECT_EQ(TDateHelper::GetDateSeparators(Ctx()), (QStringList { u"/"_s, u"-"_s, u"'"_s }));

    TRegionalSettings german = TRegionalSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(german.dateSeparator, u"."_s);
    SetRegional(german);
    ResetTestContext();
    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    EXPECT_EQ(TDateHelper::GetDateSeparators(Ctx()), (QStringList { u"."_s, u"/"_s, u"-"_s, u"'"_s }))
        << "the regional separator comes first, even the dot";
    // The dot in the list alone does not make a dotted date: the dot must count.
    ExpectConverts({ "regional dot, dot not counting", u"12.05.2024"_s, {} });

    TRegionalSettings odd = TRegionalSettings::english();
    odd.dateSeparator = u"-"_s;
    SetRegional(odd);
    ResetTestContext();
    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    EXPECT_EQ(TDateHelper::GetDateSeparators(Ctx()), (QStringList { u"-"_s, u"/"_s, u"'"_s }));
    ExpectConverts({ "dashes throughout", u"01-15-2024"_s, QDate(2024, 1, 15) });
    odd.dateSeparator.clear();
    SetRegional(odd);
    ResetTestContext();
    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    EXPECT_EQ(TDateHelper::GetDateSeparators(Ctx()), (QStringList { u"/"_s, u"-"_s, u"'"_s }))
        << "an empty regional separator is left out";
}

// ---- formats ---------------------------------------------------------------

TEST_F(DateTest, DefaultFormatsAreFixed)
{
    EXPECT_EQ(TDateHelper::GetDefaultDateFormats(), (QStringList { u"m/d/y"_s, u"d/m/y"_s, u"y/m/d"_s }));
    EXPECT_EQ(&TDateHelper::GetDefaultDateFormats(), &TDateHelper::GetDefaultDateFormats());
}

TEST_F(DateTest, FormatIndexIsByFirstLetter)
{
    struct Case {
        const char* what;
        QString format;
        int index;
    };
    const Case cases[] = {
        { "German pattern", u"dd.MM.yyyy"_s, 1 },
        { "US pattern", u"M/d/yyyy"_s, 0 },
        { "ISO pattern", u"yyyy-MM-dd"_s, 2 },
        { "upper case", u"Y/M/D"_s, 2 },
        { "unknown letter", u"x/y/z"_s, -1 },
        { "leading blank is not trimmed", u" d/m/y"_s, -1 },
        { "empty means the preferred format", QString(), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TDateHelper::GetDateFormatIndex(Ctx(), c.format), c.index);
    }
    TDateHelper::SetPreferredDateFormat(Ctx(), u"y/m/d"_s);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(Ctx(), QString()), 2);
}

TEST_F(DateTest, FormatByIndex)
{
    const QStringList own { u"a"_s, u"b"_s };
    struct Case {
        const char* what;
        int index;
        QStringList list;
        QString expected;
    };
    const Case cases[] = {
        { "first default", 0, {}, u"m/d/y"_s },
        { "last default", 2, {}, u"y/m/d"_s },
        { "negative counts as 0", -1, {}, u"m/d/y"_s },
        { "past the end", 3, {}, QString() },
        { "own list", 1, own, u"b"_s },
        { "past the end of own list", 2, own, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TDateHelper::GetDateFormatByIndex(c.index, c.list), c.expected);
    }
}

TEST_F(DateTest, SetPreferredReducesToADefaultAndResetsTheConfirmedFormat)
{
    struct Case {
        const char* what;
        QString format;
        QString expected;
    };
    const Case cases[] = {
        { "German pattern", u"dd.MM.yyyy"_s, u"d/m/y"_s },
        { "ISO pattern", u"yyyy-MM-dd"_s, u"y/m/d"_s },
        { "unknown text", u"whatever"_s, u"m/d/y"_s },
        { "upper case", u"D/M/Y"_s, u"d/m/y"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDateHelper::SetConfirmedDateFormat(Ctx(), u"y/m/d"_s);
        TDateHelper::SetPreferredDateFormat(Ctx(), c.format);
        EXPECT_EQ(TDateHelper::PreferredDateFormat(Ctx()), c.expected);
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), c.expected);
        EXPECT_EQ(TDateHelper::GetCurrentDateFormat(Ctx()), c.expected);
    }
}

TEST_F(DateTest, RescanComparesFormatsByFirstLetter)
{
    TDateHelper::SetConfirmedDateFormat(Ctx(), u"M/D/Y"_s);
    EXPECT_FALSE(TDateHelper::RescanNeeded(Ctx())) << "M/D/Y is m/d/y";
    TDateHelper::SetConfirmedDateFormat(Ctx(), u"D/M/Y"_s);
    EXPECT_TRUE(TDateHelper::RescanNeeded(Ctx()));
    TDateHelper::SetConfirmedAsPreferredDateFormat(Ctx());
    EXPECT_EQ(TDateHelper::PreferredDateFormat(Ctx()), u"D/M/Y"_s);
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(Ctx()), u"d/m/y"_s);
    EXPECT_FALSE(TDateHelper::RescanNeeded(Ctx()));
}

TEST_F(DateTest, NormalizeDateFormatQuotesEverythingButDMY)
{
    struct Case {
        const char* what;
        QString format;
        QString expected;
    };
    const Case cases[] = {
        { "slashes", u"D/M/Y"_s, uR"(D"/"M"/"Y)"_s },
        { "Qt pattern", u"dd.MM.yyyy"_s, uR"(dd"."MM"."yyyy)"_s },
        { "quotes are dropped first", uR"("d"-m)"_s, uR"(d"-"m)"_s },
        { "each character on its own", u"D, M"_s, uR"(D","" "M)"_s },
        { "empty", QString(), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TDateHelper::NormalizeDateFormat(c.format), c.expected);
    }
}

// ---- start-up state --------------------------------------------------------

TEST_F(DateTest, ResetStateStartsFromRegionalSettingsAndToday)
{
    struct Case {
        const char* what;
        QString shortDateFormat;
        QString preferred;
    };
    const Case cases[] = {
        { "US", u"M/d/yyyy"_s, u"m/d/y"_s },
        { "German", u"dd.MM.yyyy"_s, u"d/m/y"_s },
        { "year first starts month first", u"yyyy-MM-dd"_s, u"m/d/y"_s },
        { "upper-case year first", u"YYYY/MM/DD"_s, u"m/d/y"_s },
        { "empty", QString(), u"m/d/y"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRegionalSettings r = TRegionalSettings::english();
        r.shortDateFormat = c.shortDateFormat;
        SetRegional(r);
        ResetTestContext();
        TDateHelper::SetCurrentYear(Ctx(), 1999);
        TDateHelper::SetStatementYear(Ctx(), 1998);
        TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
        TDateHelper::DateDotSeparatorConfirmed(Ctx(), true);
        TDateHelper::SetConfirmedDateFormat(Ctx(), u"y/m/d"_s);

        ResetTestContext();
        EXPECT_EQ(TDateHelper::PreferredDateFormat(Ctx()), c.preferred);
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), c.preferred);
        EXPECT_EQ(TDateHelper::CurrentYear(Ctx()), kToday);
        EXPECT_EQ(TDateHelper::StatementYear(Ctx()), kToday);
        EXPECT_TRUE(TDateHelper::IsDotConsideredAsSeparator(Ctx()));
        TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
        EXPECT_FALSE(TDateHelper::IsDotConsideredAsSeparator(Ctx())) << "dot-confirmed was cleared";
    }
}

TEST_F(DateTest, ResetStateTakesTheContextsDayNotTheApplicationClock)
{
    TRecognitionContext ctx(TRegionalSettings::english(), TFixedClock(QDate(2031, 1, 1)));
    TDateHelper::SetCurrentYear(ctx, 2001);
    TDateHelper::SetStatementYear(ctx, 2001);
    EXPECT_EQ(TDateHelper::CurrentYear(ctx), 2001);
    SetClock(std::make_shared<TFixedClock>(QDate(2040, 1, 1)));
    TDateHelper::ResetState(ctx);
    EXPECT_EQ(TDateHelper::CurrentYear(ctx), 2031);
    EXPECT_EQ(TDateHelper::StatementYear(ctx), 2031);
}

// ---- day counts ------------------------------------------------------------

TEST_F(DateTest, DayCountsStartOn30December1899)
{
    EXPECT_EQ(TDateHelper::DayCount(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(TDateHelper::DayCount(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(TDateHelper::DayCount(QDate(2024, 1, 15)), 45306);
    EXPECT_EQ(TDateHelper::DayCount(QDate()), 0);

    EXPECT_EQ(TDateHelper::ToQDate(45306.99), QDate(2024, 1, 15));
    EXPECT_EQ(TDateHelper::ToQDate(2958465), QDate(9999, 12, 31));
    const double invalid[] = { 0, -3, 2958466, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), 1e300 };
    for (double v : invalid)
        EXPECT_FALSE(TDateHelper::ToQDate(v).isValid()) << v;
}
