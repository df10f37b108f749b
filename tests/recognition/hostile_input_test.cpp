// Every recogniser, fed texts that no statement should contain but a broken
// PDF can deliver: they must answer false, 0 or an empty text, never crash,
// hang or raise.

#include "recognition/amounthelper.h"
#include "common/testcontext.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/matchhelper.h"
#include "recognition/regional.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Far beyond any text a statement line holds, so that any per-character work
// that is not linear shows up as a hanging test.
constexpr qsizetype kHugeLength = 100000;

// A value no recogniser produces, so a test sees whether a false result
// really reset the output to 0.
constexpr double kSentinel = 7777.0;

struct HostileCase {
    const char* what;
    QString text;
};

QString WithNul(const char16_t* text, qsizetype length)
{
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// None of these is a date, an amount, a month or a column title.
std::vector<HostileCase> HostileTexts()
{
    return {
        { "empty", QString() },
        { "blanks and tabs only", u"   \t  \r\n "_s },
        { "100,000 letters", QString(kHugeLength, u'x') },
        { "100,000 digits", QString(kHugeLength, u'9') },
        { "100,000 characters of words", u"word "_s.repeated(kHugeLength / 5) },
        { "100,000 slashes and blanks", u"/ "_s.repeated(kHugeLength / 2) },
        { "control characters", u"\u0001\u0002\u0003\u0007\u0008\u001B\u007F\u0085\u0096"_s },
        { "only NUL characters", QString(3, QChar(0)) },
        { "NUL between letters", WithNul(u"ab\0cd", 5) },
        { "lone high surrogate", QString(QChar(0xD800)) },
        { "lone low surrogate", QString(QChar(0xDC00)) },
        { "surrogates in the wrong order", QString(QChar(0xDC00)) + QChar(0xD800) },
        { "lone surrogates between letters", u"ab"_s + QChar(0xD800) + u"cd"_s + QChar(0xDC00) },
        { "Cyrillic", u"Выписка по счёту"_s },
        { "CJK", u"銀行取引明細書"_s },
        { "Arabic", u"كشف حساب بنكي"_s },
        { "Arabic-Indic digits with Arabic decimal mark", u"\u0663\u0664\u0665\u066B\u0666\u0667"_s },
        { "emoji", u"💳💰🏦"_s },
        { "only punctuation", u"!@#$%^&*()_+-=[]{};':\",./<>?|\\`~"_s },
    };
}

class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = Regional();
        SetRegional(TRegionalSettings::english());
        SetClock(std::make_shared<TFixedClock>(QDate(2026, 12, 14)));
        ResetTestContext();
    }
    void TearDown() override
    {
        SetRegional(FSaved);
        SetClock(nullptr);
        ResetTestContext();
    }

private:
    TRegionalSettings FSaved;
};

void CheckAmounts(const QString& t)
{
    // Normalising only removes and folds characters; at most a sign is added.
    EXPECT_LE(NormalizeAmountText(t).size(), t.trimmed().size() + 1);
    double v = kSentinel;
    EXPECT_FALSE(TryParseAmount(Ctx(), t, v, true));
    EXPECT_EQ(v, 0);
    v = kSentinel;
    EXPECT_FALSE(TryParseAmount(Ctx(), t, v, false));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(IsAmount(Ctx(), t));
    EXPECT_EQ(AmountValue(Ctx(), t), 0);
}

void CheckDates(const QString& t)
{
    double d = kSentinel;
    EXPECT_FALSE(TDateHelper::ConvertDate(Ctx(), t, d, QString(), 0));
    EXPECT_EQ(d, 0);
    d = kSentinel;
    EXPECT_FALSE(TDateHelper::ConvertDate(Ctx(), t, d, 0));
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(TDateHelper::IsDate(Ctx(), t));
    d = 0;
    EXPECT_FALSE(TDateHelper::FindDate(Ctx(), t, d));
    EXPECT_EQ(d, 0);
    double d1 = 0;
    double d2 = 0;
    EXPECT_FALSE(TDateHelper::FindDateRange(Ctx(), t, d1, d2));
    EXPECT_EQ(d1, 0);
    EXPECT_EQ(d2, 0);
    QString s1;
    QString s2;
    EXPECT_FALSE(TDateHelper::TwoDatesTogether(Ctx(), t, s1, s2));
    EXPECT_TRUE(s1.isEmpty());
    EXPECT_TRUE(s2.isEmpty());
    EXPECT_EQ(TDateHelper::LocateMonth(Ctx(), t), 0);
    EXPECT_FALSE(TDateHelper::HasMonth(Ctx(), t));
    // No month name in these texts, so nothing is translated.
    EXPECT_EQ(TDateHelper::MonthToEnglish(t), t);
}

void CheckMatches(const QString& t)
{
    const TKeywordList& all = Keywords::AllHeaders();
    EXPECT_FALSE(TMatchHelper::Match(t, all, true, false)) << "exact";
    EXPECT_FALSE(TMatchHelper::Match(t, all, false, true)) << "starts-with";
    EXPECT_FALSE(TMatchHelper::Match(t, all, false, false)) << "contains";
    // The hostile text as a list of its own, and as the extra item.
    EXPECT_FALSE(TMatchHelper::Match(u"Date"_s, TKeywordList(t), false, false)) << "hostile list";
    EXPECT_FALSE(TMatchHelper::Match(u"Date"_s, TKeywordList(), true, false, t)) << "hostile extra item";
}

} // namespace

TEST_F(HostileInputTest, EveryRecogniserAnswersNo)
{
    for (const HostileCase& c : HostileTexts()) {
        SCOPED_TRACE(c.what);
        CheckAmounts(c.text);
        CheckDates(c.text);
        CheckMatches(c.text);
    }
}

TEST_F(HostileInputTest, NoiseAroundAnAmountIsStrippedOnlyByTheLenientForm)
{
    struct NoisyAmount {
        const char* what;
        QString text;
        double lenient;
    };
    const NoisyAmount cases[] = {
        { "lone surrogate before", QChar(0xD800) + u"45.00"_s, 45 },
        { "lone surrogate after", u"45.00"_s + QChar(0xDC00), 45 },
        { "emoji around", u"💰 1,234.56 💳"_s, 1234.56 },
        { "Cyrillic label", u"Итого 12,50"_s, 12.5 },
        { "NUL inside the number", WithNul(u"45\0.00", 6), 0 },
        { "control character inside the number", u"45\u0007.00"_s, 0 },
        { "digits beyond the length limit", QString(kHugeLength, u'1') + u".00"_s, 0 },
    };
    for (const NoisyAmount& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(IsAmount(Ctx(), c.text));
        EXPECT_DOUBLE_EQ(AmountValue(Ctx(), c.text), c.lenient);
    }
}
