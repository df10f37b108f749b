#pragma once
// Engine 1, "Poppler": the rectangle-and-character path of extraction.
//
// The engine delivers, per page, text rectangles of runs (neighbouring words
// of one line), the text inside a rectangle, and every character with its
// box (engines/poppler/characterpage.h). Each rectangle becomes one raw
// piece in TPage::Chars, keeping the engine's rectangle in OriginalRect; a
// piece that holds blanks is then cut into words wherever two characters
// stand farther apart than the piece is high, so a run that crosses table
// cells comes apart while ordinary word spacing keeps a description whole.
// The texts of the runs and the words they would be cut into are read with
// the page's layout, on the page workers (pageprefetch.h); the parsing
// thread makes and types the pieces in page order.
//
// Failure: see "Failure:" in pdfextractor.h, which states it once for both
// engines and lists where this engine's answers differ from the other's.

#include "pdfparser/extraction/pdfextractor.h"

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
