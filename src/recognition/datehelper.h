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
    static bool IsDate(const QString& s, bool ignorealphas = false);

    static bool FindDate(const QString& s, double& d1);
    static bool FindDateRange(const QString& s, double& d1, double& d2);
    static bool TwoDatesTogether(const QString& s, QString& d1, QString& d2);

    static QString MonthToEnglish(const QString& s);
    static int LocateMonth(const QString& s);
    static bool HasMonth(const QString& s);

    static const QStringList& GetDefaultDateFormats();
    static const QStringList& GetDateSeparators();
    static int GetDateFormatIndex(const QString& aShortDateFormat);
    static QString GetDateFormatByIndex(int i, const QStringList& list = QStringList());
    static QString GetCurrentDateFormat();

    static void SetPreferredDateFormat(const QString& s);
    static QString PreferredDateFormat();
    static QString ConfirmedDateFormat();
    static void SetConfirmedDateFormat(const QString& s);
    static bool RescanNeeded();
    static void SetConfirmedAsPreferredDateFormat();

    static QString NormalizeDateFormat(const QString& s);

    static int CurrentYear();
    static void SetCurrentYear(int y);
    static void InitCurrentYear();
    static int StatementYear();
    static void SetStatementYear(int y);

    static void ConsiderDotAsSeparator(bool value);
    static void DateDotSeparatorConfirmed(bool value);
    static bool IsDotConsideredAsSeparator();

    // Start-up state from the regional settings and the clock: CurrentYear
    // and StatementYear today's year, the preferred format from the short
    // date format, consider-dot on, dot-confirmed off. Tests call it to
    // start from a known state.
    static void ResetState();

    // Day-count helpers shared with the writers and the grid.
    static double DayCount(const QDate& d);      // bare day, no time
    static QDate ToQDate(double dayCount);       // invalid for 0 or less
};
