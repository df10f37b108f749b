// Engine 1 writes most words' code points straight into their QString and
// sends the others through the UTF-8 round trip poppler-cpp's word list
// made; both ways must give the string that word list gave.

#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/engines/poppler/popplerwordtext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Poppler's text encoding is set up while a document is open.
class PopplerWordTextTest : public ::testing::Test {
protected:
    TPopplerDocument FOpen { QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/statement.pdf"), std::nullopt };
};

QString Units(std::initializer_list<char16_t> units)
{
    QString s;
    for (char16_t u : units)
        s.append(QChar(u));
    return s;
}

TEST_F(PopplerWordTextTest, PlainCodePointsComeOutAsTheRoundTripGivesThem)
{
    // Every code point in words of a few thousand, against the round trip.
    std::vector<unsigned int> word;
    int words = 0;
    for (unsigned int c = 0; c <= 0x10FFFF + 1; ++c) {
        if (c <= 0x10FFFF && IsPlainCodePoint(c))
            word.push_back(c);
        if (word.size() == 4096 || (c > 0x10FFFF && !word.empty())) {
            const QString direct = PopplerWordText(word);
            ASSERT_EQ(direct, PopplerWordTextThroughUtf8(word)) << "word ending at U+" << std::hex << c;
            ASSERT_EQ(direct, QString::fromUcs4(reinterpret_cast<const char32_t*>(word.data()), qsizetype(word.size())));
            word.clear();
            ++words;
        }
    }
    EXPECT_GT(words, 260);
}

TEST_F(PopplerWordTextTest, OtherCodePointsTakeTheRoundTrip)
{
    struct TCase {
        std::vector<unsigned int> chars;
        QString text;
    };
    const std::vector<TCase> cases = {
        { { 'a', 0, 'b' }, QStringLiteral("a") }, // a C string ends at 0
        { { 'a', 0xD800, 'b' }, QStringLiteral("a") }, // no UTF-8 for a surrogate: the conversion stops
        { { 'a', 0xDC00 }, QStringLiteral("a") },
        { { 'a', 0x110000, 'x' }, QStringLiteral("ax") }, // beyond Unicode: left out
        { { 0xFEFF, 'x' }, QStringLiteral("x") }, // a leading byte order mark is read as one
        { { 'x', 0xFEFF, 'y' }, Units({ u'x', 0xFEFF, u'y' }) },
        { { 0xFFFE, 'x' }, Units({ 0x7800 }) }, // ... and a reversed one turns the units round
        { { 'x', 0xFFFF }, Units({ u'x', 0xFFFF }) },
        { { 0xFDD0, 'z' }, Units({ 0xFDD0, u'z' }) },
        { { 0 }, QString() },
        { {}, QString() },
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(PopplerWordText(c.chars), c.text) << c.text.toStdString();
        EXPECT_EQ(PopplerWordTextThroughUtf8(c.chars), c.text);
    }
    EXPECT_EQ(PopplerWordText(std::vector<unsigned int> { 0x1F600, 'q' }), QStringLiteral("\U0001F600q"));
}

} // namespace
