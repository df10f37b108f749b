// Reading command lines: the four forms, the edge cases of telling them
// apart, and the options taken out before the forms are decided.

#include "cli/commandline.h"

#include "pdfparser/extraction/pdflibraries.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

QStringList Engines()
{
    QStringList list;
    FillPDFLibraries(list);
    return list;
}

struct TFormCase {
    const char* what;
    QStringList args;
    TRunForm form;
    QStringList files;
    QString output;
    QString setupDestination;
};

class FormTest : public ::testing::TestWithParam<TFormCase> { };

TEST_P(FormTest, DecidesTheForm)
{
    const TFormCase& c = GetParam();
    const TCommandLine line = ParseCommandLine(c.args, Engines());
    EXPECT_EQ(line.form, c.form) << c.what << ": " << line.error.toStdString();
    EXPECT_EQ(line.files, c.files) << c.what;
    EXPECT_EQ(line.output, c.output) << c.what;
    EXPECT_EQ(line.setupDestination, c.setupDestination) << c.what;
}

const QString kA = QStringLiteral("a.pdf");
const QString kB = QStringLiteral("b.pdf");

INSTANTIATE_TEST_SUITE_P(CommandLine, FormTest,
    ::testing::Values(TFormCase { "nothing: the window", {}, TRunForm::Window, {}, {}, {} },
        TFormCase { "files: the window with them", { kA, kB }, TRunForm::Window, { kA, kB }, {}, {} },
        TFormCase { "files then .csv: conversion", { kA, kB, "out.csv" }, TRunForm::Convert, { kA, kB },
            "out.csv", {} },
        TFormCase { "upper-case OUT.CSV counts as .csv", { kA, "OUT.CSV" }, TRunForm::Convert, { kA },
            "OUT.CSV", {} },
        TFormCase { "out.csv.txt is not .csv", { kA, "out.csv.txt" }, TRunForm::Window, { kA, "out.csv.txt" },
            {}, {} },
        TFormCase { "a single .csv argument is a file to load", { "only.csv" }, TRunForm::Window,
            { "only.csv" }, {}, {} },
        TFormCase { "an output equal to an input is not refused", { "same.csv", "same.csv" },
            TRunForm::Convert, { "same.csv" }, "same.csv", {} },
        TFormCase { "a folder named like .csv does not make the file .csv", { kA, "x.csv/out" },
            TRunForm::Window, { kA, "x.csv/out" }, {}, {} },
        TFormCase { "setup with a path: install step", { "setup", "/opt/ll/ledgerlift" }, TRunForm::Setup, {},
            {}, "/opt/ll/ledgerlift" },
        TFormCase { "setup alone is a file name", { "setup" }, TRunForm::Window, { "setup" }, {}, {} },
        TFormCase { "Setup in another case is not the install step", { "Setup", "/tmp/x" }, TRunForm::Window,
            { "Setup", "/tmp/x" }, {}, {} },
        TFormCase { "setup with two more arguments is not the install step", { "setup", kA, "out.csv" },
            TRunForm::Convert, { "setup", kA }, "out.csv", {} },
        TFormCase { "options come out before the rules", { "--log", "x.log", "setup", "/d" }, TRunForm::Setup,
            {}, {}, "/d" },
        TFormCase { "-- ends the options", { "--", "--odd.pdf", "out.csv" }, TRunForm::Convert,
            { "--odd.pdf" }, "out.csv", {} },
        TFormCase { "a single dash name stays a file", { "-x.pdf", "out.csv" }, TRunForm::Convert,
            { "-x.pdf" }, "out.csv", {} },
        TFormCase { "- as the output: conversion to standard output", { kA, "-" }, TRunForm::Convert, { kA },
            "-", {} },
        TFormCase { "- as an input and the output", { "-", kB, "-" }, TRunForm::Convert, { "-", kB }, "-", {} },
        TFormCase { "standard input read once only", { "-", "-", "out.csv" }, TRunForm::Invalid, { "-", "-" },
            "out.csv", {} },
        TFormCase { "- alone is a file to load", { "-" }, TRunForm::Window, { "-" }, {}, {} }),
    [](const ::testing::TestParamInfo<TFormCase>& info) { return "case" + std::to_string(info.index); });

TEST(CommandLineQuiet, FollowsTheSetupFlag)
{
    const QStringList args { kA, QStringLiteral("out.csv") };
    EXPECT_TRUE(isCommandLineQuiet(args, false));
    EXPECT_FALSE(isCommandLineQuiet(args, true));
    EXPECT_FALSE(isCommandLineQuiet({ QStringLiteral("out.csv") }, false));
}

TEST(CommandLineSetup, AFailedInstallStepOpensAnEmptyWindow)
{
    TCommandLine line = ParseCommandLine({ "--log", "x.log", "setup", "/d/ledgerlift" }, Engines());
    const TCommandLine after = AfterFailedSetup(line);
    EXPECT_EQ(after.form, TRunForm::Window);
    EXPECT_TRUE(after.files.isEmpty());
    EXPECT_EQ(after.logFile, QStringLiteral("x.log"));
}

struct TOptionCase {
    const char* what;
    QStringList options;
    std::function<bool(const TCommandLine&)> check;
};

class OptionTest : public ::testing::TestWithParam<TOptionCase> { };

TEST_P(OptionTest, SetsItsValueForThisRun)
{
    const TOptionCase& c = GetParam();
    QStringList args = c.options;
    args << kA << QStringLiteral("out.csv");
    const TCommandLine line = ParseCommandLine(args, Engines());
    ASSERT_EQ(line.form, TRunForm::Convert) << c.what << ": " << line.error.toStdString();
    EXPECT_EQ(line.files, QStringList { kA }) << c.what;
    EXPECT_TRUE(c.check(line)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(CommandLine, OptionTest,
    ::testing::Values(TOptionCase { "target by number", { "--target", "4" },
                          [](const TCommandLine& l) { return l.overrides.target == CSVTarget::Xero; } },
        TOptionCase { "target by name, case ignored", { "--target", "csv xero" },
            [](const TCommandLine& l) { return l.overrides.target == CSVTarget::Xero; } },
        TOptionCase { "target with =", { "--target=XLSX Excel" },
            [](const TCommandLine& l) { return l.overrides.target == CSVTarget::XLSX; } },
        TOptionCase { "output date format", { "--date-format", "DD.MM.YYYY" },
            [](const TCommandLine& l) {
                return l.overrides.outputDateFormat == QStringLiteral("DD.MM.YYYY");
            } },
        TOptionCase { "input date order, case ignored", { "--input-dates", "d/m/y" },
            [](const TCommandLine& l) { return l.overrides.inputDateFormat == QStringLiteral("D/M/Y"); } },
        TOptionCase {
            "year", { "--year", "2011" }, [](const TCommandLine& l) { return l.overrides.year == 2011; } },
        TOptionCase { "engine by name", { "--engine", "poppler" },
            [](const TCommandLine& l) { return l.overrides.engine == kPopplerLibrary; } },
        TOptionCase { "engine by number", { "--engine", "1" },
            [](const TCommandLine& l) { return l.overrides.engine == kPopplerLibrary; } },
        TOptionCase { "log file", { "--log", "run.log" },
            [](const TCommandLine& l) {
                return l.logFile == QStringLiteral("run.log") && !l.overrides.Any();
            } },
        TOptionCase { "no options leave every setting to the stored ones", {},
            [](const TCommandLine& l) { return !l.overrides.Any() && l.logFile.isEmpty(); } }),
    [](const ::testing::TestParamInfo<TOptionCase>& info) { return "case" + std::to_string(info.index); });

struct TErrorCase {
    const char* what;
    QStringList args;
    const char* errorPart;
};

class OptionErrorTest : public ::testing::TestWithParam<TErrorCase> { };

TEST_P(OptionErrorTest, IsRefusedWithAMessage)
{
    const TErrorCase& c = GetParam();
    const TCommandLine line = ParseCommandLine(c.args, Engines());
    EXPECT_EQ(line.form, TRunForm::Invalid) << c.what;
    EXPECT_TRUE(line.error.contains(QLatin1StringView(c.errorPart)))
        << c.what << ": " << line.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommandLine, OptionErrorTest,
    ::testing::Values(TErrorCase { "unknown option", { "--colour", kA, "o.csv" }, "unknown option --colour" },
        TErrorCase { "target number out of range", { "--target", "14", kA, "o.csv" }, "--target" },
        TErrorCase { "unknown target name", { "--target", "MT940", kA, "o.csv" }, "--target" },
        TErrorCase { "engine out of range", { "--engine", "2", kA, "o.csv" }, "--engine" },
        TErrorCase { "input dates by number", { "--input-dates", "0", kA, "o.csv" }, "--input-dates" },
        TErrorCase { "input dates unknown", { "--input-dates", "DMY", kA, "o.csv" }, "--input-dates" },
        TErrorCase { "year before 1900", { "--year", "1899", kA, "o.csv" }, "--year" },
        TErrorCase { "year not a number", { "--year", "twenty", kA, "o.csv" }, "--year" },
        TErrorCase { "empty date format", { "--date-format=", kA, "o.csv" }, "--date-format" },
        TErrorCase { "value missing at the end", { kA, "o.csv", "--year" }, "--year needs a value" },
        TErrorCase { "settings options with the window form", { "--target", "0", kA }, "conversion" },
        TErrorCase {
            "settings options with the install step", { "--year", "2020", "setup", "/d" }, "conversion" }),
    [](const ::testing::TestParamInfo<TErrorCase>& info) { return "case" + std::to_string(info.index); });

TEST(CommandLineYear, TakesTheYearBoxRange)
{
    const int last = QDate::currentDate().year() + 100;
    EXPECT_EQ(ParseCommandLine({ "--year", QString::number(last), kA, "o.csv" }, Engines()).form,
        TRunForm::Convert);
    EXPECT_EQ(ParseCommandLine({ "--year", QString::number(last + 1), kA, "o.csv" }, Engines()).form,
        TRunForm::Invalid);
    EXPECT_EQ(ParseCommandLine({ "--year", "1900", kA, "o.csv" }, Engines()).form, TRunForm::Convert);
}

TEST(CommandLineHelp, WinsOverEverythingElse)
{
    EXPECT_EQ(ParseCommandLine({ "--version", "--help", kA, "o.csv" }, Engines()).form, TRunForm::Help);
    EXPECT_EQ(ParseCommandLine({ "-h" }, Engines()).form, TRunForm::Help);
    EXPECT_EQ(ParseCommandLine({ "--version", "setup", "/d" }, Engines()).form, TRunForm::Version);
}

TEST(CommandLineHelp, NamesEveryTargetEngineAndExitCode)
{
    const QString usage = UsageText(Engines());
    for (const QString& t : CSVTargetNames())
        EXPECT_TRUE(usage.contains(t)) << t.toStdString();
    for (const QString& e : Engines())
        EXPECT_TRUE(usage.contains(e)) << e.toStdString();
    for (const char* code : { "  0  ", "  1  ", "  2  ", "  3  ", "  4  " })
        EXPECT_TRUE(usage.contains(QLatin1StringView(code))) << code;
}

} // namespace
