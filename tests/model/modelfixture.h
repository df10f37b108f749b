#pragma once
// Process-wide state the model touches: the account registry, and through the
// description clean-up the regional settings, the clock and the date
// recogniser. Every test starts from an empty registry, United States
// settings, a fixed day and the recogniser's start-up state, and puts it all
// back when it ends.

#include "common/testcontext.h"
#include "model/accountregistry.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSavedRegional = Regional();
        Accounts().Clear();
        SetRegional(TRegionalSettings::english());
        SetClock(std::make_shared<TFixedClock>(QDate(2024, 6, 15)));
        ResetTestContext();
    }

    void TearDown() override
    {
        Accounts().Clear();
        SetRegional(FSavedRegional);
        SetClock(nullptr);
        ResetTestContext();
    }

    // The day count of a calendar day (days since 30 December 1899).
    static double Day(int y, int m, int d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

private:
    TRegionalSettings FSavedRegional;
};
