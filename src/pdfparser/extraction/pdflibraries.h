#pragma once
// The list of PDF engines the user chooses from, and the extractor each
// choice selects.
//
//     index 0  "MuPDF"    block path     (TPDFExtractorMuPDF)
//     index 1  "Poppler"  character path (TPDFExtractorPoppler)
//
// The engine number is the index in this list (the window passes its list's
// selected index). Only the index of "Poppler" selects Poppler; every other
// value, the value for "nothing selected" included, selects MuPDF.

#include "pdfparser/extraction/pdfextractor.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// The index at which each engine is listed.
inline constexpr int kMuPDFLibrary = 0;
inline constexpr int kPopplerLibrary = 1;

// Clears `list` and adds the engine names in index order.
void FillPDFLibraries(QStringList& list);

// The extractor for engine number `engine` (see above).
std::unique_ptr<TPDFExtractor> CreatePDFExtractor(std::uint8_t engine);

// The index for an engine name stored in the settings. Names written by
// earlier versions stand for the engine that took their role: "Foxit"
// selects MuPDF, "PDFium" Poppler. Any other name selects the first engine.
// Case is ignored.
int PDFLibraryIndexFromName(const QString& name);
