#pragma once
// Words read off solid black: a redaction bar is read as "a", "ee" or "—"
// with a low confidence. Such words go; a word printed in white on a dark
// band keeps its confidence high and stays.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocrword.h"

#include <vector>

// Below this confidence a word over dark ink is taken for a bar.
inline constexpr double kBarConfidence = 60;
// A box whose pixels are on average darker than this share of black is a bar.
inline constexpr double kBarDarkness = 0.6;
// A box this dark is a bar whatever the confidence: white letters on a dark
// band leave more white than this. Only a box at least kBarInches high: a
// dash or a full stop is solid ink too.
inline constexpr double kSolidDarkness = 0.85;
inline constexpr double kBarInches = 0.04;

// The darkness of `word`'s box in `image` (0 white .. 1 black).
double BoxDarkness(const TGreyImage& image, const TOcrWord& word);

// Removes the low-confidence words that sit on dark ink, and every word on
// solid black.
void DropWordsOnBars(const TGreyImage& image, std::vector<TOcrWord>& words);
