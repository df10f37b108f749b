/*
 * Turns grey images into words or single lines of text through the one Tesseract instance a reader
 * owns. The constructor checks the language files first, then starts the engine under a
 * process-wide lock, which the destructor takes again to end it. A page read recognises the image
 * with a cancel callback, then walks the results word by word, giving each its line number and
 * baseline. Amounts and dates share a routine that narrows the same engine to one line and a few
 * characters, so it has to put the page settings back afterwards.
 */
#include "pdfparser/ocr/tesseractreader.h"

#include "pdfparser/engines/pdfengineerror.h"
#include "services/log/applog.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>

namespace {

// Where Debian's data packages put the language files, newest first.
constexpr const char* kDebianTessdata[] = {
    "/usr/share/tesseract-ocr/5/tessdata",
    "/usr/share/tesseract-ocr/4.00/tessdata",
    "/usr/share/tessdata",
};

// The characters an amount is printed with.
constexpr const char* kAmountCharacters = "0123456789.,-+()$€£¥%CRDcrd";
// The characters a date of figures is printed with.
constexpr const char* kDateCharacters = "0123456789/-.";

// Package names are lower case with hyphens, so "chi_sim" asks for tesseract-ocr-chi-sim.
QString MissingLanguageMessage(const QStringList& missing)
{
    QStringList packages;
    for (const QString& language : missing)
        packages << QStringLiteral("tesseract-ocr-") + language.toLower().replace(u'_', u'-');
    return QStringLiteral("Text recognition in \"%1\" needs its language data, which is not installed: install "
                          "the package %2.")
        .arg(missing.join(u'+'), packages.join(QStringLiteral(", ")));
}

// GetUTF8Text hands over a new[] array the caller must free, or null where there is no text; null
// becomes an empty string here.
QString Utf8Text(const tesseract::ResultIterator& it, tesseract::PageIteratorLevel level)
{
    const std::unique_ptr<char[]> text(it.GetUTF8Text(level));
    return text ? QString::fromUtf8(text.get()).trimmed() : QString();
}

// Tesseract's cancel hook is a plain function with a void pointer, so the caller's std::function
// travels behind that pointer. It is borrowed and must outlive the Recognize call.
struct TCancelBridge {
    const TOcrCancelled* Cancelled = nullptr;
};

// The std::function itself is tested before the call: ReadWords passes an empty one by default,
// and calling that would throw.
bool AskCancelled(void* data, int)
{
    const auto* bridge = static_cast<const TCancelBridge*>(data);
    return bridge != nullptr && bridge->Cancelled != nullptr && *bridge->Cancelled && (*bridge->Cancelled)();
}

// The lowest confidence of the digits of the word at `it`.
double LowestDigitConfidence(const tesseract::ResultIterator& it)
{
    // A copy walks the symbols, so the caller's iterator stays on its word.
    tesseract::LTRResultIterator symbol(it);
    // A word without digits keeps this 100.
    double lowest = 100;
    do {
        const std::unique_ptr<char[]> text(symbol.GetUTF8Text(tesseract::RIL_SYMBOL));
        if (text && text[0] >= '0' && text[0] <= '9')
            lowest = std::min<double>(lowest, symbol.Confidence(tesseract::RIL_SYMBOL));
        // Without this stop Next would run on into the symbols of the following word.
        if (symbol.IsAtFinalElement(tesseract::RIL_WORD, tesseract::RIL_SYMBOL))
            break;
    } while (symbol.Next(tesseract::RIL_SYMBOL));
    return lowest;
}

// The baseline is taken at the word's middle, so a skewed line gives each word its own height:
// from y 500 at x 100 with slope 0.01, a word centred on x 300 gets 502.
TOcrWord WordAt(const tesseract::ResultIterator& it, int line, double baselineY0, double baselineSlope, double x0)
{
    TOcrWord w;
    w.Text = Utf8Text(it, tesseract::RIL_WORD);
    it.BoundingBox(tesseract::RIL_WORD, &w.Left, &w.Top, &w.Right, &w.Bottom);
    w.Confidence = it.Confidence(tesseract::RIL_WORD);
    w.DigitConfidence = LowestDigitConfidence(it);
    bool bold = false, italic = false, underlined = false, monospace = false, serif = false, smallcaps = false;
    int pointSize = 0, fontId = 0;
    it.WordFontAttributes(&bold, &italic, &underlined, &monospace, &serif, &smallcaps, &pointSize, &fontId);
    w.PointSize = pointSize;
    w.Line = line;
    const double middle = (w.Left + w.Right) / 2.0;
    w.Baseline = baselineY0 + baselineSlope * (middle - x0);
    return w;
}

} // namespace

QString TessdataFolder()
{
    const QByteArray prefix = qgetenv("TESSDATA_PREFIX");
    if (!prefix.isEmpty())
        return QString::fromLocal8Bit(prefix);
    for (const char* folder : kDebianTessdata) {
        if (QFileInfo(QString::fromLatin1(folder)).isDir())
            return QString::fromLatin1(folder);
    }
    // With none of the folders present the first is still returned; the language check then finds
    // no file in it and reports the languages as missing.
    return QString::fromLatin1(kDebianTessdata[0]);
}

QStringList MissingOcrLanguages(const QString& languages, const QString& folder)
{
    QStringList missing;
    const QDir dir(folder);
    for (const QString& language : languages.split(u'+', Qt::SkipEmptyParts)) {
        if (!QFileInfo(dir.filePath(language + QStringLiteral(".traineddata"))).isFile())
            missing << language;
    }
    return missing;
}

TTesseractReader::TTesseractReader(const QString& languages)
    : FLanguages(languages)
    , FApi(std::make_unique<tesseract::TessBaseAPI>())
{
    const QString folder = TessdataFolder();
    const QStringList missing = MissingOcrLanguages(languages, folder);
    if (!missing.isEmpty())
        throw EPdfError(MissingLanguageMessage(missing));
    const std::lock_guard<std::mutex> hold(TesseractSetUpLock());
    // Tesseract prints its diagnostics to standard error unless a debug
    // file is named; they belong in no terminal.
    FApi->SetVariable("debug_file", "/dev/null");
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray names = languages.toLatin1();
    if (FApi->Init(path.constData(), names.constData(), tesseract::OEM_LSTM_ONLY) != 0)
        throw EPdfError(QStringLiteral("Text recognition could not start with the language data \"%1\" in %2.")
                            .arg(languages, QDir::toNativeSeparators(folder)));
    FApi->SetVariable("debug_file", "/dev/null");
    FApi->SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
    LogText("text recognition ready: Tesseract ", QString::fromLatin1(tesseract::TessBaseAPI::Version()), ", ",
        languages);
}

TTesseractReader::~TTesseractReader()
{
    if (!FApi)
        return;
    const std::lock_guard<std::mutex> hold(TesseractSetUpLock());
    FApi->End();
}

std::mutex& TesseractSetUpLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<TOcrWord> TTesseractReader::ReadWords(const TGreyImage& image, const TOcrCancelled& cancelled)
{
    std::vector<TOcrWord> words;
    if (image.Empty())
        return words;
    FApi->SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
    FApi->SetVariable("tessedit_char_whitelist", "");
    FApi->SetImage(image.Pixels.data(), image.Width, image.Height, 1, image.Stride);
    FApi->SetSourceResolution(static_cast<int>(image.Dpi + 0.5));
    // Lives on this stack frame, which is enough because Recognize returns before the frame ends.
    TCancelBridge bridge { &cancelled };
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = AskCancelled;
    monitor.cancel_this = &bridge;
    // No time limit: a page cut off by the clock would give fewer words on
    // a busy machine than on an idle one, and a statement would silently
    // lose rows. The work per page is bounded by the pixel limit instead
    // (OcrDpi), and the user can cancel.
    FApi->Recognize(&monitor);
    std::unique_ptr<tesseract::ResultIterator> it(FApi->GetIterator());
    if (!it) {
        FApi->Clear();
        return words;
    }
    int line = 0;
    double y0 = 0, slope = 0, x0 = 0;
    do {
        // In a do-while, continue goes to the Next call in the condition, so an empty element is
        // stepped over and not visited again.
        if (it->Empty(tesseract::RIL_WORD))
            continue;
        // Lines count from 1. The test for 0 makes sure the first word has a baseline even if it
        // does not begin its line.
        if (line == 0 || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            ++line;
            int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
            it->Baseline(tesseract::RIL_TEXTLINE, &bx1, &by1, &bx2, &by2);
            x0 = bx1;
            y0 = by1;
            // A baseline from (100, 500) to (1100, 510) has slope 0.01; one without width counts
            // as level, which avoids dividing by zero.
            slope = bx2 != bx1 ? double(by2 - by1) / double(bx2 - bx1) : 0;
        }
        TOcrWord w = WordAt(*it, line, y0, slope, x0);
        if (!w.Text.isEmpty())
            words.push_back(std::move(w));
    } while (it->Next(tesseract::RIL_WORD));
    // The iterator points into the engine's results, so it goes before Clear frees them.
    it.reset();
    FApi->Clear();
    return words;
}

QString TTesseractReader::ReadAmount(const TGreyImage& image, double* confidence)
{
    return ReadLine(image, kAmountCharacters, confidence);
}

QString TTesseractReader::ReadDate(const TGreyImage& image, double* confidence)
{
    return ReadLine(image, kDateCharacters, confidence);
}

// Confidence is zeroed first, so an empty image reports 0 with its empty text. GetUTF8Text runs
// the recognition itself, and the mean confidence has to be read before Clear discards the
// results.
QString TTesseractReader::ReadLine(const TGreyImage& image, const char* characters, double* confidence)
{
    if (confidence != nullptr)
        *confidence = 0;
    if (image.Empty())
        return QString();
    FApi->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    FApi->SetVariable("tessedit_char_whitelist", characters);
    FApi->SetImage(image.Pixels.data(), image.Width, image.Height, 1, image.Stride);
    FApi->SetSourceResolution(static_cast<int>(image.Dpi + 0.5));
    const std::unique_ptr<char[]> text(FApi->GetUTF8Text());
    if (confidence != nullptr)
        *confidence = FApi->MeanTextConf();
    FApi->SetVariable("tessedit_char_whitelist", "");
    FApi->SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
    FApi->Clear();
    return text ? QString::fromUtf8(text.get()).simplified() : QString();
}

// The reference holds until this thread asks for other languages, which destroys the reader behind
// it.
TTesseractReader& ThreadReader(const QString& languages)
{
    thread_local std::unique_ptr<TTesseractReader> reader;
    if (!reader || reader->Languages() != languages) {
        // The old reader goes first, so two sets of language data are not held at once. If the new
        // one throws, the pointer stays null and the next call tries again.
        reader.reset();
        reader = std::make_unique<TTesseractReader>(languages);
    }
    return *reader;
}
