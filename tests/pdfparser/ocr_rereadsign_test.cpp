// An amount read a second time keeps the sign the first reading saw.

#include "pdfparser/ocr/rereadsign.h"

#include <gtest/gtest.h>

namespace {

TEST(RereadSign, TheSecondReadingsDigitsWithTheFirstReadingsSign)
{
    const struct {
        const char* first;
        const char* again;
        const char* kept;
    } cases[] = {
        { "-$827.69", "$827.69", "-$827.69" },
        { "-1,284.50", "1,234.50", "-1,234.50" }, // the digits of the second
        { "(35.00)", "35.00", "(35.00)" },
        { "82.40-", "82.40", "82.40-" },
        { "12.00CR", "12.00", "12.00CR" },
        { "12.00Dr", "12.00", "12.00Dr" },
        // The second reading's own sign or mark stands.
        { "1,234.50", "-1,234.50", "-1,234.50" },
        { "-5.00", "5.00-", "5.00-" },
        { "45.00", "45.00DR", "45.00DR" },
        // Nothing to give, or nothing read again.
        { "45.00", "45.60", "45.60" },
        { "-5.00", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithSignOfFirstReading(QString::fromUtf8(c.first), QString::fromUtf8(c.again)),
            QString::fromUtf8(c.kept))
            << c.first << " / " << c.again;
}

} // namespace
