#pragma once
// The page survey and the grey rendering of one MuPDF page, for the text
// recognition (engines/pagepixels.h). Private to the adapter: called by
// TMuPDFDocument with its context and current page. Neither raises MuPDF
// errors: a failure comes back as an empty result and `error` says why.

#include "pdfparser/engines/pagepixels.h"

#include <QString>

struct fz_context;
struct fz_page;

// Counts the page's glyphs (visible, invisible, unreadable) and images
// without drawing anything. `pageArea` is the page's size in square points.
bool SurveyMuPDFPage(fz_context* ctx, fz_page* page, double pageArea, TPageInk& ink, QString& error);

// The page as grey pixels at `dpi` pixels per inch.
TGreyImage RenderMuPDFPage(fz_context* ctx, fz_page* page, double dpi, QString& error);
