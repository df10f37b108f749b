#include "recognition/clock.h"
#include "recognition/regional.h"

#include <gtest/gtest.h>

TEST(Regional, CommaDecimalLocaleUsesSemicolonAsListSeparator)
{
    const TRegionalSettings de = TRegionalSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.decimalSeparator, QChar(u','));
    EXPECT_EQ(de.listSeparator, QChar(u';'));
    EXPECT_EQ(de.dateSeparator, QStringLiteral("."));
    ASSERT_EQ(de.longMonthNames.size(), 12);
    EXPECT_EQ(de.longMonthNames[2], QStringLiteral("März"));
}

TEST(Regional, EnglishIsFixed)
{
    const TRegionalSettings en = TRegionalSettings::english();
    EXPECT_EQ(en.decimalSeparator, QChar(u'.'));
    EXPECT_EQ(en.listSeparator, QChar(u','));
    EXPECT_EQ(en.shortMonthNames[0], QStringLiteral("Jan"));
}

TEST(Regional, SetRegionalReplacesAndCountsGenerations)
{
    const TRegionalSettings saved = Regional();
    const int before = RegionalGeneration();
    TRegionalSettings r = TRegionalSettings::english();
    r.decimalSeparator = u',';
    SetRegional(r);
    EXPECT_EQ(Regional().decimalSeparator, QChar(u','));
    EXPECT_EQ(RegionalGeneration(), before + 1);
    SetRegional(saved);
}

TEST(Clock, FixedClockReplacesAndNullRestores)
{
    SetClock(std::make_shared<TFixedClock>(QDate(2026, 3, 4)));
    EXPECT_EQ(Today(), QDate(2026, 3, 4));
    SetClock(nullptr);
    EXPECT_EQ(Today(), QDate::currentDate());
}
