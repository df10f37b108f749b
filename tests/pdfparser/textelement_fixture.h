#pragma once
// Shared set-up for the positioned-text tests: English regional settings, a
// fixed day (14 December 2026, so the statement year is 2026) and a fresh date
// recogniser, restored afterwards; plus small builders for hand-made pages.

#include "common/knownrecognitionstate.h"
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

// Appends an element to page.Texts and returns it (the page owns it).
inline TTextElement* AddText(TPage& page, const QString& value, int top, int left, int height, int width)
{
    page.Texts.push_back(std::make_unique<TTextElement>(Ctx(), value, top, left, height, width));
    return page.Texts.back().get();
}

// The values of page.Texts in order.
inline QStringList Values(const TPage& page)
{
    QStringList values;
    for (const auto& e : page.Texts)
        values.append(e->Value());
    return values;
}
