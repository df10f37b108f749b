#pragma once
// An assembled line of page text: references to elements, in the order added,
// with the bounding box that grows as elements are added (page units, see
// textelement.h), and the line's first date and first amount.
//
// A line never owns its elements: they belong to the page (page.h). Clear()
// forgets them without touching them.

#include "pdfparser/elements/textelement.h"

#include <QString>

#include <vector>

class TKeywordList;

class TLine {
public:
    TLine() = default;

    // Records the first date and the first non-whole number, appends `T`,
    // grows the box (the first element sets it) and sets Middle and
    // LastLineHeight from `T`. `T` must stay alive as long as the line holds it.
    void AddText(TTextElement* T);
    // Forgets the elements and zeroes the box; Middle, LastLineHeight,
    // DateText and AmountText keep their values.
    void Clear();

    // Does the text of an element at positions 0..checkuntil contain one of
    // the words of `s` (comma-separated, optionally in double quotes; blanks
    // inside a word count), compared in upper case? checkuntil < 0 means all
    // elements; a checkuntil at or beyond the element count looks at all
    // elements too.
    bool HasText(const QString& s, int checkuntil = -1) const;
    // The same with TMatchHelper::Match in contains mode (blanks and the
    // punctuation Match ignores do not count).
    bool HasTextMatch(const QString& s, int checkuntil = -1) const;
    bool HasTextMatch(const TKeywordList& words, int checkuntil = -1) const;

    // max(Bottom - Top, 1).
    int Height() const;

    // Bounding box of the elements added so far (inclusive edges).
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    // Bottom minus half the height of the element added last.
    int Middle = 0;
    // Height of the element added last.
    int LastLineHeight = 0;
    // Kept for the layout of the data; nothing reads or changes it.
    int AverageElementHeight = 0;
    // The page line number, set by the extractor when it groups pieces.
    int LineNumber = 0;
    // The elements in the order added; not owned.
    std::vector<TTextElement*> Texts;
    // The first date added, or null; not owned.
    TTextElement* DateText = nullptr;
    // The first number added that is not a whole number, or null; not owned.
    TTextElement* AmountText = nullptr;
};
