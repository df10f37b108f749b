// Kept answers of the date converter: the same answers, and the same
// learning, as asking afresh every time.

#include "recognition/dateanswers.h"

#include "datefixture.h"

#include "common/testcontext.h"

#include <QStringList>

namespace {

class DateAnswersTest : public DateTest {
protected:
    // What a context has learnt, as the converter's callers can see it.
    static QString Learnt(const TRecognitionContext& ctx)
    {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(TDateHelper::PreferredDateFormat(ctx), TDateHelper::ConfirmedDateFormat(ctx))
            .arg(TDateHelper::StatementYear(ctx))
            .arg(TDateHelper::IsDotConsideredAsSeparator(ctx))
            .arg(TDateHelper::HasStatementPeriod(ctx));
    }
};

TEST_F(DateAnswersTest, AStatementsQuestionsAnswerAsIfAskedAfresh)
{
    // The questions of a statement, repeated, with learning in between:
    // dates only one order reads, a settled period and year, dotted dates,
    // and texts that are no date. Before each question a copy of the context
    // (a context of its own, which has kept no answers) is asked the same;
    // both must answer alike and learn alike.
    const QStringList texts { QStringLiteral("03/04/2024"), QStringLiteral("12.10"), QStringLiteral("03/04"),
        QStringLiteral("25/03/2024"), QStringLiteral("03/04/2024"), QStringLiteral("03/04"),
        QStringLiteral("1.5.2024"), QStringLiteral("12.10"), QStringLiteral("Jan 5"), QStringLiteral("PURCHASE"),
        QStringLiteral("31.12.23"), QStringLiteral("03/04"), QStringLiteral("5 Jan 2024"),
        QStringLiteral("BALANCE 03/04"), QStringLiteral("12.10") };
    TRecognitionContext& ctx = Ctx();
    int kept = 0;
    for (int round = 0; round < 3; ++round) {
        if (round == 1) {
            TDateHelper::SetStatementPeriod(ctx, TDateHelper::DayCount(QDate(2023, 12, 20)),
                TDateHelper::DayCount(QDate(2024, 1, 19)));
            TDateHelper::SetStatementYear(ctx, 2024);
        }
        if (round == 2)
            TDateHelper::SetPreferredDateFormat(ctx, QStringLiteral("dd.MM.yyyy"));
        for (const QString& text : texts) {
            for (const int year : { 0, -1, 2019 }) {
                SCOPED_TRACE(QStringLiteral("round %1, %2, year %3").arg(round).arg(text).arg(year).toStdString());
                TRecognitionContext fresh(ctx);
                const bool wasKept
                    = KeptDateAnswer(TDateHelper::StateIdentity(ctx), text, QString(), year) != nullptr;
                kept += wasKept ? 1 : 0;
                double expected = -1;
                double got = -1;
                const bool expectedOk = TDateHelper::ConvertDate(fresh, text, expected, QString(), year);
                const bool ok = TDateHelper::ConvertDate(ctx, text, got, QString(), year);
                EXPECT_EQ(ok, expectedOk);
                EXPECT_EQ(got, expected);
                EXPECT_EQ(Learnt(ctx), Learnt(fresh));
            }
        }
    }
    // The repeats were answered from the kept ones, or the comparison
    // proves nothing about them.
    EXPECT_GT(kept, 20);
}

TEST_F(DateAnswersTest, AnAnswerIsKeptForItsStateOnly)
{
    TRecognitionContext& ctx = Ctx();
    double d = 0;
    ASSERT_TRUE(TDateHelper::ConvertDate(ctx, QStringLiteral("03/04/2024"), d, QString(), 0));
    EXPECT_EQ(d, At13(2024, 3, 4));
    ASSERT_NE(KeptDateAnswer(TDateHelper::StateIdentity(ctx), QStringLiteral("03/04/2024"), QString(), 0), nullptr);
    // Another order learnt: the same text is another day, asked afresh.
    TDateHelper::SetPreferredDateFormat(ctx, QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(KeptDateAnswer(TDateHelper::StateIdentity(ctx), QStringLiteral("03/04/2024"), QString(), 0), nullptr);
    ASSERT_TRUE(TDateHelper::ConvertDate(ctx, QStringLiteral("03/04/2024"), d, QString(), 0));
    EXPECT_EQ(d, At13(2024, 4, 3));
    // A copy is a context of its own: nothing kept for it yet.
    const TRecognitionContext copy(ctx);
    EXPECT_EQ(KeptDateAnswer(TDateHelper::StateIdentity(copy), QStringLiteral("03/04/2024"), QString(), 0), nullptr);
}

} // namespace
