/*
 * Surveys pages through a MuPDF document of its own, held only once it is open and unlocked;
 * otherwise every survey is nullopt.
 */
#include "pdfparser/ocr/inksurvey.h"

#include "pdfparser/engines/mupdf/mupdfengine.h"
#include "services/log/applog.h"

TMuPDFInkSurvey::TMuPDFInkSurvey(const QString& fileName, const std::optional<QString>& password)
{
    try {
        auto doc = std::make_unique<TMuPDFDocument>(fileName);
        if (doc->NeedsPassword() && !(password && doc->Authenticate(*password)))
            return;
        FDoc = std::move(doc);
    } catch (const EPdfError& e) {
        LogText("page survey: ", e.Message());
    }
}

// Defined here because unique_ptr must see the whole TMuPDFDocument to delete it.
TMuPDFInkSurvey::~TMuPDFInkSurvey() = default;

std::optional<TPageInk> TMuPDFInkSurvey::Survey(int number)
{
    if (!FDoc || !FDoc->FindPage(number))
        return std::nullopt;
    const TPageInk ink = FDoc->SurveyInk();
    if (!ink.Complete)
        return std::nullopt;
    return ink;
}
