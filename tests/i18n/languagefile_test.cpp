#include "i18n/languagefile.h"

#include <gtest/gtest.h>

namespace {

QStringList Lines(const char* utf8)
{
    return SplitLanguageFileLines(QByteArray(utf8));
}

QStringList SectionOf(const TLanguageFileContent& c, const char* name)
{
    const QStringList* lines = c.Section(QString::fromUtf8(name));
    return lines ? *lines : QStringList { QStringLiteral("<no section>") };
}

TEST(LanguageFile, SplitsLinesWithOrWithoutBomAndCr)
{
    struct Case {
        const char* what;
        QByteArray data;
        QStringList lines;
    };
    const Case cases[] = {
        { "LF", "[a]\n1=x\n", { "[a]", "1=x" } },
        { "CR LF", "[a]\r\n1=x\r\n", { "[a]", "1=x" } },
        { "byte-order mark dropped", "\xEF\xBB\xBF[a]\r\n1=x", { "[a]", "1=x" } },
        { "no final break", "[a]\n1=x", { "[a]", "1=x" } },
        { "UTF-8 kept", "1=Übersetzung\n", { QStringLiteral("1=Übersetzung") } },
        { "blank lines kept for the caller", "1=x\n\n2=y\n", { "1=x", "", "2=y" } },
        { "empty file", "", {} },
        { "a mark in the middle is text", "1=a\xEF\xBB\xBF", { QStringLiteral("1=a\uFEFF") } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLanguageFileLines(c.data), c.lines) << c.what;
}

TEST(LanguageFile, InvalidUtf8NeitherThrowsNorLosesTheLine)
{
    const QStringList lines = SplitLanguageFileLines(QByteArray("1=a\xFF\xFE"
                                                                "b\n2=c\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1=a")));
    EXPECT_EQ(ParseLanguageLine(lines[1]).Value, QStringLiteral("c"));
}

TEST(LanguageFile, SectionHeaders)
{
    struct Case {
        const char* what;
        const char* line;
        bool header;
        const char* name;
    };
    const Case cases[] = {
        { "plain", "[TfmMain]", true, "TfmMain" },
        { "bracket anywhere", "text [TfmMain] more", true, "TfmMain" },
        { "no closing bracket runs to the end", "[TfmMain", true, "TfmMain" },
        { "a value with a bracket is a header too", "10003=Open [x]", true, "x" },
        { "closing bracket before the opening one is ignored", "a]b[c]", true, "c" },
        { "no bracket", "10003=Open", false, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSectionHeaderLine(QString::fromUtf8(c.line)), c.header) << c.what;
        EXPECT_EQ(SectionNameOfLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.name)) << c.what;
    }
}

TEST(LanguageFile, EntryKeysAndValues)
{
    struct Case {
        const char* what;
        const char* line;
        quint16 key;
        const char* value;
    };
    const Case cases[] = {
        { "plain", "10003=Browse", 10003, "Browse" },
        { "spaces around key and value are trimmed", "  10003  =   Open   ", 10003, "Open" },
        { "tab around the value", "10003=\tOpen\t", 10003, "Open" },
        { "value keeps later equals signs", "10066=a=b", 10066, "a=b" },
        { "empty value", "2=", 2, "" },
        { "key that is no number is 0", "abc=x", 0, "x" },
        { "key with a sign is no number", "+5=x", 0, "x" },
        { "key beyond 16 bits is 0", "65536=x", 0, "x" },
        { "largest key", "65535=x", 65535, "x" },
        { "no equals sign: key 0, no value", "10003 Browse", 0, "" },
        { "empty key", "=x", 0, "x" },
    };
    for (const Case& c : cases) {
        const TLanguageEntry e = ParseLanguageLine(QString::fromUtf8(c.line));
        EXPECT_EQ(e.Key, c.key) << c.what;
        EXPECT_EQ(e.Value, QString::fromUtf8(c.value)) << c.what;
    }
}

TEST(LanguageFile, LinesBeforeAnyHeaderFormTheDefaultSection)
{
    const auto c = TLanguageFileContent::Parse(Lines("10003=Open\n10015=Rows\n"));
    EXPECT_EQ(c.SectionNames(), QStringList { QString::fromLatin1(kDefaultSectionName) });
    EXPECT_EQ(SectionOf(c, kDefaultSectionName), (QStringList { "10003=Open", "10015=Rows" }));
}

TEST(LanguageFile, SectionsTwiceFirstWinsAndNamesIgnoreCase)
{
    const auto c
        = TLanguageFileContent::Parse(Lines("[TfmMain]\n1=first\n[tfmmain]\n1=second\n[Other]\n2=o\n"));
    EXPECT_EQ(c.SectionNames(), (QStringList { "TfmMain", "Other" }));
    EXPECT_EQ(SectionOf(c, "TFMMAIN"), QStringList { "1=first" });
}

TEST(LanguageFile, EmptySectionIsNotRecordedSoALaterOneOfTheNameCounts)
{
    const auto c = TLanguageFileContent::Parse(Lines("[TfmMain]\n\n   \n[Other]\n2=o\n[TfmMain]\n1=later\n"));
    EXPECT_EQ(c.SectionNames(), (QStringList { "Other", "TfmMain" }));
    EXPECT_EQ(SectionOf(c, "TfmMain"), QStringList { "1=later" });
}

TEST(LanguageFile, BlankLinesSkippedAndOtherLinesKeptRaw)
{
    const auto c = TLanguageFileContent::Parse(Lines("[a]\n\n  1 = x \n\t\nnot an entry\n"));
    EXPECT_EQ(SectionOf(c, "a"), (QStringList { "  1 = x ", "not an entry" }));
    EXPECT_EQ(c.Section(QStringLiteral("missing")), nullptr);
}

TEST(LanguageFile, NothingGivesNoSections)
{
    EXPECT_TRUE(TLanguageFileContent::Parse({}).IsEmpty());
    EXPECT_TRUE(TLanguageFileContent::Parse(Lines("\n\n[a]\n")).IsEmpty());
}

} // namespace
