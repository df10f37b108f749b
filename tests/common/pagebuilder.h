#pragma once
// Hand-made pages for the parser's tests: the one place where a test's
// rectangle becomes a positioned element.
//
// TTextElement's constructor and TCompleteTable::MakeElement take the
// rectangle as (top, left, height, width), and the helpers that used to wrap
// them took width and height in either order; a swapped pair still compiles
// and quietly tests another page. A box is therefore given by named fields:
//
//     Put(page, u"Date"_s, { .top = 200, .left = 100, .width = 50 });
//
// Everything is in page units (300 to the inch, origin top-left; see
// pdfparser/elements/textelement.h) and typed in the test's context, Ctx().

#include "common/testcontext.h"
#include "pdfparser/elements/page.h"
#include "pdfparser/tables/completetable.h"

#include <QString>
#include <QStringList>

#include <memory>

// A width left out follows the text: 20 units per character, about the
// average character of the 10-point print (some 40 units high) that the
// default height stands for.
inline constexpr int kWidthFromText = -1;
inline constexpr int kUnitsPerCharacter = 20;

// A rectangle in page units.
struct TBox {
    int top = 0;
    int left = 0;
    int width = kWidthFromText;
    int height = 40;
};

// `box` with its width filled in from `text` when it was left out.
inline TBox Sized(const QString& text, TBox box)
{
    if (box.width == kWidthFromText)
        box.width = kUnitsPerCharacter * static_cast<int>(text.size());
    return box;
}

// Calls `make(text, top, left, height, width)`: the one spot that spreads a
// box into the positional order both element factories take, so the order
// cannot differ between a page's elements and a table's made-up ones.
template <typename Make> decltype(auto) BuildFromBox(const QString& text, TBox box, Make&& make)
{
    const TBox b = Sized(text, box);
    return make(text, b.top, b.left, b.height, b.width);
}

// An element that no page owns (for lines and comparers tested on their own).
inline std::unique_ptr<TTextElement> MakeElement(const QString& text, TBox box)
{
    return BuildFromBox(text, box, [](const QString& t, int top, int left, int height, int width) {
        return std::make_unique<TTextElement>(Ctx(), t, top, left, height, width);
    });
}

// Appends a merged element to page.Texts (the list the parser walks) and
// returns it; the page owns it.
inline TTextElement* Put(TPage& page, const QString& text, TBox box)
{
    page.Texts.push_back(MakeElement(text, box));
    return page.Texts.back().get();
}

// Appends a raw piece to page.Chars (what an engine delivers before the
// post-processing merges it) and returns it; the page owns it.
inline TTextElement* PutChar(TPage& page, const QString& text, TBox box)
{
    page.Chars.push_back(MakeElement(text, box));
    return page.Chars.back().get();
}

// An element owned by `table`, as the table logic makes up titles and cells.
inline TTextElement* PutMadeUp(TCompleteTable& table, const QString& text, TBox box)
{
    return BuildFromBox(text, box, [&table](const QString& t, int top, int left, int height, int width) {
        return table.MakeElement(t, top, left, height, width);
    });
}

// Page `number` of a statement on US Letter paper (8.5 × 11 inches, so
// 2550 × 3300 page units). The extractors give the file name to page 1
// only, so tests leave it empty on the others.
inline std::unique_ptr<TPage> MakePage(int number, const QString& filename = QString())
{
    auto page = std::make_unique<TPage>(Ctx());
    page->Number = number;
    page->Width = 2550;
    page->Height = 3300;
    page->Filename = filename;
    return page;
}

// The texts of page.Texts in order.
inline QStringList Values(const TPage& page)
{
    QStringList values;
    for (const auto& e : page.Texts)
        values.append(e->Value());
    return values;
}
