#pragma once
// One page of positioned text, as the extractor delivers it to the parser.
//
// Size and every rectangle are in page units (300 to the inch, see
// textelement.h). The page owns everything in its three lists: destroying a
// page destroys its raw pieces, its merged elements and its lines. Lines only
// refer to elements (normally those in Chars); elements' HeaderElement refers
// to elements of this or an earlier page and never owns.

#include "pdfparser/elements/textelement.h"
#include "pdfparser/elements/textline.h"

#include <QString>

#include <memory>
#include <vector>

using TTextElementList = std::vector<std::unique_ptr<TTextElement>>;

class TPage {
public:
    // A page of the statement read in `ctx`; the context outlives the page.
    explicit TPage(TRecognitionContext& ctx) : FContext(&ctx) {}
    TPage(const TPage&) = delete;
    TPage& operator=(const TPage&) = delete;
    TPage(TPage&&) = default;
    TPage& operator=(TPage&&) = default;

    // 1-based page number in the document.
    int Number = 0;
    // Page size in page units.
    int Width = 0;
    int Height = 0;
    // The PDF file name; set on page 1 only, empty on the others.
    QString Filename;
    // The merged elements in reading order (line by line, left to right
    // within a line). The parser walks this list; BreakIt and BreakHeader
    // insert into it.
    TTextElementList Texts;
    // The raw pieces as the engine delivered them. A statement's parse drops
    // those no reader after the walk looks at once the page is merged
    // (pageafterparse.h).
    TTextElementList Chars;
    // The raw pieces grouped into lines, top to bottom (after the drop, the
    // lines kept, in that order).
    std::vector<std::unique_ptr<TLine>> Lines;

    // The statement's recognition context, in which its elements are typed.
    TRecognitionContext& Context() const { return *FContext; }

private:
    TRecognitionContext* FContext;
};

// The pages of one document; owns them.
using TPageList = std::vector<std::unique_ptr<TPage>>;
