#pragma once
// Words from a grey page image through the Tesseract C++ API, in memory: no
// image file, no external program.
//
// The LSTM engine in the sparse-text segmentation: it finds text anywhere
// on the page, ruled tables included, where the single-block modes dropped
// whole tables. One reader holds one Tesseract instance, which is not
// thread-safe: use one reader per thread (ThreadReader).
//
// Tesseract's own diagnostics never reach the terminal.
//
// Failure: a language whose data is not installed raises EPdfError naming
// the data package to install; so does a Tesseract that cannot start.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocrword.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>
#include <mutex>

namespace tesseract {
class TessBaseAPI;
}

// Asked now and then while a page is read; true stops the reading (the
// page then gives the words read so far, or none).
using TOcrCancelled = std::function<bool()>;

class TTesseractReader {
public:
    // Loads the data of `languages` ("deu+eng"). Throws EPdfError.
    explicit TTesseractReader(const QString& languages);
    ~TTesseractReader();
    TTesseractReader(const TTesseractReader&) = delete;
    TTesseractReader& operator=(const TTesseractReader&) = delete;

    const QString& Languages() const { return FLanguages; }

    // Every word of `image`, in reading order.
    std::vector<TOcrWord> ReadWords(const TGreyImage& image, const TOcrCancelled& cancelled = {});
    // The text of `image` read as one line of digits and money marks (an
    // amount cut out of the page), and its confidence (0..100).
    QString ReadAmount(const TGreyImage& image, double* confidence);
    // The same for a date cut out of the page: digits and date marks.
    QString ReadDate(const TGreyImage& image, double* confidence);

private:
    QString ReadLine(const TGreyImage& image, const char* characters, double* confidence);

    QString FLanguages;
    std::unique_ptr<tesseract::TessBaseAPI> FApi;
};

// The folder holding the language data: $TESSDATA_PREFIX when set, else
// the first of Debian's folders that exists.
QString TessdataFolder();

// The languages of `languages` whose data file is missing in `folder`.
QStringList MissingOcrLanguages(const QString& languages, const QString& folder);

// This thread's reader for `languages`, made on first use and kept for the
// thread's life (a language change makes a new one). Throws EPdfError.
TTesseractReader& ThreadReader(const QString& languages);

// Held while a Tesseract instance is set up or ended: Tesseract keeps some
// of its parameters (the debug file among them) process-wide, and the page
// workers of one statement start their instances at the same moment.
std::mutex& TesseractSetUpLock();
