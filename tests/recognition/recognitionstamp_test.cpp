// When an answer of the date recogniser may be taken over instead of asking
// again: only while everything it read is as it was, and never when the
// question changed that state or the year it may have read has moved on.

#include "datefixture.h"

#include <memory>

namespace {

// Asks whether `text` is a date inside a stamp, as the element typing does.
bool AskStamped(TRecognitionStamp& stamp, const QString& text)
{
    stamp.Begin();
    const bool answer = TDateHelper::IsDate(text);
    stamp.End();
    return answer;
}

TEST_F(DateTest, StampHoldsWhileTheStateStaysTheSame)
{
    TRecognitionStamp stamp;
    EXPECT_FALSE(stamp.StillValid()) << "nothing asked yet";
    AskStamped(stamp, QStringLiteral("1,234.56"));
    EXPECT_TRUE(stamp.StillValid());
    TDateHelper::IsDate(QStringLiteral("01/02/2026")); // no lasting change
    EXPECT_TRUE(stamp.StillValid());
}

TEST_F(DateTest, StampFollowsEveryPartOfTheState)
{
    struct Case {
        const char* what;
        void (*change)();
        void (*restore)();
    };
    const Case cases[] = {
        { "statement year", [] { TDateHelper::SetStatementYear(2019); },
            [] { TDateHelper::SetStatementYear(kToday); } },
        { "current year", [] { TDateHelper::SetCurrentYear(2019); }, [] { TDateHelper::SetCurrentYear(kToday); } },
        { "dot as separator", [] { TDateHelper::ConsiderDotAsSeparator(false); },
            [] { TDateHelper::ConsiderDotAsSeparator(true); } },
        { "dotted dates confirmed", [] { TDateHelper::DateDotSeparatorConfirmed(true); },
            [] { TDateHelper::DateDotSeparatorConfirmed(false); } },
        { "preferred format", [] { TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y")); },
            [] { TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y")); } },
        { "confirmed format", [] { TDateHelper::SetConfirmedDateFormat(QStringLiteral("d/m/y")); },
            [] { TDateHelper::SetConfirmedDateFormat(QStringLiteral("m/d/y")); } },
    };
    for (const Case& c : cases) {
        TRecognitionStamp stamp;
        AskStamped(stamp, QStringLiteral("05.01."));
        ASSERT_TRUE(stamp.StillValid()) << c.what;
        c.change();
        EXPECT_FALSE(stamp.StillValid()) << c.what;
        c.restore();
        EXPECT_TRUE(stamp.StillValid()) << c.what << ": the same values again";
    }
}

TEST_F(DateTest, StampFollowsRegionalSettingsAndTheClock)
{
    TRecognitionStamp stamp;
    AskStamped(stamp, QStringLiteral("15 janv. 2026"));
    ASSERT_TRUE(stamp.StillValid());
    SetRegional(TRegionalSettings::english());
    EXPECT_FALSE(stamp.StillValid()) << "new regional settings, even equal ones";

    AskStamped(stamp, QStringLiteral("15 Jan 2026"));
    ASSERT_TRUE(stamp.StillValid());
    SetClock(std::make_shared<TFixedClock>(QDate(kToday, 12, 15)));
    EXPECT_FALSE(stamp.StillValid()) << "another clock";
}

TEST_F(DateTest, QuestionThatChangedTheStateIsAskedAgain)
{
    // The first unambiguous day-first date teaches the order: asking again
    // would start from the taught state.
    TRecognitionStamp stamp;
    EXPECT_TRUE(AskStamped(stamp, QStringLiteral("25/01/2026")));
    ASSERT_EQ(TDateHelper::ConfirmedDateFormat(), QStringLiteral("d/m/y"));
    EXPECT_FALSE(stamp.StillValid());
    // Asked in the taught state it teaches nothing new.
    EXPECT_TRUE(AskStamped(stamp, QStringLiteral("25/01/2026")));
    EXPECT_TRUE(stamp.StillValid());
}

// A clock whose day the test moves.
class TMovableClock : public TClock {
public:
    QDate today() const override { return Day; }
    QDate Day { 2026, 12, 31 };
};

TEST_F(DateTest, AnswerThatReadTheDateHoldsForItsYearOnly)
{
    auto clock = std::make_shared<TMovableClock>();
    SetClock(clock);
    TDateHelper::SetConfirmedDateFormat(QStringLiteral("d/m/y"));
    // A day above 12 makes the recogniser look at today's year (a date from
    // a current statement may teach the order); here it teaches nothing new.
    TRecognitionStamp stamp;
    EXPECT_TRUE(AskStamped(stamp, QStringLiteral("25/01/2026")));
    ASSERT_TRUE(stamp.StillValid());

    clock->Day = QDate(2026, 1, 1);
    EXPECT_TRUE(stamp.StillValid()) << "another day of the same year";
    clock->Day = QDate(2027, 1, 1);
    EXPECT_FALSE(stamp.StillValid()) << "a new year";

    TRecognitionStamp plain;
    AskStamped(plain, QStringLiteral("01/02/2026"));
    clock->Day = QDate(2030, 1, 1);
    EXPECT_TRUE(plain.StillValid()) << "an answer that never read the date";
}

} // namespace
