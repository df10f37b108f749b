#pragma once
// The translation editor without its widgets: the two language lists, the
// mode, the table and when it reloads, saving and the offer to send. The
// window (gui/translationeditor.h) shows this state and forwards the
// user's actions; tests drive it directly.
//
// Base language: the selected entry of the existing languages. Target: the
// selected new language in create mode, the existing language in edit mode.
// A change of either list, or of the mode, reloads the table unless the user
// has edited a cell since the editor opened.

#include "i18n/languagemenu.h"
#include "i18n/selftranslatetexts.h"
#include "i18n/translationsubmit.h"
#include "i18n/translationtable.h"

#include <QList>
#include <QLocale>
#include <QString>

class ISelfTranslatePrompts;
class TTolvaneTranslator;

enum class TSelfTranslateMode { CreateNew, EditExisting };

// The editor's texts in the translator's current language, for messages
// shown without the window (sending from the Language menu).
TSelfTranslateTexts SelfTranslateTextsFor(TTolvaneTranslator& translator);

class TSelfTranslateEditor {
public:
    // Fills both lists from `locales`, selects the current language
    // (`aLanguage`) among the existing ones and the user's language with
    // country among the new ones, loads the table, and switches to edit mode
    // when `aLanguage` is the user's language with country.
    TSelfTranslateEditor(TTolvaneTranslator& translator, const TTranslationServiceInfo& info,
        const QString& aLanguage, const QList<QLocale>& locales);

    const QList<TLanguageItem>& ExistingItems() const { return FExistingItems; }
    const QList<TLanguageItem>& NewItems() const { return FNewItems; }
    int ExistingIndex() const { return FExistingIndex; }
    int NewIndex() const { return FNewIndex; }
    void SelectExisting(int index);
    void SelectNew(int index);
    // The index of a code in a list, for selecting by code.
    int ExistingIndexOf(const QString& language) const { return IndexOfLanguage(FExistingItems, language); }
    int NewIndexOf(const QString& language) const { return IndexOfLanguage(FNewItems, language); }

    TSelfTranslateMode Mode() const { return FMode; }
    void SetMode(TSelfTranslateMode mode);

    QString BaseLanguage() const;
    QString TargetLanguage() const;

    // Loads the table for the selected languages ("Load").
    void LoadTable();
    TTranslationTableModel& Table() { return FTable; }
    const TTranslationTableModel& Table() const { return FTable; }
    bool Dirty() const { return FTable.Dirty(); }

    TSelfTranslateTexts& Texts() { return FTexts; }
    const TTranslationServiceInfo& ServiceInfo() const { return FInfo; }

    // Where the target is saved: the translator's write folder + code + ".lng".
    QString TargetFileName() const;
    // Saves the table (see SaveLanguageFileInteractive); after a successful
    // write asks whether to send the file and sends it on Yes. True when the
    // file was written: the window then closes with OK.
    bool Save(ISelfTranslatePrompts& prompts);
    QString SavedLanguage() const { return FSavedLanguage; }
    QString SavedFile() const { return FSavedFile; }
    // The editor's answer: the saved language after a save, else the
    // language it was opened with.
    QString ResultLanguage() const { return FSavedLanguage.isEmpty() ? FLanguage : FSavedLanguage; }

private:
    void ReloadUnlessDirty();
    static QString CodeAt(const QList<TLanguageItem>& items, int index);

    TTolvaneTranslator& FTranslator;
    TTranslationServiceInfo FInfo;
    QString FLanguage;
    QList<TLanguageItem> FExistingItems;
    QList<TLanguageItem> FNewItems;
    int FExistingIndex = -1;
    int FNewIndex = -1;
    TSelfTranslateMode FMode = TSelfTranslateMode::CreateNew;
    TTranslationTableModel FTable;
    TSelfTranslateTexts FTexts;
    QString FSavedLanguage;
    QString FSavedFile;
};
