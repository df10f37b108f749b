/*
 * Turns recognised words into positioned text pieces on a page. AddOcrPieces groups the words by
 * line number, estimates a font size per line, lets SharedLineSizes adjust the sizes across lines,
 * and hands each line to AddLine. AddLine walks the words from left to right, gathering them in a
 * TRun that Flush scales to page units and appends to the page. LineFontPixels and
 * JoinsWithoutBlank work in image pixels and can be used on their own.
 */
#include "pdfparser/ocr/ocrpieces.h"

#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/ocr/baselinesizes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The ink of capitals and digits is about 0.72 of the font size; a size
// estimate whose cap height would be less than half the tallest ink, or more
// than twice it, is no estimate of this line.
constexpr double kInkPerSize = 0.72;

constexpr double kPageUnitsPerInch = 300.0;

int Rounded(double v)
{
    return static_cast<int>(std::lround(v));
}

struct TRun {
    QString Text;
    int Left = 0;
    int Right = 0;
    // The sum of the words' baselines; Flush divides it by Words to get the mean.
    double Baseline = 0;
    int Words = 0;
};

} // namespace

bool JoinsWithoutBlank(const QString& before, const QString& after, int gap, double sizePixels)
{
    // A negative gap (boxes that overlap) passes. At a size of 40 pixels the limit is 12.
    if (before.isEmpty() || after.isEmpty() || gap > kDigitGapPerSize * sizePixels)
        return false;
    const QChar last = before.back();
    const bool numberEnds = last.isDigit() || last == u'/' || last == u'.' || last == u',';
    // "06/1" and "8/21" join digit to digit, "768." and "00" across the point. A part that begins
    // with "." does not continue a number, while "/" and "," do so only after a digit.
    const bool numberGoesOn = after.front().isDigit() || (last.isDigit() && (after.front() == u'/' || after.front() == u','));
    return numberEnds && numberGoesOn;
}

namespace {

void Flush(TRun& run, double sizePixels, double scale, TPage& page)
{
    if (run.Words == 0)
        return;
    const double baseline = run.Baseline / run.Words;
    // At 150 dpi the scale is 2: baseline 500 and size 20 give a top of (500 - 21.4) * 2, rounded
    // to 957, and a height of 54. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not allow.
    const int top = std::clamp(Rounded((baseline - kAscentPerSize * sizePixels) * scale), 0, std::max(page.Height - 1, 0));
    const int left = std::clamp(Rounded(run.Left * scale), 0, std::max(page.Width - 1, 0));
    const int height = std::max(Rounded(kHeightPerSize * sizePixels * scale), 1);
    const int width = std::max(Rounded((run.Right - run.Left + 1) * scale), 1);
    const QString text = NormalizeDashesAndSpaces(run.Text).trimmed();
    if (!text.isEmpty())
        page.Chars.push_back(std::make_unique<TTextElement>(page.Context(), text, top, left, height, width));
    run = TRun {};
}

// A line of figures only (amounts, dates) far taller than the page's lines
// is no headline: its box took in ink beside it (what is left of a rule).
constexpr double kMaxFigureLineSize = 1.6;

bool FiguresOnly(const std::vector<const TOcrWord*>& line)
{
    // Signs and punctuation count as figures; a single letter anywhere in the line rules it out.
    return std::all_of(line.begin(), line.end(), [](const TOcrWord* w) {
        return std::all_of(w->Text.begin(), w->Text.end(), [](QChar c) { return !c.isLetter(); });
    });
}

void AddLine(std::vector<const TOcrWord*>& line, double dpi, double size, double pageSize, TPage& page)
{
    std::sort(line.begin(), line.end(), [](const TOcrWord* a, const TOcrWord* b) { return a->Left < b->Left; });
    // With a page size of 20, a line of figures estimated at 36 exceeds 32 and is set to 20. This
    // must come before gapLimit, which depends on the size, as do the joins and the piece heights.
    if (pageSize > 0 && size > kMaxFigureLineSize * pageSize && FiguresOnly(line))
        size = pageSize;
    const double scale = kPageUnitsPerInch / dpi;
    const double gapLimit = kHeightPerSize * size;
    TRun run;
    for (const TOcrWord* w : line) {
        if (run.Words > 0 && w->Left - run.Right > gapLimit)
            Flush(run, size, scale, page);
        if (run.Words == 0) {
            run.Text = w->Text;
            run.Left = w->Left;
        } else if (JoinsWithoutBlank(run.Text, w->Text, w->Left - run.Right, size)) {
            run.Text += w->Text;
        } else {
            run.Text += u' ' + w->Text;
        }
        // A word's box can end inside the one before it, so the right edge must never move back.
        run.Right = std::max(run.Right, w->Right);
        run.Baseline += w->Baseline;
        ++run.Words;
    }
    Flush(run, size, scale, page);
}

} // namespace

namespace {

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // For an even count this is the upper of the two middle values: 10, 20, 30, 40 gives 30. The
    // vector is taken by value because nth_element reorders it.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

// The median, so that one odd word (a bar of ink Tesseract took into the
// line, a word whose size it misjudged) does not make the whole line tall.
double LineFontPixels(const std::vector<const TOcrWord*>& line, double dpi)
{
    std::vector<double> estimates;
    std::vector<double> fromInk;
    for (const TOcrWord* w : line) {
        const double ink = w->Bottom - w->Top + 1;
        const double estimate = w->PointSize * dpi / 72.0;
        fromInk.push_back(ink / kInkPerSize);
        // An estimate of 10 points at 300 dpi is 41.7 pixels with capitals of 30, and is accepted
        // for ink between 15 and 60 pixels high.
        if (estimate > 0 && estimate * kInkPerSize >= ink / 2.0 && estimate * kInkPerSize <= ink * 2.0)
            estimates.push_back(estimate);
    }
    // The ink decides only when no word of the line has a plausible estimate. The floor of 1 also
    // covers an empty line, whose median is 0.
    const double size = estimates.empty() ? Median(fromInk) : Median(estimates);
    return std::max(size, 1.0);
}

namespace {

TLineSize Extent(const std::vector<const TOcrWord*>& line, double size)
{
    TLineSize e;
    e.Size = size;
    // Needs at least one word; the lines built in AddOcrPieces always have one.
    e.Left = line.front()->Left;
    e.Right = line.front()->Right;
    std::vector<double> baselines;
    for (const TOcrWord* w : line) {
        e.Left = std::min(e.Left, w->Left);
        e.Right = std::max(e.Right, w->Right);
        baselines.push_back(w->Baseline);
    }
    e.Baseline = Median(baselines);
    return e;
}

} // namespace

void AddOcrPieces(const std::vector<TOcrWord>& words, double dpi, TPage& page)
{
    if (dpi <= 0)
        return;
    std::map<int, std::vector<const TOcrWord*>> lines;
    for (const TOcrWord& w : words)
        lines[w.Line].push_back(&w);
    std::vector<double> sizes;
    std::vector<TLineSize> extents;
    for (const auto& [number, line] : lines) {
        sizes.push_back(LineFontPixels(line, dpi));
        extents.push_back(Extent(line, sizes.back()));
    }
    const double pageSize = Median(sizes);
    // The result is read by position below, so it must hold one size per extent in the same order.
    // Both loops walk the same map, which keeps the lines sorted by number.
    const std::vector<double> shared = SharedLineSizes(extents);
    size_t i = 0;
    for (auto& [number, line] : lines)
        AddLine(line, dpi, shared[i++], pageSize, page);
}
