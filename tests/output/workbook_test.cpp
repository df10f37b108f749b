// XLSX and XLS files read back by independent readers (openpyxl and xlrd,
// run by /usr/bin/python3): the sheet, the header row, numeric amount cells,
// date cells that read as the right days, and text check numbers.

#include "outputfixture.h"

#include "output/csvhelper.h"
#include "output/workbookwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Debian's interpreter, which sees python3-openpyxl and python3-xlrd.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kReader = QStringLiteral(LEDGERLIFT_SOURCE_DIR "/tests/output/read_workbook.py");

// What a reader found in a workbook; each cell described as "num:-12.5",
// "date:2024-03-07", "text:1045" or "empty".
struct TReadBack {
    QString error;
    QStringList sheets;
    std::vector<QStringList> rows;
    std::vector<QStringList> formats; // number formats of numeric and date cells
};

QString describe(const QJsonValue& cell)
{
    if (cell.isNull())
        return QStringLiteral("empty");
    const QJsonObject o = cell.toObject();
    const QString t = o.value(u"t").toString();
    if (t == u"num")
        return QStringLiteral("num:") + QString::number(o.value(u"v").toDouble(), 'g', 15);
    return t + u':' + o.value(u"v").toString();
}

TReadBack readBack(const QString& file)
{
    TReadBack r;
    QProcess p;
    p.start(kPython, { kReader, file });
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        r.error = QStringLiteral("reader failed: ") + QString::fromUtf8(p.readAllStandardError())
            + p.errorString();
        return r;
    }
    const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue& s : doc.value(u"sheets").toArray())
        r.sheets.append(s.toString());
    for (const QJsonValue& row : doc.value(u"rows").toArray()) {
        QStringList cells;
        QStringList formats;
        for (const QJsonValue& c : row.toArray()) {
            cells.append(describe(c));
            formats.append(c.isObject() ? c.toObject().value(u"fmt").toString() : QString());
        }
        r.rows.push_back(cells);
        r.formats.push_back(formats);
    }
    return r;
}

const QStringList kHeaderCells { QStringLiteral("text:Row #"), QStringLiteral("text:Date"),
    QStringLiteral("text:Amount"), QStringLiteral("text:Withdrawal"), QStringLiteral("text:Deposit"),
    QStringLiteral("text:Name (Payee/r)"), QStringLiteral("text:Description"),
    QStringLiteral("text:Doc/Check #"), QStringLiteral("text:Reference"), QStringLiteral("text:Balance") };

struct WorkbookKind {
    const char* what;
    TCSVTarget target;
    const char* fileName;
    const char* reader;
};

// Failure messages name the case.
void PrintTo(const WorkbookKind& c, std::ostream* os)
{
    *os << c.what;
}

class Workbook : public OutputTest, public ::testing::WithParamInterface<WorkbookKind> {
protected:
    // Writes the fixture's transactions and reads them back.
    TReadBack writeAndRead()
    {
        const QString file = FDir.filePath(QString::fromUtf8(GetParam().fileName));
        EXPECT_TRUE(TCSVHelper::CreateCSV(GetParam().target, Refs(), file, TTextEncoding::Ansi));
        TReadBack r = readBack(file);
        EXPECT_EQ(r.error, QString());
        return r;
    }

    QTemporaryDir FDir;
};

TEST_P(Workbook, OneSheetWithTypedAmountsDatesAndTextCheckNumbers)
{
    MoneyOut();
    MoneyIn();
    const TReadBack r = writeAndRead();
    ASSERT_EQ(r.error, QString());
    EXPECT_EQ(r.sheets, QStringList { QStringLiteral("Sheet1") });
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0], kHeaderCells);
    EXPECT_EQ(r.rows[1],
        QStringList({ "num:1", "date:2024-03-07", "num:-12.5", "num:12.5", "empty", "text:Coffee Shop",
            "text:POS PURCHASE 1234", "text:1045", "text:REF7", "num:987.5" }));
    // Trailing empty cells may be left out by a reader: compare the part
    // that carries values.
    EXPECT_EQ(r.rows[2].mid(0, 7),
        QStringList({ "num:2", "date:2024-03-15", "num:1234.56", "empty", "num:1234.56", "text:Acme Corp",
            "text:PAYROLL" }));
    EXPECT_EQ(r.rows[2].last(), QStringLiteral("num:2222.06"));
    // Amounts show two decimals, the date as the output format writes it.
    EXPECT_EQ(r.formats[1][2], QStringLiteral("0.00"));
    EXPECT_EQ(r.formats[1][1], QStringLiteral("mm\\/dd\\/yyyy"));
}

TEST_P(Workbook, DatesReadBackInAnyOutputDateFormat)
{
    TParsedTransactionView::SetOutputDateFormat(
        TDateHelper::NormalizeDateFormat(QStringLiteral("YYYY-MM-DD")));
    Make(Tx().date(QDate(2023, 12, 31)).out(1));
    TParsedTransactionView::SetOutputDateFormat(QStringLiteral("D.M.YY"));
    // The format in effect when the writer runs is the one that counts.
    Make(Tx().date(QDate(2001, 2, 3)).in(1));
    const TReadBack r = writeAndRead();
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[1][1], QStringLiteral("date:2023-12-31"));
    EXPECT_EQ(r.rows[2][1], QStringLiteral("date:2001-02-03"));
}

TEST_P(Workbook, CommaDecimalSystemStillGivesNumbers)
{
    SetRegional(commaDecimal());
    Make(Tx().in(1234.5).balance(-98765.43));
    const TReadBack r = writeAndRead();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][2], QStringLiteral("num:1234.5"));
    EXPECT_EQ(r.rows[1][9], QStringLiteral("num:-98765.43"));
    EXPECT_EQ(Regional().decimalSeparator, QChar(u','));
}

TEST_P(Workbook, EmptyListGivesTheHeaderRowOnly)
{
    const TReadBack r = writeAndRead();
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0], kHeaderCells);
}

TEST_P(Workbook, TextsReadBackExactly)
{
    const QString unicode = QStringLiteral(u"Café Señor €5 – 日本 \"quoted\", a;b");
    const QString twelveDigits = QStringLiteral("123456789012");
    const QString multiLine = QStringLiteral("line one\nline two\ttabbed");
    // Longer than a BIFF8 record: the XLS string table continues it.
    const QString longLatin = QString(9000, u'x') + QStringLiteral("end");
    const QString longWide = QString(5000, QChar(u'\u20AC')) + QStringLiteral("end");
    Make(Tx().payee(unicode).memo(multiLine).checkNum(twelveDigits).reference(longLatin));
    Make(Tx().payee(longWide).memo(unicode));
    const TReadBack r = writeAndRead();
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[1][5], QStringLiteral("text:") + unicode);
    EXPECT_EQ(r.rows[1][6], QStringLiteral("text:") + multiLine);
    EXPECT_EQ(r.rows[1][7], QStringLiteral("text:") + twelveDigits);
    EXPECT_EQ(r.rows[1][8], QStringLiteral("text:") + longLatin);
    EXPECT_EQ(r.rows[2][5], QStringLiteral("text:") + longWide);
    EXPECT_EQ(r.rows[2][6], QStringLiteral("text:") + unicode) << "a repeated text reads back the same";
}

TEST_P(Workbook, ManyDistinctTextsSpanSeveralStringRecords)
{
    // About 60 KB of distinct texts: the XLS string table needs several
    // CONTINUE records and its index several buckets.
    constexpr int kCount = 3000;
    for (int i = 0; i < kCount; ++i)
        Make(Tx().row(i + 1).memo(QStringLiteral(u"Memo %1 ü").arg(i)).checkNum(QString::number(100000 + i)));
    const TReadBack r = writeAndRead();
    ASSERT_EQ(r.rows.size(), static_cast<size_t>(kCount + 1));
    for (int i = 0; i < kCount; i += 499) {
        EXPECT_EQ(r.rows[i + 1][0], QStringLiteral("num:%1").arg(i + 1));
        EXPECT_EQ(r.rows[i + 1][6], QStringLiteral(u"text:Memo %1 ü").arg(i));
        EXPECT_EQ(r.rows[i + 1][7], QStringLiteral("text:%1").arg(100000 + i));
    }
    EXPECT_EQ(r.rows[kCount][6], QStringLiteral(u"text:Memo %1 ü").arg(kCount - 1));
}

TEST_P(Workbook, TranslatedTitleKeepsTheColumnTyped)
{
    (void)TParsedTransactionView::Header();
    SetColumnTitleByKey(10022, QStringLiteral("Betrag"));
    MoneyOut();
    const TReadBack r = writeAndRead();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][2], QStringLiteral("num:-12.5"));
}

TEST_P(Workbook, NonNumericValueInANumberColumnStaysText)
{
    TParsedTransactionView::SetOutputAmountFormat(QStringLiteral("0.00 \"EUR\";-0.00 \"EUR\""));
    MoneyOut();
    const TReadBack r = writeAndRead();
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][2], QStringLiteral("text:-12.50 EUR"));
    EXPECT_EQ(r.rows[1][0], QStringLiteral("num:1"));
}

INSTANTIATE_TEST_SUITE_P(Output, Workbook,
    ::testing::Values(WorkbookKind { "XLSX", CSVTarget::XLSX, "out.xlsx", "openpyxl" },
        WorkbookKind { "XLS", CSVTarget::XLS, "out.xls", "xlrd" }),
    [](const auto& info) { return std::string(info.param.what); });

// The XLS string table puts a string's header and first character in one
// record and splits longer strings into CONTINUE records: place the second
// string at every position near the end of the first record.
TEST(XlsStringTable, StringsAroundARecordBoundaryReadBack)
{
    // A record holds 8224 bytes; the table starts with two counts (8 bytes)
    // and the first string's header (3 bytes).
    constexpr int kFirstStringRoom = 8224 - 8 - 3;
    QTemporaryDir dir;
    for (int room = 0; room <= 6; ++room) {
        const QString first(kFirstStringRoom - room, u'a');
        const QString wide = QString(5000, QChar(u'\u20AC')) + u'x';
        const QString narrow = QStringLiteral("bcd");
        for (const QString& second : { wide, narrow }) {
            const QString file = dir.filePath(QStringLiteral("s%1-%2.xls").arg(room).arg(second.size()));
            std::unique_ptr<IWorkbookWriter> book = NewXlsWriter(file, QStringLiteral("Sheet1"));
            ASSERT_TRUE(book->WriteText(0, 0, first));
            ASSERT_TRUE(book->WriteText(0, 1, second));
            ASSERT_TRUE(book->WriteText(1, 0, narrow));
            ASSERT_TRUE(book->Finish());
            const TReadBack r = readBack(file);
            ASSERT_EQ(r.error, QString()) << "room " << room;
            ASSERT_EQ(r.rows.size(), 2u) << "room " << room;
            EXPECT_EQ(r.rows[0][0], QStringLiteral("text:") + first) << "room " << room;
            EXPECT_EQ(r.rows[0][1], QStringLiteral("text:") + second) << "room " << room;
            EXPECT_EQ(r.rows[1][0], QStringLiteral("text:") + narrow) << "room " << room;
        }
    }
}

// The extension decides the format; another name follows the target.
TEST_F(OutputTest, WorkbookFormatFollowsTheExtension)
{
    QTemporaryDir dir;
    MoneyOut();
    struct Case {
        const char* what;
        TCSVTarget target;
        const char* name;
        const char* magic; // first bytes of the format
    };
    const Case cases[] = {
        { "xls name with the XLSX target", CSVTarget::XLSX, "a.xls", "\xD0\xCF\x11\xE0" },
        { "xlsx name with the XLS target", CSVTarget::XLS, "b.XLSX", "PK\x03\x04" },
        { "other name, XLS target", CSVTarget::XLS, "c.dat", "\xD0\xCF\x11\xE0" },
        { "other name, XLSX target", CSVTarget::XLSX, "d", "PK\x03\x04" },
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(TCSVHelper::CreateExcel(c.target, Refs(), file)) << c.what;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_TRUE(f.read(4).startsWith(QByteArray(c.magic))) << c.what;
    }
}

} // namespace
