#include "i18n/selftranslateeditor.h"

#include "i18n/editorprompts.h"
#include "i18n/languagekeys.h"
#include "i18n/translationsave.h"
#include "i18n/translator.h"

namespace {

// The first entry when `index` is not in the list (and the list has one).
int ValidOrFirst(int index, qsizetype count)
{
    if (index >= 0 && index < count)
        return index;
    return count > 0 ? 0 : -1;
}

} // namespace

TSelfTranslateTexts SelfTranslateTextsFor(TTolvaneTranslator& translator)
{
    TSelfTranslateTexts texts;
    for (const QString& line :
        translator.GetTranslateStrings(QLatin1String(LanguageKeys::kSelfTranslateSection))) {
        const TLanguageEntry e = ParseLanguageLine(line);
        texts.Apply(e.Key, e.Value);
    }
    return texts;
}

TSelfTranslateEditor::TSelfTranslateEditor(TTolvaneTranslator& translator,
    const TTranslationServiceInfo& info, const QString& aLanguage, const QList<QLocale>& locales)
    : FTranslator(translator)
    , FInfo(info)
    , FLanguage(aLanguage)
    , FExistingItems(ExistingLanguageItems(translator, locales))
    , FNewItems(AllLanguageItems(locales))
{
    FExistingIndex = ValidOrFirst(IndexOfLanguage(FExistingItems, aLanguage), FExistingItems.size());
    const QString userLanguage = translator.GetDefaultLanguage();
    int newIndex = IndexOfLanguage(FNewItems, userLanguage);
    if (newIndex < 0)
        newIndex = IndexOfLanguage(FNewItems, LanguageForLocale(translator.CurrentLocale(), false));
    FNewIndex = ValidOrFirst(newIndex, FNewItems.size());
    LoadTable();
    if (aLanguage.compare(userLanguage, Qt::CaseInsensitive) == 0)
        SetMode(TSelfTranslateMode::EditExisting);
}

QString TSelfTranslateEditor::CodeAt(const QList<TLanguageItem>& items, int index)
{
    return index >= 0 && index < items.size() ? items[index].Language : QString();
}

void TSelfTranslateEditor::SelectExisting(int index)
{
    const int i = ValidOrFirst(index, FExistingItems.size());
    if (i == FExistingIndex)
        return;
    FExistingIndex = i;
    ReloadUnlessDirty();
}

void TSelfTranslateEditor::SelectNew(int index)
{
    const int i = ValidOrFirst(index, FNewItems.size());
    if (i == FNewIndex)
        return;
    FNewIndex = i;
    ReloadUnlessDirty();
}

void TSelfTranslateEditor::SetMode(TSelfTranslateMode mode)
{
    if (mode == FMode)
        return;
    FMode = mode;
    ReloadUnlessDirty();
}

QString TSelfTranslateEditor::BaseLanguage() const
{
    return CodeAt(FExistingItems, FExistingIndex);
}

QString TSelfTranslateEditor::TargetLanguage() const
{
    return FMode == TSelfTranslateMode::CreateNew ? CodeAt(FNewItems, FNewIndex) : BaseLanguage();
}

void TSelfTranslateEditor::LoadTable()
{
    FTable.Load(FTranslator, BaseLanguage(), TargetLanguage());
}

void TSelfTranslateEditor::ReloadUnlessDirty()
{
    if (!FTable.Dirty())
        LoadTable();
}

QString TSelfTranslateEditor::TargetFileName() const
{
    const QString folder = FTranslator.GetPathToWrite();
    if (folder.isEmpty()) // no folder to write to: the save dialog starts from the bare name
        return TargetLanguage() + QLatin1String(kLanguageFileExtension);
    return FTranslator.GetFileName(TargetLanguage(), folder);
}

bool TSelfTranslateEditor::Save(ISelfTranslatePrompts& prompts)
{
    const QString target = TargetLanguage();
    if (!IsLanguageCodeUsable(target))
        return false;
    const QString file = SaveLanguageFileInteractive(FTable.Lines(), TargetFileName(), prompts, FTexts);
    if (file.isEmpty())
        return false;
    FSavedLanguage = target;
    FSavedFile = file;
    if (prompts.AskYesNo(FTexts.SendQuestion))
        SendLanguageFile(target, file, FInfo, prompts, FTexts);
    return true;
}
