/*
 * Drives the translation editor window over language files and a local HTTP server that stands in
 * for the translation service. A test picks languages in the combo boxes, loads, edits and saves,
 * then checks the file, the translator's view of it and the parts that were posted. Questions and
 * messages go to scripted prompts instead of real dialogs. The server's handler and the test body
 * share the received parts, so both take the mutex before touching them.
 */
#include "common/testapplication.h"
#include "gui/translationeditor.h"
#include "i18n/i18nfixture.h"
#include "i18n/translator.h"
#include "services/testhttpserver.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

QList<QLocale> EditorLocales()
{
    // A fixed list, so the offered languages do not vary with the machine. German is there with
    // two regions, which lets a test create de-at on the basis of de.
    QList<QLocale> locales;
    for (const char* name : { "de_DE", "de_AT", "en_US", "fr_FR", "pl_PL" })
        locales.append(QLocale(QString::fromLatin1(name)));
    return locales;
}

class TranslationEditorWindow : public TranslatorFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(EnsureTestApplication(), nullptr);
        // The override hides the base version, so the translator's own preparation must be called
        // explicitly. It runs after the application object is known to exist.
        TranslatorFixture::SetUp();
        // The route is registered before Start(), so the server knows it when the first request
        // arrives.
        srv.server.Post("/lib/translate.php", [this](const httplib::Request& req, httplib::Response& res) {
            srv.Record(req);
            // httplib runs handlers on its own threads, while the test reads the map on the main
            // thread.
            std::lock_guard<std::mutex> lock(partsMutex);
            for (const auto& [name, part] : req.files)
                parts[name] = part;
            // This body comes back to the editor, which shows it to the user as "Received
            // response:" followed by "received".
            res.set_content("received", "text/plain");
        });
        srv.Start();
        info = { QStringLiteral("Ledgerlift"), QStringLiteral("0.1.0"), srv.Url("/lib/translate.php"),
            QStringLiteral("help@example.org") };
    }

    template <class T> static T* Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Select(QComboBox* cb, const char* code)
    {
        // Matches the language code stored with the item, not its visible text. findData returns
        // -1 for an unknown code, and the ASSERT then leaves this helper but not the calling test.
        const int i = cb->findData(QString::fromLatin1(code));
        ASSERT_GE(i, 0) << code;
        cb->setCurrentIndex(i);
    }
    static QString Cell(QTableView* view, int row, int col)
    {
        return view->model()->data(view->model()->index(row, col)).toString();
    }

    TTestHttpServer srv;
    std::mutex partsMutex;
    std::map<std::string, httplib::MultipartFormData> parts;
    TTranslationServiceInfo info;
};

TEST_F(TranslationEditorWindow, CreateGermanAustriaFromGermanSaveAndSend)
{
    TfmSelfTranslate window(translator, info, QStringLiteral("en"), EditorLocales());
    TScriptedPrompts prompts;
    // Agrees to the one question asked while saving; the checks at the end expect the upload to
    // have taken place.
    prompts.AnswerYes = true;
    window.SetPrompts(&prompts);

    auto* rbCreate = Child<QRadioButton>(window, "rbCreateNewTranslation");
    auto* cbNew = Child<QComboBox>(window, "cbLanguageLocale");
    auto* cbExisting = Child<QComboBox>(window, "cbExistingLanguageLocale");
    auto* table = Child<QTableView>(window, "listTranslation");
    // Child reports a missing widget but carries on, so the test has to stop here before a null
    // pointer is used.
    ASSERT_TRUE(rbCreate && cbNew && cbExisting && table);
    EXPECT_TRUE(rbCreate->isChecked());
    EXPECT_EQ(TfmSelfTranslate::GetSelectedLanguage(cbExisting), QStringLiteral("en"));

    Select(cbNew, "de-at");
    Select(cbExisting, "de");
    Child<QPushButton>(window, "btLoad")->click();
    // Loading the base language must leave the chosen target alone: de supplies the texts, de-at
    // remains the language to be written.
    EXPECT_EQ(TfmSelfTranslate::GetSelectedLanguage(cbNew), QStringLiteral("de-at"));
    EXPECT_EQ(Cell(table, 1, 0), QStringLiteral("Durchsuchen"));
    // Column 0 holds the original and column 1 the editable translation, which starts as a copy of
    // the German text. Row 1 is key 10003, as the saved file shows below.
    EXPECT_EQ(Cell(table, 1, 1), QStringLiteral("Durchsuchen"));
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Original"));

    ASSERT_TRUE(table->model()->setData(table->model()->index(1, 1), QStringLiteral("Auswählen")));
    Child<QPushButton>(window, "btSave")->click();

    const QString saved = SettingsFile("de-at.lng");
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(translator.GetTranslationType(QStringLiteral("de-at")), tlftFile);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.ResultLanguage(), QStringLiteral("de-at"));
    // Reads the new file back through the translator and applies it to a recording window, which
    // proves that the saved text is usable and not merely present.
    translator.SetLanguage(QStringLiteral("de-at"));
    TRecordingWindow main(QStringLiteral("TfmMain"));
    translator.Translate(&main);
    EXPECT_EQ(main.Last(10003), QStringLiteral("Auswählen"));

    EXPECT_EQ(prompts.Questions.size(), 1);
    EXPECT_EQ(prompts.Informations, QStringList { QStringLiteral("Received response:\nreceived") });
    std::lock_guard<std::mutex> lock(partsMutex);
    // The count has to come first, because operator[] on a map adds an empty entry for any name it
    // does not find.
    EXPECT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts["type"].content, "Ledgerlift");
    EXPECT_EQ(parts["version"].content, "0.1.0");
    EXPECT_EQ(parts["language"].content, "de-at");
    EXPECT_EQ(parts["file"].filename, "de-at.lng");
    EXPECT_NE(parts["file"].content.find("10003=Auswählen"), std::string::npos);
}

TEST_F(TranslationEditorWindow, EditModeHidesTheNewLanguageAndTheBasedOnLabel)
{
    TfmSelfTranslate window(translator, info, QStringLiteral("en"), EditorLocales());
    auto* cbNew = Child<QComboBox>(window, "cbLanguageLocale");
    auto* laBasedOn = Child<QLabel>(window, "laBasedOn");
    ASSERT_TRUE(cbNew && laBasedOn);
    // The window is not shown in this test, so isVisible() would be false throughout.
    // isVisibleTo() tells whether the widget would appear if the window were shown.
    EXPECT_TRUE(cbNew->isVisibleTo(&window));
    EXPECT_TRUE(laBasedOn->isVisibleTo(&window));
    Child<QRadioButton>(window, "rbEditExistingTranslation")->click();
    EXPECT_EQ(window.Editor().Mode(), TSelfTranslateMode::EditExisting);
    EXPECT_FALSE(cbNew->isVisibleTo(&window));
    EXPECT_FALSE(laBasedOn->isVisibleTo(&window));
    EXPECT_TRUE(Child<QComboBox>(window, "cbExistingLanguageLocale")->isVisibleTo(&window));
    // In edit mode the target is the language picked in the existing list, here the en passed to
    // the constructor.
    EXPECT_EQ(window.Editor().TargetLanguage(), QStringLiteral("en"));
}

TEST_F(TranslationEditorWindow, OpensInEditModeForTheUsersOwnLanguage)
{
    translator.SetCurrentLocale(QLocale(QStringLiteral("de_AT")));
    // Written before the window is built, because the mode is already checked right after
    // construction. With the user's locale and the current language both de-at and this file in
    // place, the editor must start by editing it.
    ASSERT_TRUE(WriteBytes(SettingsFile("de-at.lng"), "[TfmMain]\n10003=Durchsuchen\n"));
    TfmSelfTranslate window(translator, info, QStringLiteral("de-at"), EditorLocales());
    EXPECT_TRUE(Child<QRadioButton>(window, "rbEditExistingTranslation")->isChecked());
    EXPECT_EQ(TfmSelfTranslate::GetSelectedLanguage(Child<QComboBox>(window, "cbExistingLanguageLocale")),
        QStringLiteral("de-at"));
}

TEST_F(TranslationEditorWindow, WindowFollowsTheLanguageAndIsForgottenWhenClosed)
{
    translator.SetLanguage(QStringLiteral("de"));
    // Kept beyond the window's life purely as an address to ask the translator about; it must not
    // be dereferenced after the block.
    ITranslatable* remembered = nullptr;
    {
        TfmSelfTranslate window(translator, info, QStringLiteral("de"), EditorLocales());
        remembered = &window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Übersetzen Sie selbst! (Vielen Dank im Voraus!)"));
        EXPECT_EQ(Child<QPushButton>(window, "btSave")->text(), QStringLiteral("Speichern"));
        auto* table = Child<QTableView>(window, "listTranslation");
        EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ausgangstext"));

        // No Translate call follows: the open window must change its texts because the translator
        // remembers it.
        translator.SetLanguage(QStringLiteral("pl"));
        EXPECT_EQ(Child<QPushButton>(window, "btSave")->text(), QStringLiteral("Zapisz"));
        EXPECT_EQ(Child<QLabel>(window, "laBasedOn")->text(), QStringLiteral("Na podstawie:"));
        EXPECT_TRUE(translator.IsRemembered(remembered));
    }
    // Destroying the window must remove it from the translator, or the next change of language
    // would call into a dead object.
    EXPECT_FALSE(translator.IsRemembered(remembered));
    translator.SetLanguage(QStringLiteral("fr")); // must not touch the closed window
}

TEST_F(TranslationEditorWindow, CancelledSaveDialogKeepsTheWindowOpen)
{
    TfmSelfTranslate window(translator, info, QStringLiteral("en"), EditorLocales());
    // Left as constructed, with no answers scripted, so the save dialog ends without a file name.
    TScriptedPrompts prompts;
    window.SetPrompts(&prompts);
    // With both columns emptied, pressing Save is expected to bring up the save dialog.
    window.Editor().Table().SetLines({}, {});
    Child<QPushButton>(window, "btSave")->click();
    EXPECT_EQ(prompts.DialogTitles, QStringList { QStringLiteral("Save the language file") });
    // A cancelled dialog must leave no trace: the result is not Accepted, the language is still
    // the en given at construction, and nothing was posted to the server.
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.ResultLanguage(), QStringLiteral("en"));
    EXPECT_TRUE(srv.Requests().empty());
}

} // namespace
