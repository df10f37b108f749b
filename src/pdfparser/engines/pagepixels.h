#pragma once
// What the engine adapters tell the text recognition about a page: how its
// ink is made (the survey) and the page as grey pixels (the rendering). Our
// own types, so that no engine type crosses an adapter.

#include <cstdint>
#include <vector>

// The kinds of ink on one page, as the page's content draws it.
struct TPageInk {
    // Glyphs drawn so that they show (filled or stroked text).
    int VisibleGlyphs = 0;
    // Glyphs drawn invisibly (text render mode 3): the text layer an earlier
    // recognition left under a page image.
    int InvisibleGlyphs = 0;
    // Visible glyphs whose character is unknown: the replacement character or
    // one of the private-use area (a font without a character map).
    int UnreadableGlyphs = 0;
    // Images drawn, and the share of the page they cover (0..1, overlaps
    // counted twice and the sum capped at 1).
    int Images = 0;
    double ImageCover = 0;
    // The resolution (pixels per inch on the page) of the largest image, 0
    // without images.
    double ImageDpi = 0;
    // False when the engine cannot tell visible from invisible text and
    // cannot see images: then every glyph counts as visible and a page
    // without text may hold an image.
    bool Complete = true;
};

// Fewer visible glyphs than this are no text layer for a page that shows an
// image.
inline constexpr int kMinTextLayerGlyphs = 20;
// A text layer with more than this share of unreadable glyphs is unusable.
inline constexpr double kMaxUnreadableShare = 0.25;

// Does the page's text layer alone decide that it is read as it is (enough
// visible glyphs, few of them unreadable), whatever images it holds?
inline bool ReadableTextLayer(const TPageInk& ink)
{
    const int visible = ink.VisibleGlyphs;
    return visible >= kMinTextLayerGlyphs && ink.UnreadableGlyphs <= visible * kMaxUnreadableShare;
}

// How much of a page's ink an engine surveys while it reads the page's
// text: none (no decision needs it); as much as the decision whether to
// recognise the page needs (the glyphs, and the images only where the text
// layer does not decide by itself); or everything.
enum class TInkSurvey { None, ForDecision, Complete };

// A page rendered as 8-bit grey, rows top to bottom, `Stride` bytes apart
// (at least `Width`: some engines pad their rows).
struct TGreyImage {
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    double Dpi = 0;
    std::vector<std::uint8_t> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0 || Pixels.empty(); }
};
