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
