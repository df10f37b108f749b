#pragma once
// A known starting point for every test that touches the recognisers'
// process-wide state: English regional settings, today 14 December 2026 (so
// CurrentYear and StatementYear are 2026) and the date recogniser's start-up
// state. The destructor puts back the regional settings and the system clock
// and resets the recogniser again, so no test leaks state into the next.

#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>

#include <memory>

class TKnownRecognitionState {
public:
    static constexpr int kYear = 2026;

    TKnownRecognitionState() : FSaved(Regional())
    {
        SetRegional(TRegionalSettings::english());
        SetClock(std::make_shared<TFixedClock>(QDate(kYear, 12, 14)));
        TDateHelper::ResetState();
    }
    ~TKnownRecognitionState()
    {
        SetRegional(FSaved);
        SetClock(nullptr);
        TDateHelper::ResetState();
    }
    TKnownRecognitionState(const TKnownRecognitionState&) = delete;
    TKnownRecognitionState& operator=(const TKnownRecognitionState&) = delete;

private:
    TRegionalSettings FSaved;
};
