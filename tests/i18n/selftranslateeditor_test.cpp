#include "i18n/i18nfixture.h"
#include "i18n/selftranslateeditor.h"
#include "i18n/translationsave.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A few locales are enough to give both lists what the tests choose from.
QList<QLocale> TestLocales()
{
    QList<QLocale> locales;
    for (const char* name : { "de_DE", "de_AT", "en_US", "en_CA", "fr_FR", "ja_JP" })
        locales.append(QLocale(QString::fromLatin1(name)));
    return locales;
}

class SelfTranslateEditorTest : public TranslatorFixture {
protected:
    TTranslationServiceInfo info { QStringLiteral("Ledgerlift"), QStringLiteral("0.1.0"), QString(),
        QStringLiteral("help@example.org") };

    // Picks base and target by code; the indices must exist.
    static void Choose(TSelfTranslateEditor& e, const char* base, const char* target)
    {
        const int b = e.ExistingIndexOf(QString::fromLatin1(base));
        const int t = e.NewIndexOf(QString::fromLatin1(target));
        ASSERT_GE(b, 0) << base;
        ASSERT_GE(t, 0) << target;
        e.SelectExisting(b);
        e.SelectNew(t);
    }
    static QString Translation(const TSelfTranslateEditor& e, int row)
    {
        return e.Table().data(e.Table().index(row, TTranslationTableModel::ColTranslation)).toString();
    }
};

TEST_F(SelfTranslateEditorTest, OpensOnTheCurrentAndTheUsersLanguageInCreateMode)
{
    translator.SetCurrentLocale(QLocale(QStringLiteral("de_AT")));
    TSelfTranslateEditor e(translator, info, QStringLiteral("fr"), TestLocales());
    EXPECT_EQ(e.Mode(), TSelfTranslateMode::CreateNew);
    EXPECT_EQ(e.BaseLanguage(), QStringLiteral("fr"));
    EXPECT_EQ(e.TargetLanguage(), QStringLiteral("de-at"));
    EXPECT_EQ(Translation(e, 1), QStringLiteral("Parcourir")) << "de-at has no file: the base's lines";
    QStringList existing;
    for (const TLanguageItem& item : e.ExistingItems())
        existing.append(item.Language);
    EXPECT_EQ(existing, (QStringList { "de", "en", "en-ca", "fr" }));
}

TEST_F(SelfTranslateEditorTest, OpensInEditModeWhenTheCurrentLanguageIsTheUsersWithCountry)
{
    translator.SetCurrentLocale(QLocale(QStringLiteral("en_CA")));
    TSelfTranslateEditor e(translator, info, QStringLiteral("en-ca"), TestLocales());
    EXPECT_EQ(e.Mode(), TSelfTranslateMode::EditExisting);
    EXPECT_EQ(e.BaseLanguage(), QStringLiteral("en-ca"));
    EXPECT_EQ(e.TargetLanguage(), QStringLiteral("en-ca"));
}

TEST_F(SelfTranslateEditorTest, CreateGermanAustriaBasedOnGermanAndSave)
{
    TSelfTranslateEditor e(translator, info, QStringLiteral("en"), TestLocales());
    Choose(e, "de", "de-at");
    EXPECT_EQ(e.Table().data(e.Table().index(1, 0)).toString(), QStringLiteral("Durchsuchen"));
    EXPECT_EQ(Translation(e, 1), QStringLiteral("Durchsuchen"));
    EXPECT_EQ(translator.GetTranslationType(QStringLiteral("de-at")), tlftNotAvailable);

    TScriptedPrompts prompts;
    ASSERT_TRUE(e.Save(prompts));
    EXPECT_EQ(e.SavedFile(), SettingsFile("de-at.lng"));
    EXPECT_EQ(e.ResultLanguage(), QStringLiteral("de-at"));
    EXPECT_TRUE(prompts.Errors.isEmpty());
    EXPECT_TRUE(prompts.DialogTitles.isEmpty());
    EXPECT_EQ(prompts.Questions, QStringList { e.Texts().SendQuestion });
    EXPECT_TRUE(prompts.Informations.isEmpty()) << "answered No: nothing sent";
    EXPECT_EQ(translator.GetTranslationType(QStringLiteral("de-at")), tlftFile);

    translator.SetLanguage(QStringLiteral("de-at"));
    TRecordingWindow w(QStringLiteral("TfmMain"));
    translator.Translate(&w);
    EXPECT_EQ(w.Last(10003), QStringLiteral("Durchsuchen"));
}

TEST_F(SelfTranslateEditorTest, AfterAnEditSwitchingListsDoesNotReload)
{
    TSelfTranslateEditor e(translator, info, QStringLiteral("en"), TestLocales());
    Choose(e, "de", "de-at");
    e.SelectExisting(e.ExistingIndexOf(QStringLiteral("fr")));
    EXPECT_EQ(Translation(e, 1), QStringLiteral("Parcourir")) << "clean: a list change reloads";

    ASSERT_TRUE(e.Table().setData(e.Table().index(1, 1), QStringLiteral("Suchen")));
    EXPECT_TRUE(e.Dirty());
    e.SelectExisting(e.ExistingIndexOf(QStringLiteral("de")));
    e.SelectNew(e.NewIndexOf(QStringLiteral("ja-jp")));
    e.SetMode(TSelfTranslateMode::EditExisting);
    EXPECT_EQ(Translation(e, 1), QStringLiteral("Suchen"));

    e.LoadTable(); // "Load" always loads, and the table stays dirty
    EXPECT_EQ(Translation(e, 1), QStringLiteral("Durchsuchen"));
    EXPECT_TRUE(e.Dirty());
}

TEST_F(SelfTranslateEditorTest, EmptyTableAsksForAFileUntilCancelled)
{
    TSelfTranslateEditor e(translator, info, QStringLiteral("en"), TestLocales());
    Choose(e, "de", "ja-jp");
    e.Table().SetLines({}, {});
    TScriptedPrompts prompts;
    prompts.SaveAnswers = { SettingsFile("a.lng"), SettingsFile("b.lng") };
    EXPECT_FALSE(e.Save(prompts));
    EXPECT_EQ(prompts.DialogTitles.size(), 3) << "two answers, then the cancel";
    EXPECT_EQ(prompts.DialogTitles.first(), QStringLiteral("Save the language file"));
    EXPECT_EQ(prompts.DialogPresets,
        (QStringList { SettingsFile("ja-jp.lng"), SettingsFile("a.lng"), SettingsFile("b.lng") }));
    EXPECT_TRUE(prompts.Errors.isEmpty());
    EXPECT_TRUE(prompts.Questions.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SettingsFile("a.lng")));
    EXPECT_EQ(e.ResultLanguage(), QStringLiteral("en"));
}

TEST_F(SelfTranslateEditorTest, FailedWriteShowsTheMessageAndTriesTheChosenFile)
{
    // The write folder is a file: nothing can be written below it.
    QTemporaryDir other;
    const QString blocked = other.path() + QStringLiteral("/blocked");
    ASSERT_TRUE(WriteBytes(blocked, "x"));
    translator.AddTranslationPath(blocked);
    TSelfTranslateEditor e(translator, info, QStringLiteral("en"), TestLocales());
    Choose(e, "de", "de-at");
    TScriptedPrompts prompts;
    prompts.SaveAnswers = { SettingsFile("chosen.lng") };
    ASSERT_TRUE(e.Save(prompts));
    EXPECT_EQ(prompts.Errors, QStringList { e.Texts().SaveFailed });
    EXPECT_EQ(prompts.DialogPresets, QStringList { blocked + QStringLiteral("/de-at.lng") });
    EXPECT_EQ(e.SavedFile(), SettingsFile("chosen.lng"));
    QFile saved(SettingsFile("chosen.lng"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("10003=Durchsuchen\n"));
}

TEST_F(SelfTranslateEditorTest, TranslatedTextsReachTheMessages)
{
    TSelfTranslateEditor e(translator, info, QStringLiteral("en"), TestLocales());
    EXPECT_TRUE(e.Texts().Apply(32014, QStringLiteral("Senden?")));
    EXPECT_FALSE(e.Texts().Apply(10003, QStringLiteral("x")));
    TScriptedPrompts prompts;
    ASSERT_TRUE(e.Save(prompts));
    EXPECT_EQ(prompts.Questions, QStringList { "Senden?" });
}

TEST(TranslationSave, WriteIsAtomicAndRefusesRelativePaths)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/sub/x.lng");
    ASSERT_TRUE(WriteLanguageFile(file, { "[a]", "1=Ü" }));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[a]\n1=\xC3\x9C\n"));
    EXPECT_FALSE(WriteLanguageFile(QStringLiteral("relative.lng"), { "1=x" }));
    EXPECT_FALSE(WriteLanguageFile(QString(), { "1=x" }));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative.lng")));
}

TEST(SelfTranslateTexts, PlaceholdersAreFilledInOrderAndLiterally)
{
    struct Case {
        const char* what;
        const char* text;
        QStringList values;
        const char* expected;
    };
    const Case cases[] = {
        { "two in order", "mail %s to %s.", { "f.lng", "a@b" }, "mail f.lng to a@b." },
        { "fewer placeholders than values", "mail %s.", { "f.lng", "a@b" }, "mail f.lng." },
        { "more placeholders than values", "%s %s", { "x" }, "x %s" },
        { "a value holding a placeholder stays as it is", "%s and %s", { "%s", "y" }, "%s and y" },
        { "no placeholder", "plain", { "x" }, "plain" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholders(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.expected))
            << c.what;
}

} // namespace

namespace {

TEST_F(TranslatorFixture, EditorTextsFollowTheCurrentLanguage)
{
    EXPECT_EQ(SelfTranslateTextsFor(translator).Save, QStringLiteral("Save")) << "no translation: English";
    translator.SetLanguage(QStringLiteral("uk"));
    const TSelfTranslateTexts t = SelfTranslateTextsFor(translator);
    EXPECT_EQ(t.Save, QStringLiteral("Зберегти"));
    EXPECT_EQ(t.SendFailedMessage(QStringLiteral("/x/uk.lng"), QStringLiteral("a@b")),
              QStringLiteral("Не вдалося надіслати мовний файл. Надішліть файл /x/uk.lng електронною поштою на адресу a@b."));
}

} // namespace
