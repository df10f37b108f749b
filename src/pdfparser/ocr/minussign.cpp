#include "pdfparser/ocr/minussign.h"

#include "pdfparser/ocr/amountreread.h"

#include <algorithm>

namespace {

// Where a minus stands relative to the digits' ink (0 top, 1 bottom): a
// dash sits in the middle band, a little above the middle.
constexpr double kBandTop = 0.3;
constexpr double kBandBottom = 0.8;
// Its length is at least a quarter of the digits' height and at most their
// height; it stands within half a digit height of the first digit.
constexpr double kMinLength = 0.25;
constexpr double kMaxLength = 1.0;
constexpr double kReach = 0.7;
// Its stroke is no thicker than a fifth of the digits' height.
constexpr double kMaxThickness = 0.22;

bool IsInk(const TGreyImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.Width && y < image.Height
        && image.Pixels[size_t(y) * size_t(image.Stride) + size_t(x)] < kInkLevel;
}

// Rows [top, bottom) of column x that hold ink.
int InkIn(const TGreyImage& image, int x, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        n += IsInk(image, x, y);
    return n;
}

bool Overlaps(const TOcrWord& a, int left, int top, int right, int bottom)
{
    return a.Left < right && a.Right > left && a.Top < bottom && a.Bottom > top;
}

} // namespace

bool HasMinusBefore(const TGreyImage& image, const TOcrWord& word)
{
    const int h = word.Bottom - word.Top;
    if (h < 6 || image.Empty())
        return false;
    const int bandTop = word.Top + static_cast<int>(kBandTop * h);
    const int bandBottom = word.Top + static_cast<int>(kBandBottom * h) + 1;
    const int top = word.Top - h / 4;
    const int bottom = word.Bottom + h / 4;
    const int maxThickness = std::max(2, static_cast<int>(kMaxThickness * h) + 1);
    const auto tall = [&](int x) { return InkIn(image, x, top, bottom) > InkIn(image, x, bandTop, bandBottom); };
    // The first digit: the first column with ink outside the minus's band,
    // from the box's left edge on (the box may hold the dash Tesseract did
    // not read).
    int digit = word.Left;
    while (digit < word.Right && !tall(digit))
        ++digit;
    // Left of it: paper, the dash's columns, then paper again.
    const auto dashLeftOf = [&](int from) {
        int x = from - 1;
        const int gapEnd = from - static_cast<int>(kReach * h);
        while (x > gapEnd && InkIn(image, x, top, bottom) == 0)
            --x;
        int length = 0;
        const int farthest = x - static_cast<int>(kMaxLength * h) - 1;
        while (x > farthest) {
            const int inBand = InkIn(image, x, bandTop, bandBottom);
            if (inBand == 0 || inBand > maxThickness || tall(x))
                break;
            ++length;
            --x;
        }
        if (length < kMinLength * h || length > kMaxLength * h)
            return false;
        // Paper beyond the dash: it is no letter's bar ("t", "f", "e").
        return InkIn(image, x, top, bottom) == 0;
    };
    if (dashLeftOf(digit))
        return true;
    // A digit whose left edge is all in the band ("5": its upright stroke
    // before its top bar) starts where its ink does, a few columns earlier.
    int edge = digit;
    while (edge > word.Left - h && digit - edge < h / 2 && InkIn(image, edge - 1, top, bottom) > 0)
        --edge;
    return edge != digit && dashLeftOf(edge);
}

namespace {

bool IsDash(const QString& text)
{
    return text == u"-" || text == QStringLiteral("\u2013") || text == QStringLiteral("\u2014");
}

// A dash Tesseract read as a word of its own just before an amount of its
// line joins the amount.
int JoinDashWords(std::vector<TOcrWord>& words)
{
    int joined = 0;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        TOcrWord& dash = words[i];
        TOcrWord& amount = words[i + 1];
        const int h = amount.Bottom - amount.Top;
        if (!IsDash(dash.Text) || dash.Line != amount.Line || !LooksLikeAmount(amount.Text)
            || amount.Left - dash.Right > kReach * h || amount.Text.startsWith(u'-'))
            continue;
        amount.Text.prepend(u'-');
        amount.Left = dash.Left;
        dash.Text.clear();
        ++joined;
    }
    std::erase_if(words, [](const TOcrWord& w) { return w.Text.isEmpty(); });
    return joined;
}

} // namespace

int RestoreMinusSigns(const TGreyImage& image, std::vector<TOcrWord>& words)
{
    int restored = JoinDashWords(words);
    for (TOcrWord& w : words) {
        if (!LooksLikeAmount(w.Text) || w.Text.startsWith(u'-') || w.Text.startsWith(u'+') || w.Text.endsWith(u'-')
            || w.Text.startsWith(u'('))
            continue;
        const int h = w.Bottom - w.Top;
        const int left = w.Left - static_cast<int>((kReach + kMaxLength) * h);
        const bool covered = std::any_of(words.begin(), words.end(), [&](const TOcrWord& other) {
            return &other != &w && Overlaps(other, left, w.Top, w.Left, w.Bottom);
        });
        if (covered || !HasMinusBefore(image, w))
            continue;
        w.Text.prepend(u'-');
        ++restored;
    }
    return restored;
}
