#include "recognition/recognitioncontext.h"

#include "recognition/clock.h"
#include "recognition/datehelper.h"

#include <atomic>

namespace {

// Every context and every copy gets its own number. Only ever counted up,
// from any thread; it holds no parse state.
quint64 nextSerial()
{
    static std::atomic<quint64> serial { 0 };
    return ++serial;
}

std::array<QString, 12> upperNames(const QStringList& names)
{
    std::array<QString, 12> out;
    for (int m = 0; m < 12 && m < names.size(); ++m)
        out[m] = names[m].toUpper();
    return out;
}

} // namespace

TRecognitionContext::TRecognitionContext(const TRegionalSettings& regional, QDate today)
    : FRegional(regional)
    , FToday(today)
    , FSerial(nextSerial())
    , FRegionalShortMonths(upperNames(regional.shortMonthNames))
    , FRegionalLongMonths(upperNames(regional.longMonthNames))
{
    TDateHelper::ResetState(*this);
}

TRecognitionContext::TRecognitionContext(const TRegionalSettings& regional, const TClock& clock)
    : TRecognitionContext(regional, clock.today())
{
}

TRecognitionContext::TRecognitionContext(const TRecognitionContext& other)
    : FRegional(other.FRegional)
    , FToday(other.FToday)
    , FSerial(nextSerial())
    , FLearning(other.FLearning)
    , FRegionalShortMonths(other.FRegionalShortMonths)
    , FRegionalLongMonths(other.FRegionalLongMonths)
    , FSeparators(other.FSeparators)
    , FSeparatorsBuilt(other.FSeparatorsBuilt)
    , FKnownStates(other.FKnownStates)
    , FLastStateNumber(other.FLastStateNumber)
    , FStateNumber(other.FStateNumber)
{
}

TRecognitionContext& TRecognitionContext::operator=(const TRecognitionContext& other)
{
    if (this == &other)
        return *this;
    FRegional = other.FRegional;
    FToday = other.FToday;
    FSerial = nextSerial();
    FLearning = other.FLearning;
    FRegionalShortMonths = other.FRegionalShortMonths;
    FRegionalLongMonths = other.FRegionalLongMonths;
    FSeparators = other.FSeparators;
    FSeparatorsBuilt = other.FSeparatorsBuilt;
    FKnownStates = other.FKnownStates;
    FLastStateNumber = other.FLastStateNumber;
    FStateNumber = other.FStateNumber;
    return *this;
}
