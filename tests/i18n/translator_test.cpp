#include "i18n/i18nfixture.h"
#include "i18n/languagekeys.h"

#include <gtest/gtest.h>

namespace {

using namespace LanguageKeys;

const QString kMain = QString::fromLatin1(kMainSection);

TEST_F(TranslatorFixture, StartsWithoutTranslation)
{
    TTolvaneTranslator fresh(QStringLiteral("Ledgerlift"));
    EXPECT_EQ(fresh.Language(), QStringLiteral("default"));
    EXPECT_TRUE(fresh.PathList().isEmpty());
    TRecordingWindow w(kMain);
    EXPECT_TRUE(fresh.Translate(&w));
    EXPECT_TRUE(w.Keys.isEmpty());
    EXPECT_EQ(w.PostCount, 1);
}

TEST_F(TranslatorFixture, PathListHasSettingsFolderFirstEachOnceWithSeparator)
{
    translator.AddTranslationPath(exeDir.path() + u'/');
    translator.AddTranslationPath(settingsDir.path());
    EXPECT_EQ(translator.PathList(), (QStringList { settingsDir.path() + u'/', exeDir.path() + u'/' }));
    EXPECT_EQ(translator.GetPathToWrite(), settingsDir.path() + u'/');
}

TEST_F(TranslatorFixture, FileNames)
{
    ASSERT_TRUE(WriteBytes(ExeFile("de.lng"), "[TfmMain]\n10003=Exe\n"));
    struct Case {
        const char* what;
        QString lang;
        QString path;
        QString expected;
    };
    const Case cases[] = {
        { "with a folder: folder + code + .lng", QStringLiteral("de"), QStringLiteral("/x"),
            QStringLiteral("/x/de.lng") },
        { "found only beside the executable", QStringLiteral("de"), {}, ExeFile("de.lng") },
        { "found nowhere: the candidate of the last folder", QStringLiteral("fr"), {}, ExeFile("fr.lng") },
        { "empty code means the current language (default): none", {}, {}, {} },
        { "a code that leaves the folder is refused", QStringLiteral("../de"), {}, {} },
        { "a path in the code is refused", QStringLiteral("de/../../x"), QStringLiteral("/x"), {} },
        { "default has no file", QStringLiteral("default"), {}, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(translator.GetFileName(c.lang, c.path), c.expected) << c.what;

    ASSERT_TRUE(WriteBytes(SettingsFile("de.lng"), "[TfmMain]\n10003=Settings\n"));
    EXPECT_EQ(translator.GetFileName(QStringLiteral("de")), SettingsFile("de.lng"));
}

TEST_F(TranslatorFixture, SettingsFolderBeatsExecutableFolderBeatsEmbedded)
{
    translator.SetLanguage(QStringLiteral("de"));
    TRecordingWindow w(kMain);
    translator.Translate(&w);
    EXPECT_EQ(w.Last(kMainBrowse), QStringLiteral("Durchsuchen")) << "embedded";

    ASSERT_TRUE(WriteBytes(ExeFile("de.lng"), "[TfmMain]\n10003=Exe\n"));
    translator.Translate(&w);
    EXPECT_EQ(w.Last(kMainBrowse), QStringLiteral("Exe"));

    ASSERT_TRUE(WriteBytes(SettingsFile("de.lng"), "[TfmMain]\n10003=Settings\n"));
    translator.Translate(&w);
    EXPECT_EQ(w.Last(kMainBrowse), QStringLiteral("Settings"));
}

TEST_F(TranslatorFixture, TranslationTypes)
{
    ASSERT_TRUE(WriteBytes(SettingsFile("fr.lng"), "[TfmMain]\n10003=Disque\n"));
    ASSERT_TRUE(WriteBytes(ExeFile("xx.lng"), "[TfmMain]\n10003=x\n"));
    struct Case {
        const char* what;
        const char* lang;
        TTranlationLanguageFileType type;
    };
    const Case cases[] = {
        { "file on disk overrides the embedded French", "fr", tlftFile },
        { "file beside the executable", "xx", tlftFile },
        { "embedded only", "de", tlftResource },
        { "embedded with country", "en-ca", tlftResource },
        { "resource names ignore case", "EN-CA", tlftResource },
        { "nothing", "ja", tlftNotAvailable },
        { "no translation", "default", tlftNotAvailable },
        { "not a code", "../fr", tlftNotAvailable },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translator.GetTranslationType(QString::fromLatin1(c.lang)), c.type) << c.what;
        EXPECT_EQ(translator.IsTranslationAvailable(QString::fromLatin1(c.lang)), c.type != tlftNotAvailable)
            << c.what;
    }
}

TEST_F(TranslatorFixture, FrenchFileOnDiskReplacesEmbeddedTexts)
{
    ASSERT_TRUE(WriteBytes(SettingsFile("fr.lng"), "[TfmMain]\n10003=Ouvrir le relevé\n"));
    translator.SetLanguage(QStringLiteral("fr"));
    TRecordingWindow w(kMain);
    translator.Translate(&w);
    EXPECT_EQ(w.Last(kMainBrowse), QStringLiteral("Ouvrir le relevé"));
    EXPECT_EQ(w.Last(kMainConvert), QStringLiteral("<none>"))
        << "the disk file replaces the whole embedded file";
}

TEST_F(TranslatorFixture, TranslatePassesEveryLineInOrderTrimmedThenPostTranslate)
{
    ASSERT_TRUE(WriteBytes(SettingsFile("xx.lng"),
        "\xEF\xBB\xBF[TfmSelfUpdate]\r\n31001=Other\r\n[TfmMain]\r\n  10003  =   Open   \r\n"
        "junk\r\n10015=Rows\r\n"));
    translator.SetLanguage(QStringLiteral("xx"));
    TRecordingWindow w(kMain);
    translator.Translate(&w);
    const QList<QPair<quint16, QString>> expected { { 10003, "Open" }, { 0, "" }, { 10015, "Rows" } };
    EXPECT_EQ(w.Keys, expected);
    EXPECT_EQ(w.PostCount, 1);
}

TEST_F(TranslatorFixture, FileWithoutSectionsServesEveryWindow)
{
    ASSERT_TRUE(WriteBytes(SettingsFile("xx.lng"), "10003=Open\n31001=Title\n"));
    translator.SetLanguage(QStringLiteral("xx"));
    TRecordingWindow main(kMain), update(QString::fromLatin1(kSelfUpdateSection));
    translator.Translate(&main);
    translator.Translate(&update);
    EXPECT_EQ(main.Last(kMainBrowse), QStringLiteral("Open"));
    EXPECT_EQ(update.Last(kUpdateTitle), QStringLiteral("Title"));
}

TEST_F(TranslatorFixture, MissingSectionFallsBackToDefaultSectionElseNothing)
{
    ASSERT_TRUE(WriteBytes(SettingsFile("xx.lng"), "10003=Loose\n[TfmSelfUpdate]\n31001=Title\n"));
    ASSERT_TRUE(WriteBytes(SettingsFile("yy.lng"), "[TfmSelfUpdate]\n31001=Title\n"));
    TRecordingWindow w(kMain);
    translator.SetLanguage(QStringLiteral("xx"));
    translator.Translate(&w);
    EXPECT_EQ(w.Last(kMainBrowse), QStringLiteral("Loose"));
    w.Keys.clear();
    translator.SetLanguage(QStringLiteral("yy"));
    EXPECT_TRUE(w.Keys.isEmpty());
    EXPECT_EQ(w.PostCount, 2) << "PostTranslate runs also without lines";
}

TEST_F(TranslatorFixture, SetLanguageRetranslatesRememberedWindowsInFirstTranslationOrder)
{
    struct TOrderWindow : TRecordingWindow {
        TOrderWindow(QString s, QStringList* log, QString name)
            : TRecordingWindow(std::move(s))
            , Log(log)
            , Name(std::move(name))
        {
        }
        void PostTranslate() override
        {
            TRecordingWindow::PostTranslate();
            Log->append(Name);
        }
        QStringList* Log;
        QString Name;
    };
    QStringList log;
    TOrderWindow a(kMain, &log, QStringLiteral("a")),
        b(QString::fromLatin1(kSelfUpdateSection), &log, QStringLiteral("b"));
    translator.Translate(&a);
    translator.Translate(&b);
    translator.Translate(&a); // remembered once, keeps its place
    log.clear();
    translator.SetLanguage(QStringLiteral("de"));
    EXPECT_EQ(log, (QStringList { "a", "b" }));
    EXPECT_EQ(a.Last(kMainBrowse), QStringLiteral("Durchsuchen"));
    EXPECT_EQ(b.Last(kUpdateLater), QStringLiteral("Später"));

    translator.RemoveForm(&a);
    EXPECT_FALSE(translator.IsRemembered(&a));
    log.clear();
    translator.SetLanguage(QStringLiteral("en"));
    EXPECT_EQ(log, QStringList { "b" });
}

TEST_F(TranslatorFixture, EmptyOrOversizedFileOnDiskLeavesTheEmbeddedTexts)
{
    ASSERT_TRUE(WriteBytes(SettingsFile("de.lng"), ""));
    EXPECT_EQ(translator.GetTranslationType(QStringLiteral("de")), tlftFile);
    EXPECT_TRUE(
        translator.GetLanguageFile(QStringLiteral("de")).contains(QStringLiteral("10003=Durchsuchen")));

    QByteArray big("[TfmMain]\n10003=Huge\n");
    big.append(QByteArray(kMaxLanguageFileBytes, ' '));
    ASSERT_TRUE(WriteBytes(SettingsFile("de.lng"), big));
    EXPECT_TRUE(
        translator.GetLanguageFile(QStringLiteral("de")).contains(QStringLiteral("10003=Durchsuchen")));
    EXPECT_TRUE(
        translator.GetLanguageFile(QStringLiteral("pl")).contains(QStringLiteral("10003=Przeglądaj")));
    EXPECT_TRUE(translator.GetLanguageFile(QStringLiteral("ja")).isEmpty());
}

TEST(TranslatorResources, NamesAndAvailability)
{
    EXPECT_EQ(TTolvaneTranslator::GetResourceLanguageName(QStringLiteral("en-ca")), QStringLiteral("EN_CA"));
    EXPECT_EQ(TTolvaneTranslator::GetResourceLanguageName(QStringLiteral("de")), QStringLiteral("DE"));
    EXPECT_EQ(TTolvaneTranslator::GetResourceLanguageName(QStringLiteral("a-b-c")), QStringLiteral("A_B-C"));
    EXPECT_EQ(TTolvaneTranslator::GetResourceLanguageFileName(QStringLiteral("en-ca")),
        QStringLiteral("LNG_EN_CA"));
    for (const char* code : { "de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk" })
        EXPECT_TRUE(TTolvaneTranslator::IsResourceLanguageFileAvailable(QString::fromLatin1(code))) << code;
    for (const char* code : { "fr-ca", "ja", "", "default", "EN_CA" })
        EXPECT_FALSE(TTolvaneTranslator::IsResourceLanguageFileAvailable(QString::fromLatin1(code))) << code;
}

TEST_F(TranslatorFixture, DefaultLanguageAndCountryComeFromTheCurrentLocale)
{
    translator.SetCurrentLocale(QLocale(QStringLiteral("de_AT")));
    EXPECT_EQ(translator.GetDefaultLanguage(), QStringLiteral("de-at"));
    EXPECT_EQ(translator.GetDefaultCountry(), QStringLiteral("at"));
    EXPECT_EQ(TTolvaneTranslator::GetLanguageForLocale(QLocale(QStringLiteral("pt_BR")), false),
        QStringLiteral("pt"));
    EXPECT_EQ(TTolvaneTranslator::GetLanguageForLocale(QLocale::c(), true), QStringLiteral("en"));
}

TEST_F(TranslatorFixture, StartLanguage)
{
    struct Case {
        const char* what;
        const char* installer; // null: variable unset
        const char* locale;
        const char* diskFile; // a language file put in the settings folder
        const char* expected;
    };
    const Case cases[] = {
        { "French (Canada) installer without fr-ca falls back to fr", "fr_CA", "en_US", nullptr, "fr" },
        { "installer locale with a dash", "fr-CA", "en_US", nullptr, "fr" },
        { "fr-ca on disk is taken with its country", "fr_CA", "en_US", "fr-ca.lng", "fr-ca" },
        { "installer beats the user's locale", "pl_PL", "de_DE", nullptr, "pl" },
        { "no installer: the user's locale with country", nullptr, "en_CA", nullptr, "en-ca" },
        { "no installer: the user's language", nullptr, "de_AT", nullptr, "de" },
        { "installer language without translation: the user's locale", "ja_JP", "uk_UA", nullptr, "uk" },
        { "installer value that names no locale", "not a locale", "ru_RU", nullptr, "ru" },
        { "nothing translated", nullptr, "ja_JP", nullptr, "default" },
    };
    for (const Case& c : cases) {
        TEnvGuard caseEnv;
        if (c.installer)
            caseEnv.Set("LEDGERLIFT_INSTALLER_LANGUAGE", c.installer);
        translator.SetCurrentLocale(QLocale(QString::fromLatin1(c.locale)));
        const QString disk = c.diskFile ? SettingsFile(c.diskFile) : QString();
        if (!disk.isEmpty()) {
            ASSERT_TRUE(WriteBytes(disk, "[TfmMain]\n10003=x\n"));
        }
        EXPECT_EQ(translator.GetDefaultAvailableLanguage(), QString::fromLatin1(c.expected)) << c.what;
        if (!disk.isEmpty())
            QFile::remove(disk);
    }
    EXPECT_EQ(translator.InstallerLanguageVariable(), QStringLiteral("LEDGERLIFT_INSTALLER_LANGUAGE"));
}

} // namespace

namespace {

// The process-wide translator is made once; this program has no other user
// of it, so its start language comes from the variable set here.
TEST(ProcessTranslator, CreatedOnceWithTheStartLanguage)
{
    TEnvGuard env;
    env.Set("LEDGERLIFT_INSTALLER_LANGUAGE", "pl_PL");
    TTolvaneTranslator& t = Translator();
    EXPECT_EQ(&t, &Translator());
    EXPECT_EQ(t.AppName(), QStringLiteral("Ledgerlift"));
    EXPECT_EQ(t.Language(), QStringLiteral("pl"));
}

} // namespace
