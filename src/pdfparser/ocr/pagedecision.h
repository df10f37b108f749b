#pragma once
// Whether a page is read from its text layer or recognised from its image,
// decided from the page's ink (engines/pagepixels.h) and the user's choice.
//
// Auto:
//  - enough visible glyphs, few of them unreadable: the text layer. A page
//    with a good text layer is never recognised;
//  - visible text that is too little (a page number stamped on a scan) or
//    mostly unreadable (a font without a character map): recognised, when
//    the page has an image or the engine cannot tell;
//  - only invisible text (an earlier recognition's layer, often poor):
//    recognised again, unless the user keeps the embedded layer;
//  - no text at all: recognised when an image covers part of the page or
//    the engine cannot see images; a blank page is left alone.
// Always recognises every page, Never none.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocroptions.h"

#include <QString>

struct TPageDecision {
    bool Recognise = false;
    // Why, for the log.
    QString Reason;
};

TPageDecision DecidePage(const TPageInk& ink, const TOcrOptions& options);
