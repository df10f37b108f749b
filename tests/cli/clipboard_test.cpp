// The Clipboard target of a windowless run on a real (virtual) X display:
// the text is served until another program pastes it or takes the
// clipboard over, and a run that nobody pasted from says so with code 1.

#include "clitest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct TServed {
    int exitCode = -1;
    QString err;
    QString pasted;
    qint64 seconds = 0;
};

class ClipboardServe : public TCliTest {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        StoreSettings({ QStringLiteral("csvtarget=Clipboard") });
        FXvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (FXvfbRun.isEmpty())
            GTEST_SKIP() << "xvfb-run is not installed";
    }

    // Converts the summaries statement to the clipboard on a fresh virtual
    // display, and once the program says it is serving runs `other`
    // ("paste", "take" or "none") beside it.
    TServed Run(const char* other, int waitSeconds)
    {
        const QString script = QStringLiteral(
            "\"$1\" \"$2\" out.csv 2>err.txt & pid=$!\n"
            "for i in $(seq 400); do grep -q 'paste them now' err.txt && break; sleep 0.05; done\n"
            "case \"$4\" in paste) \"$3\" > pasted.txt ;; take) \"$3\" --take ;; esac\n"
            "wait $pid; echo $? > code.txt\n");
        QProcessEnvironment env = Environment();
        env.insert(QStringLiteral("LEDGERLIFT_CLIPBOARD_WAIT"), QString::number(waitSeconds));
        // Under the address sanitizer: the X keyboard library copies a
        // counted name with strndup, which the strict string check takes
        // for an overread. The library is not ours; the check stays on
        // everywhere else.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        if (!asan.isEmpty())
            env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":strict_string_checks=0"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(FDir.path());
        p.setStandardInputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        // A display number of this test process's own: tests run side by
        // side, and xvfb-run's search for a free number can race.
        const QString display = QString::number(1000 + QCoreApplication::applicationPid() % 60000);
        p.start(FXvfbRun,
            { QStringLiteral("-n"), display, QStringLiteral("-s"), QStringLiteral("-screen 0 640x480x24"),
                QStringLiteral("bash"), QStringLiteral("-c"), script, QStringLiteral("bash"),
                QStringLiteral(LEDGERLIFT_PROGRAM), StatementPdf("summaries"),
                QStringLiteral(LEDGERLIFT_PASTE_PROGRAM), QString::fromLatin1(other) });
        TServed r;
        if (!p.waitForFinished(kRunTimeoutMs)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.seconds = clock.elapsed() / 1000;
        bool ok = false;
        r.exitCode = QString::fromLatin1(ReadBytes(Path(QStringLiteral("code.txt")))).trimmed().toInt(&ok);
        if (!ok)
            r.exitCode = -1;
        r.err = QString::fromUtf8(ReadBytes(Path(QStringLiteral("err.txt"))));
        r.pasted = QString::fromUtf8(ReadBytes(Path(QStringLiteral("pasted.txt"))));
        return r;
    }

    QString FXvfbRun;
};

TEST_F(ClipboardServe, APasteReceivesTheRowsAndEndsTheWait)
{
    const TServed r = Run("paste", 120);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("for up to 120 s"))) << r.err.toStdString();
    // Tab-separated rows with the statement's dates, as the window copies them.
    EXPECT_TRUE(r.pasted.contains(u'\t')) << r.pasted.toStdString();
    EXPECT_GE(r.pasted.count(u'\n'), 2) << r.pasted.toStdString();
    EXPECT_LT(r.seconds, 60) << "the paste, not the time limit, ended the run";
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.csv")))) << "the clipboard target writes no file";
}

TEST_F(ClipboardServe, AProgramTakingTheClipboardOverEndsTheWait)
{
    const TServed r = Run("take", 120);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_LT(r.seconds, 60) << "the take-over, not the time limit, ended the run";
}

TEST_F(ClipboardServe, NobodyPastingEndsWithCodeOneAndSaysSo)
{
    const TServed r = Run("none", 1);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nothing took the transactions from the clipboard within 1 s")))
        << r.err.toStdString();
}

} // namespace
