#include "app/outputlanguage.h"

#include "app/converterworkflow.h"
#include "app/storage.h"
#include "i18n/languagekeys.h"
#include "i18n/translatable.h"
#include "i18n/translator.h"
#include "output/columntitles.h"

namespace {

// Receives the main window's section for a run that has no window.
class TConversionTexts final : public ITranslatable {
public:
    explicit TConversionTexts(TConverterWorkflow& workflow)
        : FWorkflow(workflow)
    {
    }
    void Translate(quint16 iKey, const QString& value) override
    {
        TranslateOutputText(FWorkflow, iKey, value);
    }
    void PostTranslate() override { }
    QString GetTranslateSectionName() const override
    {
        return QString::fromLatin1(LanguageKeys::kMainSection);
    }

private:
    TConverterWorkflow& FWorkflow;
};

} // namespace

bool TranslateOutputText(TConverterWorkflow& workflow, quint16 key, const QString& value)
{
    if (key == LanguageKeys::kMainCannotSave) {
        workflow.SetCannotSaveText(value);
        return true;
    }
    static const std::pair<quint16, TConversionText> conversionTexts[] = {
        { LanguageKeys::kMainWrittenOne, TConversionText::WrittenOne },
        { LanguageKeys::kMainWrittenMany, TConversionText::WrittenMany },
        { LanguageKeys::kMainCopiedOne, TConversionText::CopiedOne },
        { LanguageKeys::kMainCopiedMany, TConversionText::CopiedMany },
        { LanguageKeys::kMainNothingLoaded, TConversionText::NothingLoaded },
        { LanguageKeys::kMainNothingTicked, TConversionText::NothingTicked },
    };
    for (const auto& [k, which] : conversionTexts) {
        if (k == key) {
            workflow.SetConversionText(which, value);
            return true;
        }
    }
    return SetColumnTitleByKey(key, value);
}

void ApplyLanguageToConversion(TConverterWorkflow& workflow, TTolvaneTranslator& translator)
{
    const QString language = workflow.StoredLanguage();
    if (!language.isEmpty() && language.compare(translator.Language(), Qt::CaseInsensitive) != 0)
        translator.SetLanguage(language);
    const QString company = CompanyStorage().StorageFolder();
    if (!company.isEmpty())
        translator.AddTranslationPath(company);
    TConversionTexts texts(workflow);
    translator.Translate(&texts);
    translator.RemoveForm(&texts);
}
