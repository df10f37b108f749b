#include "pdfparser/engines/mupdf/textblocks.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// A reading direction whose vertical part stays below this is taken as
// horizontal: MuPDF normalises the direction of upright text to exactly
// (1, 0); the tolerance only absorbs rounding in producers' text matrices.
constexpr double kUprightTolerance = 1e-3;

bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x3000;
}

double Along(TPointF64 p, TPointF64 dir)
{
    return p.X * dir.X + p.Y * dir.Y;
}

double StartAlong(const TGlyph& g, TPointF64 dir)
{
    return std::min({ Along(g.UL, dir), Along(g.UR, dir), Along(g.LL, dir), Along(g.LR, dir) });
}

double EndAlong(const TGlyph& g, TPointF64 dir)
{
    return std::max({ Along(g.UL, dir), Along(g.UR, dir), Along(g.LL, dir), Along(g.LR, dir) });
}

// The font size, or for fonts that report none (some Type 3 fonts) the
// glyph's own height.
double EffectiveSize(const TGlyph& g)
{
    if (g.Size > 0)
        return g.Size;
    return std::hypot(g.LL.X - g.UL.X, g.LL.Y - g.UL.Y);
}

bool IsUpright(TPointF64 dir)
{
    return dir.X > 0 && std::abs(dir.Y) < kUprightTolerance;
}

// Appends one code as QString::fromUcs4 writes it, without a string per
// character for the codes an engine delivers.
void AppendCode(QString& text, char32_t c)
{
    if (c <= QChar::LastValidCodePoint && QChar::requiresSurrogates(c)) {
        text.append(QChar(QChar::highSurrogate(c)));
        text.append(QChar(QChar::lowSurrogate(c)));
    } else if (c < 0x10000) {
        text.append(QChar(char16_t(c)));
    } else {
        const char32_t one[1] = { c };
        text.append(QString::fromUcs4(one, 1));
    }
}

TTextBlock MakeBlock(
    const std::vector<TGlyph>& line, size_t first, size_t last, TPointF64 dir, double pageHeight)
{
    TTextBlock block;
    block.Text.reserve(static_cast<qsizetype>(last - first + 1));
    for (size_t i = first; i <= last; ++i)
        AppendCode(block.Text, line[i].Code);

    if (IsUpright(dir)) {
        double x0 = std::numeric_limits<double>::max();
        double y0 = x0;
        double x1 = std::numeric_limits<double>::lowest();
        double y1 = x1;
        for (size_t i = first; i <= last; ++i) {
            if (IsBlank(line[i].Code))
                continue;
            for (const TPointF64& p : { line[i].UL, line[i].UR, line[i].LL, line[i].LR }) {
                x0 = std::min(x0, p.X);
                x1 = std::max(x1, p.X);
                y0 = std::min(y0, p.Y);
                y1 = std::max(y1, p.Y);
            }
        }
        const double top = pageHeight - y0;
        const double bottom = pageHeight - y1;
        block.X[0] = x0, block.Y[0] = top;
        block.X[1] = x1, block.Y[1] = top;
        block.X[2] = x1, block.Y[2] = bottom;
        block.X[3] = x0, block.Y[3] = bottom;
        return block;
    }

    const TPointF64 corners[4] = { line[first].UL, line[last].UR, line[last].LR, line[first].LL };
    for (int i = 0; i < 4; ++i) {
        block.X[i] = corners[i].X;
        block.Y[i] = pageHeight - corners[i].Y;
    }
    return block;
}

} // namespace

std::vector<TTextBlock> SplitLineIntoBlocks(const std::vector<TGlyph>& line, TPointF64 dir, double pageHeight)
{
    constexpr size_t none = std::numeric_limits<size_t>::max();
    std::vector<TTextBlock> blocks;
    size_t start = none;
    size_t lastVisible = none;
    for (size_t i = 0; i < line.size(); ++i) {
        if (IsBlank(line[i].Code))
            continue;
        if (lastVisible == none) {
            start = i;
        } else {
            const double gap = StartAlong(line[i], dir) - EndAlong(line[lastVisible], dir);
            const double limit
                = kBlockGapEm * std::max(EffectiveSize(line[i]), EffectiveSize(line[lastVisible]));
            if (gap > limit) {
                blocks.push_back(MakeBlock(line, start, lastVisible, dir, pageHeight));
                start = i;
            }
        }
        lastVisible = i;
    }
    if (lastVisible != none)
        blocks.push_back(MakeBlock(line, start, lastVisible, dir, pageHeight));
    return blocks;
}
