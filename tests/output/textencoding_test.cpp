// The code page of a locale, and text written in it: every character the
// code page holds as its byte, and nothing turned into "?".

#include "output/textencoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, TheLocalesLanguageChoosesItsCodePage)
{
    const std::pair<const char*, const char*> cases[] = {
        { "ru_RU", "WINDOWS-1251" }, { "uk_UA", "WINDOWS-1251" }, { "bg_BG", "WINDOWS-1251" },
        { "sr_RS", "WINDOWS-1251" }, { "sr_Latn_RS", "WINDOWS-1250" }, { "pl_PL", "WINDOWS-1250" },
        { "cs_CZ", "WINDOWS-1250" }, { "hu_HU", "WINDOWS-1250" }, { "el_GR", "WINDOWS-1253" },
        { "tr_TR", "WINDOWS-1254" }, { "he_IL", "WINDOWS-1255" }, { "ar_EG", "WINDOWS-1256" },
        { "lt_LT", "WINDOWS-1257" }, { "vi_VN", "WINDOWS-1258" }, { "th_TH", "WINDOWS-874" },
        { "de_DE", "WINDOWS-1252" }, { "en_US", "WINDOWS-1252" }, { "ja_JP", "WINDOWS-1252" },
    };
    for (const auto& [name, page] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LegacyCodePage(QLocale(QString::fromLatin1(name))), QByteArray(page));
    }
}

struct TEncodeCase {
    const char* what;
    QString text;
    QByteArray codePage;
    QByteArray bytes; // expected
    int unwritable;
};

TEST(TextEncoding, WritesTheCodePageOrUtf8WithABomButNeverAQuestionMark)
{
    const QByteArray bom("\xEF\xBB\xBF");
    const TEncodeCase cases[] = {
        { "Cyrillic in 1251", QStringLiteral(u"Оплата 5"), "WINDOWS-1251", QByteArray("\xCE\xEF\xEB\xE0\xF2\xE0 5"), 0 },
        { "Polish in 1250", QStringLiteral(u"Zażółć"), "WINDOWS-1250", QByteArray("Za\xBF\xF3\xB3\xE6"), 0 },
        { "Greek in 1253", QStringLiteral(u"Καφές"), "WINDOWS-1253", QByteArray("\xCA\xE1\xF6\xDD\xF2"), 0 },
        { "Cyrillic where 1252 is the code page", QStringLiteral(u"Оплата"), "WINDOWS-1252",
            bom + QStringLiteral(u"Оплата").toUtf8(), 6 },
        { "Polish beside Cyrillic in 1251", QStringLiteral(u"Оплата ż"), "WINDOWS-1251",
            bom + QStringLiteral(u"Оплата ż").toUtf8(), 1 },
        { "Japanese", QStringLiteral(u"日本 ok"), "WINDOWS-1252", bom + QStringLiteral(u"日本 ok").toUtf8(), 2 },
    };
    for (const TEncodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes;
        TEncodingOutcome outcome;
        ASSERT_TRUE(EncodeText(c.text, TTextEncoding::Ansi, bytes, &outcome, c.codePage));
        EXPECT_EQ(bytes.toHex(), c.bytes.toHex());
        EXPECT_EQ(outcome.unwritable, c.unwritable);
        EXPECT_EQ(outcome.wroteUtf8, c.unwritable > 0);
        EXPECT_EQ(outcome.codePage, c.codePage);
        EXPECT_FALSE(bytes.contains('?'));
    }
}

TEST(TextEncoding, Utf8IsWrittenWithoutABom)
{
    QByteArray bytes;
    ASSERT_TRUE(EncodeText(QStringLiteral(u"Оплата"), TTextEncoding::Utf8, bytes));
    EXPECT_EQ(bytes, QStringLiteral(u"Оплата").toUtf8());
}

// A file's text is converted a piece at a time: the bytes are those of the
// whole text at once wherever the pieces meet, also when a character
// written as a surrogate pair ("𝄞") or a lone surrogate falls on the seam,
// and in the code page (which converts from the UTF-8).
TEST(TextEncoding, ALongTextIsWrittenAsIfConvertedAtOnce)
{
    constexpr qsizetype kSeam = qsizetype(1) << 16;
    const QString pair = QStringLiteral(u"\U0001D11E");
    const QString lone(QChar(0xD800));
    const struct {
        const char* what;
        qsizetype at;  // where the special text starts
        QString special;
    } cases[] = {
        { "a pair across the seam", kSeam - 1, pair },
        { "a pair just before the seam", kSeam - 2, pair },
        { "a lone high surrogate before the seam", kSeam - 1, lone },
        { "a lone high surrogate at the end", 3 * kSeam - 1, lone },
        { "two letters across the second seam", 2 * kSeam - 1, QStringLiteral(u"éü") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = QString(c.at, u'a') + c.special;
        if (text.size() < 3 * kSeam)
            text += QString(3 * kSeam - text.size(), u'b');
        QByteArray bytes;
        ASSERT_TRUE(EncodeText(text, TTextEncoding::Utf8, bytes));
        EXPECT_EQ(bytes, text.toUtf8());
    }
    QString latin = QString(kSeam - 1, u'a') + QStringLiteral(u"é") + QString(10, u'b');
    QByteArray bytes;
    TEncodingOutcome outcome;
    ASSERT_TRUE(EncodeText(latin, TTextEncoding::Ansi, bytes, &outcome, "WINDOWS-1252"));
    EXPECT_EQ(outcome.unwritable, 0);
    EXPECT_EQ(bytes, QByteArray(kSeam - 1, 'a') + QByteArray("\xE9") + QByteArray(10, 'b'));
}

// A file's lines are encoded one by one: the bytes are those of the joined
// text, in UTF-8 and in the code page (with its fall-back to UTF-8), also
// where a line ends or starts with half a surrogate pair.
TEST(TextEncoding, LinesAreWrittenAsTheirJoinedText)
{
    const QString end = QStringLiteral("\r\n");
    const QStringList cases[] = {
        {},
        { QString() },
        { QStringLiteral(u"Date;Amount"), QStringLiteral(u"01/02/2026;12.50") },
        { QStringLiteral(u"Caf\u00E9;1"), QStringLiteral(u"\u20AC 5"), QString() },
        { QStringLiteral(u"a") + QChar(0xD800), QString(QChar(0xDC00)) + QStringLiteral(u"b") },
        { QStringLiteral(u"\U0001D11E;\u041E") },
    };
    for (const QStringList& lines : cases) {
        SCOPED_TRACE(lines.join(u'|').toStdString());
        QString joined;
        for (const QString& l : lines)
            joined += l + end;
        for (const TTextEncoding encoding : { TTextEncoding::Utf8, TTextEncoding::Ansi }) {
            QByteArray expected;
            QByteArray bytes;
            TEncodingOutcome expectedOutcome;
            TEncodingOutcome outcome;
            ASSERT_TRUE(EncodeText(joined, encoding, expected, &expectedOutcome, "WINDOWS-1252"));
            ASSERT_TRUE(EncodeLines(lines, end, encoding, bytes, &outcome, "WINDOWS-1252"));
            EXPECT_EQ(bytes, expected);
            EXPECT_EQ(outcome.unwritable, expectedOutcome.unwritable);
            EXPECT_EQ(outcome.wroteUtf8, expectedOutcome.wroteUtf8);
        }
    }
}

} // namespace
