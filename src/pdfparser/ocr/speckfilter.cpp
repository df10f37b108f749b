/*
 * Takes the page's median word height as the measure of its print and erases, in place, the
 * letters-only words that fall under a fixed share of it.
 */
#include "pdfparser/ocr/speckfilter.h"

#include <algorithm>

namespace {

int MedianHeight(const std::vector<TOcrWord>& words)
{
    std::vector<int> heights;
    heights.reserve(words.size());
    for (const TOcrWord& w : words)
        heights.push_back(w.Bottom - w.Top + 1);
    const auto middle = heights.begin() + std::ptrdiff_t(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    return *middle;
}

bool LettersOnly(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

int DropSpecks(std::vector<TOcrWord>& words)
{
    if (words.empty())
        return 0;
    // With a median of 30 rows the limit is 13.5: a letters-only word of 13 rows goes, one of 14
    // stays.
    const double limit = kSpeckHeightShare * MedianHeight(words);
    const auto gone = std::remove_if(words.begin(), words.end(), [limit](const TOcrWord& w) {
        return LettersOnly(w.Text) && w.Bottom - w.Top + 1 < limit;
    });
    const int count = static_cast<int>(words.end() - gone);
    words.erase(gone, words.end());
    return count;
}
