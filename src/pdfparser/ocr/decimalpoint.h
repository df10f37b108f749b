#pragma once
// Cents printed without a leading zero (".15") come back from Tesseract as
// "-15": the point on the baseline is taken for a dash, which turns a debit
// of 0.15 into a signed 15 and, in a column of unsigned amounts, makes the
// column look signed. The ink before the digits tells the two apart: a
// minus stands in the middle of the digits' height, a point at their foot.
// Just as often the point is left out of the text ("15") but not out of
// the word's box, or read as another mark ("+15", "«15", "~15"), or as a
// digit ("215"): the mark at the box's left edge gives it back as well (for
// a digit only when just two digits' ink follows the point).

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocrword.h"

#include <vector>

// Where the mark's ink must lie to be a point (0 the digits' top, 1 their
// foot): all of it below kPointTop, and reaching below kPointFoot.
inline constexpr double kPointTop = 0.6;
inline constexpr double kPointFoot = 0.8;

// True when `word` ("-15") begins with a point rather than a minus in
// `image`.
bool LeadsWithPoint(const TGreyImage& image, const TOcrWord& word);

// Gives every word of two digits, with a mark or a digit before them or
// without, whose box begins with a point its point (".15"); returns how
// many changed.
int RepairLeadingPoints(const TGreyImage& image, std::vector<TOcrWord>& words);
