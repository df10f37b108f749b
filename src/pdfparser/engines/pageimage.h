#pragma once
// A page drawn by an engine, for the window's preview: 8-bit RGB, rows from
// the top of the page as displayed, `Width * 3` bytes each.

#include <vector>

struct TPageImage {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};
