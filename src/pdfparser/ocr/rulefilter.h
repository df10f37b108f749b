#pragma once
// Table rules taken out of a page image before it is read. A rule set close
// under a row (a few pixels below the digits once the page is tilted or
// blurred) is taken into the row's words: their boxes grow to twice the
// text's height, the size estimated from them with them, and the row's
// pieces no longer line up with its neighbours. No letter holds a level
// stroke as long as kRuleInches, so every such stroke is paper again.

#include "pdfparser/engines/pagepixels.h"

inline constexpr double kRuleInches = 0.4;
// Lighter than ink: a thin rule, blurred, is grey.
inline constexpr int kRuleLevel = 170;
// Breaks of up to this many pixels (noise, a dashed rule) stay one rule.
inline constexpr int kRuleGap = 2;
// A rule is dark along most of its length, noise or no noise: a row
// through a word on a tinted band, whose letters the band's noise joins
// across their gaps, is dark along only part of it.
inline constexpr double kRuleDarkShare = 0.75;
// A rule's edge, blurred, stays a thin grey line beside it once its dark
// core is paper; Tesseract takes the lines left about a table cell for a
// box and reads the title in it as noise. The grey lighter than ink this
// close to a rule goes with it; ink touching the rule stays.
inline constexpr double kRuleHaloInches = 2.5 / 300.0;
inline constexpr int kRuleHaloInk = 128;

// The halo's reach in pixels at `dpi`.
int RuleHaloPixels(double dpi);

// Whitens every level run of rule-dark pixels at least kRuleInches long and
// dark along kRuleDarkShare of it, with its halo;
// returns the number of runs whitened.
int RemoveRules(TGreyImage& image);
