#pragma once
// Where "today" comes from. Everything that needs the current date asks
// Today(), so tests can fix the date (and with it the reference year).

#include <QDate>
#include <memory>

class TClock {
public:
    virtual ~TClock() = default;
    virtual QDate today() const = 0;
};

// A clock that always answers the same day.
class TFixedClock : public TClock {
public:
    explicit TFixedClock(QDate day) : FDay(day) {}
    QDate today() const override { return FDay; }

private:
    QDate FDay;
};

// Today's date from the current clock (the system clock unless replaced).
QDate Today();
// Replaces the clock; nullptr restores the system clock.
void SetClock(std::shared_ptr<const TClock> clock);

// Goes up on every SetClock call.
quint64 ClockGeneration();
// How often Today() was asked, and the year of its latest answer (0 before
// the first): what a recogniser's answer may have depended on besides the
// date recogniser's state (see TRecognitionStamp in datehelper.h).
quint64 TodayReads();
int LastTodayYear();
