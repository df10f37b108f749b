#pragma once
// Table rules taken out of a page image before it is read. A rule set close
// under a row (a few pixels below the digits once the page is tilted or
// blurred) is taken into the row's words: their boxes grow to twice the
// text's height, the size estimated from them with them, and the row's
// pieces no longer line up with its neighbours. No letter holds a level
// stroke as long as kRuleInches, so every such stroke is paper again.
//
// The same holds for the upright rules of a ruled grid: no letter of a
// statement's text is that tall either (a cap height of 0.4 inches is a
// headline of 40 points). The rules are found on the page as it came, then
// whitened, so that the level rules do not cut the upright ones into pieces
// shorter than a rule.
//
// A scanned rule is blurred: its dark middle is bordered by a pixel or two of
// grey on either side, too light to be taken for a rule and too dark to be
// paper. Left there, that seam joined the words above and below it into one
// line (a grid's rows read as one, their words as noise). So the border of a
// whitened rule, kRuleHaloInches wide, is whitened too, except for ink: a
// letter's stroke that touches the rule keeps its dark middle.

#include "pdfparser/engines/pagepixels.h"

inline constexpr double kRuleInches = 0.4;
// Lighter than ink: a thin rule, blurred, is grey.
inline constexpr int kRuleLevel = 170;
// Breaks of up to this many pixels (noise, a dashed rule) stay one rule.
inline constexpr int kRuleGap = 2;
// The blurred border of a rule on each side: 2 pixels at 200 dpi, 3 at 300.
inline constexpr double kRuleHaloInches = 0.01;
// Pixels of a rule's border darker than this are a letter's ink and stay.
inline constexpr int kRuleHaloInkLevel = 110;

// Whitens every level and every upright run of rule-dark pixels at least
// kRuleInches long, and the border of each; returns the number of runs
// whitened.
int RemoveRules(TGreyImage& image);
