#include "i18n/i18nfixture.h"
#include "i18n/translationtable.h"

#include <gtest/gtest.h>

namespace {

QString Cell(const TTranslationTableModel& m, int row, int col)
{
    return m.data(m.index(row, col)).toString();
}

QStringList Column(const TTranslationTableModel& m, int col)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.append(Cell(m, r, col));
    return out;
}

const QStringList kBase { "[TfmMain]", "10003=Durchsuchen", "10015=Buchungen", "[credits]", "1=Team" };

TEST(TranslationTable, FirstColumnShowsTheBaseTextOfTheSameKeyAndSection)
{
    TTranslationTableModel m;
    m.SetLines({ "[TfmMain]", "10003 = Browse", "", "10099=Only here", "1=not credits", "note", "[credits]",
                   "1=Me" },
        kBase);
    EXPECT_EQ(Column(m, TTranslationTableModel::ColOriginal),
        (QStringList {
            "[TfmMain]", "Durchsuchen", "Only here", "not credits", "note", "[credits]", "Team" }));
    EXPECT_EQ(Column(m, TTranslationTableModel::ColTranslation),
        (QStringList { "[TfmMain]", "Browse", "Only here", "not credits", "note", "[credits]", "Me" }));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Original"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Translation"));
}

TEST(TranslationTable, OnlyTranslationsOfEntriesAreEditable)
{
    TTranslationTableModel m;
    m.SetLines({ "[TfmMain]", "10003=Browse", "note" }, {});
    struct Case {
        const char* what;
        int row, col;
        bool editable;
    };
    const Case cases[] = {
        { "section header", 0, 1, false },
        { "entry translation", 1, 1, true },
        { "entry original", 1, 0, false },
        { "line without equals sign", 2, 1, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(m.flags(m.index(c.row, c.col)) & Qt::ItemIsEditable), c.editable) << c.what;
    EXPECT_FALSE(m.setData(m.index(0, 1), QStringLiteral("[Other]")));
    EXPECT_FALSE(m.setData(m.index(1, 0), QStringLiteral("x")));
    EXPECT_FALSE(m.Dirty());
}

TEST(TranslationTable, EditSetsDirtyAndLoadKeepsIt)
{
    TTranslationTableModel m;
    m.SetLines({ "[TfmMain]", "10003=Browse" }, {});
    EXPECT_TRUE(m.setData(m.index(1, 1), QStringLiteral("Browse")));
    EXPECT_FALSE(m.Dirty()) << "the same text is no edit";
    EXPECT_TRUE(m.setData(m.index(1, 1), QStringLiteral("Öffnen")));
    EXPECT_TRUE(m.Dirty());
    m.SetLines({ "[TfmMain]", "10003=Browse" }, {});
    EXPECT_TRUE(m.Dirty());
    EXPECT_EQ(Cell(m, 1, 1), QStringLiteral("Browse"));
}

TEST(TranslationTable, LinesToSave)
{
    TTranslationTableModel m;
    m.SetLines({ "[TfmMain]", "  10003 = Browse ", "note", "[credits]", "2=" }, {});
    m.setData(m.index(1, 1), QStringLiteral("Öffnen"));
    m.setData(m.index(4, 1), QStringLiteral("me@example.org"));
    EXPECT_EQ(
        m.Lines(), (QStringList { "[TfmMain]", "10003=Öffnen", "note", "[credits]", "2=me@example.org" }));
}

TEST(TranslationTable, AnEditCannotBreakTheFile)
{
    TTranslationTableModel m;
    m.SetLines({ "[TfmMain]", "10003=Browse", "10015=Rows" }, {});
    m.setData(m.index(1, 1), QStringLiteral("Open [new]\r\n[TfmSelfUpdate]"));
    const TLanguageFileContent c = TLanguageFileContent::Parse(m.Lines());
    EXPECT_EQ(c.SectionNames(), QStringList { "TfmMain" });
    ASSERT_NE(c.Section(QStringLiteral("TfmMain")), nullptr);
    EXPECT_EQ(c.Section(QStringLiteral("TfmMain"))->size(), 2);
    EXPECT_EQ(ParseLanguageLine(c.Section(QStringLiteral("TfmMain"))->first()).Value,
        QStringLiteral("Open (new)  (TfmSelfUpdate)"));
}

class TranslationTableLoad : public TranslatorFixture { };

TEST_F(TranslationTableLoad, LoadRules)
{
    ASSERT_TRUE(WriteBytes(SettingsFile("de-ch.lng"), "[TfmMain]\n10003=Durchsuchen CH\n"));
    ASSERT_TRUE(WriteBytes(SettingsFile("it-ch.lng"), ""));
    struct Case {
        const char* what;
        const char* base;
        const char* target;
        const char* row1Original;
        const char* row1Translation;
    };
    const Case cases[] = {
        { "target without translation shows the base in both columns", "de", "de-at", "Durchsuchen",
            "Durchsuchen" },
        { "target with a translation shows its texts beside the base", "de", "de-ch", "Durchsuchen",
            "Durchsuchen CH" },
        { "edit mode: base and target the same", "fr", "fr", "Parcourir", "Parcourir" },
        { "an empty target file takes the base lines", "pl", "it-ch", "Przeglądaj", "Przeglądaj" },
        { "no base: the target's own texts in both", "ja", "de-ch", "Durchsuchen CH", "Durchsuchen CH" },
    };
    for (const Case& c : cases) {
        TTranslationTableModel m;
        m.Load(translator, QString::fromLatin1(c.base), QString::fromLatin1(c.target));
        ASSERT_GE(m.rowCount(), 2) << c.what;
        EXPECT_EQ(Cell(m, 0, 1), QStringLiteral("[TfmMain]")) << c.what;
        EXPECT_EQ(Cell(m, 1, 0), QString::fromUtf8(c.row1Original)) << c.what;
        EXPECT_EQ(Cell(m, 1, 1), QString::fromUtf8(c.row1Translation)) << c.what;
    }
    TTranslationTableModel none;
    none.Load(translator, QStringLiteral("ja"), QStringLiteral("ko"));
    EXPECT_EQ(none.rowCount(), 0);
}

} // namespace
