#include "pdfparser/ocr/rulefilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A run of rule-dark pixels along one row (or one column): [From, To].
struct TRuleRun {
    bool Upright = false;
    int Line = 0;
    int From = 0;
    int To = 0;
};

std::uint8_t& PixelAt(TGreyImage& image, bool upright, int line, int along)
{
    const int x = upright ? line : along;
    const int y = upright ? along : line;
    return image.Pixels[size_t(y) * size_t(image.Stride) + size_t(x)];
}

bool RuleDark(TGreyImage& image, bool upright, int line, int along)
{
    return PixelAt(image, upright, line, along) < kRuleLevel;
}

// The runs of at least `length` rule-dark pixels along each row (or each
// column) of `image`.
void FindRuns(TGreyImage& image, bool upright, int length, std::vector<TRuleRun>& runs)
{
    const int lines = upright ? image.Width : image.Height;
    const int extent = upright ? image.Height : image.Width;
    for (int line = 0; line < lines; ++line) {
        int start = -1;
        int last = -1;
        for (int at = 0; at <= extent; ++at) {
            const bool dark = at < extent && RuleDark(image, upright, line, at);
            if (dark) {
                if (start < 0 || at - last - 1 > kRuleGap)
                    start = at;
                last = at;
                continue;
            }
            if (start >= 0 && at - last - 1 >= kRuleGap) {
                if (last - start + 1 >= length)
                    runs.push_back({ upright, line, start, last });
                start = -1;
            }
        }
    }
}

void Whiten(TGreyImage& image, const TRuleRun& run, int halo)
{
    const int lines = run.Upright ? image.Width : image.Height;
    for (int at = run.From; at <= run.To; ++at)
        PixelAt(image, run.Upright, run.Line, at) = 255;
    for (int d = -halo; d <= halo; ++d) {
        const int line = run.Line + d;
        if (d == 0 || line < 0 || line >= lines)
            continue;
        for (int at = run.From; at <= run.To; ++at) {
            std::uint8_t& p = PixelAt(image, run.Upright, line, at);
            if (p >= kRuleHaloInkLevel)
                p = 255;
        }
    }
}

} // namespace

int RemoveRules(TGreyImage& image)
{
    if (image.Empty())
        return 0;
    const int length = std::max(8, static_cast<int>(kRuleInches * image.Dpi));
    int halo = std::max(1, static_cast<int>(std::lround(kRuleHaloInches * image.Dpi)));
    std::vector<TRuleRun> runs;
    FindRuns(image, false, length, runs);
    FindRuns(image, true, length, runs);
    for (const TRuleRun& run : runs)
        Whiten(image, run, halo);
    return static_cast<int>(runs.size());
}
