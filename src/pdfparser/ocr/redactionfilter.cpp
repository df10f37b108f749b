/*
 * Drops the words whose box in the page image is mostly dark, weighing that darkness against the
 * box's height and the word's confidence.
 */
#include "pdfparser/ocr/redactionfilter.h"

#include <algorithm>

double BoxDarkness(const TGreyImage& image, const TOcrWord& word)
{
    // Clamped, as a box may reach past the image; one wholly outside counts as white, so its word
    // stays.
    const int left = std::clamp(word.Left, 0, image.Width);
    const int right = std::clamp(word.Right, 0, image.Width);
    const int top = std::clamp(word.Top, 0, image.Height);
    const int bottom = std::clamp(word.Bottom, 0, image.Height);
    if (right <= left || bottom <= top || image.Pixels.empty())
        return 0;
    double sum = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
        for (int x = left; x < right; ++x)
            sum += row[x];
    }
    const double mean = sum / (double(right - left) * double(bottom - top));
    // A mean grey of 51 gives 0.8, above kBarDarkness but not kSolidDarkness.
    return 1.0 - mean / 255.0;
}

void DropWordsOnBars(const TGreyImage& image, std::vector<TOcrWord>& words)
{
    std::erase_if(words, [&image](const TOcrWord& w) {
        const double darkness = BoxDarkness(image, w);
        const bool barHigh = w.Bottom - w.Top >= kBarInches * image.Dpi;
        return (barHigh && darkness > kSolidDarkness) || (w.Confidence < kBarConfidence && darkness > kBarDarkness);
    });
}
