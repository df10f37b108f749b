// The post-processing of extracted pages: raw pieces grouped into lines,
// lines merged into the typed elements the statement parser reads.

#include "pdfparser/extraction/pdfextractor.h"

#include "recognition/matchhelper.h"
#include "services/log/applog.h"

#include <algorithm>
#include <cmath>

namespace {

// A piece this many times taller or shorter than the line so far, and
// starting below the line's top, begins a line of its own: a title beside
// small print is not one line with it.
constexpr double kLineHeightRatio = 1.5;

// The merging gap unit is this share (percent) of the line height, or of the
// running average height of the elements made so far on the line...
constexpr int kGapPercentOfHeight = 20;
// ...and never less than this many page units (1/100 inch).
constexpr int kMinimumGapUnit = 3;
// Text pieces closer than this many gap units are one word; closer than
// kBlankGapUnits, two words with one blank; farther apart, two elements.
constexpr int kJoinGapUnits = 2;
constexpr int kBlankGapUnits = 4;

// Round half to even, as every rounding of the extraction does.
int RoundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

int GapUnit(double height)
{
    return std::max(RoundEven(height * kGapPercentOfHeight / 100.0), kMinimumGapUnit);
}

bool StartsNewLine(const TLine* line, const TTextElement& c)
{
    if (line == nullptr || c.Top > line->Middle)
        return true;
    const double lineHeight = line->Height();
    const bool below = c.Top > line->Top;
    if (c.Height > 0 && lineHeight / c.Height > kLineHeightRatio && below)
        return true;
    return lineHeight > 0 && c.Height / lineHeight > kLineHeightRatio && below;
}

// Chars must be sorted top to bottom, left to right.
void GroupIntoLines(TPage& page)
{
    TLine* line = nullptr;
    int counter = 0;
    for (const std::unique_ptr<TTextElement>& c : page.Chars) {
        if (StartsNewLine(line, *c)) {
            page.Lines.push_back(std::make_unique<TLine>());
            line = page.Lines.back().get();
            line->LineNumber = ++counter;
        }
        line->AddText(c.get());
        c->LineNumber = counter;
    }
}

// Stores the cleaned text only when cleaning changed it, so an unchanged
// piece is not typed again.
void NormalizePiece(TTextElement& p)
{
    const QString cleaned = NormalizeDashesAndSpaces(p.Value());
    if (cleaned != p.Value())
        p.SetValue(cleaned);
}

// A fresh element with the piece's text, rectangle and line; the piece's
// type is taken over when typing its text again could not differ.
std::unique_ptr<TTextElement> CopyPiece(const TTextElement& p, int lineNumber)
{
    auto e = std::make_unique<TTextElement>(p, p.Top, p.Left, p.Height, p.Width);
    e->LineNumber = lineNumber;
    return e;
}

// Appends `p` to `output` (directly or after one blank) when both are text
// and the gap between them is small; false when `p` must stand alone.
bool JoinPiece(TTextElement* output, const TTextElement& p, int g)
{
    if (output == nullptr || !output->isText() || !p.isText())
        return false;
    const int d = p.Left - output->Right();
    if (d < 0 || d >= kBlankGapUnits * g)
        return false;
    if (d < kJoinGapUnits * g)
        output->SetValue(output->Value() + p.Value());
    else
        output->SetValue(output->Value().trimmed() + u' ' + p.Value());
    output->Width = p.Right() - output->Left + 1;
    return true;
}

// The same text at the same place as the element before it: text drawn
// twice (how some producers fake bold type).
bool IsDrawnTwice(const TTextElement& last, const TTextElement& before)
{
    if (last.Top != before.Top || last.Left != before.Left)
        return false;
    // The earlier text is the list to match against, as the recogniser reads
    // lists: a list made for this one comparison.
    const TKeywordList earlier(before.Value());
    return TMatchHelper::Match(last.Value(), earlier, true, true);
}

void MergeLine(TLine& line, TPage& page)
{
    SortTextElements(line.Texts, TextElementStrictLeftComparer);
    int g = GapUnit(line.Height());
    double heightSum = 0;
    int heightCount = 0;
    TTextElement* output = nullptr;
    for (TTextElement* p : line.Texts) {
        NormalizePiece(*p);
        if (!JoinPiece(output, *p, g)) {
            page.Texts.push_back(CopyPiece(*p, line.LineNumber));
            output = page.Texts.back().get();
            heightSum = 0;
            heightCount = 0;
        }
        int added = p->Height;
        if (page.Texts.size() > 2) {
            const TTextElement& last = *page.Texts.back();
            TTextElement* before = page.Texts[page.Texts.size() - 2].get();
            added = last.Height;
            if (IsDrawnTwice(last, *before)) {
                page.Texts.pop_back();
                output = before;
            }
        }
        heightSum += added;
        ++heightCount;
        g = GapUnit(heightSum / heightCount);
    }
}

} // namespace

void TPDFExtractor::PostParse(
    TPageList& pages, const TPDFVisualParseCallback&, const TPDFPageMergedCallback& merged)
{
    for (const std::unique_ptr<TPage>& page : pages) {
        LogText("final page:", page->Number);
        SortTextElements(page->Chars, TextElementCharComparer);
        GroupIntoLines(*page);
        for (const std::unique_ptr<TLine>& line : page->Lines)
            MergeLine(*line, *page);
        // The lines were grown one by one; a long statement keeps every
        // page's until its end. (Texts keeps its room: the walk inserts the
        // words it splits off.)
        page->Lines.shrink_to_fit();
        if (merged)
            merged(*page);
    }
}
