#pragma once
// The one call the extractors make per page: does this page need its image
// read (pagedecision.h), and if so its pieces (TPage::Chars) are replaced by
// the recognised words (ocrpieces.h). The engine supplies the page's ink and
// draws the page; everything else is the engine's no concern.
//
// Resolution: 300 dpi, the resolution Tesseract reads best, or the page
// image's own when that is lower (never under kMinOcrDpi): a scan of 200
// dpi gains nothing from more pixels. A page that would need more than
// kMaxOcrPixels is drawn coarser to fit, down to kMinOcrDpi; a larger one is
// refused with an EPdfError that says so, rather than exhausting memory.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocrfindings.h"
#include "pdfparser/ocr/ocroptions.h"
#include "pdfparser/ocr/readingcache.h"
#include "pdfparser/ocr/tesseractreader.h"

#include <QString>

#include <functional>
#include <optional>

class TPage;

inline constexpr double kOcrDpi = 300;
inline constexpr double kMinOcrDpi = 150;
// 60 million pixels: an A2 sheet at 300 dpi; a statement page is a sixth.
inline constexpr double kMaxOcrPixels = 60e6;
// A page image narrower or lower than this holds no readable word.
inline constexpr int kMinOcrPixels = 16;
// A page with less ink than this share of its pixels is blank: Tesseract
// spent minutes on the noise of a blank scanned page, reading nothing.
inline constexpr double kMinInkShare = 0.0005;
inline constexpr int kInkPixelLevel = 128;

// The share of `image`'s pixels darker than kInkPixelLevel.
double InkShare(const TGreyImage& image);

struct TOcrPageSource {
    // The page's ink, for the decision.
    std::function<TPageInk()> Survey;
    // The page drawn in grey at the given dpi.
    std::function<TGreyImage(double dpi)> Render;
    // The file's name, for messages.
    QString FileName;
    // The page's reading made ahead on a page worker (ReadPageAhead), if
    // any; without one the page is drawn and read here.
    std::function<std::optional<TPageReading>()> Prepared;
};

// The dpi the page of `widthUnits` × `heightUnits` page units is drawn at,
// or 0 when it is too small to hold a word. Throws EPdfError when the page
// is too large even at kMinOcrDpi.
double OcrDpi(const TPageInk& ink, int widthUnits, int heightUnits, int pageNumber, const QString& fileName);

// Decides and, when the page needs it, recognises it (straightened, bars of
// redaction dropped, unsure amounts read again); true when the page's
// pieces now come from its image, which `findings` counts, with the
// amounts that stay doubtful. Throws EPdfError (missing language data, a
// page too large, an engine that cannot draw the page).
// `options.Cancelled` stops a reading under way.
bool RecognisePageIfNeeded(
    const TOcrOptions& options, const TOcrPageSource& source, TPage& page, TOcrFindings& findings);

// The reading RecognisePageIfNeeded would make of page `number` (of
// `widthUnits` × `heightUnits` page units, its ink `ink`), made on the
// calling thread with its own Tesseract: a page worker calls it beside the
// page's text, so the pages of a scan are read on every core. Nothing when
// the page keeps its text layer or is too small to hold a word; throws as
// RecognisePageIfNeeded would (a page too large, missing language data).
std::optional<TPageReading> ReadPageAhead(const TOcrOptions& options, const TPageInk& ink, int widthUnits,
    int heightUnits, int number, const QString& fileName, const std::function<TGreyImage(double dpi)>& render);
