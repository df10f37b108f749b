// The character page of engine 1 looks rectangles and points up through an
// index over the heights of its runs. Every answer must be the one a
// walk over all characters gives, in page order, whatever the boxes are.

#include "pdfparser/engines/poppler/characterpage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Every comparison with a NaN is false, so a box with a NaN edge fails the bounds tests of both
// walks below and a query with a NaN bound finds nothing.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The reference for TextInRectangle: a character counts when the centre of its box lies inside,
// edges included, however far the box itself sticks out. y grows upwards, so top is the larger
// value.
QString TextByWalk(const TCharacterPage& page, double left, double top, double right, double bottom)
{
    QString text;
    for (int i = 0; i < page.CharacterCount(); ++i) {
        const TEngineRect b = page.GetCharacterRectangle(i);
        const double x = (b.Left + b.Right) / 2;
        const double y = (b.Top + b.Bottom) / 2;
        if (x >= left && x <= right && y >= bottom && y <= top)
            text += page.GetCharacter(i);
    }
    return text;
}

// The reference for CharacterIndexAtPos. Here the whole box counts, widened by the tolerances, and
// where boxes overlap the first in page order wins.
int IndexByWalk(const TCharacterPage& page, double x, double y, double xTolerance, double yTolerance)
{
    for (int i = 0; i < page.CharacterCount(); ++i) {
        const TEngineRect r = page.GetCharacterRectangle(i);
        if (x >= r.Left - xTolerance && x <= r.Right + xTolerance && y >= r.Bottom - yTolerance
            && y <= r.Top + yTolerance)
            return i;
    }
    return -1;
}

// Splits the width evenly over code points, not UTF-16 units, so a surrogate pair gets one box.
// "ab0" at left 20, 30 wide, gives boxes 20-30, 30-40 and 40-50.
TEngineWord Word(const QString& text, double left, double bottom, double width, double height)
{
    TEngineWord w;
    w.Text = text;
    w.Box = { left, bottom + height, left + width, bottom };
    const qsizetype n = CodePointCount(text);
    for (qsizetype k = 0; k < n; ++k) {
        const double l = left + width * double(k) / double(n);
        w.CharBoxes.push_back({ l, bottom + height, l + width / double(n), bottom });
    }
    w.SpaceAfter = true;
    return w;
}

TEST(CharacterPage, LookupsAgreeWithAWalkOverEveryCharacter)
{
    // The fixed seed repeats the same number sequence on each run, so a round and query printed by
    // a failure can be reached again.
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> coordinate(0, 600);
    std::uniform_real_distribution<double> size(1, 30);
    for (int round = 0; round < 40; ++round) {
        std::vector<TEngineWord> words;
        // Lines of words, some overlapping the next line, plus a few odd
        // boxes: unknown character boxes, a tall one, unreadable ones.
        for (int line = 0; line < 30; ++line) {
            const double bottom = 800 - line * 12 - (line % 7 == 0 ? 6 : 0);
            for (double left = 20; left < 550; left += 40 + size(random))
                words.push_back(Word(QStringLiteral("ab%1").arg(line), left, bottom, 30, 10));
        }
        words[3].CharBoxes[1] = {};
        words.push_back(Word(QStringLiteral("TALL"), 100, 100, 50, 300));
        TEngineWord odd = Word(QStringLiteral("xy"), 300, 300, 10, 10);
        // The first box has a usable height but no x centre, the second a usable width but no y
        // centre, so each axis is tried on its own.
        odd.CharBoxes[0] = { kNaN, 310, 305, 300 };
        odd.CharBoxes[1] = { 305, kNaN, 310, kNaN };
        words.push_back(odd);
        // A character box reaching out of its word's box, far up into the
        // lines above and to the right.
        TEngineWord reaching = Word(QStringLiteral("pq"), 200, 150, 10, 10);
        // The word's box ends at 160 while this character lies at 650-700; an index built from
        // word boxes alone would miss it.
        reaching.CharBoxes[1] = { 205, 700, 320, 650 };
        words.push_back(reaching);
        const TCharacterPage page(words);

        for (int q = 0; q < 200; ++q) {
            const double l = coordinate(random), b = coordinate(random) + 200;
            // Every third rectangle is up to 300 high and spans many lines; the others are at most
            // 30 high and touch few.
            const double r = l + size(random) * 10, t = b + size(random) * (q % 3 == 0 ? 10 : 1);
            ASSERT_EQ(page.TextInRectangle(l, t, r, b), TextByWalk(page, l, t, r, b)) << round << "/" << q;
            const double x = coordinate(random), y = coordinate(random) + 200;
            // Zero tolerances test the bare box edges, both at once when q is a multiple of 20;
            // otherwise they run from 0.2 to 6.
            const double xt = q % 4 == 0 ? 0 : size(random) / 5, yt = q % 5 == 0 ? 0 : size(random) / 5;
            ASSERT_EQ(page.CharacterIndexAtPos(x, y, xt, yt), IndexByWalk(page, x, y, xt, yt)) << round << "/" << q;
        }
        for (const TEngineRect& r : { TEngineRect { 0, kInf, kInf, -kInf }, TEngineRect { kNaN, 900, 600, 0 },
                 TEngineRect { 0, kNaN, 600, 0 }, TEngineRect { -kInf, 900, kInf, 0 } })
            EXPECT_EQ(page.TextInRectangle(r.Left, r.Top, r.Right, r.Bottom),
                TextByWalk(page, r.Left, r.Top, r.Right, r.Bottom));
        for (double y : { kNaN, kInf, -kInf, 805.0 }) {
            EXPECT_EQ(page.CharacterIndexAtPos(40, y, 1, 1), IndexByWalk(page, 40, y, 1, 1));
            EXPECT_EQ(page.CharacterIndexAtPos(40, 805, 1, y), IndexByWalk(page, 40, 805, 1, y));
        }
    }
}

TEST(CharacterPage, CharactersAreCodePoints)
{
    // Five UTF-16 units but four characters: a, the pair, b and the lone surrogate. Counting units
    // would shift every index after the first.
    QString text = QStringLiteral("a\U00010400b");
    text.append(QChar(0xD801)); // a high surrogate without its pair
    const TCharacterPage page({ Word(text, 0, 0, 40, 10) });
    ASSERT_EQ(page.CharacterCount(), 4);
    EXPECT_EQ(CodePointCount(text), 4);
    EXPECT_EQ(page.GetCharacter(1), QStringLiteral("\U00010400"));
    EXPECT_EQ(page.GetCharacter(3), QString(QChar(0xFFFD))) << "read as QString::toUcs4 reads it";
    EXPECT_EQ(page.TextInRectangle(0, 10, 40, 0), QStringLiteral("a\U00010400b") + QChar(0xFFFD));
    EXPECT_EQ(page.TextOfCharacters(1, 4), QStringLiteral("\U00010400b") + QChar(0xFFFD));
    EXPECT_EQ(page.TextOfCharacters(-1, 9), page.TextInRectangle(0, 10, 40, 0)) << "clipped to the page";
    EXPECT_TRUE(page.TextOfCharacters(2, 2).isEmpty());
}

} // namespace
