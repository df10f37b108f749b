// The statement formats' writers on hand-made statements: what each format
// requires of its text, where the external readers would let a fault
// through (tests/app/statementformats_validate_test.cpp runs the readers).

#include "output/camtwriter.h"
#include "output/journalwriter.h"
#include "output/ledgerbalances.h"
#include "output/ofxwriter.h"
#include "output/qifwriter.h"
#include "output/statementwriters.h"

#include "outputfixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

namespace {

class StatementFormatsTest : public OutputTest {
protected:
    TParsedTransaction& Row(QDate date, double amount, const QString& memo, double balance = 0)
    {
        TParsedTransaction& t = Make(Tx().date(date).memo(memo).payee(memo).balance(balance));
        t.SetAmount(amount);
        t.SetReference(QStringLiteral("LL1-%1").arg(++FIds, 20, 10, QChar(u'0')));
        return t;
    }
    TExportBatch Batch(const TStatementFacts& facts = {}) const
    {
        TExportStatement s;
        s.Facts = facts;
        s.Rows = Refs();
        return { s };
    }
    static TExportOptions Options()
    {
        TExportOptions o;
        o.Now = QDateTime(QDate(2025, 1, 2), QTime(10, 0), Qt::UTC);
        return o;
    }
    static QString Ofx(const TExportBatch& b, TOfxFlavour f = TOfxFlavour::Ofx) { return OfxText(b, Options(), f); }
    // The values of every `<tag>` line, in order.
    static QStringList Values(const QString& text, const QString& tag)
    {
        QStringList out;
        const QRegularExpression re(QStringLiteral("^<%1>(.*)$").arg(QRegularExpression::escape(tag)),
            QRegularExpression::MultilineOption);
        for (auto it = re.globalMatch(QString(text).remove(u'\r')); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
    static TStatementFacts Facts(bool card = false)
    {
        TStatementFacts f;
        f.CreditCard = card;
        f.PeriodFrom = Day(2024, 3, 1);
        f.PeriodTo = Day(2024, 3, 31);
        f.AccountNumber = QStringLiteral("1234-5678");
        return f;
    }

private:
    int FIds = 0;
};

TEST_F(StatementFormatsTest, OfxIsSgmlVersion102InWindows1252WithCrLfLineEnds)
{
    Row(QDate(2024, 3, 7), -12.5, QStringLiteral("Caf\u00E9 \u20AC5 \u0436"));
    const QByteArray bytes = StatementFormatBytes(CSVTarget::OFX, Batch(Facts()), Options());
    const QString text = QString::fromLatin1(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nCHARSET:1252\r\n")));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "a bare line feed";
    // "é" and "€" as Windows-1252 bytes; a letter the code page lacks is
    // spelt with what it has, never written as UTF-8.
    EXPECT_TRUE(bytes.contains("<MEMO>Caf\xE9 \x80" "5 "));
    EXPECT_FALSE(bytes.contains("\xC3\xA9"));
}

TEST_F(StatementFormatsTest, OfxEscapesMarkupCharactersAsEntitiesAndCutsNameTo32)
{
    Row(QDate(2024, 3, 7), -1, QStringLiteral("Smith & Sons <Hardware> and a name much longer than thirty-two"));
    const QString text = Ofx(Batch(Facts()));
    const QStringList memos = Values(text, QStringLiteral("MEMO"));
    ASSERT_EQ(memos.size(), 1);
    EXPECT_EQ(memos[0], QStringLiteral("Smith &amp; Sons &lt;Hardware&gt; and a name much longer than thirty-two"));
    EXPECT_FALSE(text.contains(QStringLiteral("&#")));
    const QStringList names = Values(text, QStringLiteral("NAME"));
    ASSERT_EQ(names.size(), 1);
    QString plain = names[0];
    plain.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    EXPECT_LE(plain.size(), 32);
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Smith & Sons <Hardware>")));
}

TEST_F(StatementFormatsTest, OfxTransactionElementsFollowTheDtdOrder)
{
    TParsedTransaction& t = Row(QDate(2024, 3, 7), -50, QStringLiteral("Check"));
    t.SetCheckNum(QStringLiteral("1045"));
    const QString text = QString(Ofx(Batch(Facts()))).remove(u'\r');
    const qsizetype start = text.indexOf(QStringLiteral("<STMTTRN>\n"));
    const qsizetype end = text.indexOf(QStringLiteral("</STMTTRN>"));
    QStringList tags;
    for (const QString& line : text.mid(start, end - start).split(u'\n', Qt::SkipEmptyParts))
        tags << line.section(u'>', 0, 0).mid(1);
    EXPECT_EQ(tags, QStringList({ QStringLiteral("STMTTRN"), QStringLiteral("TRNTYPE"), QStringLiteral("DTPOSTED"),
                        QStringLiteral("TRNAMT"), QStringLiteral("FITID"), QStringLiteral("CHECKNUM"),
                        QStringLiteral("NAME"), QStringLiteral("MEMO") }));
    EXPECT_EQ(Values(text, QStringLiteral("DTPOSTED")), QStringList { QStringLiteral("20240307120000") });
    EXPECT_EQ(Values(text, QStringLiteral("TRNAMT")), QStringList { QStringLiteral("-50.00") });
    EXPECT_EQ(Values(text, QStringLiteral("DTSTART")), QStringList { QStringLiteral("20240301120000") });
    EXPECT_EQ(Values(text, QStringLiteral("DTEND")), QStringList { QStringLiteral("20240331120000") });
}

TEST_F(StatementFormatsTest, OfxTransactionTypeFromCheckNumberDescriptionAndSign)
{
    const struct {
        double amount;
        const char* memo;
        const char* check;
        const char* type;
    } cases[] = {
        { -50, "Check", "1045", "CHECK" },
        { -60, "ATM WITHDRAWAL MAIN ST", "", "ATM" },
        { -5, "Monthly service fee", "", "FEE" },
        { 1.23, "Interest paid", "", "INT" },
        { -500, "Online transfer to savings", "", "XFER" },
        { -9.99, "POS PURCHASE GROCER", "", "POS" },
        { 250, "Mobile deposit", "", "DEP" },
        { 25, "Refund online store", "", "CREDIT" },
        { -25, "Electric bill", "", "DEBIT" },
        // A word inside another is no evidence.
        { -25, "Feedback books", "", "DEBIT" },
    };
    for (const auto& c : cases) {
        TParsedTransaction& t = Row(QDate(2024, 3, 7), c.amount, QString::fromLatin1(c.memo));
        t.SetCheckNum(QString::fromLatin1(c.check));
        EXPECT_EQ(OfxTransactionType(t), QString::fromLatin1(c.type)) << c.memo;
    }
}

TEST_F(StatementFormatsTest, OfxCardStatementUsesTheCardAggregatesAndHolderSigns)
{
    Row(QDate(2024, 3, 7), -40, QStringLiteral("Book store"));
    Row(QDate(2024, 3, 9), 100, QStringLiteral("Payment thank you"));
    TStatementFacts f = Facts(true);
    f.HasClosing = true;
    f.Closing = -340;
    const QString text = Ofx(Batch(f));
    EXPECT_TRUE(text.contains(QStringLiteral("<CREDITCARDMSGSRSV1>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<CCSTMTRS>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<CCACCTFROM>")));
    EXPECT_FALSE(text.contains(QStringLiteral("BANKACCTFROM")));
    EXPECT_FALSE(text.contains(QStringLiteral("BANKMSGSRSV1")));
    EXPECT_EQ(Values(text, QStringLiteral("TRNAMT")), QStringList({ QStringLiteral("-40.00"), QStringLiteral("100.00") }));
    EXPECT_EQ(Values(text, QStringLiteral("BALAMT")), QStringList { QStringLiteral("-340.00") });
}

TEST_F(StatementFormatsTest, LedgerBalanceComesFromClosingElseRunningElseOpeningPlusNetElseNet)
{
    const struct {
        const char* what;
        bool hasOpening;
        double opening;
        bool hasClosing;
        double closing;
        double lastBalance;
        const char* expected;
    } cases[] = {
        { "printed closing", true, 100, true, 70, 0, "70.00" },
        { "last running balance", false, 0, false, 0, 65, "65.00" },
        { "opening plus net", true, 100, false, 0, 0, "65.00" },
        { "nothing printed: the net", false, 0, false, 0, 0, "-35.00" },
    };
    for (const auto& c : cases) {
        OutputTest::TearDown();
        OutputTest::SetUp();
        Row(QDate(2024, 3, 7), -40, QStringLiteral("Book store"));
        Row(QDate(2024, 3, 9), 5, QStringLiteral("Refund"), c.lastBalance);
        TStatementFacts f = Facts();
        f.HasOpening = c.hasOpening;
        f.Opening = c.opening;
        f.HasClosing = c.hasClosing;
        f.Closing = c.closing;
        EXPECT_EQ(Values(Ofx(Batch(f)), QStringLiteral("BALAMT")), QStringList { QString::fromLatin1(c.expected) })
            << c.what;
    }
}

TEST_F(StatementFormatsTest, ARunningBalanceBeforeTheLastRowIsCarriedToTheEnd)
{
    // The last row prints no balance (a balance of 0.00 reads as none).
    Row(QDate(2024, 3, 7), 19.99, QStringLiteral("Top-up"), 20);
    Row(QDate(2024, 3, 8), -9.99, QStringLiteral("Restaurant"), 10.01);
    Row(QDate(2024, 3, 9), -10.01, QStringLiteral("Cash"));
    EXPECT_EQ(Values(Ofx(Batch(Facts())), QStringLiteral("BALAMT")), QStringList { QStringLiteral("0.00") });
}

TEST_F(StatementFormatsTest, CurrencyIsTheStatementsElseTheSettingsThreeLetterCode)
{
    Row(QDate(2024, 3, 7), -1, QStringLiteral("x"));
    TStatementFacts f = Facts();
    TExportOptions o = Options();
    o.DefaultCurrency = QStringLiteral("cad");
    EXPECT_EQ(Values(OfxText(Batch(f), o, TOfxFlavour::Ofx), QStringLiteral("CURDEF")), QStringList { QStringLiteral("CAD") });
    o.DefaultCurrency = QStringLiteral("US Dollars");
    EXPECT_EQ(Values(OfxText(Batch(f), o, TOfxFlavour::Ofx), QStringLiteral("CURDEF")), QStringList { QStringLiteral("USD") });
    f.Currency = QStringLiteral("EUR");
    EXPECT_EQ(Values(OfxText(Batch(f), o, TOfxFlavour::Ofx), QStringLiteral("CURDEF")), QStringList { QStringLiteral("EUR") });
    EXPECT_TRUE(HledgerJournal(Batch(f), o).contains(QStringLiteral("-1.00 EUR")));
}

TEST_F(StatementFormatsTest, QfxAddsTheInstitutionAfterLanguage)
{
    Row(QDate(2024, 3, 7), -1, QStringLiteral("x"));
    TExportOptions o = Options();
    o.Organisation = QStringLiteral("First Example Bank");
    o.OrganisationId = QStringLiteral("1234");
    o.IntuBid = QStringLiteral("5678");
    const QString text = QString(OfxText(Batch(Facts()), o, TOfxFlavour::Qfx)).remove(u'\r');
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<LANGUAGE>ENG\n<FI>\n<ORG>First Example Bank\n<FID>1234\n</FI>\n<INTU.BID>5678\n</SONRS>")));
    EXPECT_FALSE(Ofx(Batch(Facts())).contains(QStringLiteral("INTU.BID")));
}

TEST_F(StatementFormatsTest, QifDateFollowsTheOutputOrderWithAFourDigitYear)
{
    const double day = Day(2024, 3, 7);
    EXPECT_EQ(QifDate(day, QStringLiteral("MM/DD/YYYY")), QStringLiteral("03/07/2024"));
    EXPECT_EQ(QifDate(day, QStringLiteral("DD.MM.YYYY")), QStringLiteral("07.03.2024"));
    EXPECT_EQ(QifDate(day, QStringLiteral("YYYY-MM-DD")), QStringLiteral("2024-03-07"));
    EXPECT_EQ(QifDate(day, QStringLiteral("D/M/YY")), QStringLiteral("07/03/2024"));
    EXPECT_EQ(QifDate(day, QStringLiteral("dd\"/\"mm\"/\"yyyy")), QStringLiteral("07/03/2024"));
}

TEST_F(StatementFormatsTest, QifRecordsCarryAmountPayeeMemoCheckAndCategory)
{
    SetRegional(commaDecimal());
    TParsedTransaction& t = Row(QDate(2024, 3, 7), -1234.5, QStringLiteral("Rent"));
    t.SetCheckNum(QStringLiteral("1045"));
    t.SetMappedCategory(QStringLiteral("Housing"));
    const QString text = QifText(Batch(Facts(true)), Options());
    EXPECT_EQ(text,
        QStringLiteral("!Account\r\nN1234-5678\r\nTCCard\r\n^\r\n!Type:CCard\r\nD03/07/2024\r\nT-1234.50\r\nPRent\r\n"
                       "MRent\r\nN1045\r\nLHousing\r\n^\r\n"));
}

TEST_F(StatementFormatsTest, RunningBalancesAreKeptOnlyWhereTheyAgreeWithTheRows)
{
    // Listed newest first; one printed balance is off.
    Row(QDate(2024, 3, 9), 5, QStringLiteral("Refund"), 70);
    Row(QDate(2024, 3, 8), -10, QStringLiteral("Lunch"), 99);
    Row(QDate(2024, 3, 7), -25, QStringLiteral("Books"), 75);
    TStatementFacts f = Facts();
    f.HasOpening = true;
    f.Opening = 100;
    const TLedgerBalances b = LedgerBalancesOf(Batch(f).front());
    ASSERT_EQ(b.Rows.size(), 3u);
    EXPECT_EQ(b.Rows[0].Transaction->Memo(), QStringLiteral("Books"));
    EXPECT_EQ(b.Rows[0].Balance, std::optional<double>(75));
    EXPECT_EQ(b.Rows[1].Balance, std::nullopt);
    EXPECT_EQ(b.Rows[2].Balance, std::optional<double>(70));
    EXPECT_EQ(b.Closing, std::optional<double>(70));
}

TEST_F(StatementFormatsTest, ABalanceColumnPrintedAsOwedIsTakenTurned)
{
    // A card prints what is owed as a positive balance.
    Row(QDate(2024, 3, 7), -40, QStringLiteral("Books"), 340);
    Row(QDate(2024, 3, 8), -10, QStringLiteral("Lunch"), 350);
    const TLedgerBalances b = LedgerBalancesOf(Batch(Facts(true)).front());
    EXPECT_EQ(b.Opening, std::optional<double>(-300));
    EXPECT_EQ(b.Rows[1].Balance, std::optional<double>(-350));
}

TEST_F(StatementFormatsTest, CamtEntriesAreUnsignedWithDirectionAndTheIbanWhenPrinted)
{
    Row(QDate(2024, 3, 7), -12.5, QStringLiteral("Books & <more>"));
    Row(QDate(2024, 3, 8), 100, QStringLiteral("Salary"));
    TStatementFacts f = Facts();
    f.Iban = QStringLiteral("DE89370400440532013000");
    const QString xml = QString::fromUtf8(CamtXml(Batch(f), Options()));
    EXPECT_TRUE(xml.contains(QStringLiteral("xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.04\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<IBAN>DE89370400440532013000</IBAN>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Amt Ccy=\"USD\">12.50</Amt>\n    <CdtDbtInd>DBIT</CdtDbtInd>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Amt Ccy=\"USD\">100.00</Amt>\n    <CdtDbtInd>CRDT</CdtDbtInd>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<AcctSvcrRef>LL1-00000000000000000001</AcctSvcrRef>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Books &amp; &lt;more&gt;")));
    EXPECT_EQ(xml.count(QStringLiteral("<Sts>BOOK</Sts>")), 2);
    // Without an IBAN the number is another identification.
    f.Iban.clear();
    EXPECT_TRUE(QString::fromUtf8(CamtXml(Batch(f), Options())).contains(QStringLiteral("<Othr>\n      <Id>1234-5678</Id>")));
}

TEST_F(StatementFormatsTest, JournalsPostToTheAccountAndTheMappedCategoryWithAssertions)
{
    TParsedTransaction& rent = Row(QDate(2024, 3, 7), -40, QStringLiteral("Rent \"March\""), 60);
    rent.SetMappedCategory(QStringLiteral("Expenses:Housing"));
    rent.SetCheckNum(QStringLiteral("1045"));
    Row(QDate(2024, 3, 8), 10, QStringLiteral("Refund"), 70);
    TStatementFacts f = Facts();
    f.HasOpening = true;
    f.Opening = 100;
    const QString hledger = HledgerJournal(Batch(f), Options());
    EXPECT_TRUE(hledger.contains(QStringLiteral("2024-03-01 Opening balance\n    Assets:Bank:1234-5678  = 100.00 USD\n"
                                                "    Equity:Opening Balances\n")));
    EXPECT_TRUE(hledger.contains(QStringLiteral("2024-03-07 (1045) Rent \"March\"  ; fitid: LL1-00000000000000000001\n"
                                                "    Assets:Bank:1234-5678  -40.00 USD = 60.00 USD\n"
                                                "    Expenses:Housing\n")));
    EXPECT_TRUE(hledger.contains(QStringLiteral("    Income:Unknown\n")));
    EXPECT_TRUE(hledger.contains(QStringLiteral("2024-03-31 Closing balance\n    Assets:Bank:1234-5678  0.00 USD = 70.00 USD\n")));

    const QString bean = BeancountJournal(Batch(Facts(true)), Options());
    EXPECT_TRUE(bean.contains(QStringLiteral("2024-03-07 * \"Rent \\\"March\\\"\" \"Rent \\\"March\\\"\"\n"
                                             "  fitid: \"LL1-00000000000000000001\"\n  check: \"1045\"\n"
                                             "  Liabilities:Card:1234-5678  -40.00 USD\n  Expenses:Housing\n")));
    EXPECT_TRUE(bean.contains(QStringLiteral(" open Liabilities:Card:1234-5678\n")));
}

TEST_F(StatementFormatsTest, OverlappingStatementsOfOneAccountWriteEachTransactionOnce)
{
    TParsedTransaction& a1 = Row(QDate(2024, 3, 4), -10, QStringLiteral("Books"), 90);
    TParsedTransaction& a2 = Row(QDate(2024, 3, 8), -5, QStringLiteral("Coffee"), 85);
    TParsedTransaction& b1 = Row(QDate(2024, 3, 8), -5, QStringLiteral("Coffee"), 85);
    TParsedTransaction& b2 = Row(QDate(2024, 3, 20), 15, QStringLiteral("Refund"), 100);
    b1.SetReference(a2.Reference());
    TStatementFacts first = Facts();
    first.PeriodTo = Day(2024, 3, 10);
    first.HasOpening = true;
    first.Opening = 100;
    TStatementFacts second = Facts();
    second.PeriodFrom = Day(2024, 3, 8);
    second.HasClosing = true;
    second.Closing = 100;
    const TExportBatch batch = { { first, { &a1, &a2 } }, { second, { &b1, &b2 } } };
    const QString text = Ofx(batch);
    EXPECT_EQ(Values(text, QStringLiteral("FITID")), QStringList({ a1.Reference(), a2.Reference(), b2.Reference() }));
    EXPECT_EQ(Values(text, QStringLiteral("ACCTID")), QStringList { QStringLiteral("1234-5678") });
    EXPECT_EQ(Values(text, QStringLiteral("DTSTART")), QStringList { QStringLiteral("20240301120000") });
    EXPECT_EQ(Values(text, QStringLiteral("BALAMT")), QStringList { QStringLiteral("100.00") });
    const QString journal = HledgerJournal(batch, Options());
    EXPECT_EQ(journal.count(QStringLiteral("Opening balance")), 1);
    EXPECT_TRUE(journal.contains(QStringLiteral("15.00 USD = 100.00 USD")));
}

TEST_F(StatementFormatsTest, TwoAccountsMaskedAlikeOverTheSameDaysStayTwoAccounts)
{
    TParsedTransaction& a = Row(QDate(2024, 3, 4), -10, QStringLiteral("Books"));
    TParsedTransaction& b = Row(QDate(2024, 3, 5), 20, QStringLiteral("Interest"));
    const TExportBatch batch = { { Facts(), { &a } }, { Facts(), { &b } } };
    const QString text = Ofx(batch);
    EXPECT_EQ(Values(text, QStringLiteral("ACCTID")),
        QStringList({ QStringLiteral("1234-5678"), QStringLiteral("1234-5678-2") }));
    // Statements of one account that follow each other are one account.
    TStatementFacts april = Facts();
    april.PeriodFrom = Day(2024, 4, 1);
    april.PeriodTo = Day(2024, 4, 30);
    TParsedTransaction& c = Row(QDate(2024, 4, 5), 20, QStringLiteral("Interest"));
    EXPECT_EQ(Values(Ofx({ { Facts(), { &a } }, { april, { &c } } }), QStringLiteral("ACCTID")),
        QStringList { QStringLiteral("1234-5678") });
}

TEST_F(StatementFormatsTest, ControlCharactersInADescriptionBreakNoRecord)
{
    const QString hostile = QStringLiteral("Line one\nLine\ttwo\r\x01\x1B[31m\u2028end");
    Row(QDate(2024, 3, 7), -1, hostile);
    const TExportBatch batch = Batch(Facts());
    EXPECT_EQ(Values(Ofx(batch), QStringLiteral("MEMO")), QStringList { QStringLiteral("Line one Line two   [31m end") });
    const QStringList qif = QifText(batch, Options()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(qif.contains(QStringLiteral("MLine one Line two   [31m end")));
    const QString hledger = HledgerJournal(batch, Options());
    EXPECT_TRUE(hledger.contains(QStringLiteral("2024-03-07 Line one Line two   [31m end  ; fitid: ")));
    EXPECT_FALSE(hledger.contains(u'\x01'));
    EXPECT_FALSE(BeancountJournal(batch, Options()).contains(u'\x1B'));
    // The XML reads back without an error.
    QXmlStreamReader reader(CamtXml(batch, Options()));
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

TEST_F(StatementFormatsTest, AFileThatCannotBeWrittenAnswersFalseAndLeavesNothing)
{
    Row(QDate(2024, 3, 7), -1, QStringLiteral("x"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/out.ofx"));
    for (const TCSVTarget t : { CSVTarget::OFX, CSVTarget::QIF, CSVTarget::CAMT053, CSVTarget::Beancount })
        EXPECT_FALSE(WriteStatementFormat(t, Batch(), Options(), path)) << int(t);
    EXPECT_FALSE(WriteStatementFormat(CSVTarget::RegularCSV, Batch(), Options(), dir.filePath(QStringLiteral("a"))));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
