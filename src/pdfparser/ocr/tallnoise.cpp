#include "pdfparser/ocr/tallnoise.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

bool HoldsLetterOrDigit(const TOcrWord& word)
{
    return std::any_of(word.Text.begin(), word.Text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

int HeightOf(const TOcrWord& word)
{
    return word.Bottom - word.Top;
}

// The median height of the page's words that hold a letter or a digit (a
// point or a dash is no measure of the print); 0 when there are none.
int UsualHeight(const std::vector<TOcrWord>& words)
{
    std::vector<int> heights;
    heights.reserve(words.size());
    for (const TOcrWord& w : words) {
        if (HoldsLetterOrDigit(w))
            heights.push_back(HeightOf(w));
    }
    if (heights.empty())
        return 0;
    const auto middle = heights.begin() + std::ptrdiff_t(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    return *middle;
}

} // namespace

int DropTallNoise(std::vector<TOcrWord>& words)
{
    const int usual = UsualHeight(words);
    if (usual < kMinUsualPixels)
        return 0;
    std::vector<std::size_t> tall;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (HeightOf(words[i]) >= kTallShare * usual && words[i].Confidence < kTallConfidence)
            tall.push_back(i);
    }
    // Noise of one rule comes as a row of such words of one height on the
    // same rows; a real word that Tesseract boxed too tall stands alone or
    // beside words of other heights.
    std::vector<bool> drop(words.size(), false);
    for (std::size_t a : tall) {
        int alike = 0;
        for (std::size_t b : tall) {
            const TOcrWord& u = words[a];
            const TOcrWord& v = words[b];
            if (a != b && u.Top <= v.Bottom && v.Top <= u.Bottom
                && std::abs(HeightOf(u) - HeightOf(v)) <= kSameHeightShare * HeightOf(u))
                ++alike;
        }
        drop[a] = alike + 1 >= kNoiseRun;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (drop[i])
            continue;
        if (kept != i)
            words[kept] = std::move(words[i]);
        ++kept;
    }
    const int dropped = int(words.size() - kept);
    words.resize(kept);
    return dropped;
}
