#pragma once
// Turning the noise of statement description lines (payment phrases, card
// and reference numbers, dates, times) into payee names, check numbers and
// plain descriptions.
//
// Free functions without state apart from word lists built on first use.
// They accept any text (empty, punctuation only, very long) and never raise.
// Phrase removal ignores case; "trim" removes blanks and control characters.

#include "recognition/recognitioncontext.h"

#include <QString>

// Removes payment-instruction phrases ("BILL PAYMENT TO", "Direct Debit
// to", ...) and a date at the start or, unless `keepTrailingDate`, the end of
// the text. Which texts are dates depends on what `ctx` has learnt of the
// statement. A description wrapped over several lines keeps a date that ends
// it: that date is part of the text ("PAID ON 06/14/2023"), not the row's.
QString StripPaymentPrefixes(TRecognitionContext& ctx, const QString& text, bool keepTrailingDate = false);

// A payee name derived from a description line: the payment phrases, card and
// transaction-type words, dates, times and reference numbers removed. Falls
// back to the last non-empty intermediate result rather than answer empty.
// Dates are recognised in `ctx`.
QString ExtractPayee(TRecognitionContext& ctx, const QString& description);
// Takes `payee` as what ExtractPayee(ctx, description) answers while ctx
// stays in its present state, for an answer worked out elsewhere: in a copy
// of ctx in this state that the question taught nothing.
void KeepPayee(const TRecognitionContext& ctx, const QString& description, const QString& payee);

// The number after a check keyword ("CHECK", "CHEQUE", "CHQ", "CHK"), empty
// when there is none.
QString ExtractCheckNumber(const QString& text);

// A check-number cell without its marker characters ("*", "^", "<", ">", "|",
// bullets, a " T" suffix).
QString CleanCheckNumber(const QString& text);

// The text without digits, "-", "/", ",", "." and blanks; its length tells
// how much of a line is words.
QString StripNumbers(const QString& text);
