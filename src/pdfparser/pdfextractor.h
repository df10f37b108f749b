#pragma once
// From a PDF file to pages of positioned text: the extractor base class,
// its post-processing and the element comparers shared by the parser.
//
// An engine-specific descendant (pdfextractormupdf.h, pdfextractorpoppler.h)
// reads every page's raw text pieces into TPage::Chars; PostParse then groups
// the pieces into lines (TPage::Lines) and builds the merged, typed elements
// the statement parser walks (TPage::Texts). Process does both; it is the
// only entry point the parser needs.
//
// Units: engines deliver PDF points; pages and elements are in page units of
// 1/300 inch (points × kPixelsPerPoint, stored as integers), origin at the
// top-left corner, Top growing downwards (textelement.h).
//
// Failure: a missing file gives no pages. What an unreadable or protected
// file gives depends on the engine path (see the descendants): no pages, or
// an EPdfError whose message names the file, raised out of Process to the
// caller. The extractors keep no state between files.
//
// Elements are typed in the recognition context the caller hands in (the
// statement's), which learns from them: one statement's extraction runs on
// one thread, pages in order, and the context outlives the pages.

#include "pdfparser/page.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Points to page units: 300 / 72, as the original conversion wrote it (eight
// decimals), so coordinates round exactly as they always did.
inline constexpr double kPixelsPerPoint = 4.16666666;

// Called with each element as the parser looks at it; handed along by
// Process and PostParse, never called during extraction.
using TPDFVisualParseCallback = std::function<void(TTextElement*)>;

// Asks the user for the password of `fileName` ("PDF Password:" under the
// application's name); nullopt when the user cancels. The answer is used
// once and never logged.
using TPDFPasswordCallback = std::function<std::optional<QString>(const QString& fileName)>;

// The label of the password prompt.
inline constexpr const char* PDFPasswordPrompt = "PDF Password:";

class TPDFExtractor {
public:
    TPDFExtractor() = default;
    virtual ~TPDFExtractor() = default;
    TPDFExtractor(const TPDFExtractor&) = delete;
    TPDFExtractor& operator=(const TPDFExtractor&) = delete;

    // Logs "parse", reads `fileName` into `pages` (Parse), logs "post parse"
    // and post-processes the pages (PostParse). `pages` should be empty; the
    // caller owns it and everything put into it, also when an EPdfError
    // leaves Process half-way.
    void Process(TRecognitionContext& ctx, const QString& fileName, TPageList& pages,
        const TPDFVisualParseCallback& visualparsecallback = {});

    // Reads the raw pieces of every page into `pages`. The base class has no
    // engine: it logs "no PDFExtractor descendent defined" and adds nothing.
    virtual void Parse(TRecognitionContext& ctx, const QString& fileName, TPageList& pages);

    // Builds Lines and Texts of every page from its Chars (sorting Chars).
    static void PostParse(TPageList& pages, const TPDFVisualParseCallback& visualparsecallback = {});

    // The prompt for protected files. Without one, a protected file is
    // handled as if the user had cancelled the prompt.
    void SetPasswordCallback(TPDFPasswordCallback callback) { FPasswordCallback = std::move(callback); }

protected:
    std::optional<QString> AskPassword(const QString& fileName) const;

private:
    TPDFPasswordCallback FPasswordCallback;
};

// --- text clean-up shared by the engines and the post-processing ----------

// Every no-break space (U+00A0) and every U+C2A0 (a no-break space whose
// UTF-8 bytes were read as one UTF-16 unit) becomes a plain space.
QString NormalizeSpaces(const QString& s);
// NormalizeSpaces, then every en dash and em dash becomes "-".
QString NormalizeDashesAndSpaces(const QString& s);

// --- comparers --------------------------------------------------------------
// Each gives a negative number when `a` goes first, 0 when the order does not
// matter, a positive number when `b` goes first. A missing element or the
// same element twice compares 0.

// Top to bottom, then left to right.
int TextElementCharComparer(const TTextElement* a, const TTextElement* b);
// Left to right only.
int TextElementStrictLeftComparer(const TTextElement* a, const TTextElement* b);
// Column by column, elements stacked in one column top to bottom; elements
// assigned to the same column title are ordered by line first.
int TextElementColumnComparer(const TTextElement* a, const TTextElement* b);

using TTextElementComparer = int (*)(const TTextElement*, const TTextElement*);

// Sorts with a comparer. The column comparer is not a strict weak ordering
// (its overlap rules are not transitive), so the sort used must stay within
// the list whatever the comparer answers; stable order among equal elements
// is not promised.
void SortTextElements(std::vector<TTextElement*>& list, TTextElementComparer comparer);
void SortTextElements(TTextElementList& list, TTextElementComparer comparer);
