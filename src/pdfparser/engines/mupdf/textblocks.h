#pragma once
// The block view of a page that engine 0 delivers to its extractor: runs of
// text on one line, each with four corner points.
//
// A block is what a reader sees as one cell of a statement: a date, a
// description of several words, an amount. The words of one cell keep their
// blanks in one block; cells set apart by a wide gap become separate blocks.
// The engine adapter (mupdfengine.cpp) reads the engine's characters line by
// line into TGlyph values and SplitLineIntoBlocks() cuts each line into
// blocks, so the cutting rule is engine-independent and testable on its own.
//
// Units: points (1/72 inch). TGlyph corners are in the engine's device space
// (origin at the page's upper-left corner, y downwards); TTextBlock corners
// are in PDF orientation (origin at the lower-left corner, y upwards), which
// is what the extractor's block path expects.

#include <QString>

#include <vector>

struct TPointF64 {
    double X = 0;
    double Y = 0;
};

// One character as the engine placed it. The corners are those of the glyph
// as it reads: UL upper left, UR upper right, LL lower left, LR lower right
// (device space, y downwards). Size is the font size in points.
struct TGlyph {
    char32_t Code = 0;
    TPointF64 UL, UR, LL, LR;
    double Size = 0;
};

// One block. Corners in PDF orientation, in the order the text reads:
// 1 upper left, 2 upper right, 3 lower right, 4 lower left (index 0..3).
// An upright block is its bounding box, so X[0] == X[3]; a turned block
// carries its turned corners, so a reader of the corners can tell.
struct TTextBlock {
    QString Text;
    double X[4] = { 0, 0, 0, 0 };
    double Y[4] = { 0, 0, 0, 0 };
};

// A gap between two characters wider than this many font sizes (em) ends a
// block. Word spaces in the fonts statements use are 0.25 to 0.35 em and
// justified text seldom stretches them beyond 0.6 em, while the cells of a
// statement row stand well over 1 em apart.
inline constexpr double kBlockGapEm = 0.8;

// Cuts one engine line (its characters in reading order, blanks included)
// into blocks at gaps wider than kBlockGapEm times the larger font size of
// the two characters. `dir` is the line's reading direction (unit vector in
// device space); `pageHeight` turns device y into PDF y. Blanks at either
// end of a block are dropped; a line of blanks gives no block.
std::vector<TTextBlock> SplitLineIntoBlocks(
    const std::vector<TGlyph>& line, TPointF64 dir, double pageHeight);
