#pragma once
// Answers of the date converter, kept by question.
//
// A statement asks about the same texts again and again (every row's date,
// the amounts that might be dates, the texts of a page typed again after
// the period is settled), and a date question costs a few thousand
// instructions. The converter is deterministic: asked about the same text,
// with the same format and year, in the same learnt state of the same
// context, it gives the same answer and changes the state the same way
// (datehelper.h, TRecognitionStamp). So an answer that left the state as it
// was is kept under the state's identity and given again for the same
// question in the same state; one that taught the context something is not
// kept, since asking again would start from another state.
//
// Each thread keeps its own answers (a context is used by one thread at a
// time), at most kMaxDateAnswers: a new answer may take the place of an
// older one, so memory stays fixed whatever the input.

#include "recognition/datehelper.h"

#include <QString>

#include <cstddef>

inline constexpr std::size_t kMaxDateAnswers = 4096;

struct TDateAnswer {
    bool ok = false;
    double date = 0;
};

// The answer kept for the question, or null.
const TDateAnswer* KeptDateAnswer(
    const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year);
// Keeps the answer to the question asked in `state`.
void KeepDateAnswer(const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year,
    const TDateAnswer& answer);
