#pragma once
// Engine 0, "MuPDF": the block path of extraction.
//
// The engine delivers, per page, text blocks with four corner points
// (engines/mupdf/textblocks.h); each upright block becomes one raw piece in
// TPage::Chars, its height corrected for engines that report boxes much
// taller than the text. Blocks that are not upright are skipped (and logged).
//
// Failure: see "Failure:" in pdfextractor.h, which states it once for both
// engines and lists where this engine's answers differ from the other's.

#include "pdfparser/extraction/pdfextractor.h"

#include <memory>

struct TTextBlock;

class TPDFExtractorMuPDF : public TPDFExtractor {
public:
    void Parse(TRecognitionContext& ctx, const QString& fileName, TPageList& pages) override;
};

// Blocks with more characters than this are skipped: no cell of a statement
// is that long, only text the engine failed to cut (a page of running text).
inline constexpr int kMaxBlockCharacters = 1000;

// The height of a block in page units, from its box height `h`, its width and
// its number of characters: at least 8; a box over 10 high that is more than
// twice as tall as its text can be (width per character × 8 / 5) gets that
// height instead (at least 1); never more than 100.
int CorrectedBlockHeight(int h, int width, int characters);

// The raw piece for `block` on a page of `pageWidth` × `pageHeight` page
// units, or null when the block is skipped (empty, too long, not upright;
// only the last is logged).
std::unique_ptr<TTextElement> BlockToElement(
    TRecognitionContext& ctx, const TTextBlock& block, int pageWidth, int pageHeight);
