#pragma once
// Letters Tesseract puts for digits in amounts and dates: "892.6]" for
// 892.61, "1O0.00" for 100.00, "O6/18/21" for 06/18/21. A word becomes the
// digits only when the letters alone keep it from being an amount or a
// date, so words of descriptions are never touched.

#include "pdfparser/ocr/ocrword.h"

#include <QString>

#include <vector>

// A date as statements print them: day, month and maybe year, with "/", "."
// or "-" between.
bool LooksLikeDate(const QString& text);

// `text` with look-alike letters read as digits when that makes it an
// amount or a date it was not; `text` itself otherwise.
QString RepairedNumber(const QString& text);

// Repairs every word; returns how many changed.
int RepairNumbers(std::vector<TOcrWord>& words);

// The marks statements print after an amount, read with a zero for their
// letter: "123.34-0D" for the overdrawn mark "123.34-OD", "45.00 0R" for
// "45.00 DR". A mark glued to an amount, or a word of its own right after
// one on the line, gets its letters back. Returns how many words changed.
int RepairAmountMarks(std::vector<TOcrWord>& words);

// The upright rules of a ruled table, read as "|", "[" or "]" glued to the
// cells' words ("Debit|", "1,000.00]", "1/01/2025|Transaction"): a "|"
// parts a word in two (each taking its share of the box), brackets at a
// word's ends go, and a word of nothing else goes. Returns how many words
// changed.
int StripRuleMarks(std::vector<TOcrWord>& words);
