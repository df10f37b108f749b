#include "pdfparser/engines/mupdf/inkdevice.h"

#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>

// As in mupdfengine.cpp: MuPDF's errors are longjmps, so the frames that
// call MuPDF inside fz_try hold nothing with a destructor.

namespace {

struct TInkDevice {
    fz_device Super;
    fz_device* Text;
    int TextFailed;
    int Visible;
    int Invisible;
    int Unreadable;
    int Images;
    double ImageArea;
    double ImageDpi;
    double PageArea;
};

TInkDevice* Ink(fz_device* dev)
{
    return reinterpret_cast<TInkDevice*>(dev);
}

const TInkDevice* Ink(const fz_device* dev)
{
    return reinterpret_cast<const TInkDevice*>(dev);
}

// An image covering this share of the page is a page image, whose
// resolution is the page's: a scan's text layer of 300 dpi over a
// background of 100 dpi is read at 300.
constexpr double kPageImageShare = 0.25;

bool IsUnreadable(int ucs)
{
    return ucs == 0xFFFD || ucs < 0 || (ucs >= 0xE000 && ucs <= 0xF8FF) || (ucs >= 0xF0000 && ucs <= 0x10FFFF);
}

void CountGlyphs(const fz_text* text, TInkDevice* dev, bool visible)
{
    for (const fz_text_span* span = text->head; span != nullptr; span = span->next) {
        for (int i = 0; i < span->len; ++i) {
            const int ucs = span->items[i].ucs;
            if (!visible) {
                ++dev->Invisible;
                continue;
            }
            ++dev->Visible;
            if (IsUnreadable(ucs))
                ++dev->Unreadable;
        }
    }
}

void CountImage(TInkDevice* dev, const fz_image* image, fz_matrix ctm)
{
    // The image's unit square on the page: its area in square points and
    // its width in points.
    const double area = std::abs(double(ctm.a) * ctm.d - double(ctm.b) * ctm.c);
    const double width = std::hypot(double(ctm.a), double(ctm.b));
    ++dev->Images;
    if (!std::isfinite(area))
        return;
    dev->ImageArea += area;
    // A scan is often a coarse background whose soft mask holds the text
    // at full resolution.
    const int pixels = image->mask != nullptr ? std::max(image->w, image->mask->w) : image->w;
    if (width > 0 && area >= kPageImageShare * dev->PageArea)
        dev->ImageDpi = std::max(dev->ImageDpi, pixels * 72.0 / width);
}

// Hands one text call on to the text device. Its error goes on to the
// interpreter, as it would from the text device alone, and is noted.
template <typename TCall>
void HandOn(fz_context* ctx, TInkDevice* dev, TCall call)
{
    if (dev->Text == nullptr)
        return;
    fz_try(ctx)
    {
        call(dev->Text);
    }
    fz_catch(ctx)
    {
        dev->TextFailed = 1;
        fz_rethrow(ctx);
    }
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
    const float* color, float alpha, fz_color_params params)
{
    CountGlyphs(text, Ink(dev), true);
    HandOn(ctx, Ink(dev),
        [&](fz_device* to) { fz_fill_text(ctx, to, text, ctm, cs, color, alpha, params); });
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
    fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    CountGlyphs(text, Ink(dev), true);
    HandOn(ctx, Ink(dev),
        [&](fz_device* to) { fz_stroke_text(ctx, to, text, stroke, ctm, cs, color, alpha, params); });
}

// Text used as a clip draws nothing; the text device still reads it.
void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor)
{
    HandOn(ctx, Ink(dev), [&](fz_device* to) { fz_clip_text(ctx, to, text, ctm, scissor); });
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
    fz_matrix ctm, fz_rect scissor)
{
    HandOn(ctx, Ink(dev), [&](fz_device* to) { fz_clip_stroke_text(ctx, to, text, stroke, ctm, scissor); });
}

// Render mode 3: text that is there to be found, not seen.
void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm)
{
    CountGlyphs(text, Ink(dev), false);
    HandOn(ctx, Ink(dev), [&](fz_device* to) { fz_ignore_text(ctx, to, text, ctm); });
}

void FillImage(fz_context*, fz_device* dev, fz_image* image, fz_matrix ctm, float, fz_color_params)
{
    CountImage(Ink(dev), image, ctm);
}

void FillImageMask(fz_context*, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace*, const float*, float,
    fz_color_params)
{
    CountImage(Ink(dev), image, ctm);
}

} // namespace

fz_device* NewInkDevice(fz_context* ctx, fz_device* text, double pageArea)
{
    // fz_new_device_of_size clears the whole block.
    TInkDevice* dev = Ink(fz_new_device_of_size(ctx, sizeof(TInkDevice)));
    dev->Super.fill_text = FillText;
    dev->Super.stroke_text = StrokeText;
    dev->Super.clip_text = ClipText;
    dev->Super.clip_stroke_text = ClipStrokeText;
    dev->Super.ignore_text = IgnoreText;
    dev->Super.fill_image = FillImage;
    dev->Super.fill_image_mask = FillImageMask;
    dev->Text = text;
    dev->TextFailed = 0;
    dev->Visible = dev->Invisible = dev->Unreadable = dev->Images = 0;
    dev->ImageArea = dev->ImageDpi = 0;
    dev->PageArea = pageArea;
    return &dev->Super;
}

void DetachText(fz_device* dev)
{
    Ink(dev)->Text = nullptr;
}

bool TextFailed(const fz_device* dev)
{
    return Ink(dev)->TextFailed != 0;
}

TPageInk CountedInk(const fz_device* dev)
{
    const TInkDevice* found = Ink(dev);
    TPageInk ink;
    ink.VisibleGlyphs = found->Visible;
    ink.InvisibleGlyphs = found->Invisible;
    ink.UnreadableGlyphs = found->Unreadable;
    ink.Images = found->Images;
    ink.ImageCover = found->PageArea > 0 ? std::min(1.0, found->ImageArea / found->PageArea) : 0;
    ink.ImageDpi = found->ImageDpi;
    ink.Complete = true;
    return ink;
}
