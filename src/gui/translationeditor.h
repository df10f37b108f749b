#pragma once
// The translation editor, "Translate yourself! (Thank you in advance!)":
// create a language file from a base language or edit an existing one, save
// it to the translator's write folder and offer it to the maker.
//
// A thin view over TSelfTranslateEditor (i18n/selftranslateeditor.h), which
// holds the lists, the table and its reload rules, saving and sending. The
// window's texts come from the language file's section "TfmSelfTranslate".

#include "i18n/editorprompts.h"
#include "i18n/selftranslateeditor.h"
#include "i18n/translatable.h"

#include <QDialog>
#include <QList>
#include <QLocale>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class TTolvaneTranslator;

// Message boxes titled with the application name and the save dialog.
class TWidgetSelfTranslatePrompts : public ISelfTranslatePrompts {
public:
    TWidgetSelfTranslatePrompts(QWidget* parent, QString title)
        : FParent(parent)
        , FTitle(std::move(title))
    {
    }
    void ShowError(const QString& text) override;
    void ShowInformation(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString AskSaveFileName(const QString& title, const QString& preset) override;

private:
    QWidget* FParent;
    QString FTitle;
};

class TfmSelfTranslate : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    // Builds the window over `translator` for the current language
    // `aLanguage` and translates it; `locales` are the system's locales.
    TfmSelfTranslate(TTolvaneTranslator& translator, const TTranslationServiceInfo& info,
        const QString& aLanguage, const QList<QLocale>& locales, QWidget* parent = nullptr);
    ~TfmSelfTranslate() override;

    // Shows the editor modally over the process-wide translator; returns
    // `aLanguage`, or the language saved when the user saved.
    static QString ShowSelfTranslate(
        const QString& aLanguage, const TTranslationServiceInfo& info, QWidget* parent = nullptr);
    // Sends a language file with message boxes over `parent` (Language >
    // "Submit selected translation"); true when the service took it.
    static bool SendLanguageFile(const QString& aLanguage, const QString& aFileName,
        const TTranslationServiceInfo& info, QWidget* parent = nullptr);
    // The code held by the selected entry of a list, or empty.
    static QString GetSelectedLanguage(const QComboBox* cb);

    // Tests answer the questions instead of message boxes; not owned.
    void SetPrompts(ISelfTranslatePrompts* prompts) { FPrompts = prompts ? prompts : FOwnPrompts.get(); }
    TSelfTranslateEditor& Editor() { return FEditor; }
    // The language the editor answers with (see ShowSelfTranslate).
    QString ResultLanguage() const { return FEditor.ResultLanguage(); }

    // ITranslatable
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;
    QString GetTranslateSectionName() const override;

private:
    void BuildControls();
    void Connect();
    void FillLists();
    void ShowMode();
    void ApplyTexts();
    void Save();

    TTolvaneTranslator& FTranslator;
    TSelfTranslateEditor FEditor;
    std::unique_ptr<ISelfTranslatePrompts> FOwnPrompts;
    ISelfTranslatePrompts* FPrompts = nullptr;

    QRadioButton* rbCreateNewTranslation = nullptr;
    QRadioButton* rbEditExistingTranslation = nullptr;
    QLabel* laTranslation = nullptr;
    QComboBox* cbLanguageLocale = nullptr;
    QLabel* laBasedOn = nullptr;
    QComboBox* cbExistingLanguageLocale = nullptr;
    QPushButton* btLoad = nullptr;
    QTableView* listTranslation = nullptr;
    QPushButton* btSave = nullptr;
};
