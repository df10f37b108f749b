// What a page keeps of its raw pieces after the merging: the lines the
// balance facts, the statement's date and the printed currency are read
// from, with the lines around them those readers look at, and nothing of
// the plain rows. Each page is built twice from the same pieces, once
// thinned: the readers must find the same on both.

#include "pdfparser/pageafterparse.h"

#include "pdfparser/balance/balancefind.h"
#include "pdfparser/elements/currencyhint.h"
#include "pdfparser/elements/textline.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/period/statementdate.h"
#include "statementparser_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLineStep = 60;

struct TPiece {
    int line;  // place of the printed line on the page, from 0
    int left;
    QString text;
    int height = 40;
    int dy = 0;  // units below the printed line's top
};

// A transaction row: nothing on it is a label.
std::vector<TPiece> Row(int line)
{
    return { { line, 100, u"01/02/2026"_s }, { line, 400, u"Coffee shop Main"_s }, { line, 1500, u"12.50"_s },
        { line, 1900, u"987.50"_s } };
}

// Raw pieces of one page, merged as the extractor merges them.
TPageList Merged(const std::vector<TPiece>& pieces, bool thinned)
{
    TPageList pages;
    pages.push_back(MakePage(1));
    for (const TPiece& p : pieces) {
        PutChar(*pages.back(), p.text,
            { .top = 200 + p.line * kLineStep + p.dy, .left = p.left, .width = 20 * int(p.text.size()),
                .height = p.height });
    }
    TPDFExtractor::PostParse(pages, {}, thinned ? TPDFPageMergedCallback(DropUnreadPieces) : TPDFPageMergedCallback());
    return pages;
}

QStringList LineTexts(const TPage& page)
{
    QStringList out;
    for (const auto& line : page.Lines) {
        QStringList words;
        for (const TTextElement* e : line->Texts)
            words << e->Value();
        out << words.join(u'|');
    }
    return out;
}

// Every element a line holds is one of the page's raw pieces, and the page
// holds no piece that no line holds.
void ExpectLinesHoldThePieces(const TPage& page)
{
    std::set<const TTextElement*> pieces;
    for (const auto& c : page.Chars)
        pieces.insert(c.get());
    std::size_t held = 0;
    for (const auto& line : page.Lines) {
        for (const TTextElement* e : line->Texts)
            EXPECT_TRUE(pieces.count(e)) << e->Value().toStdString();
        held += line->Texts.size();
        EXPECT_TRUE(!line->AmountText || pieces.count(line->AmountText));
        EXPECT_TRUE(!line->DateText || pieces.count(line->DateText));
    }
    EXPECT_EQ(held, page.Chars.size());
}

void ExpectSameFacts(const std::vector<TBalanceFactAt>& a, const std::vector<TBalanceFactAt>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Fact, b[i].Fact) << i;
        EXPECT_EQ(a[i].Value, b[i].Value) << i;
        EXPECT_EQ(a[i].Last, b[i].Last) << i;
        EXPECT_EQ(a[i].Top, b[i].Top) << i;
        EXPECT_EQ(a[i].Number, b[i].Number) << i;
    }
}

class PageAfterParseTest : public ParserTest {
};

// A page of rows with, among them, a box of labels whose values stand
// three lines under them, a label whose value is delivered as the line
// above it, a statement date under its label, a currency code alone, and a
// closing balance on the last line.
std::vector<TPiece> StatementPage()
{
    std::vector<TPiece> pieces;
    const auto add = [&pieces](std::vector<TPiece> more) { pieces.insert(pieces.end(), more.begin(), more.end()); };
    const auto rows = [&add](int from, int to) {
        for (int line = from; line < to; ++line)
            add(Row(line));
    };
    rows(0, 10);
    add({ { 10, 100, u"Previous balance"_s }, { 10, 1500, u"New balance"_s } });
    add({ { 11, 100, u"Details follow"_s } });
    add({ { 12, 100, u"see below"_s } });
    add({ { 13, 100, u"1,000.00"_s }, { 13, 1500, u"1,200.00"_s } });
    rows(14, 24);
    // A value printed beside a label three times its height: delivered as a
    // line of its own, before the label's.
    add({ { 24, 1500, u"2,500.00"_s }, { 24, 100, u"Closing balance"_s, 120, 10 } });
    rows(27, 37);
    // The date under its label, with an address line at the label's height
    // that a page read from its image delivers as a line of its own between
    // them, and the amount due beside the date.
    add({ { 37, 100, u"Statement date"_s }, { 37, 900, u"High Street"_s, 40, 30 } });
    add({ { 38, 100, u"02/01/2026"_s }, { 38, 1500, u"1,234.56"_s } });
    rows(39, 49);
    add({ { 49, 100, u"Amounts in EUR"_s } });
    rows(50, 60);
    add({ { 60, 100, u"Closing balance"_s }, { 60, 1500, u"1,212.50"_s } });
    return pieces;
}

TEST_F(PageAfterParseTest, TheReadersFindTheSameOnTheThinnedPage)
{
    const TPageList whole = Merged(StatementPage(), false);
    const TPageList thinned = Merged(StatementPage(), true);
    EXPECT_LT(thinned[0]->Lines.size(), whole[0]->Lines.size());
    ExpectLinesHoldThePieces(*thinned[0]);
    EXPECT_LT(thinned[0]->Chars.size(), whole[0]->Chars.size() / 2) << "the rows' pieces go";

    const std::vector<TBalanceFactAt> facts = ReadBalanceFacts(whole);
    ExpectSameFacts(facts, ReadBalanceFacts(thinned));
    // The readers found what the page prints, so the comparison means
    // something: the box's values three lines down, the value beside the
    // tall label, the last line's balance.
    std::vector<double> values;
    for (const TBalanceFactAt& f : facts) {
        if (f.Fact == TBalanceFact::Opening || f.Fact == TBalanceFact::Closing)
            values.push_back(f.Value);
    }
    EXPECT_EQ(values, (std::vector<double> { 1000, 1200, 2500, 1212.5 }));

    const double date = FindStatementDate(whole);
    EXPECT_EQ(date, FindStatementDate(thinned));
    EXPECT_GT(date, 0);

    // Merged elements are untouched: the walk reads those.
    ASSERT_EQ(whole[0]->Texts.size(), thinned[0]->Texts.size());
    for (std::size_t i = 0; i < whole[0]->Texts.size(); ++i)
        EXPECT_EQ(whole[0]->Texts[i]->Value(), thinned[0]->Texts[i]->Value());
}

TEST_F(PageAfterParseTest, KeepsTheLinesAroundWhatMayBeRead)
{
    const TPageList whole = Merged(StatementPage(), false);
    const TPageList thinned = Merged(StatementPage(), true);
    const QStringList before = LineTexts(*whole[0]);
    // The places (from 0) of the lines that must stay: a balance line and
    // kBalanceLinesAbove above it, kBalanceLinesBelow below; a date label
    // and the lines under it (below); a currency line alone.
    std::set<int> kept;
    const auto keep = [&kept, &before](int from, int to) {
        for (int i = std::max(from, 0); i <= to && i < before.size(); ++i)
            kept.insert(i);
    };
    for (int i = 0; i < before.size(); ++i) {
        const TLine& line = *whole[0]->Lines[std::size_t(i)];
        if (MayHoldBalanceFacts(line))
            keep(i - int(kBalanceLinesAbove), i + int(kBalanceLinesBelow));
        // The label, the address line, the date under both, and the
        // first line past the label's reach, which the reader looks at for
        // its top.
        if (HasStatementDateLabel(line))
            keep(i, i + 3);
        if (before[i].contains(u"EUR"_s))
            keep(i, i);
    }
    QStringList expected;
    std::vector<int> tops;
    for (const int i : kept) {
        expected << before[i];
        tops.push_back(whole[0]->Lines[std::size_t(i)]->Top);
    }
    EXPECT_EQ(LineTexts(*thinned[0]), expected);
    std::vector<int> thinnedTops;
    for (const auto& line : thinned[0]->Lines)
        thinnedTops.push_back(line->Top);
    EXPECT_EQ(thinnedTops, tops);
    EXPECT_TRUE(expected.contains(u"Amounts in EUR"_s));
    EXPECT_FALSE(kept.count(0)) << "a row far from every label goes";
}

TEST_F(PageAfterParseTest, APageOfLabelsKeepsEverything)
{
    const std::vector<TPiece> pieces = { { 0, 100, u"Opening balance"_s }, { 0, 1500, u"10.00"_s },
        { 1, 100, u"Closing balance"_s }, { 1, 1500, u"20.00"_s } };
    const TPageList whole = Merged(pieces, false);
    const TPageList thinned = Merged(pieces, true);
    EXPECT_EQ(LineTexts(*thinned[0]), LineTexts(*whole[0]));
    EXPECT_EQ(thinned[0]->Chars.size(), whole[0]->Chars.size());
}

TEST(CurrencyHint, NamesACurrencyOnlyWhereTheExpressionCouldMatch)
{
    struct TCase {
        const char* text;
        bool may;
    } cases[] = {
        { "Amounts in EUR", true },
        { "eur", true },
        { "EURO", false },
        { "Coffee shop Main", false },
        { "$12.50", true },
        { "\u20AC 12,50", true },
        { "12.50USD", true },
        { "ABC", false },
        { "", false },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MayNameCurrency(QString::fromUtf8(c.text)), c.may) << c.text;
}

} // namespace
