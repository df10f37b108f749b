#include "pdfparser/engines/mupdf/mupdfpixels.h"

#include "pdfparser/engines/mupdf/inkdevice.h"

#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// As in mupdfengine.cpp: MuPDF's errors are longjmps, so the frames that
// call MuPDF inside fz_try hold nothing with a destructor.

namespace {

void KeepError(fz_context* ctx, char* out, size_t size)
{
    const char* m = fz_caught_message(ctx);
    std::strncpy(out, m != nullptr ? m : "", size - 1);
    out[size - 1] = '\0';
}

constexpr size_t kMessageSize = 512;

// 0 on success.
int RunSurvey(fz_context* ctx, fz_page* page, double pageArea, TPageInk* out, char* error)
{
    fz_device* volatile dev = nullptr;
    volatile int failed = 0;
    fz_try(ctx)
    {
        dev = NewInkDevice(ctx, nullptr, pageArea);
        fz_run_page(ctx, page, dev, fz_identity, nullptr);
        fz_close_device(ctx, dev);
        *out = CountedInk(dev);
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, dev);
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
    TPageInk found;
    char message[kMessageSize] = { 0 };
    if (RunSurvey(ctx, page, pageArea, &found, message) != 0) {
        error = QString::fromUtf8(message);
        return false;
    }
    ink = found;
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
