#include "pdfparser/ocr/decimalpoint.h"

#include "pdfparser/ocr/minussign.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool IsInk(const TGreyImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.Width && y < image.Height
        && image.Pixels[size_t(y) * size_t(image.Stride) + size_t(x)] < kInkLevel;
}

bool InkBetween(const TGreyImage& image, int x, int top, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        if (IsInk(image, x, y))
            return true;
    }
    return false;
}

// "-15", or "15" when Tesseract left the point out of the text but not out
// of the word's box, or "+15", "«15", "~15": the point read as another
// mark. Whatever the mark, the ink at the box's left edge decides.
bool CentsWithoutPoint(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^[^\\p{L}\\p{N}\\s]?\\d{2}$"));
    return shape.match(text).hasMatch();
}

// "215" for ".15": three digits, the first of them the point.
bool CentsWithPointAsDigit(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{3}$"));
    return shape.match(text).hasMatch();
}

// The runs of columns with ink in `word`'s box right of its first one (the
// mark): one a digit, unless the digits' strokes stand apart.
int InkRunsAfterMark(const TGreyImage& image, const TOcrWord& word)
{
    int x = word.Left;
    while (x < word.Right && !InkBetween(image, x, word.Top, word.Bottom + 1))
        ++x;
    while (x < word.Right && InkBetween(image, x, word.Top, word.Bottom + 1))
        ++x;
    int runs = 0;
    bool inRun = false;
    for (; x <= word.Right; ++x) {
        const bool ink = InkBetween(image, x, word.Top, word.Bottom + 1);
        if (ink && !inRun)
            ++runs;
        inRun = ink;
    }
    return runs;
}

} // namespace

bool LeadsWithPoint(const TGreyImage& image, const TOcrWord& word)
{
    const int h = word.Bottom - word.Top;
    if (h < 6 || image.Empty())
        return false;
    // The mark: the first columns with ink from the box's left edge, up to
    // the paper between it and the first digit.
    int x = word.Left;
    while (x < word.Right && !InkBetween(image, x, word.Top, word.Bottom + 1))
        ++x;
    const int markLeft = x;
    while (x < word.Right && InkBetween(image, x, word.Top, word.Bottom + 1))
        ++x;
    const int markRight = x;
    if (markRight <= markLeft || markRight >= word.Right)
        return false;
    int inkTop = word.Bottom + 1;
    int inkBottom = word.Top - 1;
    for (int c = markLeft; c < markRight; ++c) {
        for (int y = word.Top; y <= word.Bottom; ++y) {
            if (IsInk(image, c, y)) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    return inkTop >= word.Top + kPointTop * h && inkBottom >= word.Top + kPointFoot * h;
}

int RepairLeadingPoints(const TGreyImage& image, std::vector<TOcrWord>& words)
{
    int changed = 0;
    for (TOcrWord& w : words) {
        // The point read as a digit: the box holds the point and just two
        // digits' ink after it.
        if (CentsWithPointAsDigit(w.Text) && LeadsWithPoint(image, w) && InkRunsAfterMark(image, w) == 2) {
            w.Text[0] = u'.';
            ++changed;
            continue;
        }
        if (!CentsWithoutPoint(w.Text) || !LeadsWithPoint(image, w))
            continue;
        if (!w.Text[0].isDigit())
            w.Text[0] = u'.';
        else
            w.Text.prepend(u'.');
        ++changed;
    }
    return changed;
}
