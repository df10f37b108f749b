#include "recognition/clock.h"

namespace {

class TSystemClock : public TClock {
public:
    QDate today() const override { return QDate::currentDate(); }
};

std::shared_ptr<const TClock>& current()
{
    static std::shared_ptr<const TClock> clock = std::make_shared<TSystemClock>();
    return clock;
}

struct TClockCounters {
    quint64 generation = 0;
    quint64 reads = 0;
    int lastYear = 0;
};

TClockCounters& counters()
{
    static TClockCounters c;
    return c;
}

} // namespace

QDate Today()
{
    TClockCounters& c = counters();
    ++c.reads;
    const QDate today = current()->today();
    c.lastYear = today.year();
    return today;
}

void SetClock(std::shared_ptr<const TClock> clock)
{
    current() = clock ? std::move(clock) : std::make_shared<TSystemClock>();
    ++counters().generation;
}

quint64 ClockGeneration()
{
    return counters().generation;
}

quint64 TodayReads()
{
    return counters().reads;
}

int LastTodayYear()
{
    return counters().lastYear;
}
