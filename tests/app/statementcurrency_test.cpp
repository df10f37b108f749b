// The currency a statement prints most often.

#include "app/statementrecords.h"

#include "common/knownrecognitionstate.h"
#include "common/pagebuilder.h"
#include "pdfparser/elements/textline.h"

#include <gtest/gtest.h>

namespace {

// One page holding `texts` on one line each.
TPageList PagesOf(std::initializer_list<const char*> texts)
{
    auto page = MakePage(1);
    int top = 100;
    for (const char* t : texts) {
        Put(*page, QString::fromUtf8(t), { .top = top, .left = 100 });
        page->Lines.push_back(std::make_unique<TLine>());
        page->Lines.back()->AddText(page->Texts.back().get());
        top += 60;
    }
    TPageList pages;
    pages.push_back(std::move(page));
    return pages;
}

class StatementCurrencyTest : public ::testing::Test {
private:
    TKnownRecognitionState FState;
};

TEST_F(StatementCurrencyTest, TheCodeOrSignPrintedMostOften)
{
    const struct {
        const char* what;
        TPageList pages;
        const char* expected;
    } cases[] = {
        { "a code, any case", PagesOf({ "Amount in usd", "12.00 USD", "EUR 3.00" }), "USD" },
        { "a code inside a longer word is none", PagesOf({ "USDX 12.00", "XEUR", "EUR1", "1GBP" }), "EUR" },
        { "a code glued to letters is none", PagesOf({ "CADDY", "INRO", "PURCHASE" }), "" },
        { "the euro and pound signs", PagesOf({ "\u20AC 12,00", "\u00A3 3", "\u20AC 4" }), "EUR" },
        { "a real sign, also after other letters", PagesOf({ "R$ 5,00", "BR$ 6,00" }), "BRL" },
        { "a code that ends in R before a dollar sign", PagesOf({ "EUR$ 1", "ZAR$ 2" }), "EUR" },
        { "letters that upper-case to a code", PagesOf({ "\u017Fek 100", "SEK 1" }), "SEK" },
        { "a tie goes to the first code in order", PagesOf({ "NOK 1", "DKK 2" }), "DKK" },
        { "plain rows name none", PagesOf({ "ATM WITHDRAWAL 20.00", "POS 3.10", "01/02/2024" }), "" },
        { "a dollar sign alone names none", PagesOf({ "$ 12.00" }), "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PrintedCurrency(c.pages), QString::fromUtf8(c.expected));
    }
}

} // namespace
