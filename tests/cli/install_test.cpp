// `cmake --install` of this build into a temporary prefix: the program, the
// desktop entry with the PDF association, and the icon.

#include "clitest.h"

#include <QFileInfo>

namespace {

struct TInstalled {
    int exitCode = -1;
    QString output;
};

TInstalled Install(const QString& prefix, const QString& destdir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESTDIR"));
    if (!destdir.isEmpty())
        env.insert(QStringLiteral("DESTDIR"), destdir);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(LEDGERLIFT_CMAKE),
        { QStringLiteral("--install"), QStringLiteral(LEDGERLIFT_BINARY_DIR), QStringLiteral("--prefix"),
            prefix });
    TInstalled r;
    if (p.waitForFinished(TCliTest::kRunTimeoutMs) && p.exitStatus() == QProcess::NormalExit)
        r.exitCode = p.exitCode();
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

class InstallTest : public TCliTest { };

TEST_F(InstallTest, PutsTheProgramTheDesktopEntryAndTheIconUnderThePrefix)
{
    const QString prefix = Path(QStringLiteral("prefix"));
    const TInstalled r = Install(prefix, QString());
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();

    const QFileInfo program(prefix + QStringLiteral("/bin/ledgerlift"));
    EXPECT_TRUE(program.isFile() && program.isExecutable());
    EXPECT_EQ(ReadBytes(program.filePath()), ReadBytes(QStringLiteral(LEDGERLIFT_PROGRAM)));
    EXPECT_TRUE(ReadBytes(prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/ledgerlift.svg"))
                    .contains("<svg"));

    const QString entry
        = QString::fromUtf8(ReadBytes(prefix + QStringLiteral("/share/applications/ledgerlift.desktop")));
    const QStringList lines = entry.split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=application/pdf;"))) << entry.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=") + program.filePath() + QStringLiteral(" -- %F")))
        << entry.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=ledgerlift")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
}

TEST_F(InstallTest, AStagingInstallNamesTheFinalPrefix)
{
    const QString stage = Path(QStringLiteral("stage"));
    const TInstalled r = Install(QStringLiteral("/opt/ledgerlift"), stage);
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(QFileInfo(stage + QStringLiteral("/opt/ledgerlift/bin/ledgerlift")).isExecutable());
    const QByteArray entry
        = ReadBytes(stage + QStringLiteral("/opt/ledgerlift/share/applications/ledgerlift.desktop"));
    EXPECT_TRUE(entry.contains("\nExec=/opt/ledgerlift/bin/ledgerlift -- %F\n")) << entry.toStdString();
}

} // namespace
