#pragma once
// Grey page images drawn by hand for the text recognition's page rules:
// white paper, filled boxes, and the level of one pixel.

#include "pdfparser/engines/pagepixels.h"

#include <cstddef>
#include <cstdint>

// A white page of `width` × `height` pixels at `dpi`. Its rows are
// `padding` bytes longer than the page is wide, as Poppler draws them, so
// that a rule reading past a row's end shows.
inline TGreyImage WhitePage(int width, int height, int padding = 3, double dpi = 300)
{
    TGreyImage image;
    image.Width = width;
    image.Height = height;
    image.Stride = width + padding;
    image.Dpi = dpi;
    image.Pixels.assign(std::size_t(image.Stride) * std::size_t(height), 255);
    return image;
}

// Fills the pixels from (left, top) up to, not including, (right, bottom)
// with `level`.
inline void FillBox(TGreyImage& image, int left, int top, int right, int bottom, std::uint8_t level = 0)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.Pixels[std::size_t(y) * std::size_t(image.Stride) + std::size_t(x)] = level;
}

inline std::uint8_t PixelAt(const TGreyImage& image, int x, int y)
{
    return image.Pixels[std::size_t(y) * std::size_t(image.Stride) + std::size_t(x)];
}
