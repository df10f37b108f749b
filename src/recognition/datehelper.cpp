// The date recogniser's learnt state in a context and its format bookkeeping.
// The converter itself is in dateconvert.cpp, month names in monthnames.cpp,
// the searches over longer texts in datesearch.cpp.

#include "recognition/datehelper.h"

#include <QDate>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Day 0 of the day count, 30 December 1899 (Julian day 2415019). constexpr,
// so the day count is right even when another file's static initialisation
// asks for it before this file's has run.
constexpr QDate kDayZero = QDate::fromJulianDay(2415019);
static_assert(kDayZero.toJulianDay() == 2415019);

// A year-first regional format (yyyy-MM-dd) does not make the recogniser
// prefer year-first dates; it starts on month-first ones.
const QString kYearFirstFallback = QStringLiteral("M/D/Y");

// Day count of 31 December 9999, the last day a date can have.
constexpr double kMaxDayCount = 2958465;

// States seen so far are remembered up to this many; beyond, the list starts
// afresh (with new numbers, so no old identity is ever given to other values).
// A parse goes through a handful.
constexpr size_t kRememberedStates = 64;

const QStringList& defaultFormats()
{
    static const QStringList formats { QStringLiteral("m/d/y"), QStringLiteral("d/m/y"),
        QStringLiteral("y/m/d") };
    return formats;
}

// Index of the default format whose first letter is the lower-cased first
// letter of `format`; an empty `format` stands for `preferred`, trimmed.
int formatIndex(const QString& format, const QString& preferred)
{
    const QString f = format.isEmpty() ? preferred.trimmed() : format;
    if (f.isEmpty())
        return -1;
    const QChar first = f.front().toLower();
    const QStringList& defaults = defaultFormats();
    for (qsizetype i = 0; i < defaults.size(); ++i) {
        if (defaults[i].front() == first)
            return static_cast<int>(i);
    }
    return -1;
}

// The default format `format` reduces to ("m/d/y" when none fits).
QString reducedFormat(const QString& format, const QString& preferred)
{
    const int index = formatIndex(format, preferred);
    return defaultFormats()[index < 0 ? 0 : index];
}

// The format the regional settings ask for, before it is reduced to one of
// the default formats.
QString regionalPreferredFormat(const TRegionalSettings& regional)
{
    const QString format = regional.shortDateFormat;
    if (format.startsWith(u'Y', Qt::CaseInsensitive))
        return kYearFirstFallback;
    return format;
}

void appendOnce(QStringList& list, const QString& item)
{
    if (!item.isEmpty() && !list.contains(item))
        list << item;
}

} // namespace

// ---- learnt state ----------------------------------------------------------

void TDateHelper::Renumber(TRecognitionContext& ctx)
{
    for (const auto& [values, number] : ctx.FKnownStates) {
        if (values == ctx.FLearning) {
            ctx.FStateNumber = number;
            return;
        }
    }
    if (ctx.FKnownStates.size() >= kRememberedStates)
        ctx.FKnownStates.clear();
    ctx.FKnownStates.emplace_back(ctx.FLearning, ++ctx.FLastStateNumber);
    ctx.FStateNumber = ctx.FLastStateNumber;
}

template <typename T>
bool TDateHelper::Learn(TRecognitionContext& ctx, T TRecognitionContext::TDateLearning::*field, const T& value)
{
    T& current = ctx.FLearning.*field;
    if (current == value)
        return false;
    current = value;
    Renumber(ctx);
    return true;
}

void TDateHelper::ResetState(TRecognitionContext& ctx)
{
    TRecognitionContext::TDateLearning& l = ctx.FLearning;
    l.currentYear = ctx.Today().year();
    l.statementYear = l.currentYear;
    l.periodFrom = 0;
    l.periodTo = 0;
    l.considerDot = true;
    l.dotConfirmed = false;
    // As at start-up, with no earlier preferred format to fall back on.
    l.preferred = reducedFormat(regionalPreferredFormat(ctx.Regional()), QString());
    l.confirmed = l.preferred;
    ctx.FSeparatorsBuilt = false;
    Renumber(ctx);
}

void TDateHelper::RestoreLearning(TRecognitionContext& ctx, const TRecognitionContext& saved)
{
    if (ctx.FLearning == saved.FLearning)
        return;
    ctx.FLearning = saved.FLearning;
    ctx.FSeparatorsBuilt = false;
    Renumber(ctx);
}

TDateHelper::TStateIdentity TDateHelper::StateIdentity(const TRecognitionContext& ctx)
{
    return { ctx.Serial(), ctx.FStateNumber };
}

// ---- default formats -------------------------------------------------------

const QStringList& TDateHelper::GetDefaultDateFormats()
{
    return defaultFormats();
}

int TDateHelper::GetDateFormatIndex(const TRecognitionContext& ctx, const QString& aShortDateFormat)
{
    return formatIndex(aShortDateFormat, ctx.FLearning.preferred);
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList& list)
{
    const QStringList& from = list.isEmpty() ? GetDefaultDateFormats() : list;
    const qsizetype index = i < 0 ? 0 : i;
    return index < from.size() ? from[index] : QString();
}

QString TDateHelper::GetCurrentDateFormat(const TRecognitionContext& ctx)
{
    return GetDateFormatByIndex(GetDateFormatIndex(ctx, ctx.FLearning.preferred), GetDefaultDateFormats());
}

// ---- preferred and confirmed formats --------------------------------------

void TDateHelper::SetPreferredDateFormat(TRecognitionContext& ctx, const QString& s)
{
    const QString preferred = GetDateFormatByIndex(GetDateFormatIndex(ctx, s));
    Learn(ctx, &TRecognitionContext::TDateLearning::preferred, preferred);
    Learn(ctx, &TRecognitionContext::TDateLearning::confirmed, preferred);
}

QString TDateHelper::PreferredDateFormat(const TRecognitionContext& ctx)
{
    return ctx.FLearning.preferred;
}

QString TDateHelper::ConfirmedDateFormat(const TRecognitionContext& ctx)
{
    return ctx.FLearning.confirmed;
}

void TDateHelper::SetConfirmedDateFormat(TRecognitionContext& ctx, const QString& s)
{
    Learn(ctx, &TRecognitionContext::TDateLearning::confirmed, s);
}

bool TDateHelper::RescanNeeded(const TRecognitionContext& ctx)
{
    return GetDateFormatIndex(ctx, ctx.FLearning.preferred) != GetDateFormatIndex(ctx, ctx.FLearning.confirmed);
}

void TDateHelper::SetConfirmedAsPreferredDateFormat(TRecognitionContext& ctx)
{
    const QString confirmed = ctx.FLearning.confirmed;
    Learn(ctx, &TRecognitionContext::TDateLearning::preferred, confirmed);
}

QString TDateHelper::NormalizeDateFormat(const QString& s)
{
    QString out;
    out.reserve(s.size() * 3);
    for (QChar c : s) {
        if (c == u'"')
            continue;
        const QChar upper = c.toUpper();
        if (upper == u'D' || upper == u'M' || upper == u'Y') {
            out += c;
        } else {
            out += u'"';
            out += c;
            out += u'"';
        }
    }
    return out;
}

// ---- reference years -------------------------------------------------------

int TDateHelper::CurrentYear(const TRecognitionContext& ctx)
{
    return ctx.FLearning.currentYear;
}

void TDateHelper::SetCurrentYear(TRecognitionContext& ctx, int y)
{
    Learn(ctx, &TRecognitionContext::TDateLearning::currentYear, y);
}

int TDateHelper::StatementYear(const TRecognitionContext& ctx)
{
    return ctx.FLearning.statementYear;
}

void TDateHelper::SetStatementYear(TRecognitionContext& ctx, int y)
{
    Learn(ctx, &TRecognitionContext::TDateLearning::statementYear, y);
}

void TDateHelper::SetStatementPeriod(TRecognitionContext& ctx, double from, double to)
{
    const bool valid = from > 0 && to >= from;
    Learn(ctx, &TRecognitionContext::TDateLearning::periodFrom, valid ? std::floor(from) : 0.0);
    Learn(ctx, &TRecognitionContext::TDateLearning::periodTo, valid ? std::floor(to) : 0.0);
}

bool TDateHelper::HasStatementPeriod(const TRecognitionContext& ctx)
{
    return ctx.FLearning.periodFrom > 0;
}

double TDateHelper::StatementPeriodFrom(const TRecognitionContext& ctx)
{
    return ctx.FLearning.periodFrom;
}

double TDateHelper::StatementPeriodTo(const TRecognitionContext& ctx)
{
    return ctx.FLearning.periodTo;
}

int TDateHelper::YearForDatesWithoutOne(const TRecognitionContext& ctx)
{
    return HasStatementPeriod(ctx) ? 0 : StatementYear(ctx);
}

namespace {

// How far `day` lies from [from, to], in days; 0 inside.
qint64 DaysOutside(qint64 day, qint64 from, qint64 to)
{
    if (day < from)
        return from - day;
    return day > to ? day - to : 0;
}

} // namespace

double TDateHelper::IntoStatementPeriod(const TRecognitionContext& ctx, double date)
{
    const QDate d = ToQDate(date);
    if (!HasStatementPeriod(ctx) || !d.isValid())
        return date;
    const auto from = static_cast<qint64>(ctx.FLearning.periodFrom);
    const auto to = static_cast<qint64>(ctx.FLearning.periodTo);
    const int firstYear = ToQDate(from).year() - 1;
    const int lastYear = ToQDate(to).year() + 1;
    // The latest year with the least distance wins: a period of more than a
    // year holds a month twice, and its later one is the recent one.
    QDate best;
    qint64 bestDistance = 0;
    for (int y = firstYear; y <= lastYear; ++y) {
        const QDate c(y, d.month(), d.day());
        if (!c.isValid())
            continue;
        const qint64 distance = DaysOutside(static_cast<qint64>(DayCount(c)), from, to);
        if (!best.isValid() || distance <= bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    if (!best.isValid() || best == d)
        return date;
    return DayCount(best) + (date - std::floor(date));
}

// ---- separators and the dot -----------------------------------------------

const QStringList& TDateHelper::GetDateSeparators(TRecognitionContext& ctx)
{
    if (!ctx.FSeparatorsBuilt) {
        QStringList list;
        appendOnce(list, ctx.Regional().dateSeparator);
        appendOnce(list, QStringLiteral("/"));
        appendOnce(list, QStringLiteral("-"));
        if (IsDotConsideredAsSeparator(ctx))
            appendOnce(list, QStringLiteral("."));
        appendOnce(list, QStringLiteral("'"));
        ctx.FSeparators = list;
        ctx.FSeparatorsBuilt = true;
    }
    return ctx.FSeparators;
}

// The separator list holds "." exactly when the dot counts; it is rebuilt
// after a change so that the list and IsDotConsideredAsSeparator never
// disagree.
void TDateHelper::ConsiderDotAsSeparator(TRecognitionContext& ctx, bool value)
{
    if (Learn(ctx, &TRecognitionContext::TDateLearning::considerDot, value))
        ctx.FSeparatorsBuilt = false;
}

void TDateHelper::DateDotSeparatorConfirmed(TRecognitionContext& ctx, bool value)
{
    if (Learn(ctx, &TRecognitionContext::TDateLearning::dotConfirmed, value))
        ctx.FSeparatorsBuilt = false;
}

bool TDateHelper::IsDotConsideredAsSeparator(const TRecognitionContext& ctx)
{
    return ctx.FLearning.considerDot || ctx.FLearning.dotConfirmed;
}

// ---- reusable answers ------------------------------------------------------

void TRecognitionStamp::Begin(const TRecognitionContext& ctx)
{
    const TDateHelper::TStateIdentity id = TDateHelper::StateIdentity(ctx);
    FContextId = id.context;
    FLearning = id.learning;
    FReusable = false;
}

void TRecognitionStamp::End(const TRecognitionContext& ctx)
{
    FReusable = Matches(TDateHelper::StateIdentity(ctx));
}

bool TRecognitionStamp::StillValid(const TRecognitionContext& ctx) const
{
    return FReusable && Matches(TDateHelper::StateIdentity(ctx));
}

// ---- day counts ------------------------------------------------------------

double TDateHelper::DayCount(const QDate& d)
{
    return d.isValid() ? static_cast<double>(kDayZero.daysTo(d)) : 0.0;
}

QDate TDateHelper::ToQDate(double dayCount)
{
    if (!(dayCount > 0) || dayCount > kMaxDayCount)
        return QDate();
    return kDayZero.addDays(static_cast<qint64>(dayCount));
}

bool TDateHelper::IsDate(TRecognitionContext& ctx, const QString& s, bool ignorealphas)
{
    Q_UNUSED(ignorealphas);
    double tmp = 0;
    return ConvertDate(ctx, s, tmp, 0);
}
