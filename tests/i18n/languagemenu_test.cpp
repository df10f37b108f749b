#include "i18n/i18nfixture.h"
#include "i18n/languagemenu.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QList<TLanguageMenuItem> ItemsOfLanguage(const TLanguageMenu& menu, const QString& language)
{
    QList<TLanguageMenuItem> found;
    for (const TLanguageMenuItem& item : menu.Items) {
        if (item.Language.section(u'-', 0, 0) == language)
            found.append(item);
    }
    return found;
}

TEST(LocaleInfo, CaptionsWithAndWithoutCountry)
{
    struct Case {
        const char* what;
        const char* locale;
        bool captionCountry;
        const char* code;
        const char* caption;
    };
    const Case cases[] = {
        { "English (Canada) with country", "en_CA", true, "en-ca", "en - English ( Canada )" },
        { "English (Canada) without country", "en_CA", false, "en", "en - English" },
        { "American English is English too", "en_US", false, "en", "en - English" },
        { "French (Canada)", "fr_CA", true, "fr-ca", "fr - français ( Canada )" },
        { "German (Austria)", "de_AT", true, "de-at", "de - Deutsch ( Österreich )" },
        { "Ukrainian", "uk_UA", false, "uk", "uk - українська" },
        { "Portuguese (Brazil) without country", "pt_BR", false, "pt", "pt - português" },
    };
    for (const Case& c : cases) {
        const TMyLocaleInfo info = GetMyLocaleInfo(QLocale(QString::fromLatin1(c.locale)), c.captionCountry);
        EXPECT_EQ(info.CountryLanguage, QString::fromLatin1(c.code)) << c.what;
        EXPECT_EQ(info.Caption, QString::fromUtf8(c.caption)) << c.what;
    }
    const TMyLocaleInfo ca = GetMyLocaleInfo(QLocale(QStringLiteral("en_CA")), true);
    EXPECT_EQ(ca.Language, QStringLiteral("en"));
    EXPECT_EQ(ca.Country, QStringLiteral("ca"));
}

TEST(LocaleInfo, LocaleStringsFallBackToTheDefault)
{
    EXPECT_EQ(MyGetLocaleStr(
                  QLocale(QStringLiteral("de_AT")), TLocaleString::NativeCountryName, QStringLiteral("?")),
        QStringLiteral("Österreich"));
    EXPECT_EQ(MyGetLocaleStr(QLocale::c(), TLocaleString::NativeCountryName, QStringLiteral("?")),
        QStringLiteral("?"));
    EXPECT_EQ(MyGetLocaleStr(QLocale::c(), TLocaleString::CountryCode, QStringLiteral("none")),
        QStringLiteral("none"));
}

TEST(LanguageCodes, UsableShapes)
{
    struct Case {
        const char* code;
        bool usable;
    };
    const Case cases[]
        = { { "de", true }, { "en-ca", true }, { "es-419", true }, { "fil", true }, { "EN-CA", true },
              { "default", false }, { "", false }, { "d", false }, { "../de", false }, { "de/x", false },
              { "de-", false }, { "en_ca", false }, { "de .lng", false }, { "de-toolongpart", false } };
    for (const Case& c : cases)
        EXPECT_EQ(IsLanguageCodeUsable(QString::fromLatin1(c.code)), c.usable) << c.code;
}

class LanguageMenuTest : public TranslatorFixture { };

TEST_F(LanguageMenuTest, OneItemForEnglishCanadaAndOneForAllOtherEnglishLocales)
{
    const TLanguageMenu menu = BuildLanguageMenu(translator, SystemLocales());
    const QList<TLanguageMenuItem> english = ItemsOfLanguage(menu, QStringLiteral("en"));
    ASSERT_EQ(english.size(), 2);
    EXPECT_EQ(english[0].Caption, QStringLiteral("en - English"));
    EXPECT_EQ(english[0].Language, QStringLiteral("en"));
    EXPECT_EQ(english[1].Caption, QStringLiteral("en - English ( Canada )"));
    EXPECT_EQ(english[1].Language, QStringLiteral("en-ca"));
}

TEST_F(LanguageMenuTest, EveryEmbeddedLanguageOnceSortedAndOnlyTheCurrentTicked)
{
    translator.SetLanguage(QStringLiteral("PL"));
    const TLanguageMenu menu = BuildLanguageMenu(translator, SystemLocales());
    QStringList codes, captions;
    int ticked = 0;
    for (const TLanguageMenuItem& item : menu.Items) {
        codes.append(item.Language);
        captions.append(item.Caption);
        if (item.Checked) {
            ++ticked;
            EXPECT_EQ(item.Language, QStringLiteral("pl")) << "ticked without regard to case";
        }
    }
    EXPECT_EQ(codes, (QStringList { "de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk" }));
    EXPECT_EQ(ticked, 1);
    QStringList sorted = captions;
    std::sort(sorted.begin(), sorted.end(), CaptionLess);
    EXPECT_EQ(captions, sorted);
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()).size(), captions.size());
    EXPECT_FALSE(menu.SubmitEnabled) << "embedded Polish is no file on disk";
}

TEST_F(LanguageMenuTest, FileOnDiskEnablesSubmitAndAddsItsLanguage)
{
    ASSERT_TRUE(WriteBytes(SettingsFile("fr.lng"), "[TfmMain]\n10003=Disque\n"));
    ASSERT_TRUE(WriteBytes(SettingsFile("de-at.lng"), "[TfmMain]\n10003=Durchsuchen\n"));
    translator.SetLanguage(QStringLiteral("fr"));
    TLanguageMenu menu = BuildLanguageMenu(translator, SystemLocales());
    EXPECT_TRUE(menu.SubmitEnabled);
    const QList<TLanguageMenuItem> german = ItemsOfLanguage(menu, QStringLiteral("de"));
    ASSERT_EQ(german.size(), 2);
    EXPECT_EQ(german[1].Caption, QStringLiteral("de - Deutsch ( Österreich )"));

    translator.SetLanguage(QStringLiteral("de"));
    menu = BuildLanguageMenu(translator, SystemLocales());
    EXPECT_FALSE(menu.SubmitEnabled);
    translator.SetLanguage(QStringLiteral("default"));
    EXPECT_FALSE(BuildLanguageMenu(translator, SystemLocales()).SubmitEnabled);
}

TEST_F(LanguageMenuTest, LocalesWithoutAnyTranslationMakeNoItem)
{
    const QList<QLocale> locales { QLocale(QStringLiteral("ja_JP")), QLocale(QStringLiteral("en_GB")),
        QLocale(QStringLiteral("en_AU")) };
    const TLanguageMenu menu = BuildLanguageMenu(translator, locales);
    ASSERT_EQ(menu.Items.size(), 1);
    EXPECT_EQ(menu.Items[0].Caption, QStringLiteral("en - English"));
}

TEST_F(LanguageMenuTest, EditorListsExistingFirstWithoutThenWithCountry)
{
    const QList<TLanguageItem> existing = ExistingLanguageItems(translator, SystemLocales());
    QStringList codes;
    for (const TLanguageItem& item : existing)
        codes.append(item.Language);
    EXPECT_EQ(codes, (QStringList { "de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk" }));

    const QList<TLanguageItem> all = AllLanguageItems(SystemLocales());
    EXPECT_GE(IndexOfLanguage(all, QStringLiteral("de-at")), 0);
    EXPECT_GE(IndexOfLanguage(all, QStringLiteral("DE")), 0);
    EXPECT_GE(IndexOfLanguage(all, QStringLiteral("ja-jp")), 0);
    EXPECT_EQ(IndexOfLanguage(all, QStringLiteral("xx")), -1);
    QSet<QString> captions;
    for (const TLanguageItem& item : all)
        captions.insert(item.Caption);
    EXPECT_EQ(captions.size(), all.size());
}

TEST(NativeLanguageNames, TheNameMostLocalesOfTheLanguageUse)
{
    EXPECT_EQ(NativeLanguageName(QLocale::English), QStringLiteral("English"));
    EXPECT_EQ(NativeLanguageName(QLocale::German), QStringLiteral("Deutsch"));
    EXPECT_EQ(NativeLanguageName(QLocale::Spanish), QStringLiteral("español"));
    EXPECT_EQ(NativeLanguageName(QLocale::Russian), QStringLiteral("русский"));
}

} // namespace
