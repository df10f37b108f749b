#pragma once
// Date recognition: is a text a date, and which day is it.
//
// A date is a day count held as a double: whole days since 30 December 1899.
// A successful conversion returns the day at 13:00 (day + 780/1440); callers
// that need the bare day truncate. The day/month order is resolved from a
// preferred format and learnt from dates that can only be read one way.
//
// The state (preferred and confirmed formats, reference years, dot flags)
// is process-wide and unguarded: one thread at a time.

#include <QDate>
#include <QString>
#include <QStringList>

class TDateHelper {
public:
    // The converter. `aDate` is set to 0 first. An empty `aDateFormat`
    // means the preferred format. `YearToUse` 0 means StatementYear; below 1
    // a date written without a year fails.
    static bool ConvertDate(const QString& s, double& aDate, const QString& aDateFormat, int YearToUse);
    // The same with GetCurrentDateFormat() as the format.
    static bool ConvertDate(const QString& s, double& aDate, int YearToUse);
    // ConvertDate(s, tmp, 0); `ignorealphas` has no effect.
    static bool IsDate(const QString& s, bool ignorealphas = false);

    // The date after any leading words that start neither with a digit nor
    // with a month abbreviation; a date without a year fails.
    static bool FindDate(const QString& s, double& d1);
    // A statement period: "from .. to ..", "du .. au ..", ".. through ..",
    // ".. thru ..", ".. - ..". Both dates 0 when none is found.
    static bool FindDateRange(const QString& s, double& d1, double& d2);
    // "15 Jan 16 Jan": four words, two short dates; d1 and d2 receive the
    // texts "15 Jan" and "16 Jan" (empty on failure).
    static bool TwoDatesTogether(const QString& s, QString& d1, QString& d2);

    // Afrikaans, Portuguese, Spanish, French and German month names (and a
    // few damaged spellings) replaced by English ones, first occurrence each.
    static QString MonthToEnglish(const QString& s);
    // 1-12 when the text, translated, is the beginning (3 characters or
    // more) of an English or regional month name; 0 otherwise.
    static int LocateMonth(const QString& s);
    static bool HasMonth(const QString& s);

    // "m/d/y", "d/m/y", "y/m/d" (a shared list).
    static const QStringList& GetDefaultDateFormats();
    // The regional date separator, "/", "-", "." (while the dot counts) and
    // "'", without repeats. Shared and rebuilt when the dot flags or the
    // regional settings change: copy it rather than keep the reference.
    static const QStringList& GetDateSeparators();
    // Index of the default format with the same first letter (lower-cased);
    // an empty argument means the trimmed preferred format; -1 for none.
    static int GetDateFormatIndex(const QString& aShortDateFormat);
    // Item `i` of `list` (the default formats when empty); a negative `i`
    // counts as 0; empty when out of range.
    static QString GetDateFormatByIndex(int i, const QStringList& list = QStringList());
    // The default format the preferred one stands for ("m/d/y" when none).
    static QString GetCurrentDateFormat();

    // Preferred := the default format `s` stands for ("dd.MM.yyyy" gives
    // "d/m/y", unknown texts "m/d/y"); the confirmed format follows it.
    static void SetPreferredDateFormat(const QString& s);
    static QString PreferredDateFormat();
    // The order proven by the last date that could be read only one way.
    static QString ConfirmedDateFormat();
    static void SetConfirmedDateFormat(const QString& s);
    // Do the preferred and the confirmed format differ (by first letter)?
    static bool RescanNeeded();
    static void SetConfirmedAsPreferredDateFormat();

    // A display format as an output pattern: double quotes dropped, D, M and
    // Y kept, every other character quoted ("D/M/Y" gives D"/"M"/"Y).
    static QString NormalizeDateFormat(const QString& s);

    static int CurrentYear();
    static void SetCurrentYear(int y);
    static void InitCurrentYear();
    static int StatementYear();
    static void SetStatementYear(int y);

    // The dot separates date parts while either flag is set: once a dotted
    // date has been confirmed, switching consider-dot off no longer takes
    // the dot away.
    static void ConsiderDotAsSeparator(bool value);
    static void DateDotSeparatorConfirmed(bool value);
    static bool IsDotConsideredAsSeparator();

    // What the date and amount recognisers read besides the text: the
    // state above, the regional settings and the clock object. Two equal
    // values stand for the same state; the state returning to earlier values
    // gives the earlier value again. See TRecognitionStamp.
    struct TStateIdentity {
        quint32 date = 0;
        qint32 regional = 0;
        quint32 clock = 0;
        bool operator==(const TStateIdentity&) const = default;
    };
    static TStateIdentity StateIdentity();

    // Start-up state from the regional settings and the clock: CurrentYear
    // and StatementYear today's year, the preferred format from the short
    // date format (a year-first one gives "m/d/y"), consider-dot on,
    // dot-confirmed off. Tests call it to start from a known state.
    static void ResetState();

    // Day-count helpers shared with the writers and the grid.
    static double DayCount(const QDate& d); // bare day, no time
    static QDate ToQDate(double dayCount); // invalid for 0 or less
};

// Whether an answer of the recognisers (and what it did to their state) may
// be taken over later instead of asking again. The recognisers are
// deterministic: asked about the same text in the same state they answer the
// same and change the state the same way. So an answer stays good while the
// StateIdentity() is the one from before the question, provided the question
// did not change the state itself (asking again would start from a different
// state) and, if it asked for today's date, the year is still the same (the
// only part of the date the recognisers use).
class TRecognitionStamp {
public:
    // Around the question.
    void Begin();
    void End();
    // Would asking again now give the same answer with the same effect?
    bool StillValid() const;

private:
    TDateHelper::TStateIdentity FState;
    // Only its change between Begin and End counts, so 32 bits are enough.
    quint32 FTodayReads = 0;
    qint32 FTodayYear = 0;
    bool FReusable = false;
};
