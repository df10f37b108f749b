#pragma once
// Pages already read from their image, kept for the other readings of the
// same file. A statement that does not reconcile is read again up to five
// ways (the other kind, the other engine, ...; parsedstatement.h), and each
// reading would recognise every scanned page again at about 2 s a page:
// the words of a page depend on its pixels, not on the reading.
//
// The pages of the last few files read are kept; a file changed on disk
// (size or time) is read anew. Safe to use from several threads: a page
// that one thread is reading is waited for, not read a second time, as
// happens when a batch names one file twice or the page workers and the
// parsing thread want the same page.

#include "pdfparser/ocr/amountreread.h"
#include "pdfparser/ocr/ocrword.h"

#include <QString>

#include <functional>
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
// The reading of the page: the kept one; the one another thread is making,
// waited for; or else `read`'s on this thread, kept unless it gives
// nothing (a cancelled reading). An exception from `read` reaches the
// caller, and a thread that waited then reads the page itself.
std::optional<TPageReading> ReadingOnce(const QString& fileName, const QString& languages, int number,
    const std::function<std::optional<TPageReading>()>& read);
// Forgets everything (tests).
void ForgetReadings();
