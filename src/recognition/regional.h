#pragma once
// The user's regional settings as the recognisers and writers see them.
//
// One application-wide object, filled from the system locale at start-up and
// replaced wholesale by tests (for example with "," as decimal separator).
// The writers read it; a parse reads the copy in its recognition context
// (recognitioncontext.h), made from it before the parse. Nothing else in the
// program asks QLocale for separators or month names.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

struct TRegionalSettings {
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';
    // Linux has no list separator of its own: ";" where "," is the decimal
    // mark (so a CSV field list stays unambiguous), "," elsewhere.
    QChar listSeparator = u',';
    QString dateSeparator = QStringLiteral("/");
    // Short date format in Qt's pattern letters, for example "M/d/yyyy".
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    QStringList shortMonthNames;  // 12 items, January first
    QStringList longMonthNames;   // 12 items, January first

    // The settings of `locale`, with the list-separator rule above.
    static TRegionalSettings fromLocale(const QLocale& locale);
    // United States English: "." decimal, "," thousands and list, "M/d/yyyy".
    static TRegionalSettings english();
};

// The current settings; before any SetRegional call, those of the system locale.
const TRegionalSettings& Regional();
// Replaces the current settings. Caches derived from them (the date
// recogniser's separator list) notice through RegionalGeneration().
void SetRegional(const TRegionalSettings& settings);
// Goes up by one on every SetRegional call.
int RegionalGeneration();
