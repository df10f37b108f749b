#include "model/textnormalize.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* what;
    QString input;
    QString expected;
};

class NormalizeTextCases : public ::testing::TestWithParam<TextCase> { };

TEST_P(NormalizeTextCases, Rewrites)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(NormalizeText(c.input), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Model, NormalizeTextCases,
    ::testing::Values(
        TextCase { "middle dot becomes a dash", QStringLiteral(u"A\u00B7B"), QStringLiteral("A-B") },
        TextCase { "bullet becomes a dash", QStringLiteral(u"\u2022 Item"), QStringLiteral("- Item") },
        TextCase { "left quotation mark becomes an apostrophe", QStringLiteral(u"JOE\u2018S"),
            QStringLiteral("JOE'S") },
        TextCase { "escaped ampersand between words", QStringLiteral("Tom &amp; Jerry"),
            QStringLiteral("Tom and Jerry") },
        TextCase { "escaped ampersand inside a word", QStringLiteral("AT&amp;T"), QStringLiteral("ATandT") },
        TextCase { "case is ignored", QStringLiteral("B &AMP; Q"), QStringLiteral("B and Q") },
        TextCase { "every occurrence", QStringLiteral(u"a\u2022b\u2022c &amp; d &amp; e"),
            QStringLiteral("a-b-c and d and e") },
        TextCase { "a plain ampersand stays", QStringLiteral("B & Q"), QStringLiteral("B & Q") },
        TextCase { "right quotation mark stays", QStringLiteral(u"JOE\u2019S"), QStringLiteral(u"JOE\u2019S") },
        TextCase { "empty", QString(), QString() }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TrimBlanks, RemovesBlanksAndControlCharactersAtBothEnds)
{
    EXPECT_EQ(TrimBlanks(QStringLiteral(" \t A B \r\n")), QStringLiteral("A B"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(TrimBlanks(QString()), QString());
    // A no-break space is text, not a blank.
    EXPECT_EQ(TrimBlanks(QStringLiteral(u"\u00A0X ")), QStringLiteral(u"\u00A0X"));
}

TEST(RemovePhrases, RemovesEveryOccurrenceInListOrderIgnoringCase)
{
    QString s = QStringLiteral("ach debit ACH DEBIT shop Debit");
    RemovePhrases(s, { QStringLiteral("ACH DEBIT"), QStringLiteral("debit") });
    EXPECT_EQ(s, QStringLiteral("  shop "));
}

} // namespace
