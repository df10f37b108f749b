#pragma once
// Shaded bands (a grey title row, every other row of a table tinted) lifted
// to paper before the page is read. Under the scan's noise a grey band is
// speckled with pixels as dark as a thin rule: the rule filter took runs of
// the band with a title's letters for rules and struck the letters through,
// and Tesseract's binarisation left the titles on the band unread (a
// statement's "Débit" and "Crédit" titles lost, its two amount columns read
// as one).
//
// The paper behind each pixel is measured as the mean of the pixels around
// it that are not ink; where most of those are shade and that paper is
// darker than kShadedPaperLevel (but no darker than kDarkestShadeLevel),
// the pixel is brightened by the paper's shade (divided by it), so the band
// turns white and the ink on it stays dark. Plain paper, noise and all, is
// far lighter than the level and is left exactly as it was.

#include "pdfparser/engines/pagepixels.h"

// Pixels darker than this are ink, never paper.
inline constexpr int kShadeInkLevel = 140;
// A band darker than this is no tint under dark print: it carries light
// print (white titles on a dark bar), which lifting it would wipe out.
inline constexpr int kDarkestShadeLevel = 165;
// Pixels this light are white paper or light print.
inline constexpr int kLightPrintLevel = 240;
// Paper darker than this is shaded. Plain white paper scans at about 245;
// the light tint of a title row (238 and more) reads well as it is.
inline constexpr int kShadedPaperLevel = 225;
// The paper of a pixel is measured over a square of twice this plus one
// pixel: about 0.05 inches, less than a tinted row's height.
inline constexpr double kShadeWindowInches = 0.025;

// Brightens the shaded parts of `image`; returns the number of pixels
// changed.
int LiftShading(TGreyImage& image);
