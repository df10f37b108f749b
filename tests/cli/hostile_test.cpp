// Hostile statements through the windowless conversion, with each engine:
// each run ends by itself; a file that cannot be read in full ends with a
// message naming it and a non-zero exit code, never with a crash, a hang or
// an output that looks complete.
// The files are made at test time (tests/common/hostilepdf.h).

#include "clitest.h"

#include "common/hostilecases.h"
#include "pdfparser/extraction/pdflibraries.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <tuple>

namespace {

using namespace HostilePdf;

const QString kOut = QStringLiteral("out.csv");
const QByteArray kOldOutput = "an older output, must stay whole\r\n";

int ExpectedExitCode(TExpected e)
{
    // exitcodes.h: 0 written, 3 the engine could not read a statement, 5
    // written but a statement was not read in full.
    switch (e) {
    case TExpected::Loaded:
        return 0;
    case TExpected::EngineError:
        return 3;
    case TExpected::Damaged:
    case TExpected::NoTransactions:
    case TExpected::NoTable:
        return 5;
    }
    return -1;
}

QString EngineArgument(int engine)
{
    return QString::number(engine);
}

class HostileCli : public TCliTest, public ::testing::WithParamInterface<std::tuple<THostileCase, int>> {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        StoreSettings({});
    }
};

TEST_P(HostileCli, EndsWithAMessageNamingTheFileAndANonZeroCode)
{
    const auto& [c, engine] = GetParam();
    const TExpected expected = c.expected[size_t(engine)];
    const QString input = Path(QString::fromUtf8(c.fileName));
    ASSERT_TRUE(HostilePdf::WriteFile(input, c.make()));
    ASSERT_TRUE(HostilePdf::WriteFile(Path(kOut), kOldOutput));

    const TRunResult r = Run({ "--engine", EngineArgument(engine), "--target", "0", input, kOut });

    ASSERT_FALSE(r.crashed) << "crashed or hung";
    EXPECT_EQ(r.exitCode, ExpectedExitCode(expected)) << r.err.toStdString();
    const TCsvFile csv = ReadCsv(Path(kOut));
    switch (expected) {
    case TExpected::Loaded:
        EXPECT_FALSE(csv.rows.empty());
        return;
    case TExpected::EngineError:
        EXPECT_EQ(ReadBytes(Path(kOut)), kOldOutput) << "nothing is written after an engine error";
        break;
    case TExpected::Damaged:
        EXPECT_TRUE(csv.header.contains(QStringLiteral("Date"))) << "what was read is written";
        // Never more than the statement the damaged files were cut from.
        EXPECT_LE(csv.rows.size(), size_t(3 * kRowsPerPage));
        break;
    case TExpected::NoTransactions:
    case TExpected::NoTable:
        EXPECT_TRUE(csv.header.contains(QStringLiteral("Date")));
        EXPECT_TRUE(csv.rows.empty());
        break;
    }
    const QString message = r.err.split(u'\n').filter(QString::fromUtf8(ExpectedMessage(expected))).value(0);
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.fileName))) << r.err.toStdString();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<THostileCase, int>>& info)
{
    std::string name;
    for (const char* p = std::get<0>(info.param).what; *p != '\0'; ++p) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))
            name += *p;
    }
    return name + "_engine" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileCli,
    ::testing::Combine(::testing::ValuesIn(HostileCases()), ::testing::ValuesIn(kEngines)), CaseName);

// --- more than one file, long statements, standard input -------------------

class HostileCliRuns : public TCliTest {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        StoreSettings({});
    }

    // Runs with standard input a pipe: left open and silent, or closed at
    // once. A run that read a password from it would hang on the first.
    TRunResult RunWithPipe(const QStringList& args, bool closeInput) const
    {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.setWorkingDirectory(FDir.path());
        p.start(QStringLiteral(LEDGERLIFT_PROGRAM), args);
        TRunResult r;
        if (!p.waitForStarted()) {
            r.crashed = true;
            return r;
        }
        if (closeInput)
            p.closeWriteChannel();
        if (!p.waitForFinished(kRunTimeoutMs)) {
            p.kill();
            p.waitForFinished();
            r.crashed = true;
            return r;
        }
        r.crashed = p.exitStatus() != QProcess::NormalExit;
        r.exitCode = p.exitCode();
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }
};

TEST_F(HostileCliRuns, AnEncryptedStatementNeverWaitsForAPassword)
{
    const QString input = Path(QStringLiteral("encrypted.pdf"));
    ASSERT_TRUE(HostilePdf::WriteFile(input, ProtectedFixture()));
    for (const int engine : kEngines) {
        for (const bool closeInput : { false, true }) {
            const char* what = closeInput ? "standard input closed" : "standard input open and silent";
            const TRunResult r = RunWithPipe(
                { "--engine", EngineArgument(engine), "--target", "0", input, kOut }, closeInput);
            ASSERT_FALSE(r.crashed) << what << ", engine " << engine << ": crashed or waited";
            EXPECT_EQ(r.exitCode, 3) << what << ", engine " << engine;
            EXPECT_TRUE(r.err.contains(QStringLiteral("encrypted.pdf")) && r.err.contains("password"))
                << what << ", engine " << engine << ": " << r.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(Path(kOut)));
        }
    }
}

TEST_F(HostileCliRuns, ADamagedStatementAmongGoodOnesIsNamedAndTheRestWritten)
{
    ASSERT_TRUE(HostilePdf::WriteFile(Path(QStringLiteral("good.pdf")), GoodStatement()));
    ASSERT_TRUE(HostilePdf::WriteFile(
        Path(QStringLiteral("broken-xref.pdf")), BrokenCrossReference(GoodStatement())));
    ASSERT_TRUE(
        HostilePdf::WriteFile(Path(QStringLiteral("long-word.pdf")), LongTextBlock(kLongBlock, false)));
    for (const int engine : kEngines) {
        const TRunResult r = Run({ "--engine", EngineArgument(engine), "--target", "0", "good.pdf",
            "broken-xref.pdf", "long-word.pdf", "good.pdf", kOut });
        ASSERT_FALSE(r.crashed) << "engine " << engine;
        EXPECT_EQ(r.exitCode, 5) << "engine " << engine << ": " << r.err.toStdString();
        // Both engines rebuild the broken index, so every row is there.
        EXPECT_EQ(ReadCsv(Path(kOut)).rows.size(), size_t(3 * 3 * kRowsPerPage)) << "engine " << engine;
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.filter(QStringLiteral("broken-xref.pdf: the file is damaged")).size(), 1)
            << r.err.toStdString();
        // MuPDF finds no text in the one long word; Poppler finds the text
        // and no table in it.
        const QString nothing = engine == kPopplerLibrary ? QStringLiteral("long-word.pdf: I found text in this file")
                                                          : QStringLiteral("long-word.pdf: I could not find any text data");
        EXPECT_EQ(lines.filter(nothing).size(), 1) << r.err.toStdString();
        EXPECT_TRUE(lines.filter(QStringLiteral("good.pdf: the file is damaged")).isEmpty());
    }
}

TEST_F(HostileCliRuns, ALongStatementConvertsInFull)
{
    // The 10,000-page statement is measured by hand (docs/robustness.md);
    // this one shows that nothing is lost or cut on the way.
    ASSERT_TRUE(HostilePdf::WriteFile(Path(QStringLiteral("long.pdf")), Statement(kLongStatementPages)));
    for (const int engine : kEngines) {
        QFile::remove(Path(kOut));
        const TRunResult r = Run({ "--engine", EngineArgument(engine), "--target", "0", "long.pdf", kOut });
        ASSERT_FALSE(r.crashed) << "engine " << engine;
        EXPECT_EQ(r.exitCode, 0) << "engine " << engine << ": " << r.err.toStdString();
        const TCsvFile csv = ReadCsv(Path(kOut));
        ASSERT_EQ(csv.rows.size(), size_t(kLongStatementPages * kRowsPerPage)) << "engine " << engine;
        EXPECT_EQ(csv.Column(QStringLiteral("Date")).constFirst(), QStringLiteral("2024-01-01"));
    }
}

} // namespace
