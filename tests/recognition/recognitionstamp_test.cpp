// When an answer of the date recogniser may be taken over instead of asking
// again: only while everything it read is as it was, and never when the
// question changed that state or the year it may have read has moved on.

#include "datefixture.h"
#include "common/testcontext.h"

#include <memory>

namespace {

// Asks whether `text` is a date inside a stamp, as the element typing does.
bool AskStamped(TRecognitionStamp& stamp, const QString& text)
{
    stamp.Begin(Ctx());
    const bool answer = TDateHelper::IsDate(Ctx(), text);
    stamp.End(Ctx());
    return answer;
}

TEST_F(DateTest, StampHoldsWhileTheStateStaysTheSame)
{
    TRecognitionStamp stamp;
    EXPECT_FALSE(stamp.StillValid(Ctx())) << "nothing asked yet";
    AskStamped(stamp, QStringLiteral("1,234.56"));
    EXPECT_TRUE(stamp.StillValid(Ctx()));
    TDateHelper::IsDate(Ctx(), QStringLiteral("01/02/2026")); // no lasting change
    EXPECT_TRUE(stamp.StillValid(Ctx()));
}

TEST_F(DateTest, StampFollowsEveryPartOfTheState)
{
    struct Case {
        const char* what;
        void (*change)();
        void (*restore)();
    };
    const Case cases[] = {
        { "statement year", [] { TDateHelper::SetStatementYear(Ctx(), 2019); },
            [] { TDateHelper::SetStatementYear(Ctx(), kToday); } },
        { "current year", [] { TDateHelper::SetCurrentYear(Ctx(), 2019); }, [] { TDateHelper::SetCurrentYear(Ctx(), kToday); } },
        { "dot as separator", [] { TDateHelper::ConsiderDotAsSeparator(Ctx(), false); },
            [] { TDateHelper::ConsiderDotAsSeparator(Ctx(), true); } },
        { "dotted dates confirmed", [] { TDateHelper::DateDotSeparatorConfirmed(Ctx(), true); },
            [] { TDateHelper::DateDotSeparatorConfirmed(Ctx(), false); } },
        { "preferred format", [] { TDateHelper::SetPreferredDateFormat(Ctx(), QStringLiteral("d/m/y")); },
            [] { TDateHelper::SetPreferredDateFormat(Ctx(), QStringLiteral("m/d/y")); } },
        { "confirmed format", [] { TDateHelper::SetConfirmedDateFormat(Ctx(), QStringLiteral("d/m/y")); },
            [] { TDateHelper::SetConfirmedDateFormat(Ctx(), QStringLiteral("m/d/y")); } },
    };
    for (const Case& c : cases) {
        TRecognitionStamp stamp;
        AskStamped(stamp, QStringLiteral("05.01."));
        ASSERT_TRUE(stamp.StillValid(Ctx())) << c.what;
        c.change();
        EXPECT_FALSE(stamp.StillValid(Ctx())) << c.what;
        c.restore();
        EXPECT_TRUE(stamp.StillValid(Ctx())) << c.what << ": the same values again";
    }
}

TEST_F(DateTest, StampBelongsToItsContext)
{
    TRecognitionStamp stamp;
    AskStamped(stamp, QStringLiteral("15 janv. 2026"));
    ASSERT_TRUE(stamp.StillValid(Ctx()));
    SetRegional(TRegionalSettings::english());
    SetClock(std::make_shared<TFixedClock>(QDate(kToday + 3, 12, 15)));
    EXPECT_TRUE(stamp.StillValid(Ctx())) << "the application's settings and clock are not the context's";

    const TRecognitionContext copy(Ctx());
    EXPECT_FALSE(stamp.StillValid(copy)) << "a copy goes its own way";
    const TRecognitionContext equal(TRegionalSettings::english(), QDate(kToday, 12, 14));
    EXPECT_FALSE(stamp.StillValid(equal)) << "another context, even an equal one";
}

TEST_F(DateTest, QuestionThatChangedTheStateIsAskedAgain)
{
    // The first unambiguous day-first date teaches the order: asking again
    // would start from the taught state.
    TRecognitionStamp stamp;
    EXPECT_TRUE(AskStamped(stamp, QStringLiteral("25/01/2026")));
    ASSERT_EQ(TDateHelper::ConfirmedDateFormat(Ctx()), QStringLiteral("d/m/y"));
    EXPECT_FALSE(stamp.StillValid(Ctx()));
    // Asked in the taught state it teaches nothing new.
    EXPECT_TRUE(AskStamped(stamp, QStringLiteral("25/01/2026")));
    EXPECT_TRUE(stamp.StillValid(Ctx()));
}

// A clock whose day the test moves.
class TMovableClock : public TClock {
public:
    QDate today() const override { return Day; }
    QDate Day = QDate(2026, 12, 14);
};

TEST_F(DateTest, ContextReadsItsClockOnce)
{
    TMovableClock clock;
    TRecognitionContext ctx(TRegionalSettings::english(), clock);
    TRecognitionStamp stamp;
    stamp.Begin(ctx);
    double day = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(ctx, QStringLiteral("01/02/2026"), day, 0));
    stamp.End(ctx);
    clock.Day = QDate(2040, 1, 1);
    EXPECT_EQ(ctx.Today(), QDate(2026, 12, 14));
    EXPECT_TRUE(stamp.StillValid(ctx)) << "a new year on the clock changes nothing the context answers";
}

} // namespace
