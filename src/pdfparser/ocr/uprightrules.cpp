#include "pdfparser/ocr/uprightrules.h"

#include "pdfparser/ocr/rulefilter.h"

#include <algorithm>

namespace {

// Where the run of one column stands while the rows are walked.
struct TOpenRun {
    int Start = -1;
    int Last = -1;
};

void CloseRun(TOpenRun& run, int x, int length, std::vector<TUprightRun>& runs)
{
    if (run.Start >= 0 && run.Last - run.Start + 1 >= length)
        runs.push_back({ x, run.Start, run.Last });
    run = TOpenRun {};
}

// The dark width about column `x` on row `y`.
int DarkWidth(const TGreyImage& image, int x, int y)
{
    const std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
    int left = x;
    while (left > 0 && row[left - 1] < kRuleLevel)
        --left;
    int right = x;
    while (right + 1 < image.Width && row[right + 1] < kRuleLevel)
        ++right;
    return right - left + 1;
}

// A rule is thin: the run's dark width, the median of a few rows along it
// (a level rule crossing it makes one row wide), is at most kMaxRuleInches.
// A solid block (a logo, a banner) is no rule: it stays, and with it the
// dark share of the page that Tesseract's threshold is taken from.
bool IsThin(const TGreyImage& image, const TUprightRun& run)
{
    constexpr int kSamples = 5;
    int widths[kSamples];
    for (int i = 0; i < kSamples; ++i)
        widths[i] = DarkWidth(image, run.X, run.Top + (run.Bottom - run.Top) * (2 * i + 1) / (2 * kSamples));
    std::nth_element(widths, widths + kSamples / 2, widths + kSamples);
    return widths[kSamples / 2] <= std::max(2, static_cast<int>(kMaxRuleInches * image.Dpi));
}

} // namespace

// Row by row, keeping each column's open run, so the image is read in the
// order it is stored.
std::vector<TUprightRun> UprightRuns(const TGreyImage& image)
{
    std::vector<TUprightRun> runs;
    if (image.Empty())
        return runs;
    const int length = std::max(8, static_cast<int>(kRuleInches * image.Dpi));
    std::vector<TOpenRun> open(static_cast<size_t>(image.Width));
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
        for (int x = 0; x < image.Width; ++x) {
            TOpenRun& run = open[static_cast<size_t>(x)];
            if (row[x] < kRuleLevel) {
                if (run.Start < 0)
                    run.Start = y;
                run.Last = y;
            } else if (run.Start >= 0 && y - run.Last > kRuleGap) {
                CloseRun(run, x, length, runs);
            }
        }
    }
    for (int x = 0; x < image.Width; ++x)
        CloseRun(open[static_cast<size_t>(x)], x, length, runs);
    std::erase_if(runs, [&image](const TUprightRun& run) { return !IsThin(image, run); });
    return runs;
}

namespace {

void WhitenRun(TGreyImage& image, const TUprightRun& run, int halo)
{
    const int from = std::max(0, run.X - halo);
    const int to = std::min(image.Width - 1, run.X + halo);
    for (int y = run.Top; y <= run.Bottom; ++y) {
        std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
        for (int x = from; x <= to; ++x) {
            if (x == run.X || row[x] >= kRuleHaloInk)
                row[x] = 255;
        }
    }
}

} // namespace

int RemoveRulesBothWays(TGreyImage& image)
{
    const std::vector<TUprightRun> upright = UprightRuns(image);
    const int level = RemoveRules(image);
    const int halo = RuleHaloPixels(image.Dpi);
    for (const TUprightRun& run : upright)
        WhitenRun(image, run, halo);
    return level + static_cast<int>(upright.size());
}
