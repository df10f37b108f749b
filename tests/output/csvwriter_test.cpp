// Delimited targets end to end: the bytes of the written file, and the
// clipboard text.

#include "outputfixture.h"

#include "output/clipboardsink.h"
#include "output/csvhelper.h"
#include "output/csvquote.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class FakeClipboard : public IClipboardSink {
public:
    bool setText(const QString& t) override
    {
        ++calls;
        text = t;
        return accept;
    }
    QString text;
    int calls = 0;
    bool accept = true;
};

class CsvWriter : public OutputTest {
protected:
    QString path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }

    QByteArray write(TCSVTarget target, TTextEncoding encoding = TTextEncoding::Ansi)
    {
        const QString file = path("out.csv");
        EXPECT_TRUE(TCSVHelper::CreateCSV(target, Refs(), file, encoding));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir FDir;
};

struct TargetCase {
    const char* what;
    TCSVTarget target;
    const char* expected;
};

// Failure messages name the case.
void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.what;
}

class CsvTargets : public CsvWriter, public ::testing::WithParamInterface<TargetCase> { };

TEST_P(CsvTargets, WritesHeaderAndRowsWithCrLf)
{
    const TargetCase& c = GetParam();
    MoneyOut();
    MoneyIn();
    EXPECT_EQ(write(c.target), QByteArray(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Output, CsvTargets,
    ::testing::Values(TargetCase { "regular CSV", CSVTarget::RegularCSV,
                          "Row #,Date,Amount,Withdrawal,Deposit,Name (Payee/r),Description,Doc/Check "
                          "#,Reference,Balance\r\n"
                          "1,03/07/2024,-12.50,12.50,,Coffee Shop,POS PURCHASE 1234,1045,REF7,987.50\r\n"
                          "2,03/15/2024,1234.56,,1234.56,Acme Corp,PAYROLL,,,2222.06\r\n" },
        TargetCase { "QuickBooks Online", CSVTarget::QuickBooksOnline,
            "Date,Description,Amount\r\n"
            "03/07/2024,POS PURCHASE 1234 REF7,-12.50\r\n"
            "03/15/2024,PAYROLL,1234.56\r\n" },
        TargetCase { "Xero", CSVTarget::Xero,
            "Date,Amount,Payee,Description,Reference,Check Number\r\n"
            "03/07/2024,-12.50,Coffee Shop,POS PURCHASE 1234,REF7,1045\r\n"
            "03/15/2024,1234.56,Acme Corp,PAYROLL,,\r\n" },
        TargetCase { "Mint", CSVTarget::Mint,
            "Date,Description,Original Description,Amount,Transaction Type,Category,Account "
            "Name,Labels,Notes\r\n"
            "3/07/2024,Coffee Shop,Coffee Shop,12.50,debit,,,,POS PURCHASE 1234 REF7\r\n"
            "3/15/2024,Acme Corp,Acme Corp,1234.56,credit,,,,PAYROLL\r\n" },
        TargetCase { "POSH", CSVTarget::POSH,
            "tran_date,tran_amount,description\r\n"
            "07/03/2024,-12.50,POS PURCHASE 1234 REF7\r\n"
            "15/03/2024,1234.56,PAYROLL\r\n" }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CsvWriter, EmptyListWritesTheHeaderLineOnly)
{
    EXPECT_EQ(write(CSVTarget::RegularCSV),
        QByteArray("Row #,Date,Amount,Withdrawal,Deposit,Name (Payee/r),Description,Doc/Check "
                   "#,Reference,Balance\r\n"));
    EXPECT_EQ(write(CSVTarget::POSH), QByteArray("tran_date,tran_amount,description\r\n"));
}

TEST_F(CsvWriter, CommaDecimalSystemStillWritesDots)
{
    SetRegional(commaDecimal());
    Make(Tx().in(1234.5).memo(QStringLiteral("A;B")).balance(-0.75));
    const QByteArray bytes = write(CSVTarget::RegularCSV);
    EXPECT_TRUE(bytes.endsWith("1,03/07/2024,1234.50,,1234.50,,\"A;B\",,,-0.75\r\n")) << bytes.constData();
    EXPECT_EQ(Regional().decimalSeparator, QChar(u',')) << "the regional settings are left alone";
}

TEST_F(CsvWriter, QuotesFieldsByTheRule)
{
    Make(Tx().payee(QStringLiteral("Smith, John"))
             .memo(QStringLiteral("He said \"hi\""))
             .checkNum(QStringLiteral("12345678901"))
             .reference(QStringLiteral("123456789012")));
    const QByteArray bytes = write(CSVTarget::RegularCSV);
    EXPECT_TRUE(
        bytes.endsWith(",\"Smith, John\",\"He said \"\"hi\"\"\",12345678901,\"123456789012\",0.00\r\n"))
        << bytes.constData();
}

TEST_F(CsvWriter, FormulasInDescriptionsAreWrittenAsText)
{
    Make(Tx().payee(QStringLiteral("=HYPERLINK(\"http://x\")")).memo(QStringLiteral("@ATM")).out(12.5));
    for (const TCSVTarget target : { CSVTarget::RegularCSV, CSVTarget::QuickBooksOnline, CSVTarget::Xero,
             CSVTarget::Mint, CSVTarget::POSH }) {
        SCOPED_TRACE(int(target));
        // Each target writes the memo; not every one writes the payee.
        const QByteArray bytes = write(target);
        EXPECT_TRUE(bytes.contains(",'@ATM")) << bytes.constData();
        EXPECT_FALSE(bytes.contains(",@") || bytes.contains(",=") || bytes.contains("\"=")) << bytes.constData();
        EXPECT_TRUE(bytes.contains("12.50")) << bytes.constData();
        EXPECT_FALSE(bytes.contains("'-12.50") || bytes.contains("'12.50")) << "amounts stay numbers";
    }
    // The Regular CSV leaves the guard to a setting; the others keep it.
    TCSVHelper::SetGuardRegularCsv(false);
    EXPECT_TRUE(write(CSVTarget::RegularCSV).contains("\"=HYPERLINK(\"\"http://x\"\")\""));
    EXPECT_TRUE(write(CSVTarget::Xero).contains("'=HYPERLINK"));
    TCSVHelper::SetGuardRegularCsv(true);
}

TEST_F(CsvWriter, AnsiWritesTheLocalesCodePageWithoutBom)
{
    // The tests run in an English locale: Windows-1252.
    Make(Tx().payee(QStringLiteral(u"Café €5")).memo(QStringLiteral(u"ok")));
    const QByteArray bytes = write(CSVTarget::Xero);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.startsWith("Date,"));
    // é is 0xE9 and € is 0x80 in Windows-1252.
    EXPECT_TRUE(bytes.contains(",Caf\xE9 \x80"
                               "5,ok,"))
        << bytes.toHex().constData();
}

TEST_F(CsvWriter, ACharacterTheCodePageLacksMakesTheFileUtf8WithABom)
{
    // Nothing becomes "?": the whole file goes out as UTF-8, and the outcome
    // says how many characters the code page could not hold.
    Make(Tx().payee(QStringLiteral(u"Café")).memo(QStringLiteral(u"日本 ok")));
    const QString file = path("out.csv");
    TEncodingOutcome outcome;
    ASSERT_TRUE(TCSVHelper::CreateCSV(CSVTarget::Xero, Refs(), file, TTextEncoding::Ansi, nullptr, &outcome));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "Date,"));
    EXPECT_TRUE(bytes.contains(",Caf\xC3\xA9,\xE6\x97\xA5\xE6\x9C\xAC ok,")) << bytes.toHex().constData();
    EXPECT_TRUE(outcome.wroteUtf8);
    EXPECT_EQ(outcome.unwritable, 2);
}

TEST_F(CsvWriter, Utf8WritesUtf8WithoutBom)
{
    Make(Tx().payee(QStringLiteral(u"Café €5")));
    const QByteArray bytes = write(CSVTarget::Xero, TTextEncoding::Utf8);
    EXPECT_TRUE(bytes.startsWith("Date,"));
    EXPECT_TRUE(bytes.contains(",Caf\xC3\xA9 \xE2\x82\xAC"
                               "5,"));
}

TEST_F(CsvWriter, ClipboardGetsTabsAndTheHeaderAndNoFileIsWritten)
{
    Make(Tx().out(2).memo(QStringLiteral("tab\there")).reference(QStringLiteral("x,y")));
    FakeClipboard clipboard;
    ASSERT_TRUE(
        TCSVHelper::CreateCSV(CSVTarget::Clipboard, Refs(), QString(), TTextEncoding::Ansi, &clipboard));
    EXPECT_EQ(clipboard.calls, 1);
    EXPECT_EQ(clipboard.text,
        QStringLiteral("Row #\tDate\tAmount\tWithdrawal\tDeposit\tName (Payee/r)\tDescription\tDoc/Check #\t"
                       "Reference\tBalance\r\n"
                       "1\t03/07/2024\t-2.00\t2.00\t\t\t\"tab\there\"\t\t\"x,y\"\t0.00\r\n"));
    EXPECT_TRUE(
        QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(CsvWriter, ClipboardFailuresAreReported)
{
    FakeClipboard refusing;
    refusing.accept = false;
    EXPECT_FALSE(
        TCSVHelper::CreateCSV(CSVTarget::Clipboard, Refs(), QString(), TTextEncoding::Ansi, &refusing));
    EXPECT_FALSE(
        TCSVHelper::CreateCSV(CSVTarget::Clipboard, Refs(), QString(), TTextEncoding::Ansi, nullptr));
}

TEST_F(CsvWriter, UnknownTargetIsRefused)
{
    EXPECT_FALSE(TCSVHelper::CreateCSV(CSVTarget::Count, Refs(), path("x.csv"), TTextEncoding::Ansi));
    EXPECT_FALSE(TCSVHelper::CreateCSV(255, Refs(), path("x.csv"), TTextEncoding::Ansi));
    EXPECT_FALSE(QFile::exists(path("x.csv")));
}

TEST_F(CsvWriter, GridFormatsAreBackAfterAConversion)
{
    SetRegional(commaDecimal());
    TParsedTransaction& T = Make(Tx().in(1234.5));
    TParsedTransactionView::SetFormats(false);
    ASSERT_TRUE(TCSVHelper::CreateCSV(CSVTarget::RegularCSV, Refs(), path("out.csv"), TTextEncoding::Ansi));
    EXPECT_FALSE(TParsedTransactionView::CurrentFormatsAreOutput());
    EXPECT_EQ(TParsedTransactionView::ColumnValue(T, 2), QStringLiteral("1.234,50"));
}

TEST_F(CsvWriter, TransactionToCSVAppendsOneLine)
{
    QStringList lines { QStringLiteral("first") };
    TCSVHelper::TransactionToCSV(CSVTarget::POSH, MoneyOut(), lines, u';');
    EXPECT_EQ(lines,
        QStringList({ QStringLiteral("first"), QStringLiteral("07/03/2024;-12.50;POS PURCHASE 1234 REF7") }));
}

TEST_F(CsvWriter, ALongListIsWrittenAsItsRowsOneAfterTheOther)
{
    // Enough rows for the lines to be made on several threads: the file is
    // the header and each row's own line in the rows' order, in every
    // delimited layout, the null slots skipped, formulas guarded; the grid's
    // formats are the view ones again afterwards.
    for (int i = 0; i < 9000; ++i) {
        Make(Tx().row(i + 1)
                 .date(QDate(2024, 1, 1).addDays(i % 300))
                 .out(i % 2 ? 0.0 : 1.25 * (i % 50 + 1))
                 .in(i % 2 ? 1000.0 + i : 0.0)
                 .payee(i % 11 == 0 ? QStringLiteral("=cmd") : QStringLiteral("Payee %1").arg(i % 17))
                 .memo(QStringLiteral("Memo, row %1").arg(i))
                 .checkNum(i % 9 == 0 ? QString::number(1000 + i) : QString())
                 .balance(5000.0 - i));
    }
    std::vector<const TParsedTransaction*> refs = Refs();
    refs.insert(refs.begin() + 4321, nullptr);
    const TCSVTarget targets[] = { CSVTarget::RegularCSV, CSVTarget::QuickBooksOnline, CSVTarget::Xero,
        CSVTarget::Mint, CSVTarget::POSH };
    for (const TCSVTarget target : targets) {
        SCOPED_TRACE(int(target));
        TParsedTransactionView::SetFormats(false);
        const QChar separator = TCSVHelper::SeparatorFor(target);
        QStringList lines { JoinCSVFields(TCSVHelper::HeaderFor(target), separator, Regional().listSeparator) };
        for (const TParsedTransaction* t : refs) {
            if (t)
                TCSVHelper::TransactionToCSV(target, *t, lines, separator);
        }
        TParsedTransactionView::SetFormats(false);
        const QString file = path("long.csv");
        ASSERT_TRUE(TCSVHelper::CreateCSV(target, refs, file, TTextEncoding::Ansi));
        EXPECT_FALSE(TParsedTransactionView::CurrentFormatsAreOutput());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        ASSERT_EQ(text, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
}

TEST_F(CsvWriter, NullEntriesAreSkipped)
{
    MoneyOut();
    std::vector<const TParsedTransaction*> refs = Refs();
    refs.insert(refs.begin(), nullptr);
    ASSERT_TRUE(TCSVHelper::CreateCSV(CSVTarget::POSH, refs, path("n.csv"), TTextEncoding::Ansi));
    QFile f(path("n.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
        QByteArray("tran_date,tran_amount,description\r\n07/03/2024,-12.50,POS PURCHASE 1234 REF7\r\n"));
}

} // namespace
