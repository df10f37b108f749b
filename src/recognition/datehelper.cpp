// The date recogniser's process-wide state and its format bookkeeping.
// The converter itself is in dateconvert.cpp, month names in monthnames.cpp,
// the searches over longer texts in datesearch.cpp.

#include "recognition/datehelper.h"

#include "recognition/clock.h"
#include "recognition/regional.h"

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

struct TDateState {
    QString preferred;
    QString confirmed;
    int currentYear = 0;
    int statementYear = 0;
    bool considerDot = true;
    bool dotConfirmed = false;

    QStringList separators;
    bool separatorsBuilt = false;
    int separatorsGeneration = -1;

    // Names the values above the separators: equal values, equal identity.
    quint32 identity = 0;
};

// The values of the state that the recognisers read.
struct TStateValues {
    QString preferred;
    QString confirmed;
    int currentYear = 0;
    int statementYear = 0;
    bool considerDot = true;
    bool dotConfirmed = false;
    bool operator==(const TStateValues&) const = default;
};

// States seen so far are remembered up to this many; beyond, the list starts
// afresh (with new numbers, so no old identity is ever given to other values).
// A parse goes through a handful.
constexpr size_t kRememberedStates = 64;

quint32 identify(const TDateState& st)
{
    static std::vector<std::pair<TStateValues, quint32>> known;
    static quint32 last = 0;
    const TStateValues values { st.preferred, st.confirmed, st.currentYear, st.statementYear, st.considerDot,
        st.dotConfirmed };
    for (const auto& [v, id] : known) {
        if (v == values)
            return id;
    }
    if (known.size() >= kRememberedStates)
        known.clear();
    known.emplace_back(values, ++last);
    return last;
}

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
QString regionalPreferredFormat()
{
    const QString format = Regional().shortDateFormat;
    if (format.startsWith(u'Y', Qt::CaseInsensitive))
        return kYearFirstFallback;
    return format;
}

void resetToStartup(TDateState& st)
{
    st.currentYear = Today().year();
    st.statementYear = st.currentYear;
    st.considerDot = true;
    st.dotConfirmed = false;
    st.separatorsBuilt = false;
    // As at start-up, with no earlier preferred format to fall back on.
    st.preferred = reducedFormat(regionalPreferredFormat(), QString());
    st.confirmed = st.preferred;
    st.identity = identify(st);
}

TDateState& state()
{
    static TDateState s = [] {
        TDateState fresh;
        resetToStartup(fresh);
        return fresh;
    }();
    return s;
}

void dropSeparators()
{
    state().separatorsBuilt = false;
}

// Stores `value` in a field of the state; a real change renews the
// state's identity.
template <typename T>
bool change(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    state().identity = identify(state());
    return true;
}

void appendOnce(QStringList& list, const QString& item)
{
    if (!item.isEmpty() && !list.contains(item))
        list << item;
}

} // namespace

// ---- default formats -------------------------------------------------------

const QStringList& TDateHelper::GetDefaultDateFormats()
{
    return defaultFormats();
}

int TDateHelper::GetDateFormatIndex(const QString& aShortDateFormat)
{
    return formatIndex(aShortDateFormat, state().preferred);
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList& list)
{
    const QStringList& from = list.isEmpty() ? GetDefaultDateFormats() : list;
    const qsizetype index = i < 0 ? 0 : i;
    return index < from.size() ? from[index] : QString();
}

QString TDateHelper::GetCurrentDateFormat()
{
    return GetDateFormatByIndex(GetDateFormatIndex(state().preferred), GetDefaultDateFormats());
}

// ---- preferred and confirmed formats --------------------------------------

void TDateHelper::SetPreferredDateFormat(const QString& s)
{
    TDateState& st = state();
    const QString preferred = GetDateFormatByIndex(GetDateFormatIndex(s));
    change(st.preferred, preferred);
    change(st.confirmed, preferred);
}

QString TDateHelper::PreferredDateFormat()
{
    return state().preferred;
}

QString TDateHelper::ConfirmedDateFormat()
{
    return state().confirmed;
}

void TDateHelper::SetConfirmedDateFormat(const QString& s)
{
    change(state().confirmed, s);
}

bool TDateHelper::RescanNeeded()
{
    return GetDateFormatIndex(state().preferred) != GetDateFormatIndex(state().confirmed);
}

void TDateHelper::SetConfirmedAsPreferredDateFormat()
{
    const QString confirmed = state().confirmed;
    change(state().preferred, confirmed);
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

int TDateHelper::CurrentYear()
{
    return state().currentYear;
}

void TDateHelper::SetCurrentYear(int y)
{
    change(state().currentYear, y);
}

void TDateHelper::InitCurrentYear()
{
    change(state().currentYear, Today().year());
}

int TDateHelper::StatementYear()
{
    return state().statementYear;
}

void TDateHelper::SetStatementYear(int y)
{
    change(state().statementYear, y);
}

// ---- separators and the dot -----------------------------------------------

const QStringList& TDateHelper::GetDateSeparators()
{
    TDateState& st = state();
    if (!st.separatorsBuilt || st.separatorsGeneration != RegionalGeneration()) {
        QStringList list;
        appendOnce(list, Regional().dateSeparator);
        appendOnce(list, QStringLiteral("/"));
        appendOnce(list, QStringLiteral("-"));
        if (IsDotConsideredAsSeparator())
            appendOnce(list, QStringLiteral("."));
        appendOnce(list, QStringLiteral("'"));
        st.separators = list;
        st.separatorsBuilt = true;
        st.separatorsGeneration = RegionalGeneration();
    }
    return st.separators;
}

// The separator list holds "." exactly when the dot counts; it is rebuilt
// after a change so that the list and IsDotConsideredAsSeparator never
// disagree.
void TDateHelper::ConsiderDotAsSeparator(bool value)
{
    if (change(state().considerDot, value))
        dropSeparators();
}

void TDateHelper::DateDotSeparatorConfirmed(bool value)
{
    if (change(state().dotConfirmed, value))
        dropSeparators();
}

bool TDateHelper::IsDotConsideredAsSeparator()
{
    return state().considerDot || state().dotConfirmed;
}

// ---- start-up state --------------------------------------------------------

void TDateHelper::ResetState()
{
    resetToStartup(state());
}

TDateHelper::TStateIdentity TDateHelper::StateIdentity()
{
    return { state().identity, RegionalGeneration(), static_cast<quint32>(ClockGeneration()) };
}

// ---- reusable answers ------------------------------------------------------

void TRecognitionStamp::Begin()
{
    FState = TDateHelper::StateIdentity();
    FTodayReads = static_cast<quint32>(TodayReads());
    FReusable = false;
}

void TRecognitionStamp::End()
{
    FReusable = TDateHelper::StateIdentity() == FState;
    FTodayYear = static_cast<quint32>(TodayReads()) == FTodayReads ? 0 : LastTodayYear();
}

bool TRecognitionStamp::StillValid() const
{
    if (!FReusable || !(TDateHelper::StateIdentity() == FState))
        return false;
    return FTodayYear == 0 || Today().year() == FTodayYear;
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

bool TDateHelper::IsDate(const QString& s, bool ignorealphas)
{
    Q_UNUSED(ignorealphas);
    double tmp = 0;
    return ConvertDate(s, tmp, 0);
}
