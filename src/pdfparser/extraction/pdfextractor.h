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
// Failure, the same for both engines:
//  - A missing file (no such file, or a folder) gives no pages and raises
//    nothing; the password prompt is not asked.
//  - A file the engine cannot open raises EPdfError out of Process; its
//    Message() names the file as given (native separators) and says why,
//    for the user, and never holds the password. A protected file is such
//    a file unless the prompt gives its password: without a prompt, with
//    the prompt cancelled and with a wrong answer the message says it is
//    protected by a password ("it is protected by a password" when none was
//    tried, "the password does not open it" when one was).
//  - A file the engine can open in part gives the pages it could read and
//    raises nothing: the engines repair without a word. So the caller runs
//    CheckPdfFile (engines/pdffilecheck.h) after every read and tells the
//    user when it reports a file cut short or a broken cross-reference
//    table, whatever the engine made of it (converterworkflow_load.cpp).
//    That check cannot see damage behind a sound index: a page missing
//    from the page tree, which MuPDF leaves out while the other pages keep
//    their numbers (a gap in TPage::Number shows it, unless it was the last
//    page), a page whose text MuPDF cannot read (kept, without text), a
//    document whose pages MuPDF cannot count (no pages). Only the log tells
//    of those today.
// Which damaged files an engine can open is its own repair, and differs:
// MuPDF reads a file cut short up to the cut and leaves out a page it
// cannot find; Poppler refuses both (the latter with "Cannot open page n")
// and any page it cannot read. Both rebuild a broken cross-reference table.
// Poppler asks for the password once whenever a file does not load,
// damaged or protected, and takes an empty answer as a cancelled prompt;
// MuPDF asks only for an encrypted file and tries an empty answer.
// tests/pdfparser/engine_failure_contract_test.cpp holds each engine's
// answer for each kind of file.
//
// The extractors keep no state between files. The engines' own work per
// page may run on worker threads (SetPageThreads); the pages' elements are
// made and typed on the calling thread, in page order.
//
// Elements are typed in the recognition context the caller hands in (the
// statement's), which learns from them: they are made on the calling
// thread, pages in order, and the context outlives the pages.

#include "pdfparser/elements/page.h"
#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocrfindings.h"
#include "pdfparser/ocr/ocroptions.h"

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

// Told before each page is read, with its number (from 1) and the page
// count. It may throw to stop the reading: the pages read so far stay in
// the caller's list.
using TPDFPageCallback = std::function<void(int page, int count)>;

// Told of each page once PostParse has built its Lines and Texts, in page
// order on the calling thread; it may change the page (pageafterparse.h).
using TPDFPageMergedCallback = std::function<void(TPage& page)>;

// The label of the password prompt.
inline constexpr const char* PDFPasswordPrompt = "PDF Password:";

// A page read from its image takes seconds, laying out a page's text
// milliseconds: a caller that keeps the cores busy with statements of its
// own (a batch) still wants a scan's pages read on every core.
inline constexpr int kPageThreadsForScans = -1;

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

    // Builds Lines and Texts of every page from its Chars (sorting Chars),
    // and hands each page to `merged` when it is done.
    static void PostParse(TPageList& pages, const TPDFVisualParseCallback& visualparsecallback = {},
        const TPDFPageMergedCallback& merged = {});

    // The prompt for protected files. Without one, a protected file is
    // handled as if the user had cancelled the prompt.
    void SetPasswordCallback(TPDFPasswordCallback callback) { FPasswordCallback = std::move(callback); }
    // How many threads lay out the pages' text (pageprefetch.h): 0 one per
    // core, 1 the caller's thread alone, kPageThreadsForScans the caller's
    // thread unless the first page is read from its image. The pages and
    // their elements are the same for every number.
    void SetPageThreads(int threads) { FPageThreads = threads; }
    void SetPageCallback(TPDFPageCallback callback) { FPageCallback = std::move(callback); }
    // What Process does with each page PostParse has built.
    void SetPageMergedCallback(TPDFPageMergedCallback callback) { FPageMerged = std::move(callback); }

    // When pages are read from their image instead of their text layer
    // (ocr/pagedecision.h); the engines ask once per page.
    void SetOcrOptions(const TOcrOptions& options) { FOcr = options; }
    const TOcrOptions& OcrOptions() const { return FOcr; }
    // The options for a page worker: the caller's progress report stays
    // with the caller's thread.
    TOcrOptions WorkerOcrOptions() const
    {
        TOcrOptions o = FOcr;
        o.PageProgress = {};
        return o;
    }
    // What the recognition found in the file Process read last.
    const TOcrFindings& OcrFindings() const { return FOcrFindings; }

protected:
    std::optional<QString> AskPassword(const QString& fileName) const;
    // The threads for a document; `firstPageInk` surveys its first page, and
    // is asked only for kPageThreadsForScans.
    int PageThreadsFor(const std::function<TPageInk()>& firstPageInk) const;
    // Where the engines' per-page recognition counts what it found.
    TOcrFindings& Findings() { return FOcrFindings; }
    // The engines call this before reading each page.
    void PageStarts(int number, int count) const
    {
        if (FPageCallback)
            FPageCallback(number, count);
    }

private:
    TPDFPasswordCallback FPasswordCallback;
    TPDFPageCallback FPageCallback;
    TPDFPageMergedCallback FPageMerged;
    int FPageThreads = 1;
    TOcrOptions FOcr;
    TOcrFindings FOcrFindings;
};

// --- text clean-up shared by the engines and the post-processing ----------

// Every no-break space (U+00A0) and every U+C2A0 (a no-break space whose
// UTF-8 bytes were read as one UTF-16 unit) becomes a plain space.
QString NormalizeSpaces(const QString& s);
// NormalizeSpaces, then every en dash and em dash becomes "-", and the
// invisible direction and format marks (U+200E, U+200F, U+061C,
// U+202A-U+202E, U+2066-U+2069, U+FEFF) go.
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
