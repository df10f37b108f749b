#pragma once
// Shared set-up for the positioned-text tests: English regional settings, a
// fixed day (14 December 2026, so the statement year is 2026) and a fresh date
// recogniser, restored afterwards. Hand-made pages come from
// common/pagebuilder.h.

#include "common/knownrecognitionstate.h"
#include "common/pagebuilder.h"
#include "pdfparser/elements/page.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

class TextElementTest : public ::testing::Test {
private:
    TKnownRecognitionState FState;
};
