// The main window's update check: what it shows for each outcome, and what
// it hands the updater, against an update service on 127.0.0.1.

#include "app/myapp.h"
#include "app/updatecheck.h"
#include "services/testhttpserver.h"
#include "services/updatearchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kExecutable = QStringLiteral("/opt/ledgerlift/bin/ledgerlift");

struct TMessage {
    QString title;
    QString text;
};

// The main window as the check sees it: the offer either answers at once or
// runs the proceed operation the way the window's "Update Now" does.
class TRecordingView : public IUpdateCheckView {
public:
    enum class TAnswer { Later, UpdateNow, Closed };
    TAnswer answer = TAnswer::Later;
    int offers = 0;
    QString offeredVersion;
    QString offeredUrl;
    std::vector<TMessage> messages;

    int ShowUpdateOffer(const QString& aVersion, const QString&, const TUpdateProceedProc& aProceedProc,
        const QString&, const QString& ProductURL) override
    {
        ++offers;
        offeredVersion = aVersion;
        offeredUrl = ProductURL;
        if (answer == TAnswer::Later)
            return uoLater;
        if (answer == TAnswer::Closed)
            return 0;
        int result = uoLater;
        const bool started = aProceedProc([](int) {}, [] { return false; }, [&result] { result = uoFailed; });
        return started ? int(uoStarted) : result;
    }
    void ShowInformation(const QString& title, const QString& text) override
    {
        messages.push_back({ title, text });
    }
};

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        key = MakeKeyPair();
        srv.server.Get("/ledgerlift.inf", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.set_content(versionFile, "text/plain");
        });
        srv.server.Get("/ledgerlift.zip", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            if (archive.empty())
                res.status = 404;
            else
                res.set_content(archive, "application/zip");
        });
        srv.Start();
        settings = { QStringLiteral("Ledgerlift"), QStringLiteral("3.9.507.0"), srv.Url("/ledgerlift.inf"),
            srv.Url("/ledgerlift.zip"), QStringLiteral("Ledgerlift.zip"),
            QStringLiteral("https://example.invalid/download/"), kExecutable };
        SetVersionFile("version=3.9.508.0\ndescription=More banks\n");
    }

    void SetVersionFile(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        versionFile = text;
    }
    void SetArchive(const QByteArray& bytes)
    {
        std::lock_guard<std::mutex> lock(mutex);
        archive = bytes.toStdString();
    }

    TUpdaterEnvironment Environment()
    {
        TUpdaterEnvironment env;
        env.workFolder = work.path();
        env.publicKey = key.publicKey;
        env.startElevated = [this](const QString& program, const QStringList& args) {
            startedProgram = program;
            startedArguments = args;
            return true;
        };
        env.terminate = [this] { ++terminations; };
        return env;
    }

    QTemporaryDir work;
    TKeyPair key;
    TTestHttpServer srv;
    std::mutex mutex;
    std::string versionFile;
    std::string archive;
    TUpdateCheckSettings settings;
    TRecordingView view;
    QString startedProgram;
    QStringList startedArguments;
    int terminations = 0;
};

TEST_F(UpdateCheckTest, MessagesForEachOutcome)
{
    const QString upToDate = QStringLiteral("The application is up to date");
    const QString failed = QStringLiteral("Updates are not available at this moment");
    struct Case {
        const char* what;
        std::string versionFile;
        TRecordingView::TAnswer answer;
        quint16 result;
        int offers;
        QString message; // empty: nothing shown
    };
    const Case cases[] = {
        { "same version", "version=3.9.507.0\n", TRecordingView::TAnswer::Later, urUpToDate, 0, upToDate },
        { "3.10 is older as text", "version=3.10.0.0\n", TRecordingView::TAnswer::Later, urUpToDate, 0,
            upToDate },
        { "version file without version", "description=x\n", TRecordingView::TAnswer::Later, urUpToDate, 0,
            upToDate },
        { "Later", "version=3.9.508.0\n", TRecordingView::TAnswer::Later, urNotChecked, 1, QString() },
        { "offer closed", "version=3.9.508.0\n", TRecordingView::TAnswer::Closed, urNotChecked, 1,
            QString() },
        { "download fails", "version=3.9.508.0\n", TRecordingView::TAnswer::UpdateNow, urFailed, 1, failed },
    };
    for (const Case& c : cases) {
        SetVersionFile(c.versionFile);
        view = TRecordingView();
        view.answer = c.answer;
        EXPECT_EQ(RunUpdateCheck(view, settings, Environment()), c.result) << c.what;
        EXPECT_EQ(view.offers, c.offers) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(view.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(view.messages.size(), 1u) << c.what;
            EXPECT_EQ(view.messages[0].title, QStringLiteral("Ledgerlift")) << c.what;
            EXPECT_EQ(view.messages[0].text, c.message) << c.what;
        }
        EXPECT_TRUE(startedProgram.isEmpty()) << c.what;
    }
}

TEST_F(UpdateCheckTest, UnreachableServiceShowsNothing)
{
    TTestSocket refusing(false);
    settings.VersionURL = refusing.Url("/ledgerlift.inf");
    EXPECT_EQ(RunUpdateCheck(view, settings, Environment()), urNotChecked);
    EXPECT_EQ(view.offers, 0);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(UpdateCheckTest, AcceptedUpdateStartsSetupForTheRunningExecutable)
{
    const QByteArray exe = NoiseBytes(20'000, 21);
    SetArchive(MakeZip(
        { { QStringLiteral("Ledgerlift"), exe }, { QStringLiteral("Ledgerlift.sig"), Sign(exe, key) } },
        true));
    view.answer = TRecordingView::TAnswer::UpdateNow;

    EXPECT_EQ(RunUpdateCheck(view, settings, Environment()), urStarted);

    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.offeredVersion, QStringLiteral("3.9.508.0"));
    EXPECT_EQ(view.offeredUrl, QStringLiteral("https://example.invalid/download/"));
    EXPECT_EQ(startedProgram, QDir(work.path()).filePath(QStringLiteral("Ledgerlift")));
    EXPECT_EQ(startedArguments, QStringList({ QStringLiteral("setup"), kExecutable }));
    EXPECT_EQ(terminations, 1);
}

TEST(UpdateCheckSettingsTest, TakesTheDescriptorsAddresses)
{
    TMyApp app;
    app.Version = QStringLiteral("0.1.0-web");
    app.VersionURL = QStringLiteral("http://u.invalid/update/ledgerlift.inf");
    app.DownloadURL = QStringLiteral("http://u.invalid/update/ledgerlift.zip");
    app.DownloadWebURL = QStringLiteral("http://u.invalid/download/");
    const TUpdateCheckSettings s = TUpdateCheckSettings::FromApp(app, kExecutable);
    EXPECT_EQ(s.ProductName, QStringLiteral("Ledgerlift"));
    EXPECT_EQ(s.Version, app.Version);
    EXPECT_EQ(s.VersionURL, app.VersionURL);
    EXPECT_EQ(s.DownloadURL, app.DownloadURL);
    EXPECT_EQ(s.DownloadWebURL, app.DownloadWebURL);
    EXPECT_EQ(s.SetupFileName, QStringLiteral("Ledgerlift.zip"));
    EXPECT_EQ(s.RunningExecutable, kExecutable);
}

} // namespace
