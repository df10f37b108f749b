#pragma once
// What is left of a dashed or dotted rule after the rule filter: short
// specks Tesseract reads as a line of small letters ("Ce", "Se", "ee")
// across the table, often inside the height of the title beside them, where
// they become part of the title's line and hide it. Letters are never that
// much smaller than the page's own text, so such words go; figures and
// marks stay (a dash or a full stop is small by nature).

#include "pdfparser/ocr/ocrword.h"

#include <vector>

// A word of letters whose ink is less than this share of the page's median
// word height is a speck.
inline constexpr double kSpeckHeightShare = 0.45;

// Removes the specks of `words`; returns how many went.
int DropSpecks(std::vector<TOcrWord>& words);
