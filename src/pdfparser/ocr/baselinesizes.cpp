/*
 * Evens out the font sizes of recognised lines that belong to one printed line. Each line is
 * compared with all others by their given sizes, so the input order does not matter, and result i
 * belongs to line i.
 */
#include "pdfparser/ocr/baselinesizes.h"

#include <algorithm>
#include <cmath>

namespace {

bool SideBySide(const TLineSize& a, const TLineSize& b)
{
    // The floor of 1 keeps a zero size from dividing. Sizes 8 and 11 give a ratio of 1.375 and may
    // differ by 1.6 pixels in baseline.
    const double smaller = std::max(1.0, std::min(a.Size, b.Size));
    const double larger = std::max(a.Size, b.Size);
    return std::fabs(a.Baseline - b.Baseline) <= kSharedBaselineShare * smaller
        && larger / smaller <= kSharedSizeRatio && (a.Right < b.Left || b.Right < a.Left);
}

double Median(std::vector<double> values)
{
    // Needs at least one value.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

std::vector<double> SharedLineSizes(const std::vector<TLineSize>& lines)
{
    std::vector<double> sizes;
    sizes.reserve(lines.size());
    for (const TLineSize& line : lines) {
        std::vector<double> shared { line.Size };
        for (const TLineSize& other : lines) {
            if (&other != &line && SideBySide(line, other))
                shared.push_back(other.Size);
        }
        // With an even count the smaller of the middle two: the size a
        // thrown-off estimate did not raise.
        std::sort(shared.begin(), shared.end());
        sizes.push_back(shared.size() % 2 == 0 ? shared[shared.size() / 2 - 1] : Median(shared));
    }
    return sizes;
}
