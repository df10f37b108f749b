#include "pdfparser/extraction/pdflibraries.h"

#include "pdfparser/extraction/pdfextractormupdf.h"
#include "pdfparser/extraction/pdfextractorpoppler.h"

#include <array>

namespace {

struct TEngineName {
    const char* Name;
    int Index;
};

// The names in the list, then the names older settings may hold for them.
constexpr std::array<TEngineName, 4> kEngineNames = { {
    { "MuPDF", kMuPDFLibrary },
    { "Poppler", kPopplerLibrary },
    { "Foxit", kMuPDFLibrary },
    { "PDFium", kPopplerLibrary },
} };
constexpr int kListedEngines = 2;

} // namespace

void FillPDFLibraries(QStringList& list)
{
    list.clear();
    for (int i = 0; i < kListedEngines; ++i)
        list.append(QString::fromLatin1(kEngineNames[i].Name));
}

std::unique_ptr<TPDFExtractor> CreatePDFExtractor(std::uint8_t engine)
{
    if (engine == kPopplerLibrary)
        return std::make_unique<TPDFExtractorPoppler>();
    return std::make_unique<TPDFExtractorMuPDF>();
}

int PDFLibraryIndexFromName(const QString& name)
{
    const QString wanted = name.trimmed();
    for (const TEngineName& e : kEngineNames) {
        if (wanted.compare(QLatin1StringView(e.Name), Qt::CaseInsensitive) == 0)
            return e.Index;
    }
    return kMuPDFLibrary;
}
