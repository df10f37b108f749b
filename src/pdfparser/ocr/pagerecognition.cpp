/*
 * Decides per page whether its image must be read, picks the resolution, reads and repairs the
 * words, and puts them in place of the page's pieces. RecognisePageIfNeeded and ReadPageAhead
 * share DecidePage, OcrDpi and ReadOnce, so a page read ahead is read just as it would be later.
 * ReadOnce goes through the reading cache, which runs ReadPageImage only for a page neither kept
 * nor being read on another thread. Nothing from ReadOnce means a cancelled reading, whereas a
 * blank page gives a reading without words.
 */
#include "pdfparser/ocr/pagerecognition.h"

#include "pdfparser/elements/page.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/ocr/amounttails.h"
#include "pdfparser/ocr/datemarks.h"
#include "pdfparser/ocr/datereread.h"
#include "pdfparser/ocr/decimalpoint.h"
#include "pdfparser/ocr/deskew.h"
#include "pdfparser/ocr/markbeforeamount.h"
#include "pdfparser/ocr/minussign.h"
#include "pdfparser/ocr/numberfragments.h"
#include "pdfparser/ocr/numericrepair.h"
#include "pdfparser/ocr/orientation.h"
#include "pdfparser/ocr/readingcache.h"
#include "pdfparser/ocr/ocrpieces.h"
#include "pdfparser/ocr/pagedecision.h"
#include "pdfparser/ocr/redactionfilter.h"
#include "pdfparser/ocr/shadingfilter.h"
#include "pdfparser/ocr/tallnoise.h"
#include "pdfparser/ocr/uprightrules.h"
#include "services/log/applog.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPageUnitsPerInch = 300.0;

double PixelsAt(double dpi, int widthUnits, int heightUnits)
{
    return (widthUnits / kPageUnitsPerInch * dpi) * (heightUnits / kPageUnitsPerInch * dpi);
}

// Cut to a whole number; 0 for a page without words, which spares a division by zero.
int MeanConfidence(const std::vector<TOcrWord>& words)
{
    double sum = 0;
    for (const TOcrWord& w : words)
        sum += w.Confidence;
    return words.empty() ? 0 : static_cast<int>(sum / static_cast<double>(words.size()));
}

// A poor reading of a page scanned on its side or upside down: the page
// turned back and read again, kept when that reads better. The page's
// size turns with it.
void ReadTurnedPage(TTesseractReader& reader, TGreyImage& image, std::vector<TOcrWord>& words, int number,
    bool& sideways, const TOcrCancelled& cancelled)
{
    if (!LooksTurned(words) || (cancelled && cancelled()))
        return;
    const int turn = DetectedTurn(image);
    if (turn == 0)
        return;
    TGreyImage turned = TurnedBack(image, turn);
    std::vector<TOcrWord> again = reader.ReadWords(turned, cancelled);
    // The second reading is given up only when it has fewer words and no higher mean confidence:
    // against 12 words at 40, 10 words at 35 are dropped and 10 words at 80 are kept.
    if (again.size() < words.size() && MeanConfidence(again) <= MeanConfidence(words))
        return;
    LogText("page ", number, ": read turned back by ", turn, " degrees");
    // Image and words change together, since later steps look the words' boxes up in the image's
    // pixels.
    image = std::move(turned);
    words = std::move(again);
    sideways = turn == 90 || turn == 270;
}

// The words of a drawn page, straightened, turned back, read and repaired.
TPageReading ReadPageImage(TTesseractReader& reader, TGreyImage image, int number, const TOcrCancelled& cancelled)
{
    TPageReading reading;
    reading.Dpi = image.Dpi;
    const TSkew skew = Deskew(image);
    if (skew.Turned)
        LogText("page ", number, ": straightened by ", skew.Degrees, " degrees");
    LiftShading(image);
    RemoveRulesBothWays(image);
    // Measured after the shading and rule steps, on the image Tesseract would get. Of 2550 × 3300
    // pixels, fewer than 4208 dark ones make the page blank. Its reading without words is still a
    // reading, so the cache keeps it and the page is not drawn again for it.
    if (InkShare(image) < kMinInkShare) {
        LogText("page ", number, ": blank");
        return reading;
    }
    std::vector<TOcrWord>& words = reading.Words;
    words = reader.ReadWords(image, cancelled);
    ReadTurnedPage(reader, image, words, number, reading.Sideways, cancelled);
    DropWordsOnBars(image, words);
    DropTallNoise(words);
    StripRuleMarks(words);
    JoinNumberFragments(words, image.Dpi);
    RepairNumbers(words);
    RepairAmountMarks(words);
    RepairLeadingPoints(image, words);
    DropMarksAfterDates(words);
    const int dates = RereadDates(reader, image, words);
    if (dates > 0)
        LogText("page ", number, ": ", dates, " dates read again");
    RereadAmounts(reader, image, words, number, reading.Doubtful);
    RereadAmountTails(reader, image, words, number, reading.Doubtful);
    StripMarksBeforeAmounts(words);
    const int signs = RestoreMinusSigns(image, words);
    if (signs > 0)
        LogText("page ", number, ": ", signs, " minus signs restored");
    return reading;
}

// The page's reading, made here (and kept) unless it is kept or being made
// on another thread already; nothing when cancelled on the way.
std::optional<TPageReading> ReadOnce(const TOcrOptions& options, const QString& fileName, int number,
    const std::function<TGreyImage()>& render)
{
    // Set only when the function below runs on this thread, which tells a reading made here from
    // one that was kept or waited for.
    bool read = false;
    std::optional<TPageReading> reading = ReadingOnce(fileName, options.Languages, number, [&]() -> std::optional<TPageReading> {
        read = true;
        // The page is drawn only here, so a kept reading costs no drawing at all.
        TPageReading reading = ReadPageImage(ThreadReader(options.Languages), render(), number, options.Cancelled);
        // A reading cut short by a cancel is neither kept nor used: the
        // parse that wanted it ends at its next page.
        if (options.Cancelled && options.Cancelled())
            return std::nullopt;
        return reading;
    });
    if (reading && !read)
        LogText("page ", number, ": read before");
    return reading;
}

} // namespace

double InkShare(const TGreyImage& image)
{
    if (image.Empty())
        return 0;
    size_t ink = 0;
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.Pixels.data() + size_t(y) * size_t(image.Stride);
        for (int x = 0; x < image.Width; ++x)
            ink += row[x] < kInkPixelLevel;
    }
    return double(ink) / (double(image.Width) * double(image.Height));
}

double OcrDpi(const TPageInk& ink, int widthUnits, int heightUnits, int pageNumber, const QString& fileName)
{
    double dpi = kOcrDpi;
    // An ImageDpi of 0 leaves the dpi at 300, an image of 200 dpi gives 200, and one of 100 dpi is
    // raised to 150.
    if (ink.ImageDpi > 0 && ink.ImageDpi < dpi)
        dpi = std::max(ink.ImageDpi, kMinOcrDpi);
    const double pixels = PixelsAt(dpi, widthUnits, heightUnits);
    if (pixels > kMaxOcrPixels) {
        // Pixels grow with the square of the dpi, hence the root: 40 × 40 inches at 300 dpi are
        // 144 million pixels, so the dpi drops to about 194. A page of 80 × 80 inches would come
        // down to about 97 and is refused.
        dpi *= std::sqrt(kMaxOcrPixels / pixels);
        if (dpi < kMinOcrDpi)
            throw EPdfError(QStringLiteral("Cannot load PDF document \"%1\": page %2 is too large to be read "
                                           "from its image (%3 × %4 inches; at most %5 million pixels are read).")
                                .arg(QDir::toNativeSeparators(fileName))
                                .arg(pageNumber)
                                .arg(widthUnits / kPageUnitsPerInch, 0, 'f', 1)
                                .arg(heightUnits / kPageUnitsPerInch, 0, 'f', 1)
                                .arg(kMaxOcrPixels / 1e6, 0, 'f', 0));
    }
    // The shorter side decides: 12 units at 300 dpi are 12 pixels, under 16, so the result is 0.
    const double side = std::min(widthUnits, heightUnits) / kPageUnitsPerInch * dpi;
    return side < kMinOcrPixels ? 0 : dpi;
}

bool RecognisePageIfNeeded(
    const TOcrOptions& options, const TOcrPageSource& source, TPage& page, TOcrFindings& findings)
{
    const TOcrCancelled& cancelled = options.Cancelled;
    if (options.Mode == TOcrMode::Never)
        return false;
    // Always needs no survey, so the log and OcrDpi then get the ink's default values.
    const TPageInk ink = options.Mode == TOcrMode::Always ? TPageInk {} : source.Survey();
    const TPageDecision decision = DecidePage(ink, options);
    // A text layer that decides by itself leaves a page's images uncounted.
    const QString images = ink.Complete ? QStringLiteral("%1 images").arg(ink.Images) : QStringLiteral("images not counted");
    LogText("page ", page.Number, ": ", decision.Reason, " (", ink.VisibleGlyphs, " visible, ",
        ink.InvisibleGlyphs, " invisible, ", ink.UnreadableGlyphs, " unreadable glyphs; ", images, ")");
    if (!decision.Recognise)
        return false;
    if (options.PageProgress)
        options.PageProgress(page.Number);
    // Worked out before the page is touched: when this throws, the page still has its pieces and
    // is not counted.
    const double dpi = OcrDpi(ink, page.Width, page.Height, page.Number, source.FileName);
    // From here on every return is true, so the old pieces go first, even when no word comes to
    // replace them.
    page.Chars.clear();
    ++findings.RecognisedPages;
    // A cancelled parse ends at its next page; this one is left empty.
    if (dpi <= 0 || (cancelled && cancelled()))
        return true;
    // Prepared may be unset, and calling an unset std::function would throw.
    std::optional<TPageReading> reading = source.Prepared ? source.Prepared() : std::nullopt;
    if (!reading)
        reading = ReadOnce(options, source.FileName, page.Number, [&source, dpi] { return source.Render(dpi); });
    if (!reading)
        return true;
    // Done before AddOcrPieces, so that it is given the page in its turned size.
    if (reading->Sideways)
        std::swap(page.Width, page.Height);
    findings.Doubtful.insert(findings.Doubtful.end(), reading->Doubtful.begin(), reading->Doubtful.end());
    // The reading's own dpi, not the one worked out above: the cache's key holds no dpi, so a kept
    // reading may have been made at another.
    AddOcrPieces(reading->Words, reading->Dpi, page);
    LogText("page ", page.Number, ": recognised ", int(reading->Words.size()), " words at ", dpi, " dpi");
    return true;
}

std::optional<TPageReading> ReadPageAhead(const TOcrOptions& options, const TPageInk& ink, int widthUnits,
    int heightUnits, int number, const QString& fileName, const std::function<TGreyImage(double dpi)>& render)
{
    if (options.Mode == TOcrMode::Never)
        return std::nullopt;
    // As RecognisePageIfNeeded decides: "always" reads every page without
    // looking at its ink.
    const TPageInk seen = options.Mode == TOcrMode::Always ? TPageInk {} : ink;
    if (!DecidePage(seen, options).Recognise)
        return std::nullopt;
    const double dpi = OcrDpi(seen, widthUnits, heightUnits, number, fileName);
    if (dpi <= 0)
        return std::nullopt;
    // The reading also goes into the cache, where RecognisePageIfNeeded can still find it when
    // Prepared gives nothing.
    return ReadOnce(options, fileName, number, [&render, dpi] { return render(dpi); });
}
