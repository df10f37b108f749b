#pragma once
// The upright rules of a ruled table, taken out of a page image before it
// is read. Set close beside a cell's words they become part of them
// ("Credit|", "1,000.00]"), and a title glued to its rule on both sides is
// often not read at all: the table then loses the column. No letter holds an
// upright stroke as long as kRuleInches (rulefilter.h), so every such stroke
// is paper again.
//
// The level rules cross the upright ones: both kinds are found on the page
// as it is before either is whitened, since whitening one kind cuts every
// stroke of the other where they cross.

#include "pdfparser/engines/pagepixels.h"

#include <vector>

// Upright rules are printed at most this thick (about 3 points): a wider
// upright run is a solid block (a logo, a banner), which stays.
inline constexpr double kMaxRuleInches = 0.04;

// One upright run of rule-dark pixels: column X, rows Top to Bottom.
struct TUprightRun {
    int X = 0;
    int Top = 0;
    int Bottom = 0;
};

// Every upright run of rule-dark pixels (rulefilter.h's kRuleLevel, breaks of
// up to kRuleGap pixels) at least kRuleInches long and at most
// kMaxRuleInches wide.
std::vector<TUprightRun> UprightRuns(const TGreyImage& image);

// Whitens the level rules (RemoveRules) and the upright ones of `image`;
// returns the number of runs whitened.
int RemoveRulesBothWays(TGreyImage& image);
