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

} // namespace

QDate Today()
{
    return current()->today();
}

void SetClock(std::shared_ptr<const TClock> clock)
{
    current() = clock ? std::move(clock) : std::make_shared<TSystemClock>();
}
