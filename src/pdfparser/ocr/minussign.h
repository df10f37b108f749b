#pragma once
// The minus sign Tesseract leaves out. A short dash before an amount is
// often dropped even on a clean page ("-1,200.00" read as "1,200.00" with a
// confidence of 97), which turns the row's money the wrong way without any
// sign of doubt. So the pixels just left of every unsigned amount are
// looked at: a short, thin, level stroke at the height of a minus, with
// clean paper above and below it and no word of its own, is the sign.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocrword.h"

#include <vector>

// Pixels darker than this are ink.
inline constexpr int kInkLevel = 128;

// True when `word`'s box in `image` has a minus sign just left of it.
bool HasMinusBefore(const TGreyImage& image, const TOcrWord& word);

// Puts a "-" before every amount of `words` (amountreread.h's
// LooksLikeAmount) that has none and has a minus sign before it in `image`
// that no other word covers. Returns how many were given one.
int RestoreMinusSigns(const TGreyImage& image, std::vector<TOcrWord>& words);
