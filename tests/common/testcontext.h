#pragma once
// The recognition context a test reads its texts in. A parse makes one per
// statement; a test of a recogniser or a hand-made page has no statement,
// so one context stands in for it. ResetTestContext makes it afresh from
// the application's regional settings and clock (which the fixtures set),
// in its start-up state; Ctx() makes it on first use.

#include "recognition/clock.h"
#include "recognition/recognitioncontext.h"
#include "recognition/regional.h"

#include <optional>

inline std::optional<TRecognitionContext>& TestContextSlot()
{
    static std::optional<TRecognitionContext> slot;
    return slot;
}

inline void ResetTestContext()
{
    TestContextSlot().emplace(Regional(), Today());
}

inline TRecognitionContext& Ctx()
{
    if (!TestContextSlot())
        ResetTestContext();
    return *TestContextSlot();
}
