#include "output/typedinput.h"

#include "recognition/datehelper.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Kind = TTypedCell::Kind;

struct TypedCase {
    const char* what;
    const char* value;
    TColumnKind column;
    Kind kind;
    double number; // for a date, the day below instead
    const char* format;
    QDate day = QDate();
};

// Failure messages name the case.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.what;
}

const QString kPattern = QStringLiteral("MM\"/\"DD\"/\"YYYY");

class TypedCells : public ::testing::TestWithParam<TypedCase> { };

TEST_P(TypedCells, ReadsAsASpreadsheetWould)
{
    const TypedCase& c = GetParam();
    const TTypedCell cell = TypedCell(QString::fromUtf8(c.value), c.column, kPattern, QStringLiteral("/"));
    EXPECT_EQ(cell.kind, c.kind) << c.what;
    const double expected = c.day.isValid() ? TDateHelper::DayCount(c.day) : c.number;
    EXPECT_DOUBLE_EQ(cell.number, expected) << c.what;
    EXPECT_EQ(cell.numberFormat, QString::fromUtf8(c.format)) << c.what;
    if (c.kind == Kind::Text) {
        EXPECT_EQ(cell.text, QString::fromUtf8(c.value)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Output, TypedCells,
    ::testing::Values(TypedCase { "amount", "-12.50", TColumnKind::Number, Kind::Number, -12.5, "0.00" },
        TypedCase { "whole number", "42", TColumnKind::Number, Kind::Number, 42, "" },
        TypedCase { "six decimals", "0.000001", TColumnKind::Number, Kind::Number, 0.000001, "0.000000" },
        TypedCase { "grouped", "1,234,567.5", TColumnKind::Number, Kind::Number, 1234567.5, "#,##0.0" },
        TypedCase { "grouped whole", "1,234", TColumnKind::Number, Kind::Number, 1234, "#,##0" },
        TypedCase { "bad grouping is text", "12,34", TColumnKind::Number, Kind::Text, 0, "" },
        TypedCase { "comma decimal is text", "12,50", TColumnKind::Number, Kind::Text, 0, "" },
        TypedCase { "point without decimals is text", "12.", TColumnKind::Number, Kind::Text, 0, "" },
        TypedCase { "suffix is text", "12.50 EUR", TColumnKind::Number, Kind::Text, 0, "" },
        TypedCase { "lone minus is text", "-", TColumnKind::Number, Kind::Text, 0, "" },
        TypedCase { "empty is blank", "", TColumnKind::Number, Kind::Blank, 0, "" },
        TypedCase {
            "date", "03/07/2024", TColumnKind::Date, Kind::Date, 0, "mm\\/dd\\/yyyy", QDate(2024, 3, 7) },
        TypedCase { "impossible date is text", "02/30/2024", TColumnKind::Date, Kind::Text, 0, "" },
        TypedCase { "number in a date column is text", "20240307", TColumnKind::Date, Kind::Text, 0, "" },
        TypedCase { "empty date is blank", "", TColumnKind::Date, Kind::Blank, 0, "" },
        TypedCase { "digits in a text column stay text", "1045", TColumnKind::Text, Kind::Text, 0, "" },
        TypedCase { "date in a text column stays text", "03/07/2024", TColumnKind::Text, Kind::Text, 0, "" }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
