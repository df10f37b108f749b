#include "recognition/amountmark.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

struct TMarkCase {
    const char* text;
    TAmountMark mark;
};

TEST(AmountMark, ReadsTheMarkAfterTheNumber)
{
    const TMarkCase cases[] = {
        { "1,200.00 CR", TAmountMark::Credit },
        { "20.00Cr", TAmountMark::Credit },
        { "1.200,00 H", TAmountMark::Credit },
        { "85.40 DR", TAmountMark::Debit },
        { "900.00Dr", TAmountMark::Debit },
        { "45.00DB", TAmountMark::Debit },
        { "85,40 S", TAmountMark::Debit },
        { "85.40-OD", TAmountMark::Debit },
        { "85.40 OD", TAmountMark::Debit },
        // Signs are no marks: their meaning depends on the kind of statement.
        { "85.40-", TAmountMark::None },
        { "-85.40", TAmountMark::None },
        { "(85.40)", TAmountMark::None },
        { "45.00 USD", TAmountMark::None },
        { "CR", TAmountMark::None },
        { "", TAmountMark::None },
    };
    for (const TMarkCase& c : cases)
        EXPECT_EQ(AmountMark(QString::fromUtf8(c.text)), c.mark) << c.text;
}

TEST(AmountMark, ReadsAMarkStandingAlone)
{
    const TMarkCase cases[] = {
        { "Cr", TAmountMark::Credit },
        { " CR ", TAmountMark::Credit },
        { "H", TAmountMark::Credit },
        { "Dr", TAmountMark::Debit },
        { "S", TAmountMark::Debit },
        { "Credit", TAmountMark::None },
        { "85.40", TAmountMark::None },
    };
    for (const TMarkCase& c : cases)
        EXPECT_EQ(MarkWord(QString::fromUtf8(c.text)), c.mark) << c.text;
}

} // namespace
