// The printed balances and totals read from a statement's lines, where the
// label sits among many small pieces of one line: the label's last piece
// decides which amount is the label's, so finding it one piece too early or
// too late reads a neighbour's amount.

#include "pdfparser/balance/balancefind.h"

#include "pdfparser/elements/textline.h"
#include "statementparser_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Pieces are one word each; "x*N" stands for N one-letter pieces, as a page
// that places every glyph on its own gives them.
TPageList OneLine(const std::vector<QString>& words)
{
    auto page = MakePage(1);
    auto line = std::make_unique<TLine>();
    int left = 10;
    for (const QString& w : words) {
        const bool repeated = w.startsWith(u"x*");
        const int count = repeated ? w.mid(2).toInt() : 1;
        const QString value = repeated ? QStringLiteral("x") : w;
        for (int i = 0; i < count; ++i) {
            line->AddText(Put(*page, value, { .top = 500, .left = left, .width = 20 }));
            left += 25;
        }
    }
    page->Lines.push_back(std::move(line));
    TPageList pages;
    pages.push_back(std::move(page));
    return pages;
}

struct TLongLineCase {
    const char* name;
    std::vector<QString> words;
    std::optional<double> opening;
    std::optional<double> closing;
    std::optional<double> credits;
};

void PrintTo(const TLongLineCase& c, std::ostream* os)
{
    *os << c.name;
}

std::optional<double> Read(bool has, double value)
{
    return has ? std::optional<double>(value) : std::nullopt;
}

class BalanceFindLongLine : public ParserTestWithParam<TLongLineCase> {
};

TEST_P(BalanceFindLongLine, ReadsTheAmountAfterTheLabel)
{
    const TLongLineCase& c = GetParam();
    const TStatementBalances found = FindStatementBalances(OneLine(c.words), false);

    EXPECT_EQ(Read(found.HasOpening, found.Opening), c.opening);
    EXPECT_EQ(Read(found.HasClosing, found.Closing), c.closing);
    EXPECT_EQ(Read(found.HasCredits, found.Credits), c.credits);
}

const TLongLineCase kLongLines[] = {
    // An amount just before the label and one far after it: only the one
    // right after the label's last piece is the balance.
    {"OpeningLabelAfterThousandsOfPieces", {"x*3000", "5.00", "Opening", "balance", "1,000.00", "x*3000", "7.00"},
        1000.00, std::nullopt, std::nullopt},
    {"ClosingLabelSplitOverPieces", {"x*2000", "9.00", "Ending", "Bal", "ance", "250.75", "x*10", "3.00"},
        std::nullopt, 250.75, std::nullopt},
    {"LabelInTheFirstPieces", {"Opening", "balance", "42.00", "x*4000", "8.00"}, 42.00, std::nullopt,
        std::nullopt},
    // A balance line (a subtotal) that names neither an opening nor a closing.
    {"SubtotalWithoutOpeningOrClosing", {"x*3000", "Subtotal", "12.00", "x*3000"}, std::nullopt, std::nullopt,
        std::nullopt},
    // A total's label must begin the line; its value is the first amount
    // with cents after it.
    {"TotalLabelBeginsALongLine", {"Total", "credits", "12.50", "x*3000", "99.99"}, std::nullopt, std::nullopt,
        12.50},
    {"TotalLabelNotAtTheStart", {"x*3000", "Total", "credits", "12.50"}, std::nullopt, std::nullopt,
        std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Lines, BalanceFindLongLine, ::testing::ValuesIn(kLongLines),
    [](const ::testing::TestParamInfo<TLongLineCase>& info) { return std::string(info.param.name); });

} // namespace
