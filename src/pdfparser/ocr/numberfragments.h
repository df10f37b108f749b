#pragma once
// Numbers Tesseract cut into lines of their own. Reading sparse text, it
// makes a line of every cluster of ink: in a statement printed in a
// typewriter font the point of "80.32" stands in a character cell of its
// own, far enough from the cents for "80." and "32" to become two lines of
// one word each. The pieces are made line by line, so the two halves were
// two pieces, neither an amount, and the row lost its amount.
//
// Two words of different lines that stand on one printed line (their ink
// overlapping in height, their baselines together) and follow each other
// as closely as the characters of a number (JoinsWithoutBlank, or the
// cents after a decimal mark: kCentsGapPerSize) are one word: its text
// theirs joined, its box both boxes, its confidences the lower of each.

#include "pdfparser/ocr/ocrword.h"

#include <vector>

// In a typewriter font the point stands in the middle of a cell as wide
// as a digit: the cents after it are farther from its ink than the digits
// of a number are from each other (JoinsWithoutBlank), up to this share of
// the font size.
inline constexpr double kCentsGapPerSize = 0.5;
// Baselines of one printed line lie within this share of the font size.
inline constexpr double kSameBaselinePerSize = 0.25;

// Joins the number fragments of `words` read at `dpi`; returns the number of
// joins made.
int JoinNumberFragments(std::vector<TOcrWord>& words, double dpi);
