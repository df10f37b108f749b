// The date recogniser's text helpers that stand in for Qt's own calls must
// answer as those calls do.

#include "recognition/datetext.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(DateText, UpperCasedAsQString)
{
    const char16_t units[] = { u'a', u'z', u'A', u'Z', u'm', u'1', u' ', u'/', u'`', u'{', 0x00DF, 0x00E9, 0x0131,
        0x017F, 0xD801, 0xDC28, 0x00FF };
    std::mt19937 random(9);
    std::uniform_int_distribution<size_t> pick(0, std::size(units) - 1);
    for (int round = 0; round < 2000; ++round) {
        QString s;
        // Lengths run from 0 to 9, so empty texts are compared too.
        const int length = int(random() % 10);
        for (int i = 0; i < length; ++i)
            s.append(QChar(units[pick(random)]));
        ASSERT_EQ(DateText::UpperCased(s), s.toUpper()) << round;
    }
}

TEST(DateText, FindAsQString)
{
    // Few different characters, so that needles of up to three are often really found, and near
    // misses are frequent.
    const char16_t units[] = { u'a', u'b', u'A', u' ', u'/' };
    std::mt19937 random(10);
    std::uniform_int_distribution<size_t> pick(0, std::size(units) - 1);
    const auto text = [&](int maxLength) {
        QString s;
        const int length = int(random() % unsigned(maxLength + 1));
        for (int i = 0; i < length; ++i)
            s.append(QChar(units[pick(random)]));
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        const QString hay = text(12);
        const QString needle = text(3);
        // Includes the position just behind the last character, where an empty needle is still
        // found but any other gives -1.
        for (qsizetype from = 0; from <= hay.size(); ++from)
            ASSERT_EQ(DateText::Find(hay, needle, from), hay.indexOf(needle, from)) << round;
    }
}

TEST(DateText, LetterSetOnlyRulesOutWordsThatCannotBeThere)
{
    struct Case {
        const char* what;
        QString text;
        bool folded;
        QString word;
        bool mayHold;
    };
    // A false answer is certain, a true one is not: only letters are checked, so "1/2" may be in
    // "1" as far as the set can tell. An empty word is never ruled out.
    const Case cases[] = {
        { "all letters there", "THU JAN 15", false, "THU", true },
        { "a letter missing", "THU JAN 15", false, "EST", false },
        { "exact: case counts", "thu", false, "THU", false },
        { "folded: case does not count", "THU", true, "thu", true },
        { "folded: the long s is an s", QStringLiteral(u"\u017FAT"), true, "sat", true },
        { "other characters are not checked", "1", false, "1/2", true },
        { "empty word", "", false, "", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateText::TLetterSet(c.text, c.folded).MayHold(c.word), c.mayHold) << c.what;
}

} // namespace
