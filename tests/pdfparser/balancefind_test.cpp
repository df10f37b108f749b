// The printed balances and totals read from a statement's lines, where the
// label sits among many small pieces of one line: the label's last piece
// decides which amount is the label's, so finding it one piece too early or
// too late reads a neighbour's amount.

#include "pdfparser/balance/balancefind.h"

#include "pdfparser/elements/textline.h"
#include "common/knownrecognitionstate.h"
#include "statementparser_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct TCell {
    int left;
    QString text;
    int height = 40;
    // Units; left out, it follows the text.
    int width = kWidthFromText;
};

struct TPrintedLine {
    int top;
    std::vector<TCell> cells;
};

// Puts `lines` on `page`, each a line of its own.
void AddLines(TPage& page, const std::vector<TPrintedLine>& lines)
{
    for (const TPrintedLine& printed : lines) {
        auto line = std::make_unique<TLine>();
        for (const TCell& c : printed.cells)
            line->AddText(
                Put(page, c.text, { .top = printed.top, .left = c.left, .width = c.width, .height = c.height }));
        page.Lines.push_back(std::move(line));
    }
}

TPageList Printed(const std::vector<TPrintedLine>& lines)
{
    auto page = MakePage(1);
    AddLines(*page, lines);
    TPageList pages;
    pages.push_back(std::move(page));
    return pages;
}

// Pieces are one word each; "x*N" stands for N one-letter pieces, as a page
// that places every glyph on its own gives them.
TPageList OneLine(const std::vector<QString>& words)
{
    std::vector<TCell> cells;
    int left = 10;
    for (const QString& w : words) {
        const bool repeated = w.startsWith(u"x*");
        const int count = repeated ? w.mid(2).toInt() : 1;
        for (int i = 0; i < count; ++i) {
            cells.push_back({ .left = left, .text = repeated ? QStringLiteral("x") : w, .width = 20 });
            left += 25;
        }
    }
    return Printed({ { 500, cells } });
}

// A case is one line of one-word pieces (`words`) or printed lines with
// their cells (`lines`).
struct TBalanceLineCase {
    const char* name;
    std::vector<QString> words;
    std::optional<double> opening;
    std::optional<double> closing;
    std::optional<double> credits;
    std::vector<TPrintedLine> lines = {};
};

void PrintTo(const TBalanceLineCase& c, std::ostream* os)
{
    *os << c.name;
}

std::optional<double> Read(bool has, double value)
{
    return has ? std::optional<double>(value) : std::nullopt;
}

class BalanceFindLine : public ParserTestWithParam<TBalanceLineCase> {
};

TEST_P(BalanceFindLine, ReadsTheAmountThatBelongsToTheLabel)
{
    const TBalanceLineCase& c = GetParam();
    const TStatementBalances found = FindStatementBalances(c.lines.empty() ? OneLine(c.words) : Printed(c.lines), false);

    EXPECT_EQ(Read(found.HasOpening, found.Opening), c.opening);
    EXPECT_EQ(Read(found.HasClosing, found.Closing), c.closing);
    EXPECT_EQ(Read(found.HasCredits, found.Credits), c.credits);
}

const TBalanceLineCase kLongLines[] = {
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

std::string CaseName(const ::testing::TestParamInfo<TBalanceLineCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(LongLines, BalanceFindLine, ::testing::ValuesIn(kLongLines), CaseName);

// --- which amount belongs to the label --------------------------------------------

TBalanceLineCase Lines(const char* name, std::vector<TPrintedLine> lines, std::optional<double> opening,
    std::optional<double> closing)
{
    return { name, {}, opening, closing, std::nullopt, std::move(lines) };
}

const TBalanceLineCase kLabels[] = {
    // The withdrawals and deposits totals are printed before the balance.
    Lines("ClosingLineWithTotalsBeforeTheBalance",
        { { 500, { { 100, u"Closing balance"_s }, { 900, u"125.00"_s }, { 1200, u"300.00"_s }, { 1500, u"975.00"_s } } } },
        std::nullopt, 975.00),
    // A summary line goes on with another label and its value.
    Lines("SummaryLineGoesOnWithAnotherLabel",
        { { 500, { { 100, u"Opening balance"_s }, { 600, u"100.00"_s }, { 900, u"Deposits"_s }, { 1300, u"50.00"_s } } } },
        100.00, std::nullopt),
    Lines("OpeningAndClosingOnOneLine",
        { { 500,
            { { 100, u"Opening balance"_s }, { 500, u"100.00"_s }, { 900, u"Closing balance"_s },
                { 1400, u"150.00"_s } } } },
        100.00, 150.00),
    // A label/value box: each value stands under its label.
    Lines("BoxOfLabelsAboveTheirValues",
        { { 500, { { 100, u"Previous balance"_s }, { 700, u"Deposits"_s }, { 1300, u"New balance"_s } } },
            { 550, { { 250, u"300.00"_s }, { 800, u"125.00"_s }, { 1400, u"425.00"_s } } } },
        300.00, 425.00),
    // A title row whose values are not printed at all.
    Lines("TitleRowWithoutValues",
        { { 500, { { 100, u"Opening balance"_s }, { 900, u"Closing balance"_s } } },
            { 550, { { 100, u"Please call us with any questions"_s } } } },
        std::nullopt, std::nullopt),
    // A value too far under the label is another table's figure.
    Lines("ValueFarBelowIsNotTheLabels",
        { { 500, { { 100, u"Opening balance"_s } } }, { 900, { { 150, u"12.00"_s } } } }, std::nullopt,
        std::nullopt),
    // A label printed taller than its value: the value comes as a line of
    // its own, within the label's height.
    Lines("ValueDeliveredAsALineOfItsOwn",
        { { 500, { { 100, u"Total new balance"_s, 80 } } }, { 520, { { 900, u"$6,967.31"_s } } } }, std::nullopt,
        6967.31),
    Lines("GermanLabels",
        { { 500, { { 100, u"Alter Kontostand"_s }, { 900, u"250.00"_s } } },
            { 560, { { 100, u"Neuer Kontostand"_s }, { 900, u"300.00"_s } } } },
        250.00, 300.00),
    Lines("FrenchAndSpanishLabels",
        { { 500, { { 100, u"Ancien solde"_s }, { 900, u"250.00"_s } } },
            { 560, { { 100, u"Saldo final"_s }, { 900, u"300.00"_s } } } },
        250.00, 300.00),
    Lines("DutchLabels",
        { { 500, { { 100, u"Vorig saldo"_s }, { 900, u"4.873,02"_s } } },
            { 560, { { 100, u"Nieuw saldo"_s }, { 900, u"9.485,72"_s } } } },
        4873.02, 9485.72),
    Lines("BalanceBroughtForwardAndNewBalance",
        { { 500, { { 100, u"Balance brought forward"_s }, { 900, u"80.00"_s } } },
            { 560, { { 100, u"New balance"_s }, { 900, u"90.00"_s } } } },
        80.00, 90.00),
};

INSTANTIATE_TEST_SUITE_P(Labels, BalanceFindLine, ::testing::ValuesIn(kLabels), CaseName);

// --- account headings ---------------------------------------------------------------

struct THeadingCase {
    const char* text;
    const char* number; // nullptr: no heading
    const char* name;
};

TEST(BalanceFindHeading, AnAccountNumberAfterItsLabelMakesAHeading)
{
    TKnownRecognitionState known;
    const THeadingCase cases[] = {
        { "Everyday Checking Account number: 1111-2222", "1111-2222", "Everyday Checking" },
        { "Account No. xxxxxx1234", "xxxxxx1234", "" },
        { "Acct # 0000 1234 5678", "0000 1234 5678", "" },
        { "IBAN DE31 2001 0020 9999 9999 99", "DE31 2001 0020 9999 9999 99", "" },
        { "Kontonummer 123456789", "123456789", "" },
        { "Numéro de compte 00099999902", "00099999902", "" },
        // No number, or too short to be one.
        { "Account summary", nullptr, nullptr },
        { "Account number 12", nullptr, nullptr },
        { "Your account number is printed on the back", nullptr, nullptr },
    };
    for (const THeadingCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TBalanceFactAt> facts
            = ReadBalanceFacts(Printed({ { 500, { { 100, QString::fromUtf8(c.text) } } } }));
        std::erase_if(facts, [](const TBalanceFactAt& f) { return f.Fact != TBalanceFact::Account; });
        if (c.number == nullptr) {
            EXPECT_TRUE(facts.empty());
            continue;
        }
        ASSERT_EQ(facts.size(), 1u);
        EXPECT_EQ(facts[0].Number.toStdString(), c.number);
        EXPECT_EQ(facts[0].Name.toStdString(), c.name);
        EXPECT_EQ(facts[0].Page, 1);
        EXPECT_EQ(facts[0].Top, 500);
    }
    // Rows name other accounts; a bare "N°" with money beside it is a row's
    // reference. The same "N°" on a line of its own is a heading.
    const std::vector<TCell> rows[] = {
        { { 100, u"03/04/2024"_s }, { 400, u"Transfer to acct # 12345678"_s }, { 1500, u"200.00"_s } },
        { { 100, u"Cheque N° 12345678"_s }, { 1500, u"50,00"_s } },
    };
    for (const std::vector<TCell>& cells : rows) {
        SCOPED_TRACE(cells[cells.size() - 2].text.toStdString());
        const std::vector<TBalanceFactAt> facts = ReadBalanceFacts(Printed({ { 500, cells } }));
        EXPECT_TRUE(std::none_of(facts.begin(), facts.end(),
            [](const TBalanceFactAt& f) { return f.Fact == TBalanceFact::Account; }));
    }
    std::vector<TBalanceFactAt> facts
        = ReadBalanceFacts(Printed({ { 500, { { 100, u"€ Compte courant N° 00099999902 en euros"_s } } } }));
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_EQ(facts[0].Number.toStdString(), "00099999902");
    EXPECT_EQ(facts[0].Name.toStdString(), "€ Compte courant");
}

} // namespace

namespace {

// A balance printed with its date and no word for opening or closing.
TEST(BalanceFindDated, ABalanceAtADateIsReadWithItsDay)
{
    TKnownRecognitionState known;
    TDateHelper::SetPreferredDateFormat(Ctx(), QStringLiteral("d/m/y"));
    struct TCase {
        std::vector<TCell> cells;
        std::optional<double> value;
        QDate day;
    };
    const TCase cases[] = {
        { { { 100, u"SOLDE CREDITEUR AU 03/09/2012"_s }, { 1500, u"1.968,07"_s } }, 1968.07, QDate(2012, 9, 3) },
        { { { 100, u"Balance as of 31/01/2024"_s }, { 1500, u"250.00"_s } }, 250.00, QDate(2024, 1, 31) },
        { { { 100, u"Saldo al"_s }, { 400, u"31/01/2024"_s }, { 1500, u"12,50"_s } }, 12.50, QDate(2024, 1, 31) },
        // An average is no balance of the account at that day.
        { { { 100, u"Average balance as of 31/01/2024"_s }, { 1500, u"250.00"_s } }, std::nullopt, QDate() },
        // A date without a balance word.
        { { { 100, u"Payment due on 31/01/2024"_s }, { 1500, u"25.00"_s } }, std::nullopt, QDate() },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.cells.front().text.toStdString());
        std::vector<TBalanceFactAt> facts = ReadBalanceFacts(Printed({ { 500, c.cells } }));
        std::erase_if(facts, [](const TBalanceFactAt& f) { return f.Fact != TBalanceFact::Dated; });
        if (!c.value) {
            EXPECT_TRUE(facts.empty());
            continue;
        }
        ASSERT_EQ(facts.size(), 1u);
        EXPECT_DOUBLE_EQ(facts[0].Value, *c.value);
        EXPECT_EQ(facts[0].Last, TDateHelper::DayCount(c.day));
    }
}

} // namespace

namespace {

// "Closing Balance" as a column title: the figures under it are the rows'
// running balances, not a box's closing balance. The same layout without
// rows there is a box.
TEST(BalanceFindBox, AColumnTitleOverTransactionRowsIsNoBoxLabel)
{
    TKnownRecognitionState known;
    const std::vector<TPrintedLine> lines { { 500, { { 100, u"Date"_s }, { 1300, u"Closing Balance"_s } } },
        { 550, { { 100, u"01/04/23"_s }, { 400, u"Grocery"_s }, { 1400, u"9,550.00"_s } } } };
    const auto closings = [](const std::vector<TBalanceFactAt>& facts) {
        return std::count_if(
            facts.begin(), facts.end(), [](const TBalanceFactAt& f) { return f.Fact == TBalanceFact::Closing; });
    };
    EXPECT_EQ(closings(ReadBalanceFacts(Printed(lines), { { 1, 550 } })), 0);
    EXPECT_EQ(closings(ReadBalanceFacts(Printed(lines))), 1);
}

} // namespace

namespace {

// "CR" is in the holder's favour and "DR" against it, whatever the sign
// printed: a bank statement's balance in credit is positive, a card's
// balance owed is.
TEST(BalanceFindMarks, CreditAndDebitMarksSayWhoseFavourTheBalanceIsIn)
{
    TKnownRecognitionState known;
    const std::vector<TPrintedLine> lines { { 500, { { 100, u"Opening balance"_s }, { 900, u"$50,000.00 CR"_s } } },
        { 560, { { 100, u"Closing balance"_s }, { 900, u"120.00 DR"_s } } } };
    const TStatementBalances bank = FindStatementBalances(Printed(lines), false);
    EXPECT_DOUBLE_EQ(bank.Opening, 50000.00);
    EXPECT_DOUBLE_EQ(bank.Closing, -120.00);
    const TStatementBalances card = FindStatementBalances(Printed(lines), true);
    EXPECT_DOUBLE_EQ(card.Opening, -50000.00);
    EXPECT_DOUBLE_EQ(card.Closing, 120.00);
}


// One page numbered `number`: `rows` transaction rows, then `extra` lines.
std::unique_ptr<TPage> StatementPage(int number, int rows, const std::vector<TPrintedLine>& extra)
{
    auto page = MakePage(number);
    std::vector<TPrintedLine> lines;
    for (int r = 0; r < rows; ++r)
        lines.push_back({ 400 + 50 * r,
            { { 100, QStringLiteral("03/%1/2023").arg(r + 1, 2, 10, QChar(u'0')) },
                { 400, QStringLiteral("CARD PURCHASE %1").arg(r) }, { 1500, QStringLiteral("%1.25").arg(r + 3) } } });
    lines.insert(lines.end(), extra.begin(), extra.end());
    AddLines(*page, lines);
    return page;
}

TEST(BalanceFindLong, EveryPageOfALongStatementIsReadInPageOrder)
{
    // Long enough for the lines to be looked through on several threads:
    // the facts of the early and the late pages, in page order, and the
    // same as each page read on its own.
    TKnownRecognitionState known;
    const auto line = [](int top, const char* label, const char* value) {
        std::vector<TCell> cells { { 100, QString::fromUtf8(label) } };
        if (value)
            cells.push_back({ 1500, QString::fromUtf8(value) });
        return TPrintedLine { top, cells };
    };
    TPageList pages;
    for (int n = 1; n <= 160; ++n) {
        std::vector<TPrintedLine> extra;
        if (n == 1)
            extra.push_back(line(2000, "Opening balance", "100.00"));
        if (n == 75)
            extra.push_back(line(2000, "Statement period 03/01/2023 - 03/31/2023", nullptr));
        if (n == 120)
            extra.push_back(line(2000, "Account number 1111-2222", nullptr));
        if (n == 140)
            extra.push_back(line(2000, "Total credits", "50.00"));
        if (n == 160)
            extra.push_back(line(2000, "Closing balance", "200.00"));
        pages.push_back(StatementPage(n, 6, extra));
    }
    const std::vector<TBalanceFactAt> facts = ReadBalanceFacts(pages);
    std::vector<std::pair<TBalanceFact, int>> found;
    for (const TBalanceFactAt& f : facts)
        found.emplace_back(f.Fact, f.Page);
    const std::vector<std::pair<TBalanceFact, int>> expected { { TBalanceFact::Opening, 1 },
        { TBalanceFact::Period, 75 }, { TBalanceFact::Account, 120 }, { TBalanceFact::Credits, 140 },
        { TBalanceFact::Closing, 160 } };
    EXPECT_EQ(found, expected);
    std::vector<TBalanceFactAt> single;
    for (std::unique_ptr<TPage>& page : pages) {
        TPageList one;
        one.push_back(std::move(page));
        for (const TBalanceFactAt& f : ReadBalanceFacts(one))
            single.push_back(f);
        page = std::move(one.front());
    }
    ASSERT_EQ(single.size(), facts.size());
    for (std::size_t i = 0; i < facts.size(); ++i) {
        EXPECT_EQ(single[i].Fact, facts[i].Fact);
        EXPECT_EQ(single[i].Value, facts[i].Value);
        EXPECT_EQ(single[i].Last, facts[i].Last);
        EXPECT_EQ(single[i].Top, facts[i].Top);
        EXPECT_EQ(single[i].Number, facts[i].Number);
    }
}

} // namespace
