#include "pdfparser/engines/mupdf/mupdfpixels.h"

#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// As in mupdfengine.cpp: MuPDF's errors are longjmps, so the frames that
// call MuPDF inside fz_try hold nothing with a destructor.

namespace {

struct TSurveyDevice {
    fz_device Super;
    int Visible;
    int Invisible;
    int Unreadable;
    int Images;
    double ImageArea;
    double ImageDpi;
    double PageArea;
};

// An image covering this share of the page is a page image, whose
// resolution is the page's: a scan's text layer of 300 dpi over a
// background of 100 dpi is read at 300.
constexpr double kPageImageShare = 0.25;

bool IsUnreadable(int ucs)
{
    return ucs == 0xFFFD || ucs < 0 || (ucs >= 0xE000 && ucs <= 0xF8FF) || (ucs >= 0xF0000 && ucs <= 0x10FFFF);
}

void CountGlyphs(const fz_text* text, TSurveyDevice* dev, bool visible)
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

void FillText(fz_context*, fz_device* dev, const fz_text* text, fz_matrix, fz_colorspace*, const float*, float,
    fz_color_params)
{
    CountGlyphs(text, reinterpret_cast<TSurveyDevice*>(dev), true);
}

void StrokeText(fz_context*, fz_device* dev, const fz_text* text, const fz_stroke_state*, fz_matrix, fz_colorspace*,
    const float*, float, fz_color_params)
{
    CountGlyphs(text, reinterpret_cast<TSurveyDevice*>(dev), true);
}

// Render mode 3: text that is there to be found, not seen.
void IgnoreText(fz_context*, fz_device* dev, const fz_text* text, fz_matrix)
{
    CountGlyphs(text, reinterpret_cast<TSurveyDevice*>(dev), false);
}

void CountImage(TSurveyDevice* dev, const fz_image* image, fz_matrix ctm)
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

void FillImage(fz_context*, fz_device* dev, fz_image* image, fz_matrix ctm, float, fz_color_params)
{
    CountImage(reinterpret_cast<TSurveyDevice*>(dev), image, ctm);
}

void FillImageMask(fz_context*, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace*, const float*, float,
    fz_color_params)
{
    CountImage(reinterpret_cast<TSurveyDevice*>(dev), image, ctm);
}

TSurveyDevice* NewSurveyDevice(fz_context* ctx, double pageArea)
{
    auto* dev = reinterpret_cast<TSurveyDevice*>(fz_new_device_of_size(ctx, sizeof(TSurveyDevice)));
    dev->Super.fill_text = FillText;
    dev->Super.stroke_text = StrokeText;
    dev->Super.ignore_text = IgnoreText;
    dev->Super.fill_image = FillImage;
    dev->Super.fill_image_mask = FillImageMask;
    dev->Visible = dev->Invisible = dev->Unreadable = dev->Images = 0;
    dev->ImageArea = dev->ImageDpi = 0;
    dev->PageArea = pageArea;
    return dev;
}

void KeepError(fz_context* ctx, char* out, size_t size)
{
    const char* m = fz_caught_message(ctx);
    std::strncpy(out, m != nullptr ? m : "", size - 1);
    out[size - 1] = '\0';
}

constexpr size_t kMessageSize = 512;

// 0 on success.
int RunSurvey(fz_context* ctx, fz_page* page, double pageArea, TSurveyDevice* out, char* error)
{
    TSurveyDevice* volatile dev = nullptr;
    volatile int failed = 0;
    fz_try(ctx)
    {
        dev = NewSurveyDevice(ctx, pageArea);
        fz_run_page(ctx, page, &dev->Super, fz_identity, nullptr);
        fz_close_device(ctx, &dev->Super);
        std::memcpy(out, dev, sizeof(TSurveyDevice));
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, dev != nullptr ? &dev->Super : nullptr);
    }
    fz_catch(ctx)
    {
        KeepError(ctx, error, kMessageSize);
        failed = 1;
    }
    return failed;
}

fz_pixmap* RenderGrey(fz_context* ctx, fz_page* page, float scale, char* error)
{
    fz_pixmap* volatile pix = nullptr;
    fz_try(ctx)
    {
        pix = fz_new_pixmap_from_page(ctx, page, fz_scale(scale, scale), fz_device_gray(ctx), 0);
    }
    fz_catch(ctx)
    {
        KeepError(ctx, error, kMessageSize);
        pix = nullptr;
    }
    return pix;
}

} // namespace

bool SurveyMuPDFPage(fz_context* ctx, fz_page* page, double pageArea, TPageInk& ink, QString& error)
{
    TSurveyDevice found;
    std::memset(&found, 0, sizeof found);
    char message[kMessageSize] = { 0 };
    if (RunSurvey(ctx, page, pageArea, &found, message) != 0) {
        error = QString::fromUtf8(message);
        return false;
    }
    ink.VisibleGlyphs = found.Visible;
    ink.InvisibleGlyphs = found.Invisible;
    ink.UnreadableGlyphs = found.Unreadable;
    ink.Images = found.Images;
    ink.ImageCover = pageArea > 0 ? std::min(1.0, found.ImageArea / pageArea) : 0;
    ink.ImageDpi = found.ImageDpi;
    ink.Complete = true;
    return true;
}

TGreyImage RenderMuPDFPage(fz_context* ctx, fz_page* page, double dpi, QString& error)
{
    TGreyImage image;
    char message[kMessageSize] = { 0 };
    fz_pixmap* pix = RenderGrey(ctx, page, static_cast<float>(dpi / 72.0), message);
    if (pix == nullptr) {
        error = QString::fromUtf8(message);
        return image;
    }
    // Reading a finished pixmap calls nothing that can throw.
    image.Width = fz_pixmap_width(ctx, pix);
    image.Height = fz_pixmap_height(ctx, pix);
    image.Stride = static_cast<int>(fz_pixmap_stride(ctx, pix));
    image.Dpi = dpi;
    const unsigned char* samples = fz_pixmap_samples(ctx, pix);
    if (samples != nullptr && image.Width > 0 && image.Height > 0 && fz_pixmap_components(ctx, pix) == 1)
        image.Pixels.assign(samples, samples + size_t(image.Stride) * size_t(image.Height));
    fz_drop_pixmap(ctx, pix);
    return image;
}
