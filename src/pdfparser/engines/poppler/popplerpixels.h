#pragma once
// The grey rendering of one Poppler page for the text recognition
// (engines/pagepixels.h). Private to the adapter: TPopplerDocument calls it.

#include "pdfparser/engines/pagepixels.h"

namespace poppler {
class page;
}

// The page as 8-bit grey at `dpi` pixels per inch, its rows as Poppler pads
// them (TGreyImage::Stride); empty when Poppler cannot draw it.
TGreyImage RenderPopplerPage(const poppler::page& page, double dpi);
