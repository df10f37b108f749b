// The start-up sequence of settings and installation report, against an
// HTTP server the test starts on 127.0.0.1.
#include "app/firstrun.h"
#include "app/myapp.h"
#include "app/storage.h"
#include "recognition/clock.h"
#include "services/testhttpserver.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Short enough to keep the suite quick; the default (kInstallReportTimeoutMs)
// is what the program uses.
constexpr int kShortTimeoutMs = 400;
constexpr int kHangBoundMs = 10'000;
const QDate kToday(2026, 3, 4);
constexpr qint64 kTodayDayNumber = 46085;  // 4 March 2026 counted from 30 December 1899

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.IsValid());
        SetClock(std::make_shared<TFixedClock>(kToday));
        srv.server.Post("/app/activate", [this](const httplib::Request& req, httplib::Response& res) {
            srv.Record(req);
            res.set_content("ok", "text/plain");
        });
        srv.server.Post("/broken", [this](const httplib::Request& req, httplib::Response& res) {
            srv.Record(req);
            res.status = 500;
        });
        srv.Start();
        UseActivateUrl(srv.Url("/app/activate"));
    }
    void TearDown() override { SetClock(nullptr); }

    void UseActivateUrl(const QString& url) { env.Set("LEDGERLIFT_ACTIVATE_URL", url.toUtf8()); }

    // What the main window does at creation: place the files, make the
    // descriptor, then the first-run test. Answers whether it was the first run.
    bool Start()
    {
        InitStorages(QStringLiteral("Ledgerlift"));
        app = std::make_unique<TMyApp>();
        app->InitStorage(&AppStorage(), &CompanyStorage());
        app->LoadFromStorage();
        return RunFirstRunTest(AppStorage(), *app, kShortTimeoutMs);
    }

    std::string ExpectedBody() const
    {
        return ("app=Ledgerlift&version=" + app->Version + "&cin=" + app->MachineID + "&installed=1&os=" + InstallReportOs() + "&").toStdString();
    }

    TConfigHome home;
    TEnvGuard env;
    TTestHttpServer srv;
    std::unique_ptr<TMyApp> app;
};

TEST_F(FirstRunTest, FirstStartPostsExactlyOneReportAndSecondStartNone)
{
    ASSERT_TRUE(Start());
    auto got = srv.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/app/activate");
    EXPECT_EQ(got[0].body, ExpectedBody());
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(AppStorage().Read(SettingsKeys::Installed), QString::number(kTodayDayNumber));

    SetClock(std::make_shared<TFixedClock>(kToday.addDays(3)));
    EXPECT_FALSE(Start());
    EXPECT_EQ(srv.Requests().size(), 1u);
    EXPECT_EQ(AppStorage().Read(SettingsKeys::Installed), QString::number(kTodayDayNumber));
}

TEST_F(FirstRunTest, DeletingTheProductFileSendsAgainWithTheSameCin)
{
    ASSERT_TRUE(Start());
    const QString cin = app->MachineID;
    ASSERT_TRUE(QFile::remove(AppStorage().FileName()));

    EXPECT_TRUE(Start());
    const auto got = srv.Requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(app->MachineID, cin);
    EXPECT_EQ(got[1].body, got[0].body);
    EXPECT_NE(got[1].body.find("&cin=" + cin.toStdString() + "&"), std::string::npos);
}

TEST_F(FirstRunTest, DeletingTheCompanyFileAloneSendsNothing)
{
    ASSERT_TRUE(Start());
    const QString cin = app->MachineID;
    ASSERT_TRUE(QFile::remove(CompanyStorage().FileName()));
    EXPECT_FALSE(Start());
    EXPECT_NE(app->MachineID, cin);  // a new identifier, but no report for it
    EXPECT_EQ(srv.Requests().size(), 1u);
}

TEST_F(FirstRunTest, FailedReportIsSwallowedAndNotRetried)
{
    TTestSocket refusing(/*listening=*/false);
    TTestSocket silent(/*listening=*/true);
    struct Case {
        const char* what;
        QString address;
    };
    const Case cases[] = {
        {"500 answer", srv.Url("/broken")},
        {"refused connection", refusing.Url("/app/activate")},
        {"server never answers", silent.Url("/app/activate")},
        {"service switched off", QString()},
    };
    for (const Case& c : cases) {
        TConfigHome caseHome;
        UseActivateUrl(c.address);
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(Start()) << c.what;
        EXPECT_LT(t.elapsed(), kHangBoundMs) << c.what;
        EXPECT_EQ(AppStorage().Read(SettingsKeys::Installed), QString::number(kTodayDayNumber)) << c.what;
        EXPECT_FALSE(Start()) << c.what << ": a later start does not retry";
    }
    // Only the 500 case reached the server, once.
    const auto got = srv.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/broken");
}

TEST(FirstRun, DayNumberCountsFrom30December1899)
{
    SetClock(std::make_shared<TFixedClock>(QDate(1899, 12, 31)));
    EXPECT_EQ(InstalledDayNumber(), 1);
    SetClock(std::make_shared<TFixedClock>(kToday));
    EXPECT_EQ(InstalledDayNumber(), kTodayDayNumber);
    SetClock(nullptr);
}

} // namespace
