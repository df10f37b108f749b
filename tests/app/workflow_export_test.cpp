// Transaction identifiers and the memory of exported transactions, through
// the workflow: loading statements, converting into a statement format and
// loading again.

#include "workflowtest.h"

#include "output/ofxwriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Runs the converter workflow several times against one SQLite file and checks which rows a later
// run recognises as already written. Run builds a new workflow per call, so the file at FMemory is
// what carries knowledge from one run to the next, while the message recorder is shared by them.
// The usual path is to load with Run, write an OFX file with Convert, load again, and compare the
// identifiers from Ids with the number of ticked rows. Other tests damage or lock that file and
// expect the conversion to go on. The last two check the facts exported with the rows and how an
// IBAN is recognised.
QString Statement(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

class ExportMemoryTest : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        // The memory folder is not created here, so the first OFX conversion has to make both the
        // folder and the database.
        FMemory = FDir.filePath(QStringLiteral("memory/exported.sqlite"));
    }

    // A fresh workflow (a new run of the program) with `files` loaded.
    std::unique_ptr<TConverterWorkflow> Run(const QStringList& files, bool untick = true)
    {
        // The recorder belongs to the fixture, so messages of earlier runs stay in it until a test
        // clears them.
        auto w = std::make_unique<TConverterWorkflow>(messages);
        w->SetExportMemoryPath(FMemory);
        w->SetUntickExported(untick);
        w->SetCSVTarget(CSVTarget::OFX);
        // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(w->AppendFiles(files));
        return w;
    }

    // The identifiers come in row order, so two lists can be compared position by position or cut
    // with mid().
    static QStringList Ids(const TConverterWorkflow& w)
    {
        QStringList ids;
        for (const TTransactionRow& r : w.Rows())
            ids << r.transaction->Reference();
        return ids;
    }

    static int Ticked(const TConverterWorkflow& w)
    {
        int n = 0;
        for (const TTransactionRow& r : w.Rows())
            n += r.ticked ? 1 : 0;
        return n;
    }

    // Converts `w`'s ticked rows into OFX; answers the FITIDs written.
    QStringList Convert(TConverterWorkflow& w, const QString& name)
    {
        const QString out = FDir.filePath(name);
        // Written is expected even when no row is ticked; the file then simply holds no FITID.
        EXPECT_EQ(w.ConvertToFile(out), TConvertOutcome::Written);
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList ids;
        // Takes everything up to the next white space, so it relies on the value ending at a line
        // break or blank: a closing tag straight after it would be captured too.
        const QRegularExpression re(QStringLiteral("<FITID>(\\S+)"));
        for (auto it = re.globalMatch(QString::fromLatin1(f.readAll())); it.hasNext();)
            ids << it.next().captured(1);
        return ids;
    }

    bool MemoryError() const
    {
        for (const auto& m : messages.All()) {
            if (m.kind == 'e' && m.text.contains(QStringLiteral("memory of exported transactions")))
                return true;
        }
        return false;
    }

    // A new folder for each test, so no test starts with a memory left by another.
    QTemporaryDir FDir;
    QString FMemory;
};

TEST_F(ExportMemoryTest, TheSameStatementGetsTheSameIdsEveryTime)
{
    const auto first = Run({ Statement("bank-two-pages") });
    const auto second = Run({ Statement("bank-two-pages") });
    const QStringList ids = Ids(*first);
    ASSERT_EQ(ids.size(), 9);
    EXPECT_EQ(Ids(*second), ids);
    // A set drops duplicates, so equal sizes mean that no two of the nine rows share an
    // identifier.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    for (const QString& id : ids)
        EXPECT_TRUE(id.startsWith(QStringLiteral("LL1-"))) << id.toStdString();
    // Another name and folder for the same statement, loaded after another
    // statement (so its rows have other row numbers): the same IDs.
    const QString copy = FDir.filePath(QStringLiteral("renamed/other name.pdf"));
    QDir().mkpath(QFileInfo(copy).absolutePath());
    ASSERT_TRUE(QFile::copy(Statement("bank-two-pages"), copy));
    const auto third = Run({ Statement("overlap-first"), copy });
    // overlap-first fills rows 0 to 4, so mid(5) leaves the nine rows of the copy.
    EXPECT_EQ(Ids(*third).mid(5), ids);
}

TEST_F(ExportMemoryTest, OverlappingStatementsShareTheIdsOfTheirSharedRows)
{
    const auto first = Run({ Statement("overlap-first") });
    const auto second = Run({ Statement("overlap-second") });
    const QStringList a = Ids(*first);
    const QStringList b = Ids(*second);
    ASSERT_EQ(a.size(), 5);
    ASSERT_EQ(b.size(), 6);
    // Two coffees of 4.50 on 8 March, a grocery and an electric bill are on
    // both; the two coffees differ from each other.
    EXPECT_EQ(a.mid(1, 4), b.mid(0, 4));
    EXPECT_NE(a[1], a[2]);
    EXPECT_FALSE(b.contains(a[0]));
    EXPECT_FALSE(a.contains(b[4]));
}

TEST_F(ExportMemoryTest, ASecondConversionSkipsEverythingAndAnOverlapOnlyTheSharedRows)
{
    auto run = Run({ Statement("overlap-first") });
    EXPECT_EQ(run->ExportedRowCount(), 0);
    EXPECT_EQ(Convert(*run, QStringLiteral("1.ofx")), Ids(*run));
    // Written rows are marked at once.
    EXPECT_EQ(run->ExportedRowCount(), 5);

    run = Run({ Statement("overlap-first") });
    EXPECT_EQ(run->ExportedRowCount(), 5);
    EXPECT_EQ(Ticked(*run), 0);
    EXPECT_TRUE(Convert(*run, QStringLiteral("2.ofx")).isEmpty());

    run = Run({ Statement("overlap-second") });
    // Four of the six rows were written with overlap-first. They are unticked, which leaves rows 4
    // and 5 for this conversion.
    EXPECT_EQ(run->ExportedRowCount(), 4);
    EXPECT_EQ(Ticked(*run), 2);
    const QStringList written = Convert(*run, QStringLiteral("3.ofx"));
    EXPECT_EQ(written, Ids(*run).mid(4, 2));
    EXPECT_FALSE(MemoryError());
}

TEST_F(ExportMemoryTest, WithTheSettingOffExportedRowsAreMarkedButStayTicked)
{
    auto run = Run({ Statement("overlap-first") });
    Convert(*run, QStringLiteral("1.ofx"));
    // Only unticking is switched off: the five rows are still counted as exported.
    run = Run({ Statement("overlap-first") }, false);
    EXPECT_EQ(run->ExportedRowCount(), 5);
    EXPECT_EQ(Ticked(*run), 5);
}

TEST_F(ExportMemoryTest, CsvTargetsNeitherRememberNorDependOnTheMemory)
{
    auto run = Run({ Statement("overlap-first") });
    // The target changes after loading, so loading for OFX is also shown not to create the memory
    // file.
    run->SetCSVTarget(CSVTarget::RegularCSV);
    ASSERT_EQ(run->ConvertToFile(FDir.filePath(QStringLiteral("a.csv"))), TConvertOutcome::Written);
    EXPECT_FALSE(QFile::exists(FMemory));
    EXPECT_EQ(Run({ Statement("overlap-first") })->ExportedRowCount(), 0);
}

TEST_F(ExportMemoryTest, ADamagedMemoryIsReportedOnceAndTheConversionGoesOn)
{
    QDir().mkpath(QFileInfo(FMemory).absolutePath());
    QFile f(FMemory);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // SQLite needs its own header at the start of a database file, so these bytes are refused as
    // not being a database.
    f.write(QByteArray(4096, 'x'));
    f.close();
    auto run = Run({ Statement("overlap-first") });
    EXPECT_TRUE(MemoryError());
    // With nothing to look up, no row counts as exported and all five stay ticked.
    EXPECT_EQ(Ticked(*run), 5);
    messages.Clear();
    EXPECT_EQ(Convert(*run, QStringLiteral("1.ofx")).size(), 5);
    // Said when the memory was read; writing after it fails is not said again.
    EXPECT_FALSE(MemoryError());
    // The damaged file is left for the user, not replaced.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}

TEST_F(ExportMemoryTest, ALockedMemoryIsReportedAndTheConversionGoesOn)
{
    auto run = Run({ Statement("overlap-first") });
    // This conversion creates the database that the second connection locks below.
    Convert(*run, QStringLiteral("1.ofx"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(FMemory.toUtf8().constData(), &other), SQLITE_OK);
    // The lock is held over both the load and the conversion that follow, until the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    messages.Clear();
    run = Run({ Statement("overlap-second") });
    EXPECT_TRUE(MemoryError());
    // With a readable memory four of these six rows would be unticked, as in the overlap test
    // above.
    EXPECT_EQ(Ticked(*run), 6);
    EXPECT_EQ(Convert(*run, QStringLiteral("2.ofx")).size(), 6);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(ExportMemoryTest, TheStatementsFactsComeWithTheirRows)
{
    const struct {
        const char* statement;
        const char* currency;
        bool card;
        std::size_t statements;
    } cases[] = {
        { "currency-label-card-word", "EUR", false, 1 },
        { "card-purchases-negative", "", true, 1 },
        // "CREDITEUR" holds no currency code.
        { "dated-balances-two-accounts", "", false, 2 },
        { "bank-two-pages", "", false, 1 },
    };
    for (const auto& c : cases) {
        auto run = Run({ Statement(c.statement) });
        // Changing the date order reads the loaded statement again, so the facts checked below
        // have to survive a second reading.
        run->SetInputDateFormat(QStringLiteral("D/M/Y"));
        const TExportBatch batch = run->ExportBatch(run->PrepareTransactionList());
        ASSERT_EQ(batch.size(), c.statements) << c.statement;
        std::size_t rows = 0;
        for (const TExportStatement& s : batch) {
            EXPECT_EQ(s.Facts.Currency, QString::fromLatin1(c.currency)) << c.statement;
            EXPECT_EQ(s.Facts.CreditCard, c.card) << c.statement;
            rows += s.Rows.size();
        }
        // The rows of a statement with two accounts are split over two batch entries, and together
        // they must still add up to the whole list.
        EXPECT_EQ(rows, std::size_t(run->RowCount())) << c.statement;
    }
}

TEST(StatementRecordIban, AnIbanIsTwoLettersTwoDigitsAndTheRestBlanksLeftOut)
{
    EXPECT_EQ(IbanOf(QStringLiteral("DE89 3704 0044 0532 0130 00")), QStringLiteral("DE89370400440532013000"));
    // Small letters are accepted and come out as capitals.
    EXPECT_EQ(IbanOf(QStringLiteral("fr7630006000011234567890189")), QStringLiteral("FR7630006000011234567890189"));
    EXPECT_EQ(IbanOf(QStringLiteral("1234-5678")), QString());
    // Starts with two letters, but has more letters where the two digits must be.
    EXPECT_EQ(IbanOf(QStringLiteral("XXXXXX1234")), QString());
    // The letters and digits are right, but nothing follows them, so the result is empty.
    EXPECT_EQ(IbanOf(QStringLiteral("DE89")), QString());
}

} // namespace
