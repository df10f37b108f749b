#include "pdfparser/engines/poppler/popplerengine.h"

#include "pdfparser/engines/enginecoordinates.h"
#include "pdfparser/engines/poppler/popplerpixels.h"

#include "services/log/applog.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <poppler-page-renderer.h>
#include <poppler-rectangle.h>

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

QString ToQString(const poppler::ustring& s)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Poppler's boxes have y growing downwards from the top of the page;
// `height` turns them round.
TEngineRect Upwards(const poppler::rectf& r, double height)
{
    return { ClampedCoordinate(r.left()), ClampedCoordinate(height - r.top()), ClampedCoordinate(r.right()),
        ClampedCoordinate(height - r.bottom()) };
}

TEngineWord ToWord(const poppler::text_box& box, double height)
{
    TEngineWord word;
    word.Text = ToQString(box.text());
    word.Box = Upwards(box.bbox(), height);
    word.SpaceAfter = box.has_space_after();
    word.Upright = box.rotation() == 0;
    const qsizetype codePoints = CodePointCount(word.Text);
    word.CharBoxes.reserve(static_cast<size_t>(codePoints));
    for (qsizetype k = 0; k < codePoints; ++k) {
        const poppler::rectf r = box.char_bbox(static_cast<size_t>(k));
        const bool known = r.width() != 0 || r.height() != 0 || r.x() != 0 || r.y() != 0;
        word.CharBoxes.push_back(known ? Upwards(r, height) : TEngineRect {});
    }
    return word;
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

struct TPopplerDocument::TImpl {
    std::unique_ptr<poppler::document> Doc;
    // The current page, 0 before the first SetPage.
    int Current = 0;
};

TPopplerDocument::TPopplerDocument(const QString& fileName, const std::optional<QString>& password)
    : FFileName(fileName)
    , FImpl(std::make_unique<TImpl>())
{
    RouteDiagnosticsOnce();
    WarmUpOnce();
    const std::string path = QFile::encodeName(fileName).toStdString();
    const std::string secret = password ? password->toStdString() : std::string();
    FImpl->Doc.reset(poppler::document::load_from_file(path, secret, secret));
    if (!FImpl->Doc)
        throw EPdfError(
            QStringLiteral("Cannot load PDF document \"%1\": the file is damaged or is not a PDF file.")
                .arg(Shown(fileName)));
    if (FImpl->Doc->is_locked()) {
        FImpl->Doc.reset();
        throw EPdfError(password
                ? QStringLiteral("Cannot load PDF document \"%1\": the password does not open it.")
                      .arg(Shown(fileName))
                : QStringLiteral("Cannot load PDF document \"%1\": it is protected by a password.")
                      .arg(Shown(fileName)));
    }
}

TPopplerDocument::~TPopplerDocument() = default;

int TPopplerDocument::PageCount() const
{
    return FImpl->Doc->pages();
}

void TPopplerDocument::SetPage(int number)
{
    std::unique_ptr<poppler::page> page(FImpl->Doc->create_page(number - 1));
    if (!page)
        throw EPdfError(
            QStringLiteral("Cannot open page %1 of PDF document \"%2\".").arg(number).arg(Shown(FFileName)));

    // The word list is laid out on the page as displayed, so a page turned by
    // 90 or 270 degrees swaps its sides.
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    const poppler::page::orientation_enum turn = page->orientation();
    const bool sideways = turn == poppler::page::landscape || turn == poppler::page::seascape;
    FWidth = ClampedCoordinate(sideways ? box.height() : box.width());
    FHeight = ClampedCoordinate(sideways ? box.width() : box.height());

    std::vector<TEngineWord> words;
    for (const poppler::text_box& word : page->text_list())
        words.push_back(ToWord(word, FHeight));
    DropOutsizedWords(words);
    FPage = TCharacterPage(words);
    FImpl->Current = number;
}

namespace {

bool IsUnreadable(char32_t c)
{
    return c == 0xFFFD || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0x10FFFF);
}

} // namespace

TPageInk TPopplerDocument::SurveyInk() const
{
    TPageInk ink;
    ink.Complete = false;
    for (int i = 0; i < FPage.CharacterCount(); ++i) {
        const QString c = FPage.GetCharacter(i);
        if (c.trimmed().isEmpty())
            continue;
        ++ink.VisibleGlyphs;
        if (IsUnreadable(c.toUcs4().value(0)))
            ++ink.UnreadableGlyphs;
    }
    return ink;
}

TGreyImage TPopplerDocument::RenderGrey(double dpi) const
{
    TGreyImage image;
    std::unique_ptr<poppler::page> page;
    if (FImpl->Current > 0)
        page.reset(FImpl->Doc->create_page(FImpl->Current - 1));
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
    std::unique_ptr<poppler::page> page(FImpl->Doc->create_page(number - 1));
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
