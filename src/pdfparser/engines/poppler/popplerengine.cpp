#include "pdfparser/engines/poppler/popplerengine.h"

#include "pdfparser/engines/enginecoordinates.h"

#include "services/log/applog.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <poppler-rectangle.h>

#include <algorithm>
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
};

TPopplerDocument::TPopplerDocument(const QString& fileName, const std::optional<QString>& password)
    : FFileName(fileName)
    , FImpl(std::make_unique<TImpl>())
{
    RouteDiagnosticsOnce();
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
