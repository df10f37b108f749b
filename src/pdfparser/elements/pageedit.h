#pragma once
// Bounds-checked access to a page's element list for the table logic, which
// reads neighbours, joins elements (removing one from the page) and splits
// them (inserting new ones) while it walks the list.

#include "pdfparser/elements/page.h"

#include <QString>

#include <memory>

// page.Texts[i], or null when `i` lies outside the list.
inline TTextElement* ElementAt(const TPage& page, int i)
{
    if (i < 0 || i >= static_cast<int>(page.Texts.size()))
        return nullptr;
    return page.Texts[static_cast<size_t>(i)].get();
}

inline int ElementCount(const TPage& page)
{
    return static_cast<int>(page.Texts.size());
}

// Removes page.Texts[i] from the page and frees it; nothing when `i` lies
// outside the list. Only for elements that no line or header refers to.
inline void RemoveElement(TPage& page, int i)
{
    if (i < 0 || i >= ElementCount(page))
        return;
    page.Texts.erase(page.Texts.begin() + i);
}

// Inserts a new element owned by the page at position `i` (clamped to the
// list) and returns it.
inline TTextElement* InsertElement(
    TPage& page, int i, const QString& value, int top, int left, int height, int width)
{
    const int at = i < 0 ? 0 : (i > ElementCount(page) ? ElementCount(page) : i);
    auto it = page.Texts.insert(
        page.Texts.begin() + at, std::make_unique<TTextElement>(page.Context(), value, top, left, height, width));
    return it->get();
}

// The text in upper case, and in upper case without blanks: the two forms the
// column-title pairs compare.
inline QString Upper(const TTextElement& e)
{
    return e.Value().toUpper();
}

inline QString UpperNoBlanks(const TTextElement& e)
{
    return e.Value().toUpper().remove(u' ');
}
