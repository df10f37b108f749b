#include "pdfparser/ocr/rulefilter.h"

#include <algorithm>

namespace {

void Whiten(std::uint8_t* row, int from, int to)
{
    std::fill(row + from, row + to, std::uint8_t(255));
}

} // namespace

int RemoveRules(TGreyImage& image)
{
    if (image.Empty())
        return 0;
    const int length = std::max(8, static_cast<int>(kRuleInches * image.Dpi));
    int removed = 0;
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
        int start = -1;
        int last = -1;
        for (int x = 0; x <= image.Width; ++x) {
            const bool dark = x < image.Width && row[x] < kRuleLevel;
            if (dark) {
                if (start < 0 || x - last - 1 > kRuleGap)
                    start = x;
                last = x;
                continue;
            }
            if (start >= 0 && x - last - 1 >= kRuleGap) {
                if (last - start + 1 >= length) {
                    Whiten(row, start, last + 1);
                    ++removed;
                }
                start = -1;
            }
        }
    }
    return removed;
}
