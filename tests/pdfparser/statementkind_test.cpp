// The kind of statement weighed from the texts of its summary area.

#include "pdfparser/knowledge/bankdetect.h"
#include "pdfparser/knowledge/statementkind.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Feeds the texts of a statement one by one into an evidence object and checks the verdict. Clues
// found in the texts add to a card weight or a bank weight, and the heavier side gives the kind of
// statement. With nothing found, or with equal weights, the kind stays unknown. The second test
// looks behind the verdict, at the two weights and the description of the clues.
struct TKindCase {
    const char* what;
    std::vector<const char*> texts;
    int expected;
};

TEST(StatementKind, IsDecidedByTheWeightOfTheEvidence)
{
    const TKindCase cases[] = {
        { "no evidence", { "Monthly statement", "Page 1 of 2" }, StatementTypeUnknown },
        { "a checking account", { "Business Checking Account" }, StatementTypeBankAccount },
        { "a card's summary box", { "Credit limit", "Minimum payment due", "Payment due date" },
            StatementTypeCreditCard },
        { "a card without a brand word",
            { "Credit line 5,000.00", "Available credit", "Minimum amount due",
                "Card number XXXX XXXX XXXX 4321" },
            StatementTypeCreditCard },
        { "a masked card number alone", { "Account 4147 34** **** 1234" }, StatementTypeCreditCard },
        { "a currency label holding a card brand inside a word", { "Divisa: EUR", "Extracto de cuenta corriente" },
            StatementTypeBankAccount },
        { "a card brand as a whole word", { "VISA Platinum" }, StatementTypeCreditCard },
        { "a debit card is no card statement", { "Your VISA Debit card" }, StatementTypeUnknown },
        { "a payment to a card issuer is no card statement", { "Online payment to Mastercard" },
            StatementTypeUnknown },
        { "a brand word is outweighed by a bank summary",
            { "VISA", "Opening balance", "Closing balance", "Account number 0012345" },
            StatementTypeBankAccount },
        { "a bank word is outweighed by a card summary",
            { "Account number 0012345", "New balance", "Minimum payment", "Credit limit" },
            StatementTypeCreditCard },
        { "a tie is left undecided", { "Credit limit", "Opening balance" }, StatementTypeUnknown },
        { "glued words are whole words too", { "SAVINGSACCOUNT" }, StatementTypeBankAccount },
        { "German and Spanish summaries", { "Kontoauszug Girokonto" }, StatementTypeBankAccount },
        { "a Spanish card", { "Límite de crédito", "Pago mínimo" }, StatementTypeCreditCard },
    };
    for (const TKindCase& c : cases) {
        // Weights add up from one Weigh call to the next, so each case needs its own object; a
        // shared one would carry earlier clues along.
        TKindEvidence evidence;
        // The texts are read as UTF-8, which the accented letters of the Spanish card case depend
        // on.
        for (const char* text : c.texts)
            evidence.Weigh(QString::fromUtf8(text));
        EXPECT_EQ(evidence.Decide(), c.expected) << c.what << ": " << evidence.Describe().toStdString();
    }
}

TEST(StatementKind, NamesItsCluesForTheLog)
{
    TKindEvidence evidence;
    evidence.Weigh(QStringLiteral("Credit line 5,000.00"));
    evidence.Weigh(QStringLiteral("Account number 1234"));
    // The credit line counts 2 and the account number 1, so a clue's weight depends on what it is,
    // not just on how often clues turn up.
    EXPECT_EQ(evidence.CardWeight(), 2);
    EXPECT_EQ(evidence.BankWeight(), 1);
    EXPECT_EQ(evidence.Describe(), QStringLiteral("card 2 (credit line) bank 1 (account number)"));
    // Clues on both sides are not enough for a split: 2 against 1 is still a clear lead.
    EXPECT_FALSE(evidence.Split());
}

} // namespace
