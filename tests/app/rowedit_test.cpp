// Corrections typed into the grid, read with the statement's recognisers:
// the day/month order and the regional decimal separator of the context, a
// typed date without a year in the row's year, check numbers of digits only.

#include "app/rowedit.h"

#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cctype>

namespace {

struct TEditCase {
    const char* what;
    TEditField field;
    const char* typed;
    bool dayFirst; // "D/M/Y" instead of "M/D/Y"
    bool commaDecimal; // "," as the decimal separator
    bool ok;
    QDate date; // for a date
    double amount = 0; // for an amount
    const char* text = ""; // for a description or check number
};

const TEditCase kCases[] = {
    { "month first", TEditField::Date, "3/9/2024", false, false, true, QDate(2024, 3, 9) },
    { "day first", TEditField::Date, "3/9/2024", true, false, true, QDate(2024, 9, 3) },
    { "no year: the row's", TEditField::Date, "Jan 5", false, false, true, QDate(2019, 1, 5) },
    { "no such day", TEditField::Date, "2/30/2024", false, false, false, {} },
    { "words", TEditField::Date, "tomorrow", false, false, false, {} },
    { "plain amount", TEditField::Amount, "1,234.50", false, false, true, {}, 1234.5 },
    { "parentheses", TEditField::Amount, "(12.00)", false, false, true, {}, -12.0 },
    { "trailing minus", TEditField::Amount, "7.25-", false, false, true, {}, -7.25 },
    { "comma decimal", TEditField::Amount, "1.234,50", false, true, true, {}, 1234.5 },
    { "letters", TEditField::Amount, "12abc", false, false, false, {} },
    { "empty amount", TEditField::Amount, "", false, false, false, {} },
    { "check number", TEditField::CheckNumber, " 1042* ", false, false, true, {}, 0, "1042" },
    { "check number cleared", TEditField::CheckNumber, "", false, false, true, {}, 0, "" },
    { "check with letters", TEditField::CheckNumber, "10A2", false, false, false, {} },
    { "description trimmed", TEditField::Description, "  Rent  ", false, false, true, {}, 0, "Rent" },
    { "blank description", TEditField::Description, "   ", false, false, false, {} },
};

class RowEdit : public ::testing::TestWithParam<TEditCase> { };

TEST_P(RowEdit, ReadsAsTheStatementIsRead)
{
    const TEditCase& c = GetParam();
    TRegionalSettings regional = TRegionalSettings::english();
    if (c.commaDecimal) {
        regional.decimalSeparator = u',';
        regional.thousandSeparator = u'.';
    }
    TRecognitionContext ctx(regional, QDate(2025, 6, 15));
    TDateHelper::SetPreferredDateFormat(ctx, c.dayFirst ? QStringLiteral("D/M/Y") : QStringLiteral("M/D/Y"));
    const TEditValue v = ReadEdit(ctx, c.field, QString::fromUtf8(c.typed), 2019);
    ASSERT_EQ(v.ok, c.ok) << v.error.toStdString();
    if (!c.ok) {
        EXPECT_FALSE(v.error.isEmpty());
        return;
    }
    EXPECT_TRUE(v.error.isEmpty());
    if (c.field == TEditField::Date)
        EXPECT_EQ(TDateHelper::ToQDate(v.number), c.date);
    else if (c.field == TEditField::Amount)
        EXPECT_DOUBLE_EQ(v.number, c.amount);
    else
        EXPECT_EQ(v.text, QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, RowEdit, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.what;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
});

} // namespace
