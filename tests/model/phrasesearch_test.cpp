#include "model/phrasesearch.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Every answer is compared with QString's own case-insensitive search and
// removal, which the description clean-up has always used.
void ExpectSameAsQString(const QString& text, const QString& phrase, const char* what)
{
    const TPhrase p(phrase);
    const TFoldedText folded(text);
    for (qsizetype from = 0; from <= text.size() + 1; ++from)
        EXPECT_EQ(p.IndexIn(folded, from), text.indexOf(phrase, from, Qt::CaseInsensitive)) << what << ", from " << from;
    TFoldedText removed(text);
    p.RemoveFrom(removed);
    QString expected = text;
    expected.remove(phrase, Qt::CaseInsensitive);
    EXPECT_EQ(removed.Text(), expected) << what;
}

TEST(PhraseSearch, AgreesWithQStringOnCaseRules)
{
    struct Case {
        const char* what;
        QString text;
        QString phrase;
    };
    const Case cases[] = {
        { "ASCII letters in any case", "Ach Debit ach debit ACH DEBIT", "ach DEBIT" },
        { "Kelvin sign folds to k", "\u212AIOSK kiosk", "KIOSK" },
        { "long s folds to s", "\u017FHOP shop", "SHOP" },
        { "sharp s is not ss", "STRA\u00DFE STRASSE", "strasse" },
        { "accented phrase, other case", "CAF\u00C9 caf\u00e9", "Caf\u00E9" },
        { "dotted capital I is not i", "\u0130NC inc", "INC" },
        { "letters beyond the BMP", "\U00010400\U00010428 x", "\U00010428" },
        { "overlapping occurrences: leftmost first", "aaaaa", "AA" },
        { "single character", "a*b**c", "*" },
        { "phrase longer than the text", "ab", "ABC" },
        { "empty phrase", "abc", "" },
        { "empty text", "", "abc" },
        { "digits and punctuation", "REF NO. 12 ref no. 34", "REF NO." },
    };
    for (const Case& c : cases)
        ExpectSameAsQString(c.text, c.phrase, c.what);
}

TEST(PhraseSearch, AgreesWithQStringOnRandomTextsAfterEdits)
{
    // Units chosen to collide under case folding, with surrogates and
    // characters outside ASCII among them.
    const char16_t units[] = { u'a', u'A', u'b', u'B', u' ', u'k', u'K', 0x212A, u's', u'S', 0x017F, 0x00DF,
        0x00E9, 0x00C9, 0xD801, 0xDC00, 0xDC28, u'-' };
    std::mt19937 random(20241214);
    std::uniform_int_distribution<size_t> pick(0, std::size(units) - 1);
    const auto randomText = [&](int maxLength) {
        QString s;
        const int length = int(random() % unsigned(maxLength + 1));
        for (int i = 0; i < length; ++i)
            s.append(QChar(units[pick(random)]));
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(16);
        const QString first = randomText(3);
        const QString second = randomText(3);
        const QString with = randomText(2);
        SCOPED_TRACE(round);
        ExpectSameAsQString(text, first, "fresh text");

        // A removal, then a replacement, then another search.
        TFoldedText folded(text);
        TPhrase(first).RemoveFrom(folded);
        QString expected = text;
        expected.remove(first, Qt::CaseInsensitive);
        ASSERT_EQ(folded.Text(), expected);
        const qsizetype at = expected.isEmpty() ? 0 : qsizetype(random() % unsigned(expected.size()));
        folded.Replace(at, 1, with);
        expected.replace(at, 1, with);
        ASSERT_EQ(folded.Text(), expected);
        EXPECT_EQ(TPhrase(second).IndexIn(folded), expected.indexOf(second, 0, Qt::CaseInsensitive))
            << "after edits";
    }
}

TEST(PhraseSearch, ListAppliesPhrasesInOrder)
{
    const TPhraseList list = { QStringLiteral("CCD DEPOSIT"), QStringLiteral("CCD DEBIT") };
    TFoldedText text(QStringLiteral("CCD DCCD DEPOSITEBIT x"));
    for (const TPhrase& p : list)
        p.RemoveFrom(text);
    EXPECT_EQ(text.Text(), QStringLiteral(" x")) << "removing the first phrase closes up the second";
}

} // namespace
