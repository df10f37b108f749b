// The forms that are not a conversion, run as a process on a machine
// without a display: they ask for the window, which cannot be shown, and
// they neither write nor touch any file named on the command line.

#include "clitest.h"

#include <QFileInfo>

#include <unistd.h>

namespace {

class FormsTest : public TCliTest {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        StoreSettings({});
    }

    // The window was asked for: code 4 and the message saying why.
    static void ExpectWindow(const TRunResult& r, const char* what)
    {
        EXPECT_FALSE(r.crashed) << what;
        EXPECT_EQ(r.exitCode, 4) << what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("no display"))) << what << ": " << r.err.toStdString();
    }
};

TEST_F(FormsTest, NoArgumentsAsksForTheWindow)
{
    ExpectWindow(Run({}), "no arguments");
}

TEST_F(FormsTest, AnOutputEndingInCsvTxtIsNotAConversion)
{
    ExpectWindow(Run({ StatementPdf("summaries"), QStringLiteral("out.csv.txt") }), "out.csv.txt");
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.csv.txt"))));
}

TEST_F(FormsTest, ASingleCsvArgumentIsAFileToLoad)
{
    ExpectWindow(Run({ QStringLiteral("only.csv") }), "only.csv");
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("only.csv"))));
}

TEST_F(FormsTest, SetupWithOneArgumentIsAFileName)
{
    ExpectWindow(Run({ QStringLiteral("setup") }), "setup alone");
}

TEST_F(FormsTest, SetupInAnotherCaseIsNotTheInstallStep)
{
    const QString dest = Path(QStringLiteral("installed"));
    WriteFile(dest, QStringLiteral("old program"));
    ExpectWindow(Run({ QStringLiteral("Setup"), dest }), "Setup");
    EXPECT_EQ(ReadBytes(dest), QByteArray("old program"));
}

TEST_F(FormsTest, SetupWithAPathInstallsWhenItMay)
{
    const QString dest = Path(QStringLiteral("installed"));
    WriteFile(dest, QStringLiteral("#!/bin/sh\nexit 0\n"));
    QFile::setPermissions(dest, QFile::permissions(dest) | QFile::ExeOwner);
    const TRunResult r = Run({ QStringLiteral("setup"), dest });
    if (geteuid() == 0) {
        // Copied over the installed program, which is then started.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(ReadBytes(dest), ReadBytes(QStringLiteral(LEDGERLIFT_PROGRAM)));
        EXPECT_EQ(ReadBytes(Path(QStringLiteral("installed_previous"))), QByteArray("#!/bin/sh\nexit 0\n"));
    } else {
        // Without administrator rights the step cannot copy: the setup
        // flag makes it the ordinary start, with no file loaded.
        ExpectWindow(r, "setup without rights");
        EXPECT_EQ(ReadBytes(dest), QByteArray("#!/bin/sh\nexit 0\n"));
    }
}

} // namespace
