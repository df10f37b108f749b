#pragma once
// Engine 1, "Poppler": the rectangle-and-character path of extraction.
//
// The engine delivers, per page, text rectangles of runs (neighbouring words
// of one line), the text inside a rectangle, and every character with its
// box (engines/characterpage.h). Each rectangle becomes one raw piece in
// TPage::Chars, keeping the engine's rectangle in OriginalRect; a piece that
// holds blanks is then cut into words wherever two characters stand farther
// apart than the piece is high, so a run that crosses table cells comes apart
// while ordinary word spacing keeps a description whole.
//
// Outcomes: a missing file gives no pages. A file the engine cannot load
// leads to the password prompt (once, whatever the reason); no answer, an
// empty answer or a second failure raises EPdfError out of Parse, with a
// message that names the file. A page that cannot be read raises EPdfError.

#include "pdfparser/pdfextractor.h"

class TCharacterPage;

class TPDFExtractorPoppler : public TPDFExtractor {
public:
    void Parse(TRecognitionContext& ctx, const QString& fileName, TPageList& pages) override;
};

// Cuts every piece of `page.Chars` that holds a blank, carriage return or
// line feed into words at character gaps wider than the piece's height,
// reading the characters from `chars`. Pieces must carry their engine
// rectangle in OriginalRect. New words take the place of their piece, in
// order; a piece whose first character cannot be found stays as it is.
void SplitPiecesAtGaps(const TCharacterPage& chars, TPage& page);
