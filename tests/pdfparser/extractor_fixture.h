#pragma once
// Shared set-up for the extraction tests: English regional settings, a fixed
// day (14 December 2026), a fresh date recogniser and a log that keeps its
// lines in memory; all restored afterwards. Plus the path of the fixture PDFs
// (tests/data/pdf, made by make_fixtures.py). Hand-made pages come from
// common/pagebuilder.h: raw pieces with PutChar, merged elements with Put.

#include "common/knownrecognitionstate.h"
#include "common/pagebuilder.h"
#include "pdfparser/elements/page.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"
#include "services/log/applog.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class ExtractorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FLog = std::make_shared<TStringListLogSink>();
        FSavedSink = SetLogSink(FLog);
    }
    void TearDown() override
    {
        SetLogSink(FSavedSink);
    }

    // The log lines written so far, without the time prefix of LogText
    // lines (everything up to the first ":" after the time).
    const QStringList& LogLines() const { return FLog->Lines(); }
    bool LogHas(const QString& part) const
    {
        for (const QString& line : FLog->Lines()) {
            if (line.contains(part))
                return true;
        }
        return false;
    }

private:
    TKnownRecognitionState FState;
    std::shared_ptr<TStringListLogSink> FLog;
    std::shared_ptr<TLogSink> FSavedSink;
};

// Parameterised form for tests that run through both engines.
template <typename Param>
class ExtractorTestWithParam : public ExtractorTest, public ::testing::WithParamInterface<Param> {
};

inline QString FixturePath(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/") + QString::fromUtf8(name);
}
