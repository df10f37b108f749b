// A plain number ("1,234.56", "-45.00") skips the amount clean-up's mark
// searches. It must come out exactly as through the whole clean-up: a
// leading blank sends the same text down the full path, which trims it away
// before it could change anything.

#include "recognition/amounthelper.h"
#include "common/testcontext.h"
#include "recognition/regional.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class AmountPlainNumberTest : public ::testing::TestWithParam<QChar> {
protected:
    void SetUp() override
    {
        FSaved = Regional();
        TRegionalSettings r = TRegionalSettings::english();
        r.decimalSeparator = GetParam();
        r.thousandSeparator = GetParam() == u'.' ? u',' : u'.';
        SetRegional(r);
        ResetTestContext();
    }
    void TearDown() override
    {
        SetRegional(FSaved);
        ResetTestContext();
    }

    static void ExpectSamePaths(const QString& text)
    {
        const QString fullPath = u' ' + text;
        EXPECT_EQ(NormalizeAmountText(text), NormalizeAmountText(fullPath)) << text.toStdString();
        for (bool strict : { true, false }) {
            double fast = -1;
            double full = -1;
            EXPECT_EQ(TryParseAmount(Ctx(), text, fast, strict), TryParseAmount(Ctx(), fullPath, full, strict))
                << text.toStdString() << (strict ? " strict" : " lenient");
            EXPECT_EQ(fast, full) << text.toStdString();
        }
    }

private:
    TRegionalSettings FSaved;
};

TEST_P(AmountPlainNumberTest, ReadAsThroughTheWholeCleanUp)
{
    const char* const samples[] = { "1,234.56", "-45.00", "137.70", "8,188.53", "1.234,56", "12,34", "12,", "1,5",
        "-", "", "0", "-0.00", "1.234.567", "12.05.20", "1,234,567.89", "999999999999.99", "1000000000000",
        ",5", ".5", "-,50", "1,2345" };
    for (const char* s : samples)
        ExpectSamePaths(QString::fromLatin1(s));
}

TEST_P(AmountPlainNumberTest, RandomPlainNumbersReadAsThroughTheWholeCleanUp)
{
    std::mt19937 random(77);
    const char body[] = "0123456789012345678901234567890123456789,.";
    std::uniform_int_distribution<size_t> pick(0, sizeof(body) - 2);
    for (int round = 0; round < 3000; ++round) {
        QString s = round % 3 == 0 ? QStringLiteral("-") : QString();
        const int length = int(random() % 14);
        for (int i = 0; i < length; ++i)
            s.append(QChar::fromLatin1(body[pick(random)]));
        ExpectSamePaths(s);
    }
}

INSTANTIATE_TEST_SUITE_P(Recognition, AmountPlainNumberTest, ::testing::Values(QChar(u'.'), QChar(u',')),
    [](const auto& info) { return info.param == u'.' ? std::string("DotDecimal") : std::string("CommaDecimal"); });

} // namespace
