#pragma once
// Engine 1, "Poppler": a PDF document whose words Poppler's text output
// device lays out (popplerwords.h), presented page by page as a
// TCharacterPage (characterpage.h), the rectangle-and-character form the
// character path of the extractor expects. Pages are drawn through
// poppler-cpp.
//
// Usage, in the order the extractor calls:
//     TPopplerDocument doc(fileName, password);  // throws EPdfError
//     for (int n = 1; n <= doc.PageCount(); ++n) {
//         doc.SetPage(n);                         // throws EPdfError
//         doc.PageWidth(); doc.Page().RectangleCount(); ...
//     }
//
// Units: points, PDF orientation (y upwards from the lower edge of the page
// as displayed, its rotation applied). Failure: a document that cannot be
// loaded, with or without the password given, and a page that cannot be
// read raise EPdfError with a message that names the file; Poppler's own
// diagnostics go to the application log, never to the terminal.

#include "pdfparser/engines/poppler/characterpage.h"
#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/engines/pageimage.h"
#include "pdfparser/engines/pdfengineerror.h"

#include <QString>

#include <memory>
#include <optional>

class TPopplerDocument {
public:
    // Loads `fileName`, with `password` when given (tried as the user and as
    // the owner password; never kept or logged). Throws EPdfError when the
    // file cannot be read as a PDF or stays locked.
    TPopplerDocument(const QString& fileName, const std::optional<QString>& password);
    ~TPopplerDocument();
    TPopplerDocument(const TPopplerDocument&) = delete;
    TPopplerDocument& operator=(const TPopplerDocument&) = delete;

    int PageCount() const;
    // Makes page `number` (1-based) current and reads its words, and its
    // ink to the depth `survey` asks. Throws EPdfError ("Cannot open page
    // ...") when the page cannot be read.
    void SetPage(int number, TInkSurvey survey = TInkSurvey::Complete);
    // Size of the current page in points; 0 before the first SetPage.
    double PageWidth() const { return FWidth; }
    double PageHeight() const { return FHeight; }
    // The current page's runs and characters.
    const TCharacterPage& Page() const { return FPage; }
    // What the current page's ink is made of (glyphs visible, invisible and
    // unreadable, images), counted while SetPage interpreted the page for
    // its words (popplerinkdevice.h), to the depth it was asked; empty
    // before the first SetPage.
    const TPageInk& SurveyInk() const { return FInk; }
    // The current page as 8-bit grey at `dpi` pixels per inch. Throws
    // EPdfError when it cannot be drawn or no page is current.
    TGreyImage RenderGrey(double dpi) const;

    // Page `number` (1-based) drawn at `dpi` pixels per inch; empty when it
    // cannot be drawn. The current page stays as it is.
    TPageImage RenderPage(int number, double dpi) const;

    const QString& FileName() const { return FFileName; }

private:
    struct TImpl;
    QString FFileName;
    std::unique_ptr<TImpl> FImpl;
    double FWidth = 0;
    double FHeight = 0;
    TCharacterPage FPage;
    TPageInk FInk;
};
