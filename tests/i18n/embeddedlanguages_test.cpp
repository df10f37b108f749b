// Checks every embedded language file: it is valid UTF-8, parses, carries
// exactly the keys this program's windows read, and is a real translation.

#include "i18n/languagefile.h"
#include "i18n/languagekeys.h"
#include "i18n/translator.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

using namespace LanguageKeys;

const char* const kEmbedded[] = { "de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk" };
const char* const kTranslated[] = { "de", "es", "fr", "it", "pl", "pt", "ru", "uk" };

// Texts that are the same word in the language as in English.
const QSet<QString>& SameInEveryLanguage()
{
    static const QSet<QString> words { QStringLiteral("OK"), QStringLiteral("PDF"), QStringLiteral("CSV"),
        // Italian names the File menu with the English word.
        QStringLiteral("File"),
        // The targets named after the programs and file kinds they write for.
        QStringLiteral("XLSX Excel"), QStringLiteral("XLS Excel"), QStringLiteral("CSV Quickbooks Online"),
        QStringLiteral("CSV Xero"), QStringLiteral("Quicken Mac (CSV Mint)"), QStringLiteral("POSH"),
        QStringLiteral("OFX"), QStringLiteral("QFX"), QStringLiteral("QIF"), QStringLiteral("CAMT.053"),
        QStringLiteral("Beancount") };
    return words;
}

QByteArray EmbeddedBytes(const char* code)
{
    QFile f(QLatin1String(kLanguageResourceFolder) + ResourceLanguageFileName(QString::fromLatin1(code)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using TKeyValues = QHash<quint16, QString>;

// The entries of each section, failing the test on a duplicate key or a
// line that is not an entry.
QHash<QString, TKeyValues> Entries(const char* code)
{
    const TLanguageFileContent content
        = TLanguageFileContent::Parse(SplitLanguageFileLines(EmbeddedBytes(code)));
    QHash<QString, TKeyValues> sections;
    for (const QString& name : content.SectionNames()) {
        TKeyValues& values = sections[name.toLower()];
        for (const QString& line : *content.Section(name)) {
            const TLanguageEntry e = ParseLanguageLine(line);
            EXPECT_NE(e.Key, 0) << code << ": not an entry: " << line.toStdString();
            EXPECT_FALSE(values.contains(e.Key)) << code << ": key twice: " << e.Key;
            values.insert(e.Key, e.Value);
        }
    }
    return sections;
}

struct TSectionKeys {
    const char* name;
    QList<quint16> keys;
};

QList<TSectionKeys> RequiredSections()
{
    return { { kMainSection, MainKeys() }, { kSelfUpdateSection, SelfUpdateKeys() },
        { kSelfTranslateSection, SelfTranslateKeys() } };
}

TEST(EmbeddedLanguages, ValidUtf8WithoutByteOrderMark)
{
    for (const char* code : kEmbedded) {
        const QByteArray bytes = EmbeddedBytes(code);
        ASSERT_FALSE(bytes.isEmpty()) << code;
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(bytes);
        EXPECT_FALSE(decoder.hasError()) << code;
        EXPECT_FALSE(text.contains(QChar(0xFFFD))) << code;
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << code;
    }
}

TEST(EmbeddedLanguages, EverySectionHasExactlyItsKeysWithText)
{
    for (const char* code : kEmbedded) {
        const QHash<QString, TKeyValues> sections = Entries(code);
        for (const TSectionKeys& s : RequiredSections()) {
            const TKeyValues values = sections.value(QString::fromLatin1(s.name).toLower());
            for (const quint16 key : s.keys)
                EXPECT_FALSE(values.value(key).isEmpty()) << code << " [" << s.name << "] " << key;
            const QSet<quint16> required(s.keys.begin(), s.keys.end());
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                EXPECT_TRUE(required.contains(it.key()))
                    << code << " [" << s.name << "] unknown key " << it.key();
        }
        EXPECT_FALSE(sections.value(QString::fromLatin1(kCreditsSection)).value(kCreditsTranslator).isEmpty())
            << code;
        EXPECT_TRUE(sections.value(QString::fromLatin1(kCreditsSection)).contains(kCreditsContact)) << code;
    }
}

TEST(EmbeddedLanguages, NoTranslationRepeatsTheEnglishText)
{
    const QHash<QString, TKeyValues> english = Entries("en");
    for (const char* code : kTranslated) {
        const QHash<QString, TKeyValues> sections = Entries(code);
        for (const TSectionKeys& s : RequiredSections()) {
            const QString name = QString::fromLatin1(s.name).toLower();
            for (const quint16 key : s.keys) {
                const QString value = sections.value(name).value(key);
                if (SameInEveryLanguage().contains(value))
                    continue;
                EXPECT_NE(value.compare(english.value(name).value(key), Qt::CaseInsensitive), 0)
                    << code << " [" << s.name << "] " << key
                    << " repeats the English text: " << value.toStdString();
            }
        }
    }
}

TEST(EmbeddedLanguages, PlaceholdersMatchTheEnglishText)
{
    const QHash<QString, TKeyValues> english = Entries("en");
    for (const char* code : kEmbedded) {
        const QHash<QString, TKeyValues> sections = Entries(code);
        for (auto s = english.cbegin(); s != english.cend(); ++s) {
            for (auto e = s->cbegin(); e != s->cend(); ++e) {
                const QString value = sections.value(s.key()).value(e.key());
                EXPECT_EQ(value.count(QStringLiteral("%s")), e.value().count(QStringLiteral("%s")))
                    << code << " " << e.key();
                EXPECT_EQ(value.count(u'%'), e.value().count(u'%')) << code << " " << e.key();
            }
        }
    }
}

TEST(EmbeddedLanguages, EnglishTextsAndCanadianChequeWording)
{
    const QHash<QString, TKeyValues> en = Entries("en");
    const QHash<QString, TKeyValues> ca = Entries("en-ca");
    const QString main = QString::fromLatin1(kMainSection).toLower();
    EXPECT_EQ(en[main].value(kMainOpenAfterSave), QStringLiteral("Open after conversion"));
    EXPECT_EQ(en[main].value(kMainAllFiles), QStringLiteral("All Files"));
    EXPECT_EQ(en[main].value(10062), QStringLiteral("Doc/Check #"));
    EXPECT_EQ(ca[main].value(10062), QStringLiteral("Doc/Cheque #"));
    EXPECT_TRUE(ca[main].value(10451).contains(QStringLiteral("cheque")));
    EXPECT_EQ(en[QString::fromLatin1(kSelfTranslateSection).toLower()].value(kEditorTitle),
        QStringLiteral("Translate yourself! (Thank you in advance!)"));
    for (auto it = ca[main].cbegin(); it != ca[main].cend(); ++it)
        EXPECT_FALSE(it.value().contains(QStringLiteral("Doc/Check"))) << it.key();
}

} // namespace
