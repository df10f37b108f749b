// Answers worked out ahead on a thread of their own: the same date answers
// as asking in order, handed out only in the state they were worked out
// in, the same keyword clean-up as the matcher's, the thread stopping at a
// question that teaches and staying a bounded number of pages ahead of the
// reader.

#include "recognition/answersahead.h"

#include "recognition/amounthelper.h"
#include "recognition/matchhelper.h"

#include "datefixture.h"

#include "common/testcontext.h"

#include <QStringList>

#include <chrono>
#include <thread>

namespace {

class AnswersAheadTest : public DateTest {
protected:
    static QString Same(const QString& s) { return s; }

    // `pages` pages, each with every text of `texts`, numbered by page so
    // that pages share some texts and differ in others.
    static TAnswersAhead::TPageTexts PagesOf(const QStringList& texts, int pages)
    {
        TAnswersAhead::TPageTexts out(static_cast<std::size_t>(pages));
        for (int p = 0; p < pages; ++p) {
            for (const QString& t : texts)
                out[static_cast<std::size_t>(p)].push_back(t);
            out[static_cast<std::size_t>(p)].push_back(QStringLiteral("%1.50").arg(p));
        }
        return out;
    }

    // Waits (a bounded time) until the thread has finished `pages` pages.
    static void AwaitDone(const TAnswersAhead& ahead, std::size_t pages)
    {
        for (int i = 0; i < 2000 && ahead.PagesDone() < pages; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

const QStringList kTexts { QStringLiteral("03/04/2024"), QStringLiteral("03/04"), QStringLiteral("Jan 5"),
    QStringLiteral("PURCHASE"), QStringLiteral("-52.10"), QStringLiteral("5 Jan 2024"), QStringLiteral("12.10") };

TEST_F(AnswersAheadTest, AnswersAsAskingInOrderAndOnlyInItsState)
{
    TRecognitionContext& ctx = Ctx();
    TDateHelper::SetStatementYear(ctx, 2024);
    const TRecognitionContext reference(ctx);
    TAnswersAhead ahead(ctx, PagesOf(kTexts, 6), 0, &AnswersAheadTest::Same);
    AwaitDone(ahead, 6);
    ASSERT_EQ(ahead.PagesDone(), 6u);
    const QString format = TDateHelper::GetCurrentDateFormat(ctx);
    for (std::size_t page = 0; page < 6; ++page) {
        ahead.Reached(page);
        for (const QString& text : kTexts) {
            TRecognitionContext fresh(reference);
            double expected = 0;
            const bool ok = TDateHelper::ConvertDate(fresh, text, expected, format, 0);
            const TDateAnswer* a = ahead.Find(TDateHelper::StateIdentity(ctx), text, format, 0);
            ASSERT_NE(a, nullptr) << text.toStdString();
            EXPECT_EQ(a->ok, ok) << text.toStdString();
            EXPECT_EQ(a->date, expected) << text.toStdString();
            // The converter of this thread takes it, with the same answer.
            double viaConverter = 0;
            EXPECT_EQ(TDateHelper::ConvertDate(ctx, text, viaConverter, format, 0), ok);
            EXPECT_EQ(viaConverter, expected);
        }
    }
    const TDateHelper::TStateIdentity state = TDateHelper::StateIdentity(ctx);
    EXPECT_EQ(ahead.Find(state, QStringLiteral("03/04"), format, 2019), nullptr) << "another year";
    EXPECT_EQ(ahead.Find(state, QStringLiteral("03/04"), QStringLiteral("dd.MM.yyyy"), 0), nullptr) << "another format";
    EXPECT_EQ(ahead.Find(state, QStringLiteral("04/05"), format, 0), nullptr) << "a text not asked ahead";
    TDateHelper::SetStatementYear(ctx, 2019);
    EXPECT_EQ(ahead.Find(TDateHelper::StateIdentity(ctx), QStringLiteral("03/04"), format, 0), nullptr)
        << "the context has moved on";
    TRecognitionContext copy(ctx);
    EXPECT_EQ(ahead.Find(TDateHelper::StateIdentity(copy), QStringLiteral("03/04"), format, 0), nullptr)
        << "another context";
}

TEST_F(AnswersAheadTest, StopsAtAQuestionThatTeaches)
{
    // "25/03/2024" can only be read day first: the copy learns the order,
    // so nothing after it on its page, nor any later page, is answered.
    TAnswersAhead::TPageTexts pages = PagesOf(kTexts, 5);
    pages[2].insert(pages[2].begin() + 1, QStringLiteral("25/03/2024"));
    pages[2].push_back(QStringLiteral("11/11/2011"));
    TRecognitionContext& ctx = Ctx();
    TAnswersAhead ahead(ctx, std::move(pages), 0, &AnswersAheadTest::Same);
    AwaitDone(ahead, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ahead.PagesDone(), 3u);
    const QString format = TDateHelper::GetCurrentDateFormat(ctx);
    const TDateHelper::TStateIdentity state = TDateHelper::StateIdentity(ctx);
    ahead.Reached(2);
    EXPECT_NE(ahead.Find(state, kTexts[0], format, 0), nullptr) << "asked before the teaching question";
    EXPECT_EQ(ahead.Find(state, QStringLiteral("25/03/2024"), format, 0), nullptr);
    EXPECT_EQ(ahead.Find(state, QStringLiteral("11/11/2011"), format, 0), nullptr);
    ahead.Reached(3);
    EXPECT_EQ(ahead.Find(state, kTexts[0], format, 0), nullptr);
}

TEST_F(AnswersAheadTest, StaysABoundedNumberOfPagesAheadAndSkipsPassedPages)
{
    const std::size_t pages = kAnswersPagesAhead * 4;
    TRecognitionContext& ctx = Ctx();
    TAnswersAhead ahead(ctx, PagesOf(kTexts, static_cast<int>(pages)), 0, &AnswersAheadTest::Same);
    AwaitDone(ahead, kAnswersPagesAhead);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ahead.PagesDone(), kAnswersPagesAhead);
    // The reader jumps far ahead: the pages between are not read.
    ahead.Reached(pages - 2);
    AwaitDone(ahead, pages);
    EXPECT_EQ(ahead.PagesDone(), pages);
    const QString format = TDateHelper::GetCurrentDateFormat(ctx);
    EXPECT_NE(ahead.Find(TDateHelper::StateIdentity(ctx), QStringLiteral("%1.50").arg(pages - 2), format, 0), nullptr);
}

TEST_F(AnswersAheadTest, AskingFromTheQuestionsText)
{
    // The walk asks about a piece as it types it, not as printed.
    TRecognitionContext& ctx = Ctx();
    TAnswersAhead ahead(ctx, PagesOf({ QStringLiteral("  03/04/2024_") }, 1), 0,
        [](const QString& s) { return s.trimmed().chopped(1); });
    AwaitDone(ahead, 1);
    ahead.Reached(0);
    const QString format = TDateHelper::GetCurrentDateFormat(ctx);
    const TDateAnswer* a = ahead.Find(TDateHelper::StateIdentity(ctx), QStringLiteral("03/04/2024"), format, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ok);
    EXPECT_EQ(a->date, At13(2024, 3, 4));
}

TEST_F(AnswersAheadTest, CleansEveryTextOfItsPagesAsTheMatcherDoes)
{
    const QStringList texts { QStringLiteral("Payment s received"), QStringLiteral("Date"),
        QStringLiteral("Baße-Straße #12"), QStringLiteral(" (Opening) balance: "), QString() };
    TRecognitionContext& ctx = Ctx();
    // Cleaned before the answers ahead exist: CleanValue then consults them.
    QStringList expected;
    for (const QString& text : texts)
        expected.append(TMatchHelper::CleanValue(text));
    TAnswersAhead ahead(ctx, PagesOf(texts, 2), 0, &AnswersAheadTest::Same);
    AwaitDone(ahead, 2);
    for (std::size_t page = 0; page < 2; ++page) {
        ahead.Reached(page);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString* cleaned = ahead.Cleaned(texts[i]);
            ASSERT_NE(cleaned, nullptr) << texts[i].toStdString();
            EXPECT_EQ(*cleaned, expected[i]) << texts[i].toStdString();
            EXPECT_EQ(cleaned->isNull(), expected[i].isNull()) << texts[i].toStdString();
        }
        EXPECT_EQ(ahead.Cleaned(QStringLiteral("%1.50").arg(1 - page)), nullptr) << "another page's text";
    }
    // The matcher of this thread takes them, with the same answers.
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Payment s received"), TKeywordList(QStringLiteral(R"("PAYMENT_S")")), false, true));
    EXPECT_FALSE(TMatchHelper::Match(QStringLiteral("Payment s received"), TKeywordList(QStringLiteral(R"("PAYMENTS")")), false, true));
}

TEST_F(AnswersAheadTest, TellsAmountsForItsDecimalSeparatorOnly)
{
    const QStringList texts { QStringLiteral("-52.10"), QStringLiteral("1,234.56"), QStringLiteral("52,10"),
        QStringLiteral("(12.00)"), QStringLiteral("12.00 CR"), QStringLiteral("03/04"), QStringLiteral("PURCHASE"),
        QStringLiteral("$5"), QString() };
    TRecognitionContext& ctx = Ctx();
    // Asked before the answers ahead exist: IsAmount then consults them.
    std::vector<bool> expected;
    for (const QString& text : texts)
        expected.push_back(IsAmount(ctx, text));
    TAnswersAhead ahead(ctx, PagesOf(texts, 1), 0, &AnswersAheadTest::Same);
    AwaitDone(ahead, 1);
    ahead.Reached(0);
    const QChar separator = ctx.Regional().decimalSeparator;
    const QChar other = separator == u'.' ? QChar(u',') : QChar(u'.');
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const bool* a = ahead.Amount(separator, texts[i]);
        ASSERT_NE(a, nullptr) << texts[i].toStdString();
        EXPECT_EQ(*a, expected[static_cast<std::size_t>(i)]) << texts[i].toStdString();
        EXPECT_EQ(ahead.Amount(other, texts[i]), nullptr) << texts[i].toStdString();
    }
    EXPECT_TRUE(*ahead.Amount(separator, QStringLiteral("-52.10")));
    EXPECT_FALSE(*ahead.Amount(separator, QStringLiteral("PURCHASE")));
}

} // namespace
