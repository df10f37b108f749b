#pragma once
// Poppler's text output device that also surveys the page's ink
// (engines/pagepixels.h) while the page is interpreted for its words, so
// that the decision whether a page is read from its image needs no second
// interpretation. Private to the adapter: popplerwords.cpp uses it.
//
// The counts follow those of the survey engine 0 makes of the same page
// (engines/mupdf/inkdevice.cpp), so that both engines decide alike:
//  - every glyph shown counts once per way it is drawn: filled, stroked
//    (render mode 2 counts twice), not as a mere clip (mode 7); mode 3 is
//    invisible; text filled with a pattern only clips, as in that engine;
//  - a glyph whose character maps to several code points counts once per
//    code point; a glyph with no character is the replacement character,
//    and so is one whose character Poppler only guesses (a font without a
//    character map whose glyph name tells nothing, where Poppler passes the
//    code through; a composite font it maps as the identity);
//  - images and image masks count with the area of their unit square on
//    the page and, for one covering a quarter of the page, its resolution
//    (in single precision, as that engine computes it: the recognition
//    draws the page at it).
// Where the two libraries read a character differently the survey counts
// the one engine 1 reads (a character map's U+FFFF is U+FFFD to Poppler;
// Poppler knows the Dingbats' glyph names).
// The words are those of the plain text output device: what it is given
// beyond (images) it does not read. A tiling pattern's cell, which a text
// device skips, is run once per use for the survey alone (as the other
// engine runs it once), its text kept from the word list; shadings are
// taken as drawn without being computed.

#include "pdfparser/engines/pagepixels.h"

#include <TextOutputDev.h>

#include <array>
#include <cstdint>

class TInkTextOutputDev : public TextOutputDev {
public:
    // `pageArea`: the page's size in square points, for the image cover.
    // Without `images` the device takes what a plain text device takes and
    // counts the glyphs alone: Poppler then neither reads the page's
    // images nor runs its patterns' cells (a JPEG 2000 image is decoded
    // whole just to be placed).
    TInkTextOutputDev(double pageArea, bool images);

    // What the page's run showed: a complete survey when images were
    // surveyed, else the glyphs of one that is not.
    TPageInk Counted() const;

    bool needNonText() override { return FSurveyImages; }
    bool useTilingPatternFill() override { return FSurveyImages; }
    bool useShadedFills(int) override { return FSurveyImages; }

    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
        CharCode c, int nBytes, const Unicode* u, int uLen) override;

    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
        bool interpolate, bool inlineImg) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
        GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg) override;
    void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
        GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth, int maskHeight,
        bool maskInvert, bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
        GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth, int maskHeight,
        GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

    bool tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* catalog, GfxTilingPattern* pattern,
        const double* matrix, int x0, int y0, int x1, int y1, double xStep, double yStep) override;
    bool functionShadedFill(GfxState*, GfxFunctionShading*) override { return true; }
    bool axialShadedFill(GfxState*, GfxAxialShading*, double, double) override { return true; }
    bool radialShadedFill(GfxState*, GfxRadialShading*, double, double) override { return true; }
    bool gouraudTriangleShadedFill(GfxState*, GfxGouraudTriangleShading*) override { return true; }
    bool patchMeshShadedFill(GfxState*, GfxPatchMeshShading*) override { return true; }

    // What the text device does with these is left out inside a pattern's
    // cell, so that its word list and its font stay as without the cell.
    void restoreState(GfxState* state) override;
    void updateFont(GfxState* state) override;
    void beginString(GfxState* state, const GooString* s) override;
    void endString(GfxState* state) override;
    void incCharCount(int nChars) override;
    void beginActualText(GfxState* state, const GooString* text) override;
    void endActualText(GfxState* state) override;
    void stroke(GfxState* state) override;
    void fill(GfxState* state) override;
    void eoFill(GfxState* state) override;

private:
    void CountImage(const GfxState* state, int pixels);
    // Whether the character Poppler gives for code `c` of `font` is only
    // a guess (popplerinkdevice.cpp).
    bool Guessed(GfxFont* font, CharCode c);

    double FPageArea;
    bool FSurveyImages;
    // How deep in pattern cells the interpretation is (cells hold patterns).
    int FInCell = 0;
    // The answers of Guessed for the font last asked about.
    static constexpr std::int8_t kUnknown = -1;
    bool FHasFont = false;
    Ref FFont {};
    bool FFontGuesses = false;
    std::array<std::int8_t, 256> FCodes {};
    int FVisible = 0;
    int FInvisible = 0;
    int FUnreadable = 0;
    int FImages = 0;
    double FImageArea = 0;
    double FImageDpi = 0;
};
