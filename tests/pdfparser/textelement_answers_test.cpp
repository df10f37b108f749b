// An element keeps its type, amount and date between questions; every answer
// must still be the one asking afresh gives once what it depends on has
// changed: the text, the year, the date recogniser's state, the regional
// settings.

#include "textelement_fixture.h"
#include "common/testcontext.h"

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
    TTextElement e(Ctx(), QStringLiteral("15 Jan"));
    ASSERT_TRUE(e.isDate());
    EXPECT_EQ(e.DateValue(), TDateHelper::DayCount(QDate(2026, 1, 15)) + 780.0 / 1440.0);
    TDateHelper::SetStatementYear(Ctx(), 2023);
    EXPECT_EQ(e.DateValue(), TDateHelper::DayCount(QDate(2023, 1, 15)) + 780.0 / 1440.0)
        << "the statement year learnt later";
    e.SetYear(2020);
    EXPECT_EQ(e.DateValue(), TDateHelper::DayCount(QDate(2020, 1, 15)) + 780.0 / 1440.0) << "its own year";
    e.SetValue(QStringLiteral("16 Jan"));
    EXPECT_EQ(e.DateValue(), TDateHelper::DayCount(QDate(2020, 1, 16)) + 780.0 / 1440.0) << "a new text";
}

TEST_F(TextElementTest, AmountFollowsItsContextsDecimalMark)
{
    TRecognitionContext comma(WithDecimalComma(), QDate(2026, 12, 14));
    const TTextElement english(Ctx(), QStringLiteral("1,234"));
    const TTextElement european(comma, QStringLiteral("1,234"));
    EXPECT_EQ(english.AmountValue(), 1234.0);
    EXPECT_EQ(european.AmountValue(), 1.234);
    EXPECT_EQ(european.isAmount(), TTextElement::CheckIfAmount(comma, QStringLiteral("1,234")));
    SetRegional(WithDecimalComma());
    EXPECT_EQ(english.AmountValue(), 1234.0) << "the application's settings are not the element's context";
    SetRegional(TRegionalSettings::english());
}

TEST_F(TextElementTest, RetypingFollowsTheDotState)
{
    // "05.01.2026" is a date while a dot separates date parts (typing it
    // confirms dotted dates), and no amount either way; typed again after the
    // dot stopped counting it is text.
    TTextElement e(Ctx(), QStringLiteral("05.01.2026"));
    EXPECT_TRUE(e.isDate());
    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isDate()) << "the confirmed dotted dates keep the dot";
    TDateHelper::DateDotSeparatorConfirmed(Ctx(), false);
    e.SetValue(e.Value());
    EXPECT_FALSE(e.isDate());
    TDateHelper::ConsiderDotAsSeparator(Ctx(), true);
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isDate());
    e.SetTreatAsText(true);
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isText()) << "forced text stays text when the type is taken over";
}

TEST_F(TextElementTest, AmountAnswersFollowTheText)
{
    TTextElement e(Ctx(), QStringLiteral("25.00"));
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
