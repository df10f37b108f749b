#include "pdfparser/engines/poppler/characterpage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// A word that starts this far (in its own heights) left of the previous
// word's right edge is not read as following it on the line: engines let
// neighbouring glyph boxes overlap a little, never by a quarter of a line.
constexpr double kBackstepHeights = 0.25;

double Height(const TEngineRect& r)
{
    return r.Top - r.Bottom;
}

bool IsEmpty(const TEngineRect& r)
{
    return r.Left == 0 && r.Top == 0 && r.Right == 0 && r.Bottom == 0;
}

TEngineRect Union(const TEngineRect& a, const TEngineRect& b)
{
    return { std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right),
        std::min(a.Bottom, b.Bottom) };
}

bool Holds(const TEngineRect& r, double x, double y, double xTolerance, double yTolerance)
{
    return x >= r.Left - xTolerance && x <= r.Right + xTolerance && y >= r.Bottom - yTolerance
        && y <= r.Top + yTolerance;
}

// Widens the range of bottom edges a point lookup walks through, so that
// rounding in the sums of Holds cannot leave out a character it accepts: a
// point (far less than a line) plus a share of the magnitudes far above the
// rounding error of a few additions.
constexpr double kLookupMargin = 1.0;
constexpr double kLookupRelativeMargin = 1e-9;

} // namespace

bool ContinuesLine(const TEngineWord& word, const TEngineWord& next)
{
    if (!word.Upright || !next.Upright)
        return false;
    const double middle = (next.Box.Top + next.Box.Bottom) / 2;
    if (middle > word.Box.Top || middle < word.Box.Bottom)
        return false;
    return next.Box.Left >= word.Box.Left
        && next.Box.Left >= word.Box.Right - kBackstepHeights * Height(word.Box);
}

qsizetype CodePointCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++count)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return count;
}

TCharacterPage::TCharacterPage(const std::vector<TEngineWord>& words)
{
    qsizetype units = 0;
    for (const TEngineWord& word : words)
        units += word.Text.size() + 1;
    FText.reserve(units);
    FChars.reserve(static_cast<size_t>(units));
    const TEngineWord* previous = nullptr;
    for (const TEngineWord& word : words) {
        if (word.Text.isEmpty())
            continue;
        if (previous != nullptr && previous->SpaceAfter && ContinuesLine(*previous, word)) {
            AddGeneratedBlank(*previous);
            FRuns.back().Box = Union(FRuns.back().Box, word.Box);
        } else {
            const int first = static_cast<int>(FChars.size());
            FRuns.push_back({ word.Box, first, first });
        }
        AddWord(word);
        FRuns.back().End = static_cast<int>(FChars.size());
        previous = &word;
    }
    BuildIndex();
}

void TCharacterPage::AddChar(QStringView text, const TEngineRect& box)
{
    const qsizetype at = FText.size();
    FText.append(text);
    RecordChar(at, text.size(), box);
}

void TCharacterPage::RecordChar(qsizetype at, qsizetype length, const TEngineRect& box)
{
    TChar c;
    c.At = at;
    c.Length = length;
    c.Box = box;
    c.MiddleX = (box.Left + box.Right) / 2;
    c.MiddleY = (box.Top + box.Bottom) / 2;
    FChars.push_back(c);
}

// One character per code point; a surrogate outside a pair is one character,
// the replacement character, as QString::toUcs4 reads it. Both are one unit
// long, so the word's units go into the page's text at once and a lone
// surrogate is replaced where it stands.
void TCharacterPage::AddWord(const TEngineWord& word)
{
    const QStringView text(word.Text);
    const qsizetype base = FText.size();
    FText.append(text);
    size_t k = 0;
    for (qsizetype i = 0; i < text.size(); ++k) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const bool known = k < word.CharBoxes.size() && !IsEmpty(word.CharBoxes[k]);
        const TEngineRect& box = known ? word.CharBoxes[k] : word.Box;
        if (!pair && text[i].isSurrogate())
            FText[base + i] = QChar(QChar::ReplacementCharacter);
        RecordChar(base + i, length, box);
        i += length;
    }
}

void TCharacterPage::AddGeneratedBlank(const TEngineWord& before)
{
    AddChar(u" ", { before.Box.Right, before.Box.Top, before.Box.Right, before.Box.Bottom });
}

namespace {

// Sorts by coordinate only: the lookups gather every run of a range, so the
// order of equal coordinates does not matter. The engine reads a page from
// the top down, so the runs taken from the last come nearly in order
// already, which the check spares the sort.
void SortByCoordinate(std::vector<std::pair<double, int>>& index)
{
    const auto byCoordinate = [](const std::pair<double, int>& a, const std::pair<double, int>& b) {
        return a.first < b.first;
    };
    if (!std::is_sorted(index.begin(), index.end(), byCoordinate))
        std::sort(index.begin(), index.end(), byCoordinate);
}

} // namespace

bool TCharacterPage::Contains(const TRun& run) const
{
    const TEngineRect& r = run.Box;
    for (int i = run.First; i < run.End; ++i) {
        const TChar& c = FChars[size_t(i)];
        // Written so that an unreadable coordinate fails the test.
        const bool inside = c.Box.Left >= r.Left && c.Box.Right <= r.Right && c.Box.Bottom >= r.Bottom
            && c.Box.Top <= r.Top && c.MiddleX >= r.Left && c.MiddleX <= r.Right && c.MiddleY >= r.Bottom
            && c.MiddleY <= r.Top;
        if (!inside)
            return false;
    }
    return true;
}

void TCharacterPage::BuildIndex()
{
    FByBottom.reserve(FRuns.size());
    for (size_t i = FRuns.size(); i-- > 0;) {
        const int index = static_cast<int>(i);
        if (!Contains(FRuns[i])) {
            FLoose.push_back(index);
            continue;
        }
        FByBottom.emplace_back(FRuns[i].Box.Bottom, index);
        FTallest = std::max(FTallest, Height(FRuns[i].Box));
    }
    SortByCoordinate(FByBottom);
}

template <class TVisit> void TCharacterPage::VisitRuns(double lowest, double highest, TVisit visit) const
{
    const auto first = std::lower_bound(FByBottom.begin(), FByBottom.end(), lowest,
        [](const std::pair<double, int>& c, double b) { return c.first < b; });
    for (auto it = first; it != FByBottom.end() && it->first <= highest; ++it)
        visit(FRuns[size_t(it->second)]);
    for (int i : FLoose)
        visit(FRuns[size_t(i)]);
}

TEngineRect TCharacterPage::GetRectangle(int i) const
{
    if (i < 0 || i >= RectangleCount())
        return {};
    return FRuns[size_t(i)].Box;
}

QString TCharacterPage::TextInRectangle(double left, double top, double right, double bottom) const
{
    // A rectangle with an unreadable edge holds no character's middle.
    if (std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom))
        return {};
    // A character's middle inside the rectangle lies inside its tight run's
    // rectangle too, so that run's bottom edge is at most `top` and its top
    // edge at least `bottom`.
    const double margin = kLookupMargin + kLookupRelativeMargin * (std::fabs(bottom) + FTallest);
    double lowest = bottom - FTallest - margin;
    if (!(lowest > -std::numeric_limits<double>::infinity()))
        lowest = -std::numeric_limits<double>::infinity();
    std::vector<int> inside;
    VisitRuns(lowest, top, [&](const TRun& run) {
        for (int i = run.First; i < run.End; ++i) {
            const TChar& c = FChars[size_t(i)];
            if (c.MiddleX >= left && c.MiddleX <= right && c.MiddleY >= bottom && c.MiddleY <= top)
                inside.push_back(i);
        }
    });
    std::sort(inside.begin(), inside.end());
    // Neighbouring characters' units stand side by side in FText: each
    // stretch of consecutive characters is one slice.
    QString text;
    for (size_t k = 0; k < inside.size();) {
        size_t end = k + 1;
        while (end < inside.size() && inside[end] == inside[end - 1] + 1)
            ++end;
        text.append(TextOfCharacters(inside[k], inside[end - 1] + 1));
        k = end;
    }
    return text;
}

QStringView TCharacterPage::TextOfCharacters(int first, int end) const
{
    first = std::max(first, 0);
    end = std::min(end, CharacterCount());
    if (first >= end)
        return {};
    const TChar& last = FChars[size_t(end - 1)];
    const qsizetype at = FChars[size_t(first)].At;
    return QStringView(FText).sliced(at, last.At + last.Length - at);
}

int TCharacterPage::CharacterIndexAtPos(double x, double y, double xTolerance, double yTolerance) const
{
    // Holds needs Bottom - yTolerance <= y <= Top + yTolerance, so the
    // bottom edge of the character's tight run lies between y - yTolerance -
    // the tallest run's height and y + yTolerance.
    const double margin
        = kLookupMargin + kLookupRelativeMargin * (std::fabs(y) + std::fabs(yTolerance) + FTallest);
    const double lowest = y - yTolerance - FTallest - margin;
    const double highest = y + yTolerance + margin;
    if (!std::isfinite(lowest) || !std::isfinite(highest)) {
        for (size_t i = 0; i < FChars.size(); ++i) {
            if (Holds(FChars[i].Box, x, y, xTolerance, yTolerance))
                return static_cast<int>(i);
        }
        return -1;
    }
    int found = -1;
    VisitRuns(lowest, highest, [&](const TRun& run) {
        for (int i = run.First; i < run.End && (found < 0 || i < found); ++i) {
            if (Holds(FChars[size_t(i)].Box, x, y, xTolerance, yTolerance)) {
                found = i;
                break;
            }
        }
    });
    return found;
}

QString TCharacterPage::GetCharacter(int i) const
{
    if (i < 0 || i >= CharacterCount())
        return {};
    return FText.mid(FChars[i].At, FChars[i].Length);
}

TEngineRect TCharacterPage::GetCharacterRectangle(int i) const
{
    if (i < 0 || i >= CharacterCount())
        return {};
    return FChars[i].Box;
}
