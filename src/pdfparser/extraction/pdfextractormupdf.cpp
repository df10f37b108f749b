#include "pdfparser/extraction/pdfextractormupdf.h"

#include "pdfparser/engines/mupdf/mupdfengine.h"
#include "pdfparser/extraction/pageprefetch.h"
#include "pdfparser/ocr/pagerecognition.h"
#include "services/log/applog.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Box heights below this many page units (1/37 inch) are raised to it.
constexpr int kMinBlockHeight = 8;
// Only boxes taller than this are checked against their text's width.
constexpr int kCheckedBlockHeight = 10;
// A character's height is about 8/5 of its average width in the fonts
// statements use; a box more than twice that tall holds more than the text.
constexpr double kHeightPerWidth = 8.0 / 5.0;
constexpr double kMaxHeightOverText = 2.0;
// No line of a statement is taller than 1/3 inch.
constexpr int kMaxBlockHeight = 100;

int RoundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// Page size in page units; an engine that reports 0 gets a large page so that
// nothing on it is mistaken for lying beyond its edge.
constexpr int kUnknownPageSize = 10000;

int PageUnits(double points)
{
    const int units = RoundEven(points * kPixelsPerPoint);
    return units == 0 ? kUnknownPageSize : units;
}

// Not upright: the left edge is not vertical, or the corner read as the upper
// left lies below the lower left (text upside down).
bool IsUpright(const double x[4], const double yUp[4])
{
    return x[0] == x[3] && yUp[0] >= yUp[3];
}

void LogPiece(const char* kind, int pageNumber, const TTextElement& e)
{
    if (!LogEnabled())
        return;
    LogText(kind, pageNumber, ":", e.Value(), ";(t:", e.Top, ";b:", e.Bottom(), ";l:", e.Left,
        ";r:", e.Right(), ";h:", e.Height, ";t:", e.ElementTypeAsString(), ")");
}

// A file that cannot be opened, or a protected one the user has no password
// for, is an error the caller shows with the file's name: read as an empty
// statement it would end as "no text data", or as an empty output file
// reported as written.
std::unique_ptr<TMuPDFDocument> OpenDocument(
    const QString& fileName, const std::function<std::optional<QString>()>& askPassword)
{
    auto doc = std::make_unique<TMuPDFDocument>(fileName);
    if (!doc->NeedsPassword())
        return doc;
    const std::optional<QString> password = askPassword();
    if (password && doc->Authenticate(*password))
        return doc;
    LogText("no valid password for ", fileName);
    throw EPdfError(password
            ? QStringLiteral("Cannot load PDF document \"%1\": the password does not open it.").arg(fileName)
            : QStringLiteral("Cannot load PDF document \"%1\": it is protected by a password.").arg(fileName));
}

// What the engine gives for one page, read on any thread.
struct TMuPDFPageText {
    bool found = false;
    QString why; // why the page could not be found
    double width = 0;
    double height = 0;
    std::vector<TTextBlock> blocks;
    std::optional<QString> error; // why its text could not be read
    // What the page's text is made of, when the recognition decides by it.
    std::optional<TPageInk> ink;
    // The page read from its image on a worker, when it needs that.
    std::optional<TPageReading> reading;
};

// `survey`: also survey the page's ink, for the recognition's decision; a
// worker does it beside the text, in the same run of the page's content.
TMuPDFPageText ReadPageText(TMuPDFDocument& doc, int number, bool survey)
{
    TMuPDFPageText text;
    text.found = doc.FindPage(number, &text.why);
    if (!text.found)
        return text;
    text.width = doc.PageWidth();
    text.height = doc.PageHeight();
    TPageInk ink;
    try {
        text.blocks = survey ? doc.ExtractTextBlocksAndInk(ink) : doc.ExtractTextBlocks();
    } catch (const EPdfError& e) {
        text.error = e.Message();
    }
    if (survey)
        text.ink = ink;
    return text;
}

// A worker's own copy of the document; a protected one stays with the
// caller, who has its password.
// On a worker also the page's image is read, where the recognition wants it
// (`ocr`: the options without the caller's progress report).
TPagePrefetch<TMuPDFPageText>::TReader OpenForWorker(const QString& fileName, bool survey, const TOcrOptions& ocr)
{
    auto doc = std::make_shared<TMuPDFDocument>(fileName);
    if (doc->NeedsPassword())
        return nullptr;
    return [doc, survey, ocr, fileName](int number) {
        TMuPDFPageText text = ReadPageText(*doc, number, survey);
        if (text.found) {
            text.reading = ReadPageAhead(ocr, text.ink.value_or(TPageInk {}), PageUnits(text.width),
                PageUnits(text.height), number, fileName, [&doc](double dpi) { return doc->RenderGrey(dpi); });
        }
        return text;
    };
}

std::unique_ptr<TPage> NewPage(TRecognitionContext& ctx, int number, const TMuPDFPageText& text, const QString& fileName)
{
    auto page = std::make_unique<TPage>(ctx);
    page->Number = number;
    page->Height = PageUnits(text.height);
    page->Width = PageUnits(text.width);
    if (number == 1)
        page->Filename = fileName;
    return page;
}

void AddBlocks(const TMuPDFPageText& text, TPage& page)
{
    if (text.error) {
        LogText(*text.error);
        return;
    }
    for (const TTextBlock& block : text.blocks) {
        std::unique_ptr<TTextElement> e = BlockToElement(page.Context(), block, page.Width, page.Height);
        if (!e)
            continue;
        LogPiece("extract: p. ", page.Number, *e);
        page.Chars.push_back(std::move(e));
    }
}

// Page `number` for the recognition: its ink as read with its text, and
// its image drawn by the caller's document, which may have been at another
// page while workers read this one.
TOcrPageSource PageSource(TMuPDFDocument& doc, int number, const TMuPDFPageText& text)
{
    const auto current = [&doc, number] {
        QString why;
        if (!doc.FindPage(number, &why))
            throw EPdfError(why);
    };
    const auto survey = [&doc, &text, current] {
        if (text.ink)
            return *text.ink;
        current();
        return doc.SurveyInk();
    };
    const auto render = [&doc, current](double dpi) {
        current();
        return doc.RenderGrey(dpi);
    };
    return { survey, render, doc.FileName(), [&text] { return text.reading; } };
}

} // namespace

int CorrectedBlockHeight(int h, int width, int characters)
{
    if (h < kMinBlockHeight)
        h = kMinBlockHeight;
    if (h > kCheckedBlockHeight && characters > 0) {
        const double w = static_cast<double>(width) / characters * kHeightPerWidth;
        if (w <= 0 || h / w > kMaxHeightOverText)
            h = std::max(RoundEven(w), 1);
    }
    return std::min(h, kMaxBlockHeight);
}

std::unique_ptr<TTextElement> BlockToElement(
    TRecognitionContext& ctx, const TTextBlock& block, int pageWidth, int pageHeight)
{
    // Dashes are cleaned here already, not only in the post-processing: typing
    // the piece would otherwise drop a leading dash used as a minus sign
    // (an en dash before "4.50" is dropped and the amount read as 4.50) before
    // the post-processing sees it.
    const QString text = NormalizeDashesAndSpaces(block.Text).trimmed();
    if (text.isEmpty() || text.size() > kMaxBlockCharacters)
        return nullptr;
    double x[4];
    double y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = std::abs(block.X[i] * kPixelsPerPoint);
        y[i] = std::abs(block.Y[i] * kPixelsPerPoint);
    }
    if (!IsUpright(x, y)) {
        LogText(text, " - skipped, text orientation is not default");
        return nullptr;
    }
    const double left = std::min(x[0], x[3]);
    double right = std::max(x[1], x[2]);
    // Text running past the page's right edge is cut at the edge, so no piece
    // reaches beyond the page and no width comes out negative.
    if (right > pageWidth)
        right = std::max(static_cast<double>(pageWidth), left);
    const double topY = std::min(y[0], y[1]);
    const double bottomY = std::max(y[2], y[3]);
    const int width = static_cast<int>(std::abs(left - right));
    const int h = static_cast<int>(std::abs(topY - bottomY));
    return std::make_unique<TTextElement>(ctx, text, pageHeight - static_cast<int>(topY), static_cast<int>(left),
        CorrectedBlockHeight(h, width, static_cast<int>(text.size())), width);
}

void TPDFExtractorMuPDF::Parse(TRecognitionContext& ctx, const QString& fileName, TPageList& pages)
{
    if (!QFileInfo(fileName).isFile())
        return;
    std::unique_ptr<TMuPDFDocument> doc = OpenDocument(fileName, [&] { return AskPassword(fileName); });
    int count = 0;
    try {
        count = doc->PageCount();
    } catch (const EPdfError& e) {
        LogText(e.Message());
        return;
    }
    const bool survey = OcrOptions().Mode == TOcrMode::Auto;
    const int threads = PageThreadsFor([&doc, count] {
        return count > 0 && doc->FindPage(1, nullptr) ? doc->SurveyInk() : TPageInk {};
    });
    const std::unique_ptr<TPagePrefetch<TMuPDFPageText>> ahead = StartPagePrefetch<TMuPDFPageText>(count, threads,
        [fileName, survey, ocr = WorkerOcrOptions()] { return OpenForWorker(fileName, survey, ocr); },
        [&doc, survey](int number) { return ReadPageText(*doc, number, survey); });
    for (int number = 1; number <= count; ++number) {
        PageStarts(number, count);
        const TMuPDFPageText text = ahead ? ahead->Take(number) : ReadPageText(*doc, number, survey);
        if (!text.found) {
            LogText("page ", number, " skipped: ", text.why);
            continue;
        }
        pages.push_back(NewPage(ctx, number, text, fileName));
        AddBlocks(text, *pages.back());
        RecognisePageIfNeeded(OcrOptions(), PageSource(*doc, number, text), *pages.back(), Findings());
    }
}
