#pragma once
// The page survey for an engine that cannot make one itself: Poppler's word
// list holds invisible text (render mode 3) as if it were printed and knows
// nothing of images, so a scan under an earlier recognition's layer would
// look like a page with a good text layer. MuPDF opens the same file beside
// it and surveys the page instead.

#include "pdfparser/engines/pagepixels.h"

#include <QString>

#include <memory>
#include <optional>

class TMuPDFDocument;

class TMuPDFInkSurvey {
public:
    // `password`: the one that opened the file in the other engine, if any;
    // used once here, never kept beyond the document's opening.
    TMuPDFInkSurvey(const QString& fileName, const std::optional<QString>& password);
    ~TMuPDFInkSurvey();
    TMuPDFInkSurvey(const TMuPDFInkSurvey&) = delete;
    TMuPDFInkSurvey& operator=(const TMuPDFInkSurvey&) = delete;

    // The survey of page `number` (1-based); nullopt when MuPDF cannot open
    // the file or the page (the caller then uses what its engine knows).
    std::optional<TPageInk> Survey(int number);

private:
    std::unique_ptr<TMuPDFDocument> FDoc;
};
