#pragma once
// A known starting point for date tests: English regional settings, today
// 14 December 2026 (so CurrentYear and StatementYear are 2026), and the
// recogniser's start-up state. Everything is restored afterwards.

#include "common/knownrecognitionstate.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable texts in failure messages.
static inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class DateTest : public ::testing::Test {
protected:
    static constexpr int kToday = TKnownRecognitionState::kYear;


    // The value a successful conversion gives for that day: the day at 13:00.
    static double At13(int y, int m, int d) { return TDateHelper::DayCount(QDate(y, m, d)) + 780.0 / 1440.0; }

private:
    TKnownRecognitionState FState;
};
