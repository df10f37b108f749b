#include "pdfparser/ocr/shadingfilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A pixel is on a shade when at least 3 in 5 of the pixels around it that
// are not ink are of the shade's range, and a third of them are not ink.
constexpr int kShadedShareNumerator = 3;
constexpr int kShadedShareDenominator = 5;
// ... and fewer than one in twenty are as light as white paper.
constexpr int kLightShareDenominator = 20;

// Column sums over a band of rows: of the shade's pixels (neither ink nor
// white paper) and the counts of the kinds of pixel; the window's totals
// are these summed across its columns.
struct TColumnSums {
    std::vector<std::uint32_t> Sum;
    std::vector<std::uint32_t> Count;
    // The pixels of the shade's range (neither ink nor white paper).
    std::vector<std::uint32_t> Shaded;
    // The pixels as light as white paper.
    std::vector<std::uint32_t> Light;

    explicit TColumnSums(int width)
        : Sum(size_t(width), 0)
        , Count(size_t(width), 0)
        , Shaded(size_t(width), 0)
        , Light(size_t(width), 0)
    {
    }

    void Add(const std::uint8_t* row, int width, int sign)
    {
        for (int x = 0; x < width; ++x) {
            if (row[x] < kShadeInkLevel)
                continue;
            const bool shade = row[x] < kShadedPaperLevel;
            Sum[size_t(x)] += std::uint32_t(sign * (shade ? row[x] : 0));
            Count[size_t(x)] += std::uint32_t(sign);
            Shaded[size_t(x)] += std::uint32_t(sign * shade);
            Light[size_t(x)] += std::uint32_t(sign * (row[x] >= kLightPrintLevel));
        }
    }
};

// Brightens row `out` from its original `in` by the paper around each
// pixel, measured in `columns` over the window's `rows`.
int LiftRow(const TColumnSums& columns, const std::uint8_t* in, std::uint8_t* out, int width, int radius, int rows)
{
    int changed = 0;
    std::uint64_t sum = 0;
    std::uint32_t count = 0;
    std::uint32_t shaded = 0;
    std::uint32_t light = 0;
    const auto take = [&](int x, int sign) {
        sum += std::uint64_t(std::int64_t(sign) * columns.Sum[size_t(x)]);
        count += std::uint32_t(sign * int(columns.Count[size_t(x)]));
        shaded += std::uint32_t(sign * int(columns.Shaded[size_t(x)]));
        light += std::uint32_t(sign * int(columns.Light[size_t(x)]));
    };
    for (int x = 0; x < std::min(radius, width); ++x)
        take(x, 1);
    for (int x = 0; x < width; ++x) {
        if (x + radius < width)
            take(x + radius, 1);
        if (x - radius - 1 >= 0)
            take(x - radius - 1, -1);
        // Around letters on white paper their grey edges darken the mean of
        // what is not ink; on a shade most of what is not ink is shade.
        // A tint under dark print holds nothing lighter than itself; light
        // print (white letters on a bar) or paper beside the band is no tint.
        const int columnsIn = std::min(x + radius, width - 1) - std::max(x - radius, 0) + 1;
        const std::int64_t window = std::int64_t(columnsIn) * rows;
        if (std::int64_t(count) * 3 < window || std::int64_t(light) * kLightShareDenominator >= window
            || std::int64_t(shaded) * kShadedShareDenominator < std::int64_t(count) * kShadedShareNumerator)
            continue;
        // The shade's own level: light print and white paper beside it do
        // not make a dark bar look like a tint.
        const double paper = double(sum) / double(shaded);
        if (paper >= kLiftedShadeLevel || paper < kDarkestShadeLevel)
            continue;
        const int lifted = std::min(255, static_cast<int>(std::lround(in[x] * 255.0 / paper)));
        if (lifted != in[x]) {
            out[x] = std::uint8_t(lifted);
            ++changed;
        }
    }
    return changed;
}

} // namespace

int LiftShading(TGreyImage& image)
{
    if (image.Empty())
        return 0;
    const int radius = std::max(2, static_cast<int>(std::lround(kShadeWindowInches * image.Dpi)));
    const std::vector<std::uint8_t> original = image.Pixels;
    const auto rowOf = [&](int y) { return original.data() + size_t(y) * size_t(image.Stride); };
    TColumnSums columns(image.Width);
    for (int y = 0; y < std::min(radius, image.Height); ++y)
        columns.Add(rowOf(y), image.Width, 1);
    int changed = 0;
    for (int y = 0; y < image.Height; ++y) {
        if (y + radius < image.Height)
            columns.Add(rowOf(y + radius), image.Width, 1);
        if (y - radius - 1 >= 0)
            columns.Add(rowOf(y - radius - 1), image.Width, -1);
        const int rows = std::min(y + radius, image.Height - 1) - std::max(y - radius, 0) + 1;
        changed += LiftRow(columns, rowOf(y), image.Pixels.data() + size_t(y) * size_t(image.Stride), image.Width,
            radius, rows);
    }
    return changed;
}
