#pragma once
// Recognised words into the raw pieces the extraction hands to the
// post-processing (TPage::Chars), in page units.
//
// Tesseract's boxes cover only the ink, so "a" and "Balance" on one line get
// different tops and heights, and the line grouping would tear the line
// apart. Each piece therefore takes its top and height from the line's
// baseline and the line's font size, as a text layer's boxes do (from the
// font's ascent and descent): the words of one line share their geometry.
// Neighbouring words of a line become one piece, as the engines hand over a
// run of words; a gap wider than the piece is high parts them, as it parts
// table cells in the character path.

#include "pdfparser/elements/page.h"
#include "pdfparser/ocr/ocrword.h"

#include <vector>

// A text layer's box of a font of size s reaches this far above the
// baseline and is this tall (Helvetica as the engines report it).
inline constexpr double kAscentPerSize = 1.07;
inline constexpr double kHeightPerSize = 1.34;

// The font size of a line in image pixels: Tesseract's estimate (points at
// `dpi`) when it is plausible against the ink, else from the tallest ink box
// of the line.
double LineFontPixels(const std::vector<const TOcrWord*>& line, double dpi);

// Tesseract parts a number at a wide character gap ("06/1" "8/21", "1"
// "768.00"); digits that close are one number.
inline constexpr double kDigitGapPerSize = 0.3;

// Whether a word `after` that follows `before` by `gap` pixels on a line of
// `sizePixels` continues its number without a blank.
bool JoinsWithoutBlank(const QString& before, const QString& after, int gap, double sizePixels);

// The pieces for `words` read from an image at `dpi`, appended to
// `page.Chars` in page units (300 per inch), clipped to the page.
void AddOcrPieces(const std::vector<TOcrWord>& words, double dpi, TPage& page);
