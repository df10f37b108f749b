// Reading the parts of a date in the default formats.

#include "recognition/dateparts.h"

#include "recognition/datehelper.h"
#include "recognition/datetext.h"

#include <array>

using DateText::IsWholeNumber;
using DateText::ReadWholeNumber;

namespace {

constexpr int kMaxDay = 31;

// Two-digit years up to CurrentYear + this (in the century they fall in)
// are accepted; later ones are taken as the previous century or refused.
constexpr int kYearsAhead = 30;

// Two-digit years below this are 20xx, the others 19xx.
constexpr int kCenturyPivot = 50;
constexpr int kCentury20 = 1900;
constexpr int kCentury21 = 2000;
// Years below this are written with two digits.
constexpr int kTwoDigitLimit = 100;
// Two-digit years from this on are 19xx when they are accepted at all.
constexpr int kLastCenturyFrom = 70;

// The first four-digit year accepted; 1900 and 1901 are refused.
constexpr int kFirstFullYear = 1902;
// Only years after this prove a day/month order.
constexpr int kConfirmingYear = 2000;
// A confirming two-digit year lies this many years before today's or later.
constexpr int kConfirmingYearsBack = 4;
// A year written without separators confirms only when before today's
// year + this.
constexpr int kConfirmingYearsAhead = 100;

struct TPartOrder {
    int day;
    int month;
    int year;
};

// The positions of day, month and year in the default formats, in their
// order: "m/d/y", "d/m/y", "y/m/d".
constexpr std::array<TPartOrder, 3> kPartOrders { { { 1, 0, 2 }, { 0, 1, 2 }, { 2, 1, 0 } } };

struct TReadDate {
    int day = 0;
    int month = 0;
    int year = 0;
    int writtenYear = 0;
    bool numericMonth = false;
    double dayCount = 0;
};

bool readDay(const QString& part, int& day)
{
    const QString t = part.trimmed();
    return t.size() <= 2 && ReadWholeNumber(t, day) && day >= 1;
}

// Two-digit years: 00-49 are 20xx, 50-99 19xx, as long as they are less
// than kYearsAhead years after CurrentYear. 1900 and 1901 are refused, and
// so are three-digit years: no statement writes one, and year 120 would be
// a day before day 0 of the day count.
bool readYear(const TRecognitionContext& ctx, const QString& part, int& written, int& year)
{
    const QString t = part.trimmed();
    constexpr qsizetype kMaxYearLength = 4;
    constexpr int kYearLimit = 9999;
    if (t.isEmpty() || t.size() > kMaxYearLength || !ReadWholeNumber(t, written))
        return false;
    const int h = written;
    const int limit = TDateHelper::CurrentYear(ctx) + kYearsAhead;
    if (h < 0 || h >= kYearLimit)
        return false;
    const bool accepted = h >= kFirstFullYear || (h < kLastCenturyFrom && h + kCentury21 < limit)
        || (h >= kLastCenturyFrom && h < kTwoDigitLimit && h + kCentury20 < limit);
    if (!accepted)
        return false;
    if (h >= kTwoDigitLimit)
        year = h;
    else
        year = h + (h < kCenturyPivot ? kCentury21 : kCentury20);
    return true;
}

bool readMonth(const TRecognitionContext& ctx, const QString& part, int& month, bool& numeric)
{
    const QString t = part.trimmed();
    if (t.isEmpty())
        return false;
    numeric = ReadWholeNumber(t, month);
    if (!numeric)
        month = TDateHelper::LocateMonth(ctx, t);
    return month >= 1;
}

bool readWithOrder(const TRecognitionContext& ctx, const QStringList& parts, const TPartOrder& order, TReadDate& d)
{
    if (!readDay(parts[order.day], d.day) || !readYear(ctx, parts[order.year], d.writtenYear, d.year)
        || !readMonth(ctx, parts[order.month], d.month, d.numericMonth))
        return false;
    if (QDate::isValid(d.year, d.month, d.day)) {
        d.dayCount = TDateHelper::DayCount(QDate(d.year, d.month, d.day));
        return true;
    }
    // A 29 February in a year without one is still a date, just not a day.
    if (d.day == 29 && d.month == 2 && !QDate::isLeapYear(d.year)) {
        d.dayCount = 0;
        return true;
    }
    return false;
}

// Could the written year come from a current statement? Only such dates
// may teach the recogniser a day/month order.
bool plausibleYear(const TRecognitionContext& ctx, int written, const QString& s)
{
    const int todayYear = ctx.Today().year();
    const bool separated = s.contains(u'/') || s.contains(u'.') || s.contains(u'-');
    if (!separated && !(written > kConfirmingYear && written < todayYear + kConfirmingYearsAhead))
        return false;
    const int twoDigits = todayYear % kTwoDigitLimit;
    return written > kConfirmingYear
        || (written < kTwoDigitLimit && written >= twoDigits - kConfirmingYearsBack && written <= twoDigits);
}

// A day of 13 or more can only be read one way: it proves the order.
bool provesOrder(const TRecognitionContext& ctx, const TReadDate& d, const QString& w, const QString& s)
{
    constexpr int kFirstUnambiguousDay = 13;
    return d.day >= kFirstUnambiguousDay && d.day <= kMaxDay && !IsWholeNumber(w) && d.numericMonth
        && plausibleYear(ctx, d.writtenYear, s);
}

int startingFormat(const QString& format)
{
    const QStringList& defaults = TDateHelper::GetDefaultDateFormats();
    for (int i = 0; i < defaults.size(); ++i) {
        if (defaults[i].compare(format, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

} // namespace

bool ReadDateParts(TRecognitionContext& ctx, const QString& s, const QString& w, const QStringList& parts, const QString& format, double& date)
{
    const QStringList& defaults = TDateHelper::GetDefaultDateFormats();
    if (parts.size() != 3)
        return false;
    const int start = startingFormat(format);
    const int count = static_cast<int>(kPartOrders.size());
    for (int k = 0; k < count; ++k) {
        const int index = (start + k) % count;
        TReadDate d;
        if (!readWithOrder(ctx, parts, kPartOrders[index], d))
            continue;
        if (provesOrder(ctx, d, w, s))
            TDateHelper::SetConfirmedDateFormat(ctx, defaults[index]);
        date = d.dayCount;
        return true;
    }
    return false;
}
