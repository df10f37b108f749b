#pragma once
// Engine 0, "MuPDF": a PDF document read through MuPDF's structured text and
// presented as text blocks (textblocks.h), the form the block path of the
// extractor expects.
//
// Usage, in the order the extractor calls:
//     TMuPDFDocument doc(fileName);             // throws EPdfError
//     if (doc.NeedsPassword()) doc.Authenticate(password);
//     for (int n = 1; n <= doc.PageCount(); ++n)
//         if (doc.FindPage(n)) { doc.PageWidth(); doc.ExtractTextBlocks(); }
//
// Units: points. Page sizes are those of the page as displayed (its rotation
// applied). Failure: every MuPDF error becomes an EPdfError whose message
// names the file; FindPage and Authenticate answer false instead for the
// failures the extractor treats as ordinary outcomes. MuPDF's own warnings go
// to the application log, never to the terminal.
//
// Each document has its own MuPDF context; nothing is shared between
// documents, and everything is released when the object is destroyed.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/engines/mupdf/textblocks.h"

#include <QString>

#include "pdfparser/engines/pageimage.h"

#include <memory>
#include <vector>

class TMuPDFDocument {
public:
    // Opens `fileName` read-only. Throws EPdfError when MuPDF cannot open it
    // (missing, unreadable, not a PDF, damaged beyond repair).
    explicit TMuPDFDocument(const QString& fileName);
    ~TMuPDFDocument();
    TMuPDFDocument(const TMuPDFDocument&) = delete;
    TMuPDFDocument& operator=(const TMuPDFDocument&) = delete;

    // The document is encrypted and no accepted password was given yet.
    bool NeedsPassword() const;
    // Tries `password` (user or owner password); true when it opens the
    // document. The password is neither kept nor logged.
    bool Authenticate(const QString& password);

    // Number of pages. Throws EPdfError.
    int PageCount() const;
    // Loads page `number` (1-based) and makes it the current page; false when
    // the page cannot be loaded, with MuPDF's reason in `error` when given.
    bool FindPage(int number, QString* error = nullptr);
    // Size of the current page in points; 0 without a current page.
    double PageWidth() const;
    double PageHeight() const;
    // The current page's text blocks in the engine's reading order. Throws
    // EPdfError when the page's text cannot be read or no page is current.
    std::vector<TTextBlock> ExtractTextBlocks();
    // ExtractTextBlocks and SurveyInk together, from one run of the page's
    // content: the same blocks, and in `ink` the same survey (also when the
    // text cannot be read and this throws).
    std::vector<TTextBlock> ExtractTextBlocksAndInk(TPageInk& ink);
    // What the current page's ink is made of (glyphs seen and unseen,
    // images), for the choice between its text and recognising its image.
    // A page whose content cannot be run gives an incomplete survey
    // (TPageInk::Complete false) and a log line.
    TPageInk SurveyInk();
    // The current page as 8-bit grey at `dpi` pixels per inch. Throws
    // EPdfError when it cannot be drawn or no page is current.
    TGreyImage RenderGrey(double dpi);
    // The current page drawn at `scale` pixels per point; empty when it
    // cannot be drawn or no page is current.
    TPageImage RenderPage(double scale);

    const QString& FileName() const { return FFileName; }

private:
    struct TImpl;
    QString FFileName;
    std::unique_ptr<TImpl> FImpl;
};
