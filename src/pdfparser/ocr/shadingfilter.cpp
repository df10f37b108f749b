#include "pdfparser/ocr/shadingfilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Column sums of the paper pixels (not ink) over a band of rows, and their
// counts: the window's totals are these summed across its columns.
struct TColumnSums {
    std::vector<std::uint32_t> Sum;
    std::vector<std::uint32_t> Count;

    explicit TColumnSums(int width)
        : Sum(size_t(width), 0)
        , Count(size_t(width), 0)
    {
    }

    void Add(const std::uint8_t* row, int width, int sign)
    {
        for (int x = 0; x < width; ++x) {
            if (row[x] < kShadeInkLevel)
                continue;
            Sum[size_t(x)] += std::uint32_t(sign * row[x]);
            Count[size_t(x)] += std::uint32_t(sign);
        }
    }
};

// Brightens row `out` from its original `in` by the paper around each
// pixel, measured in `columns` over the window's rows.
int LiftRow(const TColumnSums& columns, const std::uint8_t* in, std::uint8_t* out, int width, int radius)
{
    int changed = 0;
    std::uint64_t sum = 0;
    std::uint32_t count = 0;
    for (int x = 0; x < std::min(radius, width); ++x) {
        sum += columns.Sum[size_t(x)];
        count += columns.Count[size_t(x)];
    }
    for (int x = 0; x < width; ++x) {
        if (x + radius < width) {
            sum += columns.Sum[size_t(x + radius)];
            count += columns.Count[size_t(x + radius)];
        }
        if (x - radius - 1 >= 0) {
            sum -= columns.Sum[size_t(x - radius - 1)];
            count -= columns.Count[size_t(x - radius - 1)];
        }
        if (count == 0)
            continue;
        const double paper = double(sum) / double(count);
        if (paper >= kShadedPaperLevel)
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
        changed += LiftRow(columns, rowOf(y), image.Pixels.data() + size_t(y) * size_t(image.Stride), image.Width,
            radius);
    }
    return changed;
}
