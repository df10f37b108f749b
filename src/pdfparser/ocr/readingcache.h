#pragma once
// Pages already read from their image, kept for the other readings of the
// same file. A statement that does not reconcile is read again up to five
// ways (the other kind, the other engine, ...; parsedstatement.h), and each
// reading would recognise every scanned page again at about 2 s a page:
// the words of a page depend on its pixels, not on the reading.
//
// One file's pages are kept, the last one read; a file changed on disk
// (size or time) is read anew. Safe to use from several threads.

#include "pdfparser/ocr/amountreread.h"
#include "pdfparser/ocr/ocrword.h"

#include <QString>

#include <optional>
#include <vector>

struct TPageReading {
    std::vector<TOcrWord> Words;
    double Dpi = 0;
    // The page was read turned by a quarter: its width and height swap.
    bool Sideways = false;
    std::vector<TDoubtfulAmount> Doubtful;
};

// The reading of page `number` of `fileName` in `languages`, if kept.
std::optional<TPageReading> KeptReading(const QString& fileName, const QString& languages, int number);
void KeepReading(const QString& fileName, const QString& languages, int number, const TPageReading& reading);
// Forgets everything (tests).
void ForgetReadings();
