/*
 * Draws one Poppler page in 8-bit grey and copies its pixels into a TGreyImage, which outlives
 * Poppler's own image.
 */
#include "pdfparser/engines/poppler/popplerpixels.h"

#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

TGreyImage RenderPopplerPage(const poppler::page& page, double dpi)
{
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    const poppler::image drawn = renderer.render_page(&page, dpi, dpi);
    TGreyImage image;
    // The copy below counts one byte per pixel, so a failed drawing or another format returns the
    // image still unfilled.
    if (!drawn.is_valid() || drawn.format() != poppler::image::format_gray8)
        return image;
    image.Width = drawn.width();
    image.Height = drawn.height();
    // Poppler pads each row to a multiple of four bytes.
    image.Stride = drawn.bytes_per_row();
    image.Dpi = dpi;
    const char* data = drawn.const_data();
    // Row padding is copied too: width 10 gives stride 12, so 5 rows take 60 bytes. Multiplying as
    // size_t keeps large pages from overflowing int.
    if (data != nullptr && image.Width > 0 && image.Height > 0 && image.Stride >= image.Width)
        image.Pixels.assign(reinterpret_cast<const unsigned char*>(data),
            reinterpret_cast<const unsigned char*>(data) + size_t(image.Stride) * size_t(image.Height));
    return image;
}
