#include "recognition/clock.h"

#include <chrono>

namespace {

// The parser asks for today's date for nearly every date it reads, and
// reading the local date costs a look at the time zone file each time (a
// system call). The answer is kept for a second of steady time, so a date
// change is seen at most that late.
constexpr std::chrono::seconds kTodayKeptFor { 1 };

class TSystemClock : public TClock {
public:
    QDate today() const override
    {
        thread_local QDate kept;
        thread_local std::chrono::steady_clock::time_point readAt;
        const auto now = std::chrono::steady_clock::now();
        if (!kept.isValid() || now - readAt >= kTodayKeptFor || now < readAt) {
            kept = QDate::currentDate();
            readAt = now;
        }
        return kept;
    }
};

std::shared_ptr<const TClock>& current()
{
    static std::shared_ptr<const TClock> clock = std::make_shared<TSystemClock>();
    return clock;
}

} // namespace

QDate Today()
{
    return current()->today();
}

void SetClock(std::shared_ptr<const TClock> clock)
{
    current() = clock ? std::move(clock) : std::make_shared<TSystemClock>();
}
