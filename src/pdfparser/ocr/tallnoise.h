#pragma once
// A dashed rule read together with the rows beside it comes back from
// Tesseract as a "word" of noise ("paige ey") several lines tall and of low
// confidence. Its box spans the title and column titles printed below it,
// so they become one line with the row above and are read as that row's
// description. A row of such words, each far taller than the page's usual
// word, read without confidence, of one height and on the same rows, is no
// text and goes. Large print (a bank's name over its address) is read with
// confidence and stays; a real word Tesseract boxed too tall (over a rule)
// is unsure too, but stands alone or beside words of other heights.

#include "pdfparser/ocr/ocrword.h"

#include <vector>

// A word this many times the page's usual word height is tall.
inline constexpr double kTallShare = 1.8;
// Below this confidence a tall word is taken for noise.
inline constexpr double kTallConfidence = 50;

// At least this many tall unsure words of one height on the same rows make
// a row of noise.
inline constexpr int kNoiseRun = 3;
// Heights within this share of each other are one height.
inline constexpr double kSameHeightShare = 0.1;
// A page whose usual word is lower than this (in pixels) is mostly dots and
// dashes itself: no measure of the print, and left alone.
inline constexpr int kMinUsualPixels = 6;

// Removes the rows of tall words read without confidence; returns how many
// went.
int DropTallNoise(std::vector<TOcrWord>& words);
