#include "pdfparser/engines/characterpage.h"

#include <QList>

#include <algorithm>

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

TCharacterPage::TCharacterPage(const std::vector<TEngineWord>& words)
{
    const TEngineWord* previous = nullptr;
    for (const TEngineWord& word : words) {
        if (word.Text.isEmpty())
            continue;
        if (previous != nullptr && previous->SpaceAfter && ContinuesLine(*previous, word)) {
            AddGeneratedBlank(*previous);
            FRuns.back() = Union(FRuns.back(), word.Box);
        } else {
            FRuns.push_back(word.Box);
        }
        AddWord(word);
        previous = &word;
    }
}

void TCharacterPage::AddWord(const TEngineWord& word)
{
    const QList<uint> codes = word.Text.toUcs4();
    for (qsizetype k = 0; k < codes.size(); ++k) {
        TChar c;
        const char32_t one[1] = { static_cast<char32_t>(codes[k]) };
        c.Text = QString::fromUcs4(one, 1);
        const bool known = static_cast<size_t>(k) < word.CharBoxes.size() && !IsEmpty(word.CharBoxes[k]);
        c.Box = known ? word.CharBoxes[k] : word.Box;
        FChars.push_back(std::move(c));
    }
}

void TCharacterPage::AddGeneratedBlank(const TEngineWord& before)
{
    TChar blank;
    blank.Text = QStringLiteral(" ");
    blank.Box = { before.Box.Right, before.Box.Top, before.Box.Right, before.Box.Bottom };
    FChars.push_back(std::move(blank));
}

TEngineRect TCharacterPage::GetRectangle(int i) const
{
    if (i < 0 || i >= RectangleCount())
        return {};
    return FRuns[i];
}

QString TCharacterPage::TextInRectangle(double left, double top, double right, double bottom) const
{
    QString text;
    for (const TChar& c : FChars) {
        const double x = (c.Box.Left + c.Box.Right) / 2;
        const double y = (c.Box.Top + c.Box.Bottom) / 2;
        if (x >= left && x <= right && y >= bottom && y <= top)
            text += c.Text;
    }
    return text;
}

int TCharacterPage::CharacterIndexAtPos(double x, double y, double xTolerance, double yTolerance) const
{
    for (size_t i = 0; i < FChars.size(); ++i) {
        if (Holds(FChars[i].Box, x, y, xTolerance, yTolerance))
            return static_cast<int>(i);
    }
    return -1;
}

QString TCharacterPage::GetCharacter(int i) const
{
    if (i < 0 || i >= CharacterCount())
        return {};
    return FChars[i].Text;
}

TEngineRect TCharacterPage::GetCharacterRectangle(int i) const
{
    if (i < 0 || i >= CharacterCount())
        return {};
    return FChars[i].Box;
}
