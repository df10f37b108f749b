/*
 * Finds the long level dark runs in each pixel row and paints them white, together with the grey
 * close beside them.
 */
#include "pdfparser/ocr/rulefilter.h"

#include <algorithm>
#include <vector>

namespace {

void Whiten(TGreyImage& image, int y, int from, int to)
{
    std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
    std::fill(row + from, row + to, std::uint8_t(255));
    const int halo = RuleHaloPixels(image.Dpi);
    for (int near = std::max(0, y - halo); near <= std::min(image.Height - 1, y + halo); ++near) {
        std::uint8_t* edge = image.Pixels.data() + size_t(near) * size_t(image.Stride);
        for (int x = from; x < to; ++x) {
            // Grey of 128 or more goes and darker pixels stay, so a letter touching the rule keeps
            // its ink outside the run.
            if (edge[x] >= kRuleHaloInk)
                edge[x] = 255;
        }
    }
}

} // namespace

int RuleHaloPixels(double dpi)
{
    // At 300 dpi the 2.5 pixels are cut to 2; a coarse image still gets 1.
    return std::max(1, static_cast<int>(kRuleHaloInches * dpi));
}

int RemoveRules(TGreyImage& image)
{
    if (image.Empty())
        return 0;
    // This is 120 pixels at 300 dpi, and at least 8 however low the dpi.
    const int length = std::max(8, static_cast<int>(kRuleInches * image.Dpi));
    // Every run is found on the page as it is, then whitened: whitening one
    // row's rule and its halo first would break the rule's next row into
    // dashes too short to be found.
    struct TRun {
        int Y, From, To;
    };
    std::vector<TRun> runs;
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
        int start = -1;
        int last = -1;
        int dark = 0;
        for (int x = 0; x <= image.Width; ++x) {
            if (x < image.Width && row[x] < kRuleLevel) {
                if (start < 0 || x - last - 1 > kRuleGap) {
                    start = x;
                    dark = 0;
                }
                last = x;
                ++dark;
                continue;
            }
            // Two light pixels are bridged, the third in a row ends the run. The span goes from
            // the first dark pixel to the last, bridged ones included: of 120 pixels at least 90
            // must be dark.
            if (start >= 0 && x - last - 1 >= kRuleGap) {
                const int span = last - start + 1;
                if (span >= length && dark >= kRuleDarkShare * span)
                    runs.push_back({ y, start, last + 1 });
                start = -1;
            }
        }
    }
    for (const TRun& run : runs)
        Whiten(image, run.Y, run.From, run.To);
    // Counts runs, not rules: a rule three pixel rows thick adds three.
    return static_cast<int>(runs.size());
}
