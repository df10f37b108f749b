// "-" on the command line of a conversion: the converted file on standard
// output with every message on standard error, and a statement read from
// standard input.

#include "clitest.h"

namespace {

class StandardStreamsTest : public TCliTest {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        StoreSettings({});
    }
};

// What a pipeline gets on standard output is byte for byte the file a
// conversion into a named file writes, and none of the messages.
TEST_F(StandardStreamsTest, AStatementFromStandardInputConvertsToStandardOutput)
{
    const QString pdf = StatementPdf("two-accounts");
    const TRunResult file = Run({ "--target", "0", pdf, "out.csv" });
    ASSERT_EQ(file.exitCode, 0) << file.err.toStdString();
    const QByteArray written = ReadBytes(Path(QStringLiteral("out.csv")));
    ASSERT_FALSE(written.isEmpty());

    struct TCase {
        const char* what;
        QStringList args;
        QString input;
    };
    const TCase cases[] = {
        { "standard input to standard output", { "--target", "0", "-", "-" }, pdf },
        { "a file to standard output", { "--target", "0", pdf, "-" }, QString() },
        { "standard input to a file", { "--target", "0", "-", "piped.csv" }, pdf },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TRunResult r = Run(c.args, {}, c.input);
        ASSERT_FALSE(r.crashed);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const bool toStdout = c.args.last() == QLatin1StringView("-");
        EXPECT_EQ(toStdout ? r.outBytes : ReadBytes(Path(QStringLiteral("piped.csv"))), written);
        if (!toStdout) {
            EXPECT_TRUE(r.outBytes.isEmpty());
        }
        // The balance check's lines stay on standard error.
        EXPECT_TRUE(r.err.contains(QStringLiteral("Balances check: OK (2 accounts)"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Payroll ACME")));
    }
}

// A workbook target sends the workbook's bytes, not text.
TEST_F(StandardStreamsTest, AWorkbookGoesToStandardOutputAsItsBytes)
{
    const TRunResult r = Run({ "--target", "1", StatementPdf("two-accounts"), "-" });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.outBytes.startsWith(QByteArray("PK\x03\x04", 4)));
    EXPECT_TRUE(r.err.contains(QStringLiteral("standard output was written as an XLSX workbook")));
}

// Nothing on standard input, "-" given twice: said on standard error, with
// the usual exit codes, and nothing on standard output.
TEST_F(StandardStreamsTest, NoStatementOnStandardInputIsSaid)
{
    const TRunResult empty = Run({ "--target", "0", "-", "-" });
    EXPECT_EQ(empty.exitCode, 5);
    EXPECT_TRUE(empty.outBytes.isEmpty());
    EXPECT_TRUE(empty.err.contains(QStringLiteral("standard input holds nothing; skipped"))) << empty.err.toStdString();
    EXPECT_TRUE(empty.err.contains(QStringLiteral("no statement could be read; standard output was not written")));

    const TRunResult twice = Run({ "-", "-", "out.csv" }, {}, StatementPdf("two-accounts"));
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_TRUE(twice.err.contains(QStringLiteral("can be given once only"))) << twice.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.csv"))));
}

} // namespace
