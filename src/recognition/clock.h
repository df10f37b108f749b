#pragma once
// Where "today" comes from. The application asks Today(); whoever makes a
// recognition context reads the clock once for it, so tests fix the date by
// giving a context a fixed clock.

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

// Today's date from the application's clock (the system clock unless
// replaced). The window, the command line and the first-run notice ask it;
// a parse reads only the day its recognition context was made with.
QDate Today();
// Replaces the application's clock; nullptr restores the system clock.
void SetClock(std::shared_ptr<const TClock> clock);
