#include "pdfparser/ocr/ocrpieces.h"

#include "pdfparser/extraction/pdfextractor.h"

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
    double Baseline = 0;
    int Words = 0;
};

void Flush(TRun& run, double sizePixels, double scale, TPage& page)
{
    if (run.Words == 0)
        return;
    const double baseline = run.Baseline / run.Words;
    const int top = std::clamp(Rounded((baseline - kAscentPerSize * sizePixels) * scale), 0, std::max(page.Height - 1, 0));
    const int left = std::clamp(Rounded(run.Left * scale), 0, std::max(page.Width - 1, 0));
    const int height = std::max(Rounded(kHeightPerSize * sizePixels * scale), 1);
    const int width = std::max(Rounded((run.Right - run.Left + 1) * scale), 1);
    const QString text = NormalizeDashesAndSpaces(run.Text).trimmed();
    if (!text.isEmpty())
        page.Chars.push_back(std::make_unique<TTextElement>(page.Context(), text, top, left, height, width));
    run = TRun {};
}

void AddLine(std::vector<const TOcrWord*>& line, double dpi, TPage& page)
{
    std::sort(line.begin(), line.end(), [](const TOcrWord* a, const TOcrWord* b) { return a->Left < b->Left; });
    const double size = LineFontPixels(line, dpi);
    const double scale = kPageUnitsPerInch / dpi;
    const double gapLimit = kHeightPerSize * size;
    TRun run;
    for (const TOcrWord* w : line) {
        if (run.Words > 0 && w->Left - run.Right > gapLimit)
            Flush(run, size, scale, page);
        if (run.Words == 0) {
            run.Text = w->Text;
            run.Left = w->Left;
        } else {
            run.Text += u' ' + w->Text;
        }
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
        if (estimate > 0 && estimate * kInkPerSize >= ink / 2.0 && estimate * kInkPerSize <= ink * 2.0)
            estimates.push_back(estimate);
    }
    const double size = estimates.empty() ? Median(fromInk) : Median(estimates);
    return std::max(size, 1.0);
}

void AddOcrPieces(const std::vector<TOcrWord>& words, double dpi, TPage& page)
{
    if (dpi <= 0)
        return;
    std::map<int, std::vector<const TOcrWord*>> lines;
    for (const TOcrWord& w : words)
        lines[w.Line].push_back(&w);
    for (auto& [number, line] : lines)
        AddLine(line, dpi, page);
}
