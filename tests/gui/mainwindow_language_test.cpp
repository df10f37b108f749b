// The window in another language: every label, the grid's columns also on
// a fresh start, the help panel, a translation saved in the editor, Qt's
// own dialog texts, and the Language menu with each language once.

#include "mainwindowtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Started with German in effect, as a user who chose it last time.
class MainWindowGermanTest : public MainWindowTest {
protected:
    void Configure(TMainWindowServices&) override { Translator().SetLanguage(QStringLiteral("de")); }
};

QString QtCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

TEST_F(MainWindowGermanTest, FreshStartShowsEveryLabelAndColumnInTheLanguage)
{
    LoadThroughDialog({ StatementFixture("dated-balances-two-accounts") });
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Datum"))) << titles.join(u'|').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Betrag"))) << titles.join(u'|').toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("Date")));

    struct Case {
        const char* control;
        QString text;
    };
    const Case cases[] = {
        { "btSave", QStringLiteral("Konvertieren") },
        { "OpenAfterSave", QStringLiteral("Nach der Konvertierung öffnen") },
        { "SwitchPayeeMemo", QStringLiteral("Empfänger und Notiz tauschen") },
        { "laPDFLibrary", QStringLiteral("PDF-Bibliothek:") },
        { "laOutputDateFormat", QStringLiteral("Datumsformat:") },
        { "AccountMappingLabel", QStringLiteral("Konten zuordnen:") },
        { "laAccountName", QStringLiteral("Kontoname:") },
        { "laAccountType", QStringLiteral("Kontoart:") },
        { "rgCSVTarget0", QStringLiteral("Standard-CSV") },
        { "rgCSVTarget7", QStringLiteral("Zwischenablage") },
        { "btCancelParse", QStringLiteral("Abbrechen") },
        { "cbPreview", QStringLiteral("Seitenvorschau") },
        { "btPreviewBelow", QStringLiteral("Unter der Tabelle") },
        { "cbOcr", QStringLiteral("Gescannte Seiten lesen") },
    };
    for (const Case& c : cases) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(w, nullptr) << c.control;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        EXPECT_EQ(text, c.text) << c.control;
    }
    EXPECT_EQ(Find<QGroupBox>("rgCSVTarget")->title(), QStringLiteral("Ziel"));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("cbOcr"))->toolTip(),
        QStringLiteral("Seiten ohne brauchbare Textebene werden aus ihrem Bild gelesen (Texterkennung)"));
    EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("mnRecent"))->title(), QStringLiteral("Zuletzt geöffnet"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("acUndo"))->text(), QStringLiteral("Rückgängig"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("acRedo"))->text(), QStringLiteral("Wiederholen"));
    EXPECT_EQ(QtCancel(), QStringLiteral("Abbrechen")) << "Qt's own texts follow the language";
}

TEST_F(MainWindowGermanTest, ConversionOutcomesAreSaidInTheLanguage)
{
    ClickButton("btSave");
    EXPECT_EQ(messages.information,
        QStringList { QStringLiteral("Noch nichts zu konvertieren: Laden Sie zuerst einen Kontoauszug.") })
        << messages.information.join(u'|').toStdString();

    QTemporaryDir dir;
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    ChooseTarget(0);
    messages.information.clear();
    saveName = dir.filePath(QStringLiteral("out"));
    ClickButton("btSave");
    EXPECT_EQ(messages.information,
        QStringList { QStringLiteral("%1 Buchungen nach %2 geschrieben.")
                          .arg(grid->model()->rowCount())
                          .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("out.csv")))) });
}

TEST_F(MainWindowGermanTest, LanguageChangeRetranslatesTheHelpPanelAndQtsTexts)
{
    auto* panel = Find<QLabel>("laHelpHint");
    window->SetHint(QString(), false);
    EXPECT_TRUE(panel->text().startsWith(QStringLiteral("Zeigen Sie mit der Maus")))
        << panel->text().toStdString();
    Translator().SetLanguage(QStringLiteral("en"));
    EXPECT_TRUE(panel->text().startsWith(QStringLiteral("Hover your mouse"))) << panel->text().toStdString();
    EXPECT_EQ(QtCancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(Find<QPushButton>("btReadFile")->text(), QStringLiteral("Browse"));
}

// A translation saved in the editor shows in the open window at once, also
// when it is the language already in effect.
TEST_F(MainWindowGermanTest, TranslationSavedInTheEditorAppliesAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Translator().AddTranslationPath(dir.path());
    QFile embedded(QStringLiteral(":/ledgerlift/languages/LNG_DE"));
    ASSERT_TRUE(embedded.open(QIODevice::ReadOnly));
    const QByteArray german = embedded.readAll();
    ASSERT_TRUE(german.contains("10003=Durchsuchen"));

    // A window whose editor saves the German file with a new text.
    window.reset();
    TMainWindowServices fresh;
    fresh.messages = &messages;
    fresh.useSettings = false;
    fresh.interactive = false;
    fresh.editTranslation = [&](const QString& language) {
        QFile file(QDir(dir.path()).filePath(QStringLiteral("de.lng")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(german).replace("10003=Durchsuchen", "10003=Laden und lesen"));
        return language;
    };
    window = std::make_unique<TfmMain>(std::move(fresh));
    EXPECT_EQ(Find<QPushButton>("btReadFile")->text(), QStringLiteral("Durchsuchen"));
    window->findChild<QAction*>(QStringLiteral("mnAddTranslation"))->trigger();
    EXPECT_EQ(Find<QPushButton>("btReadFile")->text(), QStringLiteral("Laden und lesen"));
    window.reset();
    QFile::remove(QDir(dir.path()).filePath(QStringLiteral("de.lng")));
}

TEST_F(MainWindowTest, LanguageMenuListsEachLanguageOnce)
{
    Translator().SetLanguage(QStringLiteral("en"));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnLanguage"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList captions;
    int ticked = 0;
    bool pastFixed = false;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            pastFixed = true;
            continue;
        }
        if (!pastFixed)
            continue;
        captions << a->text();
        ticked += a->isChecked() ? 1 : 0;
    }
    EXPECT_EQ(ticked, 1) << captions.join(u'|').toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("en - en")));
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), captions.size());
    EXPECT_TRUE(captions.contains(QStringLiteral("de - Deutsch"))) << captions.join(u'|').toStdString();
}

} // namespace
