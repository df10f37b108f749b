#include "model/descriptioncleanup.h"
#include "common/testcontext.h"
#include "model/textnormalize.h"

#include "modelfixture.h"

#include <QRegularExpression>

#include <functional>

namespace {

struct CleanupCase {
    const char* what;
    QString input;
    QString expected;
};

class CleanupTest : public ModelTest {
protected:
    // The recognisers read dates in the test's context.
    static QString Payee(const QString& s) { return ExtractPayee(Ctx(), s); }
    static QString Strip(const QString& s) { return StripPaymentPrefixes(Ctx(), s); }
    static void expectAll(const std::function<QString(const QString&)>& f, std::initializer_list<CleanupCase> cases)
    {
        for (const CleanupCase& c : cases)
            EXPECT_EQ(f(c.input), c.expected) << c.what << " <" << c.input.toStdString() << ">";
    }
};

TEST_F(CleanupTest, AWrappedDescriptionKeepsTheDateThatEndsIt)
{
    EXPECT_EQ(StripPaymentPrefixes(Ctx(), QStringLiteral("Insurance premium PAID ON 06/14/2023"), true),
        QStringLiteral("Insurance premium PAID ON 06/14/2023"));
    EXPECT_EQ(StripPaymentPrefixes(Ctx(), QStringLiteral("12/03/2024 BILL PAYMENT TO HYDRO ONE 05/06/2023"), true),
        QStringLiteral("HYDRO ONE 05/06/2023"));
    EXPECT_EQ(StripPaymentPrefixes(Ctx(), QStringLiteral("Insurance premium PAID ON 06/14/2023")),
        QStringLiteral("Insurance premium PAID ON"));
}

TEST_F(CleanupTest, StripPaymentPrefixes)
{
    expectAll(Strip,
        {
            { "phrase and trailing date", QStringLiteral("BILL PAYMENT TO HYDRO ONE 05/06/2023"),
                QStringLiteral("HYDRO ONE") },
            { "leading date", QStringLiteral("12/03/2024 DEBIT CARD PURCHASE"),
                QStringLiteral("DEBIT CARD PURCHASE") },
            { "leading date too short to test", QStringLiteral("1/2/24 COFFEE"), QStringLiteral("1/2/24 COFFEE") },
            { "trailing text that is no date", QStringLiteral("BILL PAYMENT TO ACME 1234567890"),
                QStringLiteral("ACME 1234567890") },
            { "trailing impossible date", QStringLiteral("HYDRO ONE 13/25/2023"),
                QStringLiteral("HYDRO ONE 13/25/2023") },
            { "phrases ignore case", QStringLiteral("on-line banking BILL PAYMENT TO Visa"), QStringLiteral("Visa") },
            { "phrase in the middle", QStringLiteral("REF 55 Direct Debit to BRITISH GAS"),
                QStringLiteral("REF 55  BRITISH GAS") },
            { "phrase with its comma", QStringLiteral("Debit Card Purchase, AMAZON"), QStringLiteral("AMAZON") },
            { "purchase at", QStringLiteral("Debit Card Purchase at TARGET"), QStringLiteral("TARGET") },
            { "hash becomes a blank", QStringLiteral("STORE#12"), QStringLiteral("STORE 12") },
            { "caret goes", QStringLiteral("^PAYROLL^"), QStringLiteral("PAYROLL") },
            { "no phrase", QStringLiteral("  COFFEE HOUSE  "), QStringLiteral("COFFEE HOUSE") },
            { "only a phrase", QStringLiteral("BILL PAYMENT TO"), QString() },
        });
}

TEST_F(CleanupTest, ExtractPayeeExamples)
{
    expectAll(Payee,
        {
            { "prefix, date, time and AT go; the store number is a run",
                QStringLiteral("POS PURCHASE 12/03 10:30A AT STARBUCKS #1234 SEATTLE"),
                QStringLiteral("STARBUCKS SEATTLE") },
            { "a month name followed by letters stays", QStringLiteral("JANE'S CAFE"), QStringLiteral("JANE'S CAFE") },
            { "star goes, a run that ends the text goes", QStringLiteral("AMAZON MKTP US*2K4LM2"),
                QStringLiteral("AMAZON MKTP US") },
            { "numbers in the first word stay", QStringLiteral("7-ELEVEN 4521"), QStringLiteral("7-ELEVEN") },
            { "nothing left falls back", QStringLiteral("12/03/2024 DEBIT CARD PURCHASE"),
                QStringLiteral("DEBIT CARD PURCHASE") },
        });
}

TEST_F(CleanupTest, ExtractPayeeFromCardAndBankLines)
{
    expectAll(Payee,
        {
            { "check card with date and store number", QStringLiteral("CHECKCARD 0315 SHELL OIL 57442 HOUSTON TX"),
                QStringLiteral("SHELL OIL HOUSTON TX") },
            { "ACH debit with a phone number", QStringLiteral("ACH DEBIT NETFLIX.COM 866-579-7172 CA"),
                QStringLiteral("NETFLIX.COM CA") },
            { "visa debit purchase", QStringLiteral("VISA DEBIT PURCHASE 0412 WHOLEFDS MKT 10234 AUSTIN TX"),
                QStringLiteral("WHOLEFDS MKT AUSTIN TX") },
            { "two prefixes with dates and a terminal number",
                QStringLiteral("Debit Card Purchase, AUT 031524 VISA DDA PUR 443106 TRADER JOE S #552 PHOENIX AZ"),
                QStringLiteral("TRADER JOE S PHOENIX AZ") },
            { "transfer reference number", QStringLiteral("PAYPAL TRANSFER 1000392847521 EBAY INC"),
                QStringLiteral("EBAY INC") },
            { "time with P and no AT", QStringLiteral("POS PURCHASE 10:30P WALMART"), QStringLiteral("WALMART") },
            { "letter that leads into a number", QStringLiteral("POS PURCHASE 0412 S1234 SHELL"),
                QStringLiteral("SHELL") },
            { "AT at the start of what is left", QStringLiteral("AT HOME DEPOT 4521"),
                QStringLiteral("HOME DEPOT") },
            { "normalised first", QStringLiteral("ACH CREDIT BARNES &amp; NOBLE 20240301"),
                QStringLiteral("BARNES and NOBLE") },
            { "PURCHASES in a name keeps PURCHASE", QStringLiteral("BEST PURCHASES OUTLET"),
                QStringLiteral("BEST PURCHASES OUTLET") },
            { "plain name", QStringLiteral("Corner Bakery"), QStringLiteral("Corner Bakery") },
        });
}

TEST_F(CleanupTest, ExtractPayeeNumberRuns)
{
    expectAll(Payee,
        {
            { "short run inside stays", QStringLiteral("ACME 12 STORE"), QStringLiteral("ACME 12 STORE") },
            { "three-character run goes", QStringLiteral("ACME 123 STORE"), QStringLiteral("ACME STORE") },
            { "any run that ends the text goes", QStringLiteral("ACME STORE 5"), QStringLiteral("ACME STORE") },
            { "letters inside a run go with it", QStringLiteral("ACME 12AB34 STORE"), QStringLiteral("ACME STORE") },
            { "letters after a run stay", QStringLiteral("ACME 123AB STORE"), QStringLiteral("ACME AB STORE") },
            { "first word is never touched", QStringLiteral("123456 ACME"), QStringLiteral("123456 ACME") },
            { "commas separate too", QStringLiteral("ACME,12345,STORE"), QStringLiteral("ACME STORE") },
            { "dashes and slashes are numeric", QStringLiteral("ACME 12-34/56 STORE"), QStringLiteral("ACME STORE") },
            { "leading and trailing dashes", QStringLiteral("-ACME STORE -"), QStringLiteral("ACME STORE") },
        });
}

TEST_F(CleanupTest, ExtractPayeeAlwaysAnswersSomethingForSomething)
{
    expectAll(Payee,
        {
            { "empty", QString(), QString() },
            { "blank", QStringLiteral("   "), QStringLiteral("   ") },
            { "stars only", QStringLiteral("***"), QStringLiteral("***") },
            { "dashes only", QStringLiteral("----"), QStringLiteral("----") },
            { "a phrase only", QStringLiteral("ACH DEBIT"), QStringLiteral("ACH DEBIT") },
        });
}

TEST_F(CleanupTest, ExtractPayeeFollowsTheDateRecognisersState)
{
    // Whether the leading "15.01.2024" is a date (and goes) depends on
    // whether a dot separates date parts; a payee worked out before must not
    // be handed out once that has changed.
    const QString line = QStringLiteral("15.01.2024 CORNER STORE");
    TDateHelper::ConsiderDotAsSeparator(Ctx(), true);
    EXPECT_EQ(ExtractPayee(Ctx(), line), QStringLiteral("CORNER STORE"));
    TDateHelper::ConsiderDotAsSeparator(Ctx(), false);
    EXPECT_EQ(ExtractPayee(Ctx(), line), QStringLiteral("15.01.2024 CORNER STORE"));
    TDateHelper::ConsiderDotAsSeparator(Ctx(), true);
    EXPECT_EQ(ExtractPayee(Ctx(), line), QStringLiteral("CORNER STORE"));
    EXPECT_EQ(ExtractPayee(Ctx(), line), QStringLiteral("CORNER STORE")) << "asked again in the same state";
}

TEST_F(CleanupTest, ExtractCheckNumber)
{
    expectAll(ExtractCheckNumber,
        {
            { "number marks between", QStringLiteral("CHECK NO. 1234"), QStringLiteral("1234") },
            { "payment for a check", QStringLiteral("PAYMENT FOR CHECK 55"), QString() },
            { "check card is no check", QStringLiteral("CHECK CARD PURCHASE"), QString() },
            { "hash and leading zeros", QStringLiteral("CHK#0042"), QStringLiteral("0042") },
            { "cheque", QStringLiteral("Cheque 000123 cashed"), QStringLiteral("000123") },
            { "colon", QStringLiteral("CHQ: 17"), QStringLiteral("17") },
            { "number word", QStringLiteral("CHECK NUMBER 2231"), QStringLiteral("2231") },
            { "later keyword on the rest", QStringLiteral("ATM CHECK DEPOSIT CHK 552"), QStringLiteral("552") },
            { "zero is no number", QStringLiteral("CHECK 0"), QString() },
            { "too large for 32 bits", QStringLiteral("CHECK 99999999999"), QString() },
            { "keyword at the end", QStringLiteral("CHECK"), QString() },
            { "no keyword", QStringLiteral("DEPOSIT 1234"), QString() },
            { "empty", QString(), QString() },
            { "lower case keyword", QStringLiteral("chq 77"), QStringLiteral("77") },
            { "keyword in mixed case", QStringLiteral("cHk 88"), QStringLiteral("88") },
            { "a c without an h", QStringLiteral("CARD 1234 CASH"), QString() },
        });
}

TEST_F(CleanupTest, CleanCheckNumber)
{
    expectAll(CleanCheckNumber,
        {
            { "stars and blanks", QStringLiteral(" *1234* "), QStringLiteral("1234") },
            { "truncation mark", QStringLiteral("1234 T"), QStringLiteral("1234") },
            { "truncation mark in lower case", QStringLiteral("1234 t"), QStringLiteral("1234") },
            { "markers", QStringLiteral("^<1234>|"), QStringLiteral("1234") },
            { "bullet", QStringLiteral(u"\u20221234"), QStringLiteral("1234") },
            { "plain", QStringLiteral("1234"), QStringLiteral("1234") },
            { "empty", QString(), QString() },
        });
}

TEST_F(CleanupTest, StripNumbers)
{
    expectAll(StripNumbers,
        {
            { "a date", QStringLiteral("12/03/2024"), QString() },
            { "words stay", QStringLiteral("ACME, INC. 123-45"), QStringLiteral("ACMEINC") },
            { "other marks stay", QStringLiteral("$1,234.56 #7"), QStringLiteral("$#") },
            { "empty", QString(), QString() },
        });
}

// Any text at all goes in; what comes out keeps each function's promise.
TEST_F(CleanupTest, AnyTextIsAccepted)
{
    const QString longLine = QStringLiteral("POS PURCHASE 12/03 10:30A AT STARBUCKS #1234 ").repeated(4000);
    const QString inputs[] = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("\t\r\n"),
        QStringLiteral("#"),
        QStringLiteral("...."),
        QStringLiteral(",,,,"),
        QStringLiteral("AT "),
        QStringLiteral("CHECK "),
        QStringLiteral("JAN"),
        QStringLiteral(u"\u00B7\u2022\u2018"),
        QString(1, QChar(0xD800)),
        QString(3, QChar(u'\0')),
        QStringLiteral("1").repeated(100000),
        QStringLiteral("CHK ").repeated(20000),
        longLine,
    };
    const QRegularExpression checkNumber(QStringLiteral("^(\\+?[0-9]+)?$"));
    for (const QString& input : inputs) {
        const std::string shown = input.left(20).toStdString();

        const QString payee = ExtractPayee(Ctx(), input);
        EXPECT_EQ(payee.isEmpty(), input.isEmpty()) << shown;

        const QString stripped = StripPaymentPrefixes(Ctx(), input);
        EXPECT_EQ(stripped, TrimBlanks(stripped)) << shown;

        EXPECT_TRUE(checkNumber.match(ExtractCheckNumber(input)).hasMatch()) << shown;
        EXPECT_FALSE(CleanCheckNumber(input).contains(u'*')) << shown;

        const QString letters = StripNumbers(input);
        EXPECT_FALSE(letters.contains(QRegularExpression(QStringLiteral("[0-9 ,./-]")))) << shown;
    }
    EXPECT_TRUE(ExtractPayee(Ctx(), longLine).startsWith(QStringLiteral("STARBUCKS ")))
        << "a long line is still cleaned from its start";
}

} // namespace
