// A text of digits, blanks and punctuation skips the converter's word steps.
// It must come out exactly as through the full path: a trailing no-break
// space sends the same text down the full path (it is not ASCII) and is
// trimmed away there before it could change anything.

#include "datefixture.h"
#include "common/testcontext.h"

#include <random>

namespace {

// Holds what the two paths could differ in: the return value, the date, and the confirmed format
// that the conversion leaves behind in the context.
struct TOutcome {
    bool ok = false;
    double date = 0;
    QString confirmed;
};

TOutcome Convert(const QString& text, const QString& format, int year)
{
    // The confirmed format lives in the shared context, so it is put back before each conversion.
    // Otherwise the second of two compared calls would start from whatever the first one had left
    // there.
    TDateHelper::SetConfirmedDateFormat(Ctx(), QStringLiteral("m/d/y"));
    TOutcome o;
    o.ok = TDateHelper::ConvertDate(Ctx(), text, o.date, format, year);
    o.confirmed = TDateHelper::ConfirmedDateFormat(Ctx());
    return o;
}

void ExpectSamePaths(const QString& text, const char* what)
{
    const QString fullPath = text + QChar(0x00A0);
    // The orders disagree on purpose: "01/02/2024" is January 2 under m/d/y and February 1 under
    // d/m/y, so a path that ignored the order handed in would show.
    for (const QString& format : { QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("Y/m/d") }) {
        for (int year : { 0, -1, 2019 }) {
            const TOutcome fast = Convert(text, format, year);
            const TOutcome full = Convert(fullPath, format, year);
            EXPECT_EQ(fast.ok, full.ok) << what << " " << text.toStdString() << " " << format.toStdString();
            EXPECT_EQ(fast.date, full.date) << what << " " << text.toStdString();
            EXPECT_EQ(fast.confirmed, full.confirmed) << what << " " << text.toStdString();
        }
    }
}

TEST_F(DateTest, LetterFreeTextsConvertAsThroughEveryStep)
{
    const char* const samples[] = { "01/15/2024", "15/01/2024", "1/2", "25/12", "2024-01-15", "15.01.2024",
        "15.01.", "20240115", "150124", "12 15 2024", "15 01", "01/15/2024 9:05", "10:30", "12:30:45 01/02/2024",
        "1,234.56", "-45.00", "$12.00", "+1/2", "8,188.53", "#12/05", "12 - 05 - 2024", "01'02'24", "0/0/0",
        "31/31/31", "29/02/2023", " 01/15/2024 ", "(01/15/2024)", "1.5", "99", "2024", "/01/15", "01//15",
        "01/15/", "1/2/3/4", "20240115/", "0/5" };
    for (bool dot : { true, false }) {
        TDateHelper::ConsiderDotAsSeparator(Ctx(), dot);
        for (const char* s : samples)
            ExpectSamePaths(QString::fromLatin1(s), dot ? "dot counts" : "dot does not count");
    }
}

TEST_F(DateTest, RandomLetterFreeTextsConvertAsThroughEveryStep)
{
    const char alphabet[] = "0123456789012345678901234567890123456789////./-/ ,:'$#*+()";
    std::mt19937 random(1214);
    // The bounds are inclusive and sizeof counts the closing NUL: 58 characters give a sizeof of
    // 59, so the last index drawn is 57.
    std::uniform_int_distribution<size_t> pick(0, sizeof(alphabet) - 2);
    // Each text passes three formats and three years on both paths, 18 conversions in all, so
    // raising the number of rounds costs time quickly.
    for (int round = 0; round < 1500; ++round) {
        QString s;
        const int length = 1 + int(random() % 12);
        for (int i = 0; i < length; ++i)
            s.append(QChar::fromLatin1(alphabet[pick(random)]));
        // Even rounds count the dot as a separator and odd rounds do not. It is set anew each
        // round because the setting stays in the context.
        TDateHelper::ConsiderDotAsSeparator(Ctx(), round % 2 == 0);
        ExpectSamePaths(s, "random");
    }
}

} // namespace
