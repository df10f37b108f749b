#pragma once
// Dark shaded bands (a grey title row) lifted to paper before the page is
// read. Under the scan's noise Tesseract's binarisation lost the print on a
// band of mid grey: a statement's "Débit euros" and "Crédit euros" titles
// were not read, and its two amount columns were taken for one.
//
// The paper behind each pixel is measured as the mean of the pixels around
// it that are of the shade. Where most of those that are not ink are of the
// shade, few are as light as white paper, and that paper is darker than
// kLiftedShadeLevel but no darker than kDarkestShadeLevel, the pixel is
// brightened by the paper's shade (divided by it): the band turns white and
// the ink on it stays dark. Plain paper, noise and all, is left exactly as
// it was.

#include "pdfparser/engines/pagepixels.h"

// Pixels darker than this are ink, never paper.
inline constexpr int kShadeInkLevel = 140;
// A band darker than this is no tint under dark print: it carries light
// print (white titles on a dark bar), which lifting it would wipe out.
inline constexpr int kDarkestShadeLevel = 165;
// Pixels this light are white paper or light print.
inline constexpr int kLightPrintLevel = 240;
// Pixels darker than this (and not ink) are of a shade. Plain white paper
// scans at about 245.
inline constexpr int kShadedPaperLevel = 225;
// Only a shade darker than this is lifted. On a lighter tint (a title row of
// 238, every other row of 204, a watermark of 209) Tesseract reads the
// print as it is, and lifting it left a grey seam at its rim that joined
// the words beside it into one tall word; on a darker one (178) the print
// was lost.
inline constexpr int kLiftedShadeLevel = 186;
// The paper of a pixel is measured over a square of twice this plus one
// pixel: about 0.05 inches, less than a tinted row's height.
inline constexpr double kShadeWindowInches = 0.025;

// Brightens the shaded parts of `image`; returns the number of pixels
// changed.
int LiftShading(TGreyImage& image);
