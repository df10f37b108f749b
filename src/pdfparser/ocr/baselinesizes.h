#pragma once
// Tesseract reads a sparse page in blocks and often ends a text line at a
// wide gap, so one printed line comes back as several recognised lines side
// by side, each with its own font size estimate. One of them thrown off (a
// rule's end glued to "AMOUNT (SGD)|" makes it 11 points beside titles of
// 8) gives its pieces another top and height than their neighbours', and
// the printed line falls apart into two (a table's titles no longer on one
// line). Lines side by side on one baseline, of sizes not far apart, take
// the median of their sizes, as one printed line has one font; their
// pieces stay apart where their words are.

#include <vector>

// A recognised line: its baseline, its left and right ink edge and its font
// size in pixels.
struct TLineSize {
    double Baseline = 0;
    int Left = 0;
    int Right = 0;
    double Size = 0;
};

// Baselines this close (times the smaller size) are one printed line's.
inline constexpr double kSharedBaselineShare = 0.2;
// Sizes further apart than this factor stay apart (a callout in a smaller
// font beside a title).
inline constexpr double kSharedSizeRatio = 1.5;

// The size each of `lines` takes: the median of its own and those of the
// lines side by side with it on its baseline.
std::vector<double> SharedLineSizes(const std::vector<TLineSize>& lines);
