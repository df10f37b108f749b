#include "pdfparser/engines/poppler/popplerengine.h"

#include "pdfparser/engines/enginecoordinates.h"
#include "pdfparser/engines/poppler/popplerpixels.h"
#include "pdfparser/engines/poppler/popplerwords.h"

#include "services/log/applog.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <Catalog.h>
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <goo/GooString.h>
#include <PDFDoc.h>
#include <Page.h>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// Poppler's diagnostics ("Syntax Error: ...") are for diagnosis only: they go
// to the application log, which is off unless the user switched it on.
void LogPopplerMessage(const std::string& message, void*)
{
    LogText("poppler: ", QString::fromStdString(message));
}

// Poppler's own documents report through this, in poppler-cpp's words.
void LogPopplerError(ErrorCategory, Goffset position, const char* message)
{
    if (position >= 0)
        LogText("poppler: error (", qint64(position), "): ", QString::fromUtf8(message));
    else
        LogText("poppler: error: ", QString::fromUtf8(message));
}

void RouteDiagnosticsOnce()
{
    static const bool routed = [] {
        poppler::set_debug_error_function(LogPopplerMessage, nullptr);
        return true;
    }();
    (void)routed;
}

// A one-page statement of one word, laid out once before any document is
// opened. Poppler sets up some process-wide state (its colour management
// among it) on first use without a lock: two threads laying out their first
// pages at once corrupted the heap (about one run in twenty of a 50-page
// statement read on several threads). Done once, under std::call_once, the
// set-up is finished before a second thread can get there.
void WarmUpOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static const char kPdf[] = "%PDF-1.4\n"
                                   "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                                   "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                                   "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]"
                                   "/Resources<</Font<</F1 4 0 R>>>>/Contents 5 0 R>>endobj\n"
                                   "4 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n"
                                   "5 0 obj<</Length 36>>stream\n"
                                   "BT /F1 12 Tf 20 100 Td (Balance) Tj ET\n"
                                   "endstream endobj\n"
                                   "trailer<</Size 6/Root 1 0 R>>\n%%EOF\n";
        std::unique_ptr<poppler::document> doc(
            poppler::document::load_from_raw_data(kPdf, int(sizeof(kPdf) - 1)));
        if (!doc || doc->pages() < 1)
            return;
        std::unique_ptr<poppler::page> page(doc->create_page(0));
        if (!page)
            return;
        (void)page->text_list();
        // Drawing sets up its own share (fonts, the rasteriser).
        poppler::page_renderer renderer;
        (void)renderer.render_page(page.get(), 18, 18);
    });
}

// A word this many times taller than the page's typical word is no text of
// the statement: a watermark set diagonally across the page ("Muster",
// "COPY") comes out as letters with boxes a quarter page tall, since the
// engine only knows quarter turns. Their boxes would swallow the words they
// cross. Headlines stay well below this.
constexpr double kOutsizedHeights = 8.0;

double MedianHeight(const std::vector<TEngineWord>& words)
{
    std::vector<double> heights;
    heights.reserve(words.size());
    for (const TEngineWord& w : words)
        heights.push_back(w.Box.Top - w.Box.Bottom);
    if (heights.empty())
        return 0;
    const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
    std::nth_element(heights.begin(), middle, heights.end());
    return *middle;
}

void DropOutsizedWords(std::vector<TEngineWord>& words)
{
    const double limit = kOutsizedHeights * MedianHeight(words);
    if (limit <= 0)
        return;
    std::erase_if(words, [limit](const TEngineWord& w) {
        const bool outsized = w.Box.Top - w.Box.Bottom > limit;
        if (outsized)
            LogText(w.Text, " - skipped, far taller than the text of its page");
        return outsized;
    });
}

} // namespace

// The text is read from Poppler's own document (PDFDoc), drawing goes
// through poppler-cpp's renderer, which needs a document of its own. That
// one is opened on the first drawing, from the file again, so a statement
// that is only read never opens it; a document opened with a password opens
// it at once, since the password is not kept.
struct TPopplerDocument::TImpl {
    // Poppler's process-wide parameters (fonts, text encoding) stay set up
    // while a document is open; its diagnostics go to the application log.
    GlobalParamsIniter Params { LogPopplerError };
    std::unique_ptr<PDFDoc> Text;
    std::string Path;
    mutable std::unique_ptr<poppler::document> Drawing;
    // The current page, 0 before the first SetPage.
    int Current = 0;

    const poppler::document* DrawingDocument() const
    {
        if (!Drawing)
            Drawing.reset(poppler::document::load_from_file(Path));
        return Drawing && !Drawing->is_locked() ? Drawing.get() : nullptr;
    }
};

TPopplerDocument::TPopplerDocument(const QString& fileName, const std::optional<QString>& password)
    : FFileName(fileName)
    , FImpl(std::make_unique<TImpl>())
{
    RouteDiagnosticsOnce();
    WarmUpOnce();
    FImpl->Path = QFile::encodeName(fileName).toStdString();
    const std::string secret = password ? password->toStdString() : std::string();
    // Tried as the owner and as the user password, an empty one when none is
    // given, as poppler-cpp opens a file.
    FImpl->Text = std::make_unique<PDFDoc>(
        std::make_unique<GooString>(FImpl->Path), GooString(secret), GooString(secret));
    const int error = FImpl->Text->isOk() ? errNone : FImpl->Text->getErrorCode();
    if (error != errNone && error != errEncrypted) {
        FImpl->Text.reset();
        throw EPdfError(
            QStringLiteral("Cannot load PDF document \"%1\": the file is damaged or is not a PDF file.")
                .arg(Shown(fileName)));
    }
    if (error == errEncrypted) {
        FImpl->Text.reset();
        throw EPdfError(password
                ? QStringLiteral("Cannot load PDF document \"%1\": the password does not open it.")
                      .arg(Shown(fileName))
                : QStringLiteral("Cannot load PDF document \"%1\": it is protected by a password.")
                      .arg(Shown(fileName)));
    }
    if (password)
        FImpl->Drawing.reset(poppler::document::load_from_file(FImpl->Path, secret, secret));
}

TPopplerDocument::~TPopplerDocument() = default;

int TPopplerDocument::PageCount() const
{
    return FImpl->Text->getNumPages();
}

void TPopplerDocument::SetPage(int number, TInkSurvey survey)
{
    // The catalogue's page, as poppler-cpp opens one: a damaged page tree
    // leaves some pages without one.
    ::Page* page = number >= 1 && number <= PageCount() ? FImpl->Text->getCatalog()->getPage(number) : nullptr;
    if (page == nullptr)
        throw EPdfError(
            QStringLiteral("Cannot open page %1 of PDF document \"%2\".").arg(number).arg(Shown(FFileName)));

    // The word list is laid out on the page as displayed, so a page turned by
    // 90 or 270 degrees swaps its sides.
    const PDFRectangle* box = page->getCropBox();
    const bool sideways = page->getRotate() == 90 || page->getRotate() == 270;
    FWidth = ClampedCoordinate(sideways ? box->y2 - box->y1 : box->x2 - box->x1);
    FHeight = ClampedCoordinate(sideways ? box->x2 - box->x1 : box->y2 - box->y1);

    // The survey's page area in single precision, as engine 0 measures a
    // page, so that both give the same image cover.
    const double area = double(float(box->x2) - float(box->x1)) * double(float(box->y2) - float(box->y1));
    std::vector<TEngineWord> words = ReadPopplerWords(*FImpl->Text, number, FHeight, area, survey, FInk);
    DropOutsizedWords(words);
    FPage = TCharacterPage(words);
    FImpl->Current = number;
}

TGreyImage TPopplerDocument::RenderGrey(double dpi) const
{
    TGreyImage image;
    std::unique_ptr<poppler::page> page;
    const poppler::document* drawing = FImpl->Current > 0 ? FImpl->DrawingDocument() : nullptr;
    if (drawing != nullptr)
        page.reset(drawing->create_page(FImpl->Current - 1));
    if (page)
        image = RenderPopplerPage(*page, dpi);
    if (image.Empty())
        throw EPdfError(QStringLiteral("Cannot draw page %1 of PDF document \"%2\".")
                            .arg(FImpl->Current)
                            .arg(Shown(FFileName)));
    return image;
}

TPageImage TPopplerDocument::RenderPage(int number, double dpi) const
{
    TPageImage image;
    const poppler::document* drawing = FImpl->DrawingDocument();
    std::unique_ptr<poppler::page> page(drawing != nullptr ? drawing->create_page(number - 1) : nullptr);
    if (!page || dpi <= 0)
        return image;
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_rgb24);
    const poppler::image drawn = renderer.render_page(page.get(), dpi, dpi);
    if (!drawn.is_valid() || drawn.format() != poppler::image::format_rgb24)
        return image;
    image.Width = drawn.width();
    image.Height = drawn.height();
    const std::size_t row = std::size_t(image.Width) * 3;
    image.Rgb.resize(row * std::size_t(image.Height));
    const char* data = drawn.const_data();
    for (int y = 0; y < image.Height; ++y)
        std::copy_n(data + std::ptrdiff_t(y) * drawn.bytes_per_row(), row, image.Rgb.data() + std::size_t(y) * row);
    return image;
}
