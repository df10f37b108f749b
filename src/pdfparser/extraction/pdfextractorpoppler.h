#pragma once
// Engine 1, "Poppler": the rectangle-and-character path of extraction.
//
// The engine delivers, per page, text rectangles of runs (neighbouring words
// of one line), the text inside a rectangle, and every character with its
// box (engines/poppler/characterpage.h). Each rectangle becomes one raw
// piece in TPage::Chars (the engine's rectangle stays with the extractor,
// which alone goes back to the engine with it); a piece that holds blanks is then cut into words wherever two characters
// stand farther apart than the piece is high, so a run that crosses table
// cells comes apart while ordinary word spacing keeps a description whole.
// The texts of the runs and the words they would be cut into are read with
// the page's layout, on the page workers (pageprefetch.h); the parsing
// thread makes and types the pieces in page order.
//
// Failure: see "Failure:" in pdfextractor.h, which states it once for both
// engines and lists where this engine's answers differ from the other's.

#include "pdfparser/extraction/pdfextractor.h"

#include <vector>

class TCharacterPage;

// A rectangle in the PDF engine's own coordinates (points, y upwards), the
// one a piece was read from, for the per-character lookups.
struct TPDFRect {
    double Top = 0;
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
};

class TPDFExtractorPoppler : public TPDFExtractor {
public:
    void Parse(TRecognitionContext& ctx, const QString& fileName, TPageList& pages) override;
};

// Cuts every piece of `page.Chars` that holds a blank, carriage return or
// line feed into words at character gaps wider than the piece's height,
// reading the characters from `chars`; `rects` holds the engine rectangle
// of each piece, in the order of `page.Chars`. New words take the place of
// their piece, in order; a piece whose first character cannot be found stays
// as it is.
void SplitPiecesAtGaps(const TCharacterPage& chars, TPage& page, const std::vector<TPDFRect>& rects);
