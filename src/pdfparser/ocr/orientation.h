#pragma once
// Pages scanned on their side or upside down. Tesseract's orientation
// detection (the osd data, tesseract-ocr-osd) tells a page turned by 90,
// 180 or 270 degrees; it takes about 1.5 s a page, so it runs only for a
// page whose reading gave few words or words of low confidence.

#include "pdfparser/engines/pagepixels.h"

#include <vector>

struct TOcrWord;

// A reading this poor asks whether the page is turned: fewer words, or a
// mean confidence below kTurnedConfidence.
inline constexpr int kTurnedFewWords = 15;
inline constexpr double kTurnedConfidence = 60;
// Orientation guesses below this confidence (Tesseract's scale, 15 being
// reasonably sure) are not acted on.
inline constexpr double kMinOrientationConfidence = 2.0;

bool LooksTurned(const std::vector<TOcrWord>& words);

// The clockwise turn of the text on `image` in degrees (0, 90, 180, 270);
// 0 when unknown (no osd data, too little text, an unsure guess).
int DetectedTurn(const TGreyImage& image);

// `image` turned counter-clockwise by `degrees` (a multiple of 90).
TGreyImage TurnedBack(const TGreyImage& image, int degrees);
