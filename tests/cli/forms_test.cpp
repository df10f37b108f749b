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

TEST_F(FormsTest, SetupReplacesNothingButAnInstalledLedgerlift)
{
    // Run as root, the step would otherwise overwrite whatever it is named.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        { "script", QByteArray("#!/bin/sh\nexit 0\n") },
        { "notes.txt", QByteArray("my notes") },
        { "empty", QByteArray() },
    };
    for (const auto& c : cases) {
        const QString dest = Path(QString::fromLatin1(c.name));
        QFile f(dest);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        const TRunResult r = Run({ QStringLiteral("setup"), dest });
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was replaced"))) << r.err.toStdString();
        EXPECT_EQ(ReadBytes(dest), c.content) << c.name;
        EXPECT_FALSE(QFileInfo::exists(Path(QString::fromLatin1(c.name) + QStringLiteral("_previous"))));
    }
    const TRunResult missing = Run({ QStringLiteral("setup"), Path(QStringLiteral("missing")) });
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("missing"))));
}

TEST_F(FormsTest, SetupOverAnInstalledLedgerliftInstallsWhenItMay)
{
    const QString dest = Path(QStringLiteral("installed"));
    const QByteArray program = ReadBytes(QStringLiteral(LEDGERLIFT_PROGRAM));
    // The installed copy is an older build: one byte outside the mark differs.
    QByteArray older = program;
    older.append('\0');
    {
        QFile f(dest);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(older);
    }
    QFile::setPermissions(dest, QFile::permissions(dest) | QFile::ExeOwner);
    const TRunResult r = Run({ QStringLiteral("setup"), dest });
    if (geteuid() == 0) {
        // Copied over the installed program, which is then started.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(ReadBytes(dest), program);
        EXPECT_EQ(ReadBytes(Path(QStringLiteral("installed_previous"))), older);
    } else {
        // Without administrator rights the step cannot copy: the setup
        // flag makes it the ordinary start, with no file loaded.
        ExpectWindow(r, "setup without rights");
        EXPECT_EQ(ReadBytes(dest), older);
    }
}

} // namespace
