#pragma once
// A known starting point for every test that touches the recognisers'
// application-wide settings: English regional settings, today 14 December
// 2026, and the test's recognition context (Ctx()) made afresh from them (so
// CurrentYear and StatementYear are 2026). The destructor puts back the
// regional settings and the system clock and makes the context afresh
// again, so no test leaks state into the next.

#include "common/testcontext.h"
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
        ResetTestContext();
    }
    ~TKnownRecognitionState()
    {
        SetRegional(FSaved);
        SetClock(nullptr);
        ResetTestContext();
    }
    TKnownRecognitionState(const TKnownRecognitionState&) = delete;
    TKnownRecognitionState& operator=(const TKnownRecognitionState&) = delete;

private:
    TRegionalSettings FSaved;
};
