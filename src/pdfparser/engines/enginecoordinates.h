#pragma once
// Coordinates as the engine adapters hand them on. A damaged or hostile file
// can place text at any coordinate MuPDF or Poppler can represent (1e10
// points, infinity, not a number), while the extractors turn points into
// whole page units (300 per inch) held in an int. Every coordinate, page
// size and font size leaves the adapters within kMaxEngineCoordinate points
// either way, which keeps page units, and sums of a few of them, far inside
// an int; not-a-number becomes 0.

#include <algorithm>
#include <cmath>

// A million points, about 350 metres: larger than any page, and 4.2 million
// page units.
inline constexpr double kMaxEngineCoordinate = 1'000'000.0;

inline double ClampedCoordinate(double v)
{
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -kMaxEngineCoordinate, kMaxEngineCoordinate);
}
