// The options of a conversion, run as a process: each changes its setting
// for this run only; --help, --version and wrong command lines.

#include "clitest.h"

#include <QFileInfo>

namespace {

const QString kOut = QStringLiteral("out.csv");

class OptionsTest : public TCliTest {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        StoreSettings({});
    }

    QStringList Dates() const { return ReadCsv(Path(kOut)).Column(QStringLiteral("Date")); }
};

TEST_F(OptionsTest, TargetByNumberOrName)
{
    const QStringList xero { "Date", "Amount", "Payee", "Description", "Reference", "Check Number" };
    for (const QString& target :
        { QStringLiteral("4"), QStringLiteral("CSV Xero"), QStringLiteral("csv xero") }) {
        QFile::remove(Path(kOut));
        const TRunResult r = Run({ QStringLiteral("--target"), target, StatementPdf("summaries"), kOut });
        EXPECT_EQ(r.exitCode, 0) << target.toStdString();
        EXPECT_EQ(ReadCsv(Path(kOut)).header, xero) << target.toStdString();
    }
}

TEST_F(OptionsTest, DateFormatSetsTheOutputDates)
{
    Run({ "--date-format", "DD.MM.YYYY", StatementPdf("summaries"), kOut });
    EXPECT_EQ(Dates().value(0), QStringLiteral("02.05.2024"));
    // After a target, whose choice moves the format as the window does.
    Run({ "--target", "CSV Xero", "--date-format", "YYYY-MM-DD", StatementPdf("summaries"), kOut });
    EXPECT_EQ(Dates().value(0), QStringLiteral("2024-05-02"));
}

TEST_F(OptionsTest, InputDatesDecideAmbiguousDates)
{
    const QString pdf = CliFixture("ambiguous.pdf");
    Run({ "--input-dates", "M/D/Y", pdf, kOut });
    EXPECT_EQ(Dates(), QStringList({ "2024-01-02", "2024-03-04", "2024-05-06" }));
    Run({ "--input-dates", "D/M/Y", pdf, kOut });
    EXPECT_EQ(Dates(), QStringList({ "2024-02-01", "2024-04-03", "2024-06-05" }));

    // The stored order applies without the option; the option overrides it.
    StoreSettings({ QStringLiteral("inputdateformat=D/M/Y") });
    Run({ pdf, kOut });
    EXPECT_EQ(Dates().value(0), QStringLiteral("2024-02-01"));
    Run({ "--input-dates", "M/D/Y", pdf, kOut });
    EXPECT_EQ(Dates().value(0), QStringLiteral("2024-01-02"));
}

TEST_F(OptionsTest, YearFillsDatesPrintedWithoutOne)
{
    const TRunResult r = Run({ "--year", "2011", CliFixture("no_year.pdf"), kOut });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Dates(), QStringList({ "2011-03-05", "2011-03-18", "2011-03-27" }));
}

TEST_F(OptionsTest, EngineByNameOrNumberOverridesTheStoredOne)
{
    // Only the character engine (Poppler) logs "character:" lines.
    const QString log = Path(QStringLiteral("run.log"));
    Run({ "--engine", "Poppler", "--log", log, StatementPdf("summaries"), kOut });
    EXPECT_TRUE(ReadBytes(log).contains("character: p."));
    EXPECT_EQ(Dates(), ExpectedDates("summaries"));

    StoreSettings({ QStringLiteral("pdflib=Poppler") });
    QFile::remove(log);
    Run({ "--engine", "0", "--log", log, StatementPdf("summaries"), kOut });
    EXPECT_FALSE(ReadBytes(log).isEmpty());
    EXPECT_FALSE(ReadBytes(log).contains("character: p."));
}

TEST_F(OptionsTest, LogWinsOverTheEnvironment)
{
    const QString log = Path(QStringLiteral("option.log"));
    const QString env = Path(QStringLiteral("env.log"));
    const TRunResult r
        = Run({ "--log", log, StatementPdf("summaries"), kOut }, { { "LEDGERLIFT_LOG", env } });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(ReadBytes(log).contains("flush table"));
    EXPECT_TRUE(ReadBytes(env).isEmpty());
}

TEST_F(OptionsTest, ALogNamedLikeAStatementOrAnOutputIsRefused)
{
    // "--log a.pdf out.csv" meant a.pdf as the statement; appending the log
    // to it would damage it.
    const QString pdf = Path(QStringLiteral("a.pdf"));
    QFile::copy(StatementPdf("summaries"), pdf);
    const QByteArray before = ReadBytes(pdf);
    const QStringList cases[] = {
        { "--log", QStringLiteral("a.pdf"), kOut },
        { "--log", QStringLiteral("old.CSV"), QStringLiteral("a.pdf"), kOut },
        { "--log", QStringLiteral("books.journal"), QStringLiteral("a.pdf"), kOut },
        { QStringLiteral("--log=notes"), QStringLiteral("notes"), kOut },
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const TRunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("--log takes the name of a log file"))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Path(kOut)));
    }
    EXPECT_EQ(ReadBytes(pdf), before);
}

TEST_F(OptionsTest, ALogThatCannotBeOpenedIsReportedAndTheRunGoesOn)
{
    const TRunResult r
        = Run({ "--log", Path(QStringLiteral("no/such/folder/x.log")), StatementPdf("summaries"), kOut });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot open the log file"))) << r.err.toStdString();
    EXPECT_EQ(Dates(), ExpectedDates("summaries"));
}

TEST_F(OptionsTest, HelpListsFormsOptionsAndExitCodes)
{
    const TRunResult r = Run({ "--help", StatementPdf("summaries"), kOut });
    EXPECT_EQ(r.exitCode, 0);
    for (const char* part : { "Usage:", "--target", "--date-format", "--input-dates", "--year", "--engine",
             "--log", "Exit codes:" })
        EXPECT_TRUE(r.out.contains(QLatin1StringView(part))) << part;
    EXPECT_FALSE(QFileInfo::exists(Path(kOut))) << "--help converts nothing";
}

TEST_F(OptionsTest, VersionPrintsTheVersion)
{
    const TRunResult r = Run({ "--version" });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Ledgerlift " LEDGERLIFT_TEST_VERSION)))
        << r.out.toStdString();
}

struct TWrongCase {
    const char* what;
    QStringList args;
    const char* message;
};

class WrongCommandLineTest : public OptionsTest, public ::testing::WithParamInterface<TWrongCase> { };

TEST_P(WrongCommandLineTest, EndsWithCodeTwoAndWritesNothing)
{
    const TWrongCase& c = GetParam();
    QStringList args = c.args;
    args.replaceInStrings(QStringLiteral("STATEMENT"), StatementPdf("summaries"));
    const TRunResult r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_TRUE(r.err.contains(QLatin1StringView(c.message))) << c.what << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("--help"))) << c.what;
    EXPECT_FALSE(QFileInfo::exists(Path(kOut))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cli, WrongCommandLineTest,
    ::testing::Values(
        TWrongCase { "unknown option", { "--colour", "STATEMENT", "out.csv" }, "unknown option" },
        TWrongCase { "bad target", { "--target", "14", "STATEMENT", "out.csv" }, "--target takes" },
        TWrongCase { "bad engine", { "--engine", "Foxit2", "STATEMENT", "out.csv" }, "--engine takes" },
        TWrongCase { "bad year", { "--year", "1800", "STATEMENT", "out.csv" }, "--year takes" },
        TWrongCase { "bad input dates", { "--input-dates", "YMD", "STATEMENT", "out.csv" }, "--input-dates" },
        TWrongCase { "settings option with the window", { "--year", "2020", "STATEMENT" }, "conversion" },
        TWrongCase { "no jobs", { "--jobs", "0", "STATEMENT", "out.csv" }, "--jobs takes" },
        TWrongCase { "jobs not a number", { "--jobs", "two", "STATEMENT", "out.csv" }, "--jobs takes" },
        TWrongCase { "jobs with the window", { "--jobs", "2", "STATEMENT" }, "--jobs applies to a conversion" }),
    [](const ::testing::TestParamInfo<TWrongCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
