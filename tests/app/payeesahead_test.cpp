#include "app/payeesahead.h"

#include "model/descriptioncleanup.h"
#include "model/modelfixture.h"
#include "recognition/datehelper.h"
#include "recognition/parallelparts.h"

#include <gtest/gtest.h>

namespace {

class PayeesAheadTest : public ModelTest {};

// Enough distinct descriptions to be shared out among threads wherever the
// machine has more than one core, with repeats and a few dates.
QStringList ManyDescriptions(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i) {
        out.append(QStringLiteral("POS PURCHASE STORE %1 MAIN ST").arg(i));
        if (i % 7 == 0)
            out.append(QStringLiteral("POS PURCHASE STORE %1 MAIN ST").arg(i / 7));
        if (i % 50 == 0)
            out.append(QStringLiteral("ONLINE TRANSFER TO SAVINGS 06/%1/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    }
    return out;
}

// Asks about every description in order, once through the answers worked
// out ahead and once as the rows always did, each in its own copy of one
// start state; the payees and what each context learnt must agree.
void ExpectSameAsAskingInOrder(const TRecognitionContext& start, const QStringList& descriptions)
{
    TRecognitionContext ahead(start);
    TRecognitionContext inOrder(start);
    const TPayeesAhead payees(ahead, descriptions);
    for (const QString& d : descriptions)
        ASSERT_EQ(payees.Payee(ahead, d), ExtractPayee(inOrder, d)) << d.toStdString();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(ahead), TDateHelper::PreferredDateFormat(inOrder));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(ahead), TDateHelper::ConfirmedDateFormat(inOrder));
    double a = 0;
    double b = 0;
    EXPECT_EQ(TDateHelper::ConvertDate(ahead, QStringLiteral("03/04"), a, 0),
        TDateHelper::ConvertDate(inOrder, QStringLiteral("03/04"), b, 0));
    EXPECT_EQ(a, b);
}

TEST_F(PayeesAheadTest, SameAnswersAsAskingInOrder)
{
    ExpectSameAsAskingInOrder(Ctx(), ManyDescriptions(1500));
}

TEST_F(PayeesAheadTest, SameAnswersAfterADescriptionTeachesTheDateOrder)
{
    // "13/07/2024" can only be day first: the question that reads it
    // teaches the context, and every later answer comes from that state,
    // not from the one the answers worked out ahead started from.
    QStringList descriptions = ManyDescriptions(800);
    descriptions.insert(400, QStringLiteral("GROCER 13/07/2024"));
    TRecognitionContext probe(Ctx());
    const TDateHelper::TStateIdentity before = TDateHelper::StateIdentity(probe);
    ExtractPayee(probe, descriptions[400]);
    ASSERT_FALSE(TDateHelper::StateIdentity(probe) == before) << "the date should teach the context";
    ExpectSameAsAskingInOrder(Ctx(), descriptions);
}

TEST_F(PayeesAheadTest, AContextThatMovedOnAsksAgain)
{
    const QStringList descriptions = ManyDescriptions(1200);
    TRecognitionContext ctx(Ctx());
    const TPayeesAhead payees(ctx, descriptions);
    TDateHelper::SetStatementYear(ctx, 2019);
    TRecognitionContext reference(ctx);
    for (const QString& d : descriptions)
        ASSERT_EQ(payees.Payee(ctx, d), ExtractPayee(reference, d)) << d.toStdString();
}

TEST_F(PayeesAheadTest, WorksAheadOnlyWhereThreadsShareTheList)
{
    const QStringList longList = ManyDescriptions(1500);
    const TPayeesAhead many(Ctx(), longList);
    if (ParallelPartCount(1500, 256) > 1)
        EXPECT_GT(many.AnswersKept(), 1400);
    else
        EXPECT_EQ(many.AnswersKept(), 0);
    const TPayeesAhead few(Ctx(), ManyDescriptions(20));
    EXPECT_EQ(few.AnswersKept(), 0);
    const TPayeesAhead none;
    EXPECT_EQ(none.AnswersKept(), 0);
    TRecognitionContext ctx(Ctx());
    EXPECT_EQ(none.Payee(ctx, QStringLiteral("POS PURCHASE ACME")), ExtractPayee(ctx, QStringLiteral("POS PURCHASE ACME")));
}

} // namespace
