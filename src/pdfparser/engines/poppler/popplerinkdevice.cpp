#include "pdfparser/engines/poppler/popplerinkdevice.h"

#include <Gfx.h>
#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <goo/GooString.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// An image covering this share of the page is a page image, whose
// resolution is the page's (as in the other engine's survey).
constexpr double kPageImageShare = 0.25;

constexpr Unicode kReplacement = 0xFFFD;

bool IsUnreadable(Unicode c)
{
    return c == kReplacement || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0x10FFFF);
}

// How often a glyph of render mode `render` is drawn so that it shows: once
// filled, once stroked. Modes beyond 7 draw nothing.
int VisibleDrawings(int render)
{
    switch (render) {
    case 0:
    case 1:
    case 4:
    case 5:
        return 1;
    case 2:
    case 6:
        return 2;
    default:
        return 0;
    }
}

// A composite font without a character map of its own whose collection
// Poppler maps as the identity: its "characters" are glyph numbers, which
// the other engine reads as unknown characters.
bool GuessesCharacters(const GfxFont* font)
{
    if (font == nullptr || !font->isCIDFont() || font->hasToUnicodeCMap())
        return false;
    const GooString* collection = static_cast<const GfxCIDFont*>(font)->getCollection();
    return collection != nullptr
        && (collection->cmp("Adobe-Identity") == 0 || collection->cmp("Adobe-UCS") == 0);
}

bool HexDigits(const char* p, size_t fewest, size_t most)
{
    const size_t length = std::strlen(p);
    return length >= fewest && length <= most && std::strspn(p, "0123456789ABCDEFabcdef") == length;
}

// Whether `name` is a glyph name that tells its character: one of the
// glyph lists' (the Dingbats' among them), "uniXXXX" or "uXXXX" to
// "uXXXXXX".
bool NamesACharacter(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    if (globalParams->mapNameToUnicodeAll(name) != 0)
        return true;
    return (std::strncmp(name, "uni", 3) == 0 && HexDigits(name + 3, 4, 4))
        || (name[0] == 'u' && HexDigits(name + 1, 4, 6));
}

// A simple font without a character map whose code names no known glyph
// (or none at all): Poppler then passes the code through as a character,
// which the other engine reads as an unknown character. Such a text layer
// (a subset font with made-up glyph names) cannot be read. Type 3 fonts'
// made-up names are left alone: the other engine reads their codes as they
// are.
bool PassesCodeThrough(GfxFont* font, CharCode c)
{
    if (font == nullptr || font->isCIDFont() || font->getType() == fontType3 || font->hasToUnicodeCMap()
        || c > 255)
        return false;
    return !NamesACharacter(static_cast<Gfx8BitFont*>(font)->getEncoding()[c]);
}

} // namespace

TInkTextOutputDev::TInkTextOutputDev(double pageArea, bool images)
    : TextOutputDev(nullptr, false, 0, false, false)
    , FPageArea(pageArea)
    , FSurveyImages(images)
{
}

TPageInk TInkTextOutputDev::Counted() const
{
    TPageInk ink;
    ink.VisibleGlyphs = FVisible;
    ink.InvisibleGlyphs = FInvisible;
    ink.UnreadableGlyphs = FUnreadable;
    ink.Images = FImages;
    ink.ImageCover = FPageArea > 0 ? std::min(1.0, FImageArea / FPageArea) : 0;
    ink.ImageDpi = FImageDpi;
    ink.Complete = FSurveyImages;
    return ink;
}

void TInkTextOutputDev::drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
    double originY, CharCode c, int nBytes, const Unicode* u, int uLen)
{
    const int render = state->getRender();
    // A character mapped to several code points is that many glyphs.
    const int glyphs = std::max(uLen, 1);
    if (render == 3) {
        FInvisible += glyphs;
    } else if (const int drawn = VisibleDrawings(render); drawn > 0) {
        // No code point, or the one code point 0, is the replacement
        // character; so is every character of a font that only guesses.
        const bool guessed = Guessed(state->getFont().get(), c);
        const bool none = uLen == 0 || (uLen == 1 && u[0] == 0);
        int unreadable = 0;
        for (int i = 0; i < glyphs; ++i)
            unreadable += guessed || none || IsUnreadable(u[i]);
        FVisible += drawn * glyphs;
        FUnreadable += drawn * unreadable;
    }
    if (FInCell == 0)
        TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes, u, uLen);
}

// The answer for a font's code is the same on every glyph: kept per code of
// the font last asked about (a page's text mostly comes in long runs of one
// font), so that the glyph names are looked up about once per page and code.
// Fonts are told apart by their object: the same font dictionary loaded
// twice (a form's resources) has the same encoding.
bool TInkTextOutputDev::Guessed(GfxFont* font, CharCode c)
{
    if (font == nullptr)
        return false;
    if (!FHasFont || *font->getID() != FFont) {
        FHasFont = true;
        FFont = *font->getID();
        FFontGuesses = GuessesCharacters(font);
        FCodes.fill(kUnknown);
    }
    if (FFontGuesses)
        return true;
    if (c >= FCodes.size())
        return PassesCodeThrough(font, c);
    if (FCodes[c] == kUnknown)
        FCodes[c] = PassesCodeThrough(font, c) ? 1 : 0;
    return FCodes[c] == 1;
}

// One cell at the pattern's origin, as the interpreter would draw the
// first of its tiles; the rest repeat it.
bool TInkTextOutputDev::tilingPatternFill(GfxState*, Gfx* gfx, Catalog*, GfxTilingPattern* pattern,
    const double* matrix, int, int, int, int, double, double)
{
    ++FInCell;
    gfx->drawForm(pattern->getContentStream(), pattern->getResDict(), matrix, pattern->getBBox());
    --FInCell;
    return true;
}

void TInkTextOutputDev::restoreState(GfxState* state)
{
    if (FInCell == 0)
        TextOutputDev::restoreState(state);
}

void TInkTextOutputDev::updateFont(GfxState* state)
{
    if (FInCell == 0)
        TextOutputDev::updateFont(state);
}

void TInkTextOutputDev::beginString(GfxState* state, const GooString* s)
{
    if (FInCell == 0)
        TextOutputDev::beginString(state, s);
}

void TInkTextOutputDev::endString(GfxState* state)
{
    if (FInCell == 0)
        TextOutputDev::endString(state);
}

void TInkTextOutputDev::incCharCount(int nChars)
{
    if (FInCell == 0)
        TextOutputDev::incCharCount(nChars);
}

void TInkTextOutputDev::beginActualText(GfxState* state, const GooString* text)
{
    if (FInCell == 0)
        TextOutputDev::beginActualText(state, text);
}

void TInkTextOutputDev::endActualText(GfxState* state)
{
    if (FInCell == 0)
        TextOutputDev::endActualText(state);
}

void TInkTextOutputDev::stroke(GfxState* state)
{
    if (FInCell == 0)
        TextOutputDev::stroke(state);
}

void TInkTextOutputDev::fill(GfxState* state)
{
    if (FInCell == 0)
        TextOutputDev::fill(state);
}

void TInkTextOutputDev::eoFill(GfxState* state)
{
    if (FInCell == 0)
        TextOutputDev::eoFill(state);
}

void TInkTextOutputDev::CountImage(const GfxState* state, int pixels)
{
    // The image's unit square on the page: its area in square points and
    // its width in points, in single precision as the other engine keeps its
    // matrices, so that both give the very same resolution (the recognition
    // draws the page at it).
    const double* ctm = state->getCTM();
    const double a = float(ctm[0]), b = float(ctm[1]), c = float(ctm[2]), d = float(ctm[3]);
    const double area = std::abs(a * d - b * c);
    const double width = std::hypot(a, b);
    ++FImages;
    if (!std::isfinite(area))
        return;
    FImageArea += area;
    if (width > 0 && area >= kPageImageShare * FPageArea)
        FImageDpi = std::max(FImageDpi, pixels * 72.0 / width);
}

void TInkTextOutputDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
    bool invert, bool interpolate, bool inlineImg)
{
    CountImage(state, width);
    // The plain device passes over an inline image's data.
    OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void TInkTextOutputDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
    GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg)
{
    CountImage(state, width);
    OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

// Masked images are never inline: there is no data to pass over. (The
// plain device's versions would draw the image again through drawImage.)
// A scan is often a coarse background whose mask holds the text at full
// resolution, so the finer of the two counts.
void TInkTextOutputDev::drawMaskedImage(GfxState* state, Object*, Stream*, int width, int, GfxImageColorMap*,
    bool, Stream*, int maskWidth, int, bool, bool)
{
    CountImage(state, std::max(width, maskWidth));
}

void TInkTextOutputDev::drawSoftMaskedImage(GfxState* state, Object*, Stream*, int width, int,
    GfxImageColorMap*, bool, Stream*, int maskWidth, int, GfxImageColorMap*, bool)
{
    CountImage(state, std::max(width, maskWidth));
}
