#pragma once
// Date recognition: is a text a date, and which day is it.
//
// A date is a day count held as a double: whole days since 30 December 1899.
// A successful conversion returns the day at 13:00 (day + 780/1440); callers
// that need the bare day truncate. The day/month order is resolved from a
// preferred format and learnt from dates that can only be read one way.
//
// What the recogniser learns (preferred and confirmed formats, reference
// years, dot flags) lives in the TRecognitionContext every call is given;
// the recogniser itself keeps nothing. A context is used by one thread at
// a time.

#include "recognition/recognitioncontext.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TDateHelper {
public:
    // The converter. `aDate` is set to 0 first. An empty `aDateFormat`
    // means the preferred format. `YearToUse` 0 means StatementYear; below 1
    // a date written without a year fails.
    static bool ConvertDate(
        TRecognitionContext& ctx, const QString& s, double& aDate, const QString& aDateFormat, int YearToUse);
    // The same with GetCurrentDateFormat() as the format.
    static bool ConvertDate(TRecognitionContext& ctx, const QString& s, double& aDate, int YearToUse);
    // ConvertDate(s, tmp, 0); `ignorealphas` has no effect.
    static bool IsDate(TRecognitionContext& ctx, const QString& s, bool ignorealphas = false);

    // The date after any leading words that start neither with a digit nor
    // with a month abbreviation; a date without a year fails.
    static bool FindDate(TRecognitionContext& ctx, const QString& s, double& d1);
    // A statement period: "from .. to ..", "du .. au ..", ".. through ..",
    // ".. thru ..", ".. - ..". Both dates 0 when none is found.
    static bool FindDateRange(TRecognitionContext& ctx, const QString& s, double& d1, double& d2);
    // "15 Jan 16 Jan": four words, two short dates; d1 and d2 receive the
    // texts "15 Jan" and "16 Jan" (empty on failure).
    static bool TwoDatesTogether(TRecognitionContext& ctx, const QString& s, QString& d1, QString& d2);

    // Afrikaans, Portuguese, Spanish, French and German month names (and a
    // few damaged spellings) replaced by English ones, first occurrence each.
    static QString MonthToEnglish(const QString& s);
    // 1-12 when the text, translated, is the beginning (3 characters or
    // more) of an English or regional month name; 0 otherwise.
    static int LocateMonth(const TRecognitionContext& ctx, const QString& s);
    static bool HasMonth(const TRecognitionContext& ctx, const QString& s);

    // "m/d/y", "d/m/y", "y/m/d" (a shared list).
    static const QStringList& GetDefaultDateFormats();
    // The regional date separator, "/", "-", "." (while the dot counts) and
    // "'", without repeats. Shared and rebuilt when the dot flags or the
    // regional settings change: copy it rather than keep the reference.
    static const QStringList& GetDateSeparators(TRecognitionContext& ctx);
    // Index of the default format with the same first letter (lower-cased);
    // an empty argument means the trimmed preferred format; -1 for none.
    static int GetDateFormatIndex(const TRecognitionContext& ctx, const QString& aShortDateFormat);
    // Item `i` of `list` (the default formats when empty); a negative `i`
    // counts as 0; empty when out of range.
    static QString GetDateFormatByIndex(int i, const QStringList& list = QStringList());
    // The default format the preferred one stands for ("m/d/y" when none).
    static QString GetCurrentDateFormat(const TRecognitionContext& ctx);

    // Preferred := the default format `s` stands for ("dd.MM.yyyy" gives
    // "d/m/y", unknown texts "m/d/y"); the confirmed format follows it.
    static void SetPreferredDateFormat(TRecognitionContext& ctx, const QString& s);
    static QString PreferredDateFormat(const TRecognitionContext& ctx);
    // The order proven by the last date that could be read only one way.
    static QString ConfirmedDateFormat(const TRecognitionContext& ctx);
    static void SetConfirmedDateFormat(TRecognitionContext& ctx, const QString& s);
    // Do the preferred and the confirmed format differ (by first letter)?
    static bool RescanNeeded(const TRecognitionContext& ctx);
    static void SetConfirmedAsPreferredDateFormat(TRecognitionContext& ctx);

    // A display format as an output pattern: double quotes dropped, D, M and
    // Y kept, every other character quoted ("D/M/Y" gives D"/"M"/"Y).
    static QString NormalizeDateFormat(const QString& s);

    // The year box: two-digit years are read as at most a few years after
    // it. Starts as the context's today.
    static int CurrentYear(const TRecognitionContext& ctx);
    static void SetCurrentYear(TRecognitionContext& ctx, int y);
    // The year of dates written without one.
    static int StatementYear(const TRecognitionContext& ctx);
    static void SetStatementYear(TRecognitionContext& ctx, int y);

    // The statement's period, settled from what the statement prints before
    // any row is dated (day counts, first and last day; both 0 when none is
    // known). While one is set, a date written without its year that is
    // read with the statement year (YearToUse 0) takes the year that puts it
    // inside the period instead, so December and January rows of one
    // statement each get their own year.
    static void SetStatementPeriod(TRecognitionContext& ctx, double from, double to);
    static bool HasStatementPeriod(const TRecognitionContext& ctx);
    static double StatementPeriodFrom(const TRecognitionContext& ctx);
    static double StatementPeriodTo(const TRecognitionContext& ctx);
    // The year to stamp on a date element read without one: 0 (the period
    // decides, by month) while a period is set, else the statement year.
    static int YearForDatesWithoutOne(const TRecognitionContext& ctx);
    // `date` (a date read without its year) moved to the year that puts it
    // inside the period, or failing that nearest to it (a row bought a few
    // days before the period keeps the period's side of the year end); of
    // two equally near, the later. Unchanged without a period.
    static double IntoStatementPeriod(const TRecognitionContext& ctx, double date);

    // The dot separates date parts while either flag is set: once a dotted
    // date has been confirmed, switching consider-dot off no longer takes
    // the dot away.
    static void ConsiderDotAsSeparator(TRecognitionContext& ctx, bool value);
    static void DateDotSeparatorConfirmed(TRecognitionContext& ctx, bool value);
    static bool IsDotConsideredAsSeparator(const TRecognitionContext& ctx);

    // What the recognisers' answers depend on besides the text: the
    // context, and what it has learnt so far. Two equal values stand for
    // the same state; the learning returning to earlier values gives the
    // earlier value again. See TRecognitionStamp.
    struct TStateIdentity {
        quint64 context = 0;
        quint32 learning = 0;
        bool operator==(const TStateIdentity&) const = default;
    };
    static TStateIdentity StateIdentity(const TRecognitionContext& ctx);

    // Back to the context's start-up state (see recognitioncontext.h).
    static void ResetState(TRecognitionContext& ctx);
    // Puts back what `ctx` had learnt when `saved` was copied from it: a
    // look-ahead over the statement reads dates without teaching the walk
    // that follows anything.
    static void RestoreLearning(TRecognitionContext& ctx, const TRecognitionContext& saved);

    // Day-count helpers shared with the writers and the grid.
    static double DayCount(const QDate& d); // bare day, no time
    static QDate ToQDate(double dayCount); // invalid for 0 or less

private:
    // ConvertDate without the kept answers (recognition/dateanswers.h).
    static bool ConvertDateNow(
        TRecognitionContext& ctx, const QString& s, double& aDate, const QString& aDateFormat, int YearToUse);
    // Stores `value` in a learnt field of `ctx`; a real change renumbers
    // the context's state (StateIdentity). Returns whether it changed.
    template <typename T>
    static bool Learn(TRecognitionContext& ctx, T TRecognitionContext::TDateLearning::*field, const T& value);
    static void Renumber(TRecognitionContext& ctx);
};

// Whether an answer of the recognisers (and what it did to the context) may
// be taken over later instead of asking again. The recognisers are
// deterministic: asked about the same text in the same state of the same
// context they answer the same and change the state the same way. So an
// answer stays good while the StateIdentity() is the one from before the
// question, provided the question did not change the state itself (asking
// again would start from a different state).
class TRecognitionStamp {
public:
    // Around the question.
    void Begin(const TRecognitionContext& ctx);
    void End(const TRecognitionContext& ctx);
    // Would asking again now give the same answer with the same effect?
    bool StillValid(const TRecognitionContext& ctx) const;

private:
    // The state identity's two parts kept side by side with the flag: a
    // stamp sits in every text element of a statement, so it is kept at 16
    // bytes rather than the 24 the identity's own padding would make.
    quint64 FContextId = 0;
    quint32 FLearning = 0;
    bool FReusable = false;
    bool Matches(const TDateHelper::TStateIdentity& id) const
    {
        return id.context == FContextId && id.learning == FLearning;
    }
};
