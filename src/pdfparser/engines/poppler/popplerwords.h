#pragma once
// One page's words as Poppler's text output device lays them out, in its
// reading order, as TEngineWord values (characterpage.h). Private to the
// adapter: TPopplerDocument calls it.
//
// The words, their boxes and their character boxes are those of
// poppler-cpp's word list (`poppler::page::text_list`), read from the
// device without poppler-cpp's copies: the same layout settings, the same
// text (popplerwordtext.h) and the boxes in the same arithmetic. Units:
// points; y is turned upwards from the page's lower edge with `height`.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/engines/poppler/characterpage.h"

#include <vector>

class PDFDoc;

// Page `number` (1-based) of `doc`; no words when the page holds none or
// cannot be read. `ink` is the page's survey from the same interpretation
// (popplerinkdevice.h) to the depth `survey` asks, `pageArea` its size in
// square points; an incomplete survey when the device could not be set up
// or the images were not surveyed. For a decision, a page whose text layer
// does not decide by itself is interpreted a second time for its images.
std::vector<TEngineWord> ReadPopplerWords(
    PDFDoc& doc, int number, double height, double pageArea, TInkSurvey survey, TPageInk& ink);
