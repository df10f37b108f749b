#include "pdfparser/extraction/pagerender.h"

#include "pdfparser/engines/mupdf/mupdfengine.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/extraction/pdflibraries.h"

#include <mutex>

namespace {

constexpr double kPointsPerInch = 72.0;

// Poppler draws through Little CMS, whose state it shares between
// documents: two pages drawn at once on two threads race in it (a thread
// sanitizer shows it). The preview draws one Poppler page at a time.
std::mutex& PopplerDrawing()
{
    static std::mutex lock;
    return lock;
}

TPageImage WithMuPDF(const QString& fileName, int page, double dpi, QString* error)
{
    TMuPDFDocument doc(fileName);
    if (doc.NeedsPassword()) {
        if (error)
            *error = QStringLiteral("the file is protected by a password");
        return {};
    }
    if (!doc.FindPage(page, error))
        return {};
    return doc.RenderPage(dpi / kPointsPerInch);
}

} // namespace

TPageImage RenderStatementPage(
    std::uint8_t engine, const QString& fileName, int page, double dpi, QString* error)
{
    try {
        if (engine == kPopplerLibrary) {
            const std::lock_guard<std::mutex> hold(PopplerDrawing());
            const TPopplerDocument doc(fileName, std::nullopt);
            if (page < 1 || page > doc.PageCount()) {
                if (error)
                    *error = QStringLiteral("no page %1").arg(page);
                return {};
            }
            return doc.RenderPage(page, dpi);
        }
        return WithMuPDF(fileName, page, dpi, error);
    } catch (const EPdfError& e) {
        if (error)
            *error = e.Message();
        return {};
    }
}
