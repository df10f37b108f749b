// An element keeps its type, amount and date between questions; every answer
// must still be the one asking afresh gives once what it depends on has
// changed: the text, the year, the date recogniser's state, the regional
// settings.

#include "textelement_fixture.h"

#include "recognition/amounthelper.h"

namespace {

TRegionalSettings WithDecimalComma()
{
    TRegionalSettings r = TRegionalSettings::english();
    r.decimalSeparator = u',';
    r.thousandSeparator = u'.';
    return r;
}

TEST_F(TextElementTest, DateFollowsItsYearAndTheStatementYear)
{
    TTextElement e(QStringLiteral("15 Jan"));
    ASSERT_TRUE(e.isDate());
    EXPECT_EQ(e.DateValue(), TDateHelper::DayCount(QDate(2026, 1, 15)) + 780.0 / 1440.0);
    TDateHelper::SetStatementYear(2023);
    EXPECT_EQ(e.DateValue(), TDateHelper::DayCount(QDate(2023, 1, 15)) + 780.0 / 1440.0)
        << "the statement year learnt later";
    e.SetYear(2020);
    EXPECT_EQ(e.DateValue(), TDateHelper::DayCount(QDate(2020, 1, 15)) + 780.0 / 1440.0) << "its own year";
    e.SetValue(QStringLiteral("16 Jan"));
    EXPECT_EQ(e.DateValue(), TDateHelper::DayCount(QDate(2020, 1, 16)) + 780.0 / 1440.0) << "a new text";
}

TEST_F(TextElementTest, AmountFollowsTheRegionalDecimalMark)
{
    TTextElement e(QStringLiteral("1,234"));
    const double before = e.AmountValue();
    const bool wasAmount = e.isAmount();
    ASSERT_EQ(before, 1234.0);
    SetRegional(WithDecimalComma());
    ASSERT_EQ(AmountValue(QStringLiteral("1,234")), 1.234) << "the fixture: the comma is the decimal mark now";
    EXPECT_EQ(e.AmountValue(), AmountValue(QStringLiteral("1,234")));
    EXPECT_EQ(e.isAmount(), e.ElementType() == tenumber && TTextElement::CheckIfAmount(QStringLiteral("1,234")));
    SetRegional(TRegionalSettings::english());
    EXPECT_EQ(e.AmountValue(), before);
    EXPECT_EQ(e.isAmount(), wasAmount);
}

TEST_F(TextElementTest, RetypingFollowsTheDotState)
{
    // "05.01.2026" is a date while a dot separates date parts (typing it
    // confirms dotted dates), and no amount either way; typed again after the
    // dot stopped counting it is text.
    TTextElement e(QStringLiteral("05.01.2026"));
    EXPECT_TRUE(e.isDate());
    TDateHelper::ConsiderDotAsSeparator(false);
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isDate()) << "the confirmed dotted dates keep the dot";
    TDateHelper::DateDotSeparatorConfirmed(false);
    e.SetValue(e.Value());
    EXPECT_FALSE(e.isDate());
    TDateHelper::ConsiderDotAsSeparator(true);
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isDate());
    e.SetTreatAsText(true);
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isText()) << "forced text stays text when the type is taken over";
}

TEST_F(TextElementTest, AmountAnswersFollowTheText)
{
    TTextElement e(QStringLiteral("25.00"));
    EXPECT_TRUE(e.isAmount());
    EXPECT_EQ(e.AmountValue(), 25.0);
    e.SetValue(QStringLiteral("Coffee"));
    EXPECT_FALSE(e.isAmount());
    EXPECT_EQ(e.AmountValue(), 0.0);
    e.SetValue(QStringLiteral("*7.50"));
    EXPECT_EQ(e.Value(), QStringLiteral("7.50"));
    EXPECT_TRUE(e.isAmount());
    EXPECT_EQ(e.AmountValue(), 7.5);
}

} // namespace
