// A batch parsed on several threads writes what a serial run writes: the
// same file, the same messages in the same order, the same exit code,
// whatever the mix of statements (accounts shared between files, a
// protected file whose password comes from the environment, a file without
// transactions, an engine error that stops the batch).

#include "clitest.h"
#include "common/hostilepdf.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kOut = QStringLiteral("out.csv");

struct TBatchCase {
    const char* what;
    QStringList inputs;
    int exitCode;
    // The Mint target names each row's account: rows filed under the wrong
    // account show there.
    QStringList options;
};

QString Data(const char* relative)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/") + QLatin1StringView(relative);
}

std::vector<TBatchCase> BatchCases()
{
    const QString twoAccounts = Data("statements/two-accounts/statement.pdf");
    const QString european = Data("statements/european/statement.pdf");
    const QString summaries = Data("statements/summaries/statement.pdf");
    const QString cards = Data("statements/card-purchases-negative/statement.pdf");
    const QString protectedPdf = Data("pdf/protected.pdf");
    const QString empty = Data("pdf/gaps.pdf");
    return {
        { "the same statements twice over, accounts shared between files",
            { twoAccounts, european, summaries, cards, twoAccounts, european, summaries, cards }, 0,
            { QStringLiteral("--target"), QStringLiteral("5") } },
        { "a protected file among others, its password from the environment",
            { summaries, protectedPdf, european, protectedPdf, cards }, 0, {} },
        { "a file without transactions", { summaries, empty, european, cards }, 5, {} },
    };
}

class BatchTest : public TCliTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        StoreSettings({ GetParam() == 1 ? QStringLiteral("pdflib=Poppler") : QStringLiteral("pdflib=MuPDF") });
    }

    struct TOutcome {
        TRunResult run;
        QByteArray written;
    };

    TOutcome Convert(const TBatchCase& c, int jobs)
    {
        QFile::remove(Path(kOut));
        QStringList args { QStringLiteral("--jobs"), QString::number(jobs) };
        args << c.options << c.inputs << kOut;
        TOutcome o;
        o.run = Run(args, { { QStringLiteral("LEDGERLIFT_PDF_PASSWORD"), QStringLiteral("ledger-fixture") } });
        QFile f(Path(kOut));
        if (f.open(QIODevice::ReadOnly))
            o.written = f.readAll();
        return o;
    }
};

TEST_P(BatchTest, ParallelParsesWriteWhatASerialRunWrites)
{
    for (const TBatchCase& c : BatchCases()) {
        SCOPED_TRACE(c.what);
        for (const QString& input : c.inputs)
            ASSERT_TRUE(QFileInfo::exists(input)) << input.toStdString();
        const TOutcome serial = Convert(c, 1);
        ASSERT_EQ(serial.run.exitCode, c.exitCode) << serial.run.err.toStdString();
        ASSERT_FALSE(serial.written.isEmpty());
        for (const int jobs : { 2, 3, 8 }) {
            SCOPED_TRACE(jobs);
            const TOutcome parallel = Convert(c, jobs);
            EXPECT_EQ(parallel.run.exitCode, serial.run.exitCode);
            EXPECT_EQ(parallel.run.err, serial.run.err);
            EXPECT_TRUE(parallel.written == serial.written) << "the file differs from the serial run's";
        }
    }
}

// The trace LEDGERLIFT_LOG asks for, without the time each line starts with.
QStringList LogWithoutTimes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2}[^:]*:"));
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString& line : lines)
        line.remove(time);
    return lines;
}

TEST_P(BatchTest, TheLogHoldsTheStatementsOneAfterTheOtherAsASerialRunWritesThem)
{
    const TBatchCase c = BatchCases().front();
    QStringList logs;
    for (const int jobs : { 1, 3 }) {
        const QString log = Path(QStringLiteral("trace-%1.log").arg(jobs));
        QStringList args { QStringLiteral("--jobs"), QString::number(jobs) };
        args << c.options << c.inputs << kOut;
        const TRunResult run = Run(args, { { QStringLiteral("LEDGERLIFT_LOG"), log } });
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        logs << LogWithoutTimes(log).join(u'\n');
    }
    ASSERT_GT(logs[0].count(u'\n'), 100) << "the trace was written";
    EXPECT_TRUE(logs[0] == logs[1]) << "three jobs wrote the statements' lines in another order";
}

TEST_P(BatchTest, AnEngineErrorStopsTheBatchAsInASerialRun)
{
    // Without the password the protected file cannot be read (Poppler) or
    // gives nothing (MuPDF): the files after it, already parsed ahead, must
    // not change what the run says or writes.
    const QStringList inputs { Data("statements/summaries/statement.pdf"), Data("pdf/protected.pdf"),
        Data("statements/european/statement.pdf"), Data("statements/two-accounts/statement.pdf") };
    QStringList serialArgs { QStringLiteral("--jobs"), QStringLiteral("1") };
    serialArgs << inputs << kOut;
    const TRunResult serial = Run(serialArgs);
    const bool serialWrote = QFileInfo::exists(Path(kOut));
    QFile::remove(Path(kOut));
    QStringList parallelArgs { QStringLiteral("--jobs"), QStringLiteral("4") };
    parallelArgs << inputs << kOut;
    const TRunResult parallel = Run(parallelArgs);
    EXPECT_EQ(parallel.exitCode, serial.exitCode);
    EXPECT_EQ(parallel.err, serial.err);
    EXPECT_EQ(QFileInfo::exists(Path(kOut)), serialWrote);
}

TEST_P(BatchTest, StatementsOfManyPagesReadOnManyThreadsAtOnceFromTheStart)
{
    // Every worker opens its documents and lays out their first pages at the
    // same moment, in a fresh process each time: where an engine sets itself
    // up on first use, that is where threads would meet. Each run must end
    // well and write what the serial run writes.
    const QString statement = Path(QStringLiteral("twelve-pages.pdf"));
    ASSERT_TRUE(HostilePdf::WriteFile(statement, HostilePdf::Statement(12)));
    TBatchCase c { "eight copies of a twelve-page statement", {}, 0, {} };
    for (int i = 0; i < 8; ++i)
        c.inputs << statement;
    const TOutcome serial = Convert(c, 1);
    ASSERT_EQ(serial.run.exitCode, 0) << serial.run.err.toStdString();
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        const TOutcome parallel = Convert(c, 8);
        ASSERT_FALSE(parallel.run.crashed);
        ASSERT_EQ(parallel.run.exitCode, 0) << parallel.run.err.toStdString();
        ASSERT_TRUE(parallel.written == serial.written);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BatchTest, ::testing::Values(0, 1),
    [](const ::testing::TestParamInfo<int>& info) { return "engine" + std::to_string(info.param); });

} // namespace
