#pragma once
// Amount recognition: is a text an amount of money, and how much.
//
// Credit/debit marks, parentheses and trailing minus signs become a sign.
// The largest accepted magnitude is 999,999,999,999.99; texts longer than
// 120 characters are never amounts. The decimal separator is the one of the
// context's regional settings. Free functions without state; they never raise.

#include "recognition/recognitioncontext.h"

#include <QString>

// First clean-up: case, currency marks, sign words.
QString NormalizeAmountText(const QString& s);
// `value` is 0 whenever the result is false. `strict` refuses stray
// characters before or after the number; the lenient form strips them.
bool TryParseAmount(const TRecognitionContext& ctx, const QString& s, double& value, bool strict);
// False for an empty text, else the strict TryParseAmount.
bool IsAmount(const TRecognitionContext& ctx, const QString& s);
// The lenient TryParseAmount's value, 0 when the text is no amount.
double AmountValue(const TRecognitionContext& ctx, const QString& s);
