#include "services/installreport.h"
#include "services/testhttpserver.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

const QString kCin = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
constexpr int kShortTimeoutMs = 400;
constexpr int kHangBoundMs = 10'000;

TEST(InstallReport, BodyHasFieldsInOrderEachFollowedByAmpersand)
{
    const QByteArray expected = "app=Ledgerlift&version=0.1.0&cin=" + kCin.toLatin1() + "&installed=1&os=" + InstallReportOs().toLatin1() + "&";
    EXPECT_EQ(FormBody(InstallReportFields(QStringLiteral("Ledgerlift"), QStringLiteral("0.1.0"), kCin)), expected);
}

TEST(InstallReport, FieldValues)
{
    struct Case {
        const char* what;
        QString version;
        QString cin;
        QByteArray body;
    };
    const QByteArray tail = "installed=1&os=" + InstallReportOs().toLatin1() + "&";
    const Case cases[] = {
        {"cin upper-cased and trimmed", QStringLiteral("1.2"), QStringLiteral(" 0123456789abcdef0123456789abcdef "),
         "app=Ledgerlift&version=1.2&cin=0123456789ABCDEF0123456789ABCDEF&" + tail},
        {"empty version left out with its &", QString(), kCin.toLower(), "app=Ledgerlift&cin=" + kCin.toLatin1() + "&" + tail},
        {"empty cin left out", QStringLiteral("1.2"), QStringLiteral("   "), "app=Ledgerlift&version=1.2&" + tail},
        {"a suffix with & and blank cannot break the body", QStringLiteral("1.2-a&b c=d"), kCin,
         "app=Ledgerlift&version=1.2-a%26b+c%3Dd&cin=" + kCin.toLatin1() + "&" + tail},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormBody(InstallReportFields(QStringLiteral("Ledgerlift"), c.version, c.cin)), c.body) << c.what;
}

TEST(InstallReport, OsNamesTheSystem)
{
#if defined(Q_OS_LINUX)
    EXPECT_EQ(InstallReportOs(), QStringLiteral("linux"));
#elif defined(Q_OS_WIN)
    EXPECT_EQ(InstallReportOs(), QStringLiteral("win"));
#endif
}

class InstallReportServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        srv.server.Post("/app/activate", [this](const httplib::Request& req, httplib::Response& res) {
            srv.Record(req);
            res.set_content("thanks", "text/plain");
        });
        srv.server.Post("/broken", [this](const httplib::Request& req, httplib::Response& res) {
            srv.Record(req);
            res.status = 500;
        });
        srv.Start();
    }
    TTestHttpServer srv;
};

TEST_F(InstallReportServer, PostFormSendsBodyAndReturnsResponse)
{
    QString response;
    ASSERT_TRUE(PostForm(srv.Url("/app/activate"), {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("x y")}}, response));
    EXPECT_EQ(response, QStringLiteral("thanks"));
    const auto got = srv.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, "a=1&b=x+y&");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(got[0].acceptCharset, "UTF-8");
}

TEST_F(InstallReportServer, ReportArrivesExactlyOnce)
{
    EXPECT_TRUE(SendInstallReport(srv.Url("/app/activate"), QStringLiteral("Ledgerlift"), QStringLiteral("0.1.0"), kCin));
    const auto got = srv.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/app/activate");
    EXPECT_EQ(QByteArray::fromStdString(got[0].body), FormBody(InstallReportFields(QStringLiteral("Ledgerlift"), QStringLiteral("0.1.0"), kCin)));
}

TEST_F(InstallReportServer, FailuresAreAnswersNotExceptions)
{
    TTestSocket refusing(/*listening=*/false);
    TTestSocket silent(/*listening=*/true);
    struct Case {
        const char* what;
        QString address;
    };
    const Case cases[] = {
        {"error status", srv.Url("/broken")},
        {"refused connection", refusing.Url("/app/activate")},
        {"never answers", silent.Url("/app/activate")},
        {"service switched off", QString()},
    };
    for (const Case& c : cases) {
        QElapsedTimer t;
        t.start();
        bool sent = true;
        EXPECT_NO_THROW(sent = SendInstallReport(c.address, QStringLiteral("Ledgerlift"), QStringLiteral("0.1.0"), kCin, kShortTimeoutMs)) << c.what;
        EXPECT_FALSE(sent) << c.what;
        EXPECT_LT(t.elapsed(), kHangBoundMs) << c.what;
    }
    EXPECT_EQ(srv.Requests().size(), 1u);  // the 500 answer only
}

} // namespace
