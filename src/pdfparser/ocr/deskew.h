#pragma once
// Straightening a tilted page image before it is read. A scan tilted by 1.2
// degrees broke the line grouping of a long statement (173 of 288 rows
// found; 253 once straightened): the words of one row drift by a line's
// height across the page. Leptonica finds the tilt from the text lines of
// the page and turns the image back.

#include "pdfparser/engines/pagepixels.h"

// Tilts below this are left alone: they move a row by less than a third of
// a line across a page.
inline constexpr double kMinDeskewDegrees = 0.3;
// Leptonica's confidence in its tilt below which nothing is turned (a page
// without enough text lines to tell).
inline constexpr double kMinDeskewConfidence = 3.0;
// A page of few lines (a short statement) leaves Leptonica less sure of a
// tilt it finds rightly (2.05 degrees for 2.0, with a confidence of 2.7).
// From this confidence on, the tilt is measured a second time at a finer
// scale, and turned when the two agree within kAgreeingDegrees.
inline constexpr double kMinAgreeingConfidence = 2.0;
inline constexpr double kAgreeingDegrees = 0.25;

struct TSkew {
    // Degrees, counter-clockwise positive, as found.
    double Degrees = 0;
    double Confidence = 0;
    bool Turned = false;
};

// Finds the tilt of `image` and, when it is worth it, replaces the image by
// the straightened one (same size, white brought in at the edges).
TSkew Deskew(TGreyImage& image);
