#pragma once
// Everything the recognisers read besides the text they are asked about.
//
// One context per statement: the regional settings and today's date it was
// made with (both fixed for its life), and what the date recogniser learns
// while it reads the statement: the preferred and the confirmed day/month
// order, whether "." separates date parts, the current year (the year box)
// and the statement year given to dates written without one. Two contexts
// never share anything, so two statements parsed one after the other, or on
// two threads, cannot influence each other, and the machine's clock is read
// only by whoever builds the context.
//
// The recognisers (datehelper.h, amounthelper.h) and the statement parser
// take the context as a parameter; nothing of it lives in the process.

#include "recognition/regional.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

class TClock;

class TRecognitionContext {
public:
    // The start-up state for `regional` and `today`: current and statement
    // year today's year, the preferred order from the regional short date
    // format (a year-first one gives "m/d/y"), "." counting as a date
    // separator, no dotted date confirmed yet.
    TRecognitionContext(const TRegionalSettings& regional, QDate today);
    // The same with the day `clock` says it is, read once.
    TRecognitionContext(const TRegionalSettings& regional, const TClock& clock);

    // A copy starts from the same state and goes its own way; it is a
    // different context for the answers kept by TRecognitionStamp.
    TRecognitionContext(const TRecognitionContext& other);
    TRecognitionContext& operator=(const TRecognitionContext& other);

    const TRegionalSettings& Regional() const { return FRegional; }
    QDate Today() const { return FToday; }

    // Names this context among all contexts of the process (copies included).
    quint64 Serial() const { return FSerial; }

private:
    friend class TDateHelper;

    // What the date recogniser has learnt; see datehelper.h for the meaning.
    struct TDateLearning {
        QString preferred;
        QString confirmed;
        int currentYear = 0;
        int statementYear = 0;
        // The settled statement period (day counts); 0 when none.
        double periodFrom = 0;
        double periodTo = 0;
        bool considerDot = true;
        bool dotConfirmed = false;
        bool operator==(const TDateLearning&) const = default;
    };

    TRegionalSettings FRegional;
    QDate FToday;
    quint64 FSerial = 0;
    TDateLearning FLearning;

    // Derived once from the regional settings: the month names in upper
    // case (LocateMonth compares with them on every date it reads).
    std::array<QString, 12> FRegionalShortMonths;
    std::array<QString, 12> FRegionalLongMonths;

    // The separator list follows the dot flags; rebuilt after they change.
    QStringList FSeparators;
    bool FSeparatorsBuilt = false;

    // Equal learnt values get equal numbers, so an answer kept while the
    // learning went away and came back stays usable (datehelper.h).
    std::vector<std::pair<TDateLearning, quint32>> FKnownStates;
    quint32 FLastStateNumber = 0;
    quint32 FStateNumber = 0;
};
