#include "pdfparser/engines/poppler/popplerwords.h"

#include "pdfparser/engines/enginecoordinates.h"
#include "pdfparser/engines/poppler/popplerinkdevice.h"
#include "pdfparser/engines/poppler/popplerwordtext.h"

#include <PDFDoc.h>
#include <TextOutputDev.h>

#include <memory>

namespace {

// A box as poppler-cpp keeps it (its rectangle of origin and size): the far
// edges are the near ones plus the size, which in floating point is not
// always the far edge Poppler gave.
struct TCppBox {
    double X1, Y1, X2, Y2;

    TCppBox(double xMin, double yMin, double xMax, double yMax)
        : X1(xMin)
        , Y1(yMin)
        , X2(xMin + (xMax - xMin))
        , Y2(yMin + (yMax - yMin))
    {
    }

    bool Known() const { return X2 - X1 != 0 || Y2 - Y1 != 0 || X1 != 0 || Y1 != 0; }
};

// Poppler's boxes have y growing downwards from the top of the page;
// `height` turns them round.
TEngineRect Upwards(const TCppBox& r, double height)
{
    return { ClampedCoordinate(r.X1), ClampedCoordinate(height - r.Y1), ClampedCoordinate(r.X2),
        ClampedCoordinate(height - r.Y2) };
}

TEngineWord ToWord(const TextWord& source, double height)
{
    TEngineWord word;
    const int length = source.getLength();
    word.Text = length > 0 ? PopplerWordText({ source.getChar(0), size_t(length) }) : QString();
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    source.getBBox(&xMin, &yMin, &xMax, &yMax);
    word.Box = Upwards(TCppBox(xMin, yMin, xMax, yMax), height);
    word.SpaceAfter = source.hasSpaceAfter();
    word.Upright = source.getRotation() == 0;
    // One box per character of the text; the text has fewer characters
    // than the word when the round trip ended it early, and a character
    // beyond the word's own has no box.
    const qsizetype characters = CodePointCount(word.Text);
    word.CharBoxes.reserve(size_t(characters));
    for (qsizetype k = 0; k < characters; ++k) {
        if (k >= length) {
            word.CharBoxes.push_back(TEngineRect {});
            continue;
        }
        source.getCharBBox(int(k), &xMin, &yMin, &xMax, &yMax);
        const TCppBox box(xMin, yMin, xMax, yMax);
        word.CharBoxes.push_back(box.Known() ? Upwards(box, height) : TEngineRect {});
    }
    return word;
}

// The page's run through `device`: the settings of poppler-cpp's word list,
// reading order (no physical layout, no raw order), 72 dpi, no turn beyond
// the page's own, the crop box not applied. Each thread reads its own
// document, so the page is drawn from the document's cross-reference table
// itself, not a copy.
void RunPage(PDFDoc& doc, int number, TInkTextOutputDev& device)
{
    doc.displayPageSlice(&device, number, 72, 72, 0, false, false, false, -1, -1, -1, -1);
}

// The images of a page whose glyphs left the decision open, from a second
// run that surveys everything; the glyphs' count as they were when it fails.
TPageInk CompletedInk(PDFDoc& doc, int number, double pageArea, const TPageInk& glyphs)
{
    TInkTextOutputDev full(pageArea, true);
    if (!full.isOk())
        return glyphs;
    RunPage(doc, number, full);
    return full.Counted();
}

} // namespace

std::vector<TEngineWord> ReadPopplerWords(
    PDFDoc& doc, int number, double height, double pageArea, TInkSurvey survey, TPageInk& ink)
{
    // The words come from a run that takes what a plain text device takes,
    // unless everything is surveyed: the words are the same either way.
    TInkTextOutputDev device(pageArea, survey == TInkSurvey::Complete);
    ink = TPageInk {};
    ink.Complete = false;
    if (!device.isOk())
        return {};
    RunPage(doc, number, device);
    ink = device.Counted();
    if (survey == TInkSurvey::ForDecision && !ReadableTextLayer(ink))
        ink = CompletedInk(doc, number, pageArea, ink);
    std::vector<TEngineWord> words;
    const std::unique_ptr<TextWordList> list = device.makeWordList();
    if (!list)
        return words;
    words.reserve(size_t(list->getLength()));
    for (int i = 0; i < list->getLength(); ++i)
        words.push_back(ToWord(*list->get(i), height));
    return words;
}
