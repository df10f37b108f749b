// Conversions into the statement formats from the command line: the output's
// extension names the target, and transactions exported before are left
// out unless --include-exported is given.

#include "clitest.h"

#include <QRegularExpression>

namespace {

// Converts statements into the accounting formats and reads the files back: marker texts show
// which format was written, FITIDs which transactions. The runs of one test share the memory of
// exported transactions, so their order matters: a later run leaves out what an earlier one wrote
// unless --include-exported is given. A file that cannot be opened reads as no bytes and so yields
// no ids.
class StatementFormatsCliTest : public TCliTest {
protected:
    // The FITIDs of an OFX file.
    static QStringList FitIds(const QString& path)
    {
        QStringList ids;
        // The capture ends at white space, not at "<", so it relies on the id being the last thing
        // on its line; a closing tag would become part of the id.
        const QRegularExpression re(QStringLiteral("<FITID>(\\S+)"));
        for (auto it = re.globalMatch(QString::fromLatin1(ReadBytes(path))); it.hasNext();)
            ids << it.next().captured(1);
        return ids;
    }
    static QByteArray ReadBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(StatementFormatsCliTest, TheExtensionChoosesTheTargetUnlessTargetIsGiven)
{
    // OUT.QFX shows that the case of the extension does not matter.
    const struct {
        const char* output;
        const char* marker;
    } cases[] = {
        { "out.ofx", "OFXHEADER:100" },
        { "OUT.QFX", "<INTU.BID>" },
        { "out.qif", "!Type:Bank" },
        { "out.xml", "camt.053.001.04" },
        { "out.journal", "Assets:Bank:1234-5678" },
        { "out.hledger", "Assets:Bank:1234-5678" },
        { "out.ledger", "Assets:Bank:1234-5678" },
        { "out.beancount", "open Assets:Bank:1234-5678" },
    };
    for (const auto& c : cases) {
        // Every run writes the same rows: the earlier runs exported them.
        const TRunResult r
            = Run({ "--include-exported", StatementPdf("bank-two-pages"), Path(QString::fromLatin1(c.output)) });
        ASSERT_EQ(r.exitCode, 0) << c.output << ": " << r.err.toStdString();
        EXPECT_TRUE(ReadBytes(Path(QString::fromLatin1(c.output))).contains(c.marker)) << c.output;
    }
    // --target wins over the extension; .csv keeps the stored target.
    ASSERT_EQ(Run({ "--target", "0", StatementPdf("bank-two-pages"), Path("named.ofx") }).exitCode, 0);
    // Only the header is compared, so the check does not depend on which rows this run leaves out.
    EXPECT_TRUE(ReadBytes(Path("named.ofx")).startsWith("Row #,Date,Amount"));
    StoreSettings({ QStringLiteral("csvtarget=QIF") });
    ASSERT_EQ(Run({ "--include-exported", StatementPdf("bank-two-pages"), Path("stored.csv") }).exitCode, 0);
    EXPECT_TRUE(ReadBytes(Path("stored.csv")).startsWith("!Account"));
}

TEST_F(StatementFormatsCliTest, AnUnknownExtensionIsNoConversion)
{
    // --year needs a conversion, so this line cannot fall back to opening the window.
    const TRunResult r = Run({ "--year", "2024", StatementPdf("bank-two-pages"), Path("out.mt940") });
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.mt940")));
}

TEST_F(StatementFormatsCliTest, TransactionsExportedBeforeAreSkippedWithALineOnStandardError)
{
    TRunResult r = Run({ StatementPdf("overlap-first"), Path("1.ofx") });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(FitIds(Path("1.ofx")).size(), 5);
    EXPECT_FALSE(r.err.contains(QStringLiteral("already exported")));

    r = Run({ StatementPdf("overlap-second"), Path("2.ofx") });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("4 transaction(s) already exported were skipped"))) << r.err.toStdString();
    const QStringList second = FitIds(Path("2.ofx"));
    // The second statement has 6 transactions, 4 of them among the 5 already exported, which
    // leaves 2.
    EXPECT_EQ(second.size(), 2);
    // The count alone would also be met by two ids of the first file.
    for (const QString& id : second)
        EXPECT_FALSE(FitIds(Path("1.ofx")).contains(id));

    // By now all 6 are in the memory, and the option still writes every one.
    r = Run({ "--include-exported", StatementPdf("overlap-second"), Path("3.ofx") });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(FitIds(Path("3.ofx")).size(), 6);
    EXPECT_FALSE(r.err.contains(QStringLiteral("already exported")));
}

TEST_F(StatementFormatsCliTest, ADamagedMemoryIsReportedAndTheConversionIsWritten)
{
    QDir().mkpath(Path("data/Ledgerlift"));
    // The file has to be in place before the first run; 2048 letters "z" lack the header of an
    // SQLite database.
    WriteFile(Path("data/Ledgerlift/exported-transactions.sqlite"), QString(2048, u'z'));
    const TRunResult r = Run({ StatementPdf("overlap-first"), Path("1.ofx") });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("memory of exported transactions"))) << r.err.toStdString();
    // All 5 rows arrive: the damage costs a message, not output.
    EXPECT_EQ(FitIds(Path("1.ofx")).size(), 5);
}

} // namespace
