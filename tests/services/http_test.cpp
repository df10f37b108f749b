#include "services/http.h"
#include "services/testhttpserver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Time-outs in these tests are short so the suite stays quick; the bound
// checked afterwards is generous, it only proves the request did not hang.
constexpr int kShortTimeoutMs = 400;
constexpr int kHangBoundMs = 10'000;

std::string Repeated(size_t bytes)
{
    std::string s(bytes, 'x');
    for (size_t i = 0; i < bytes; i += 97)
        s[i] = char('a' + i % 26);
    return s;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        srv.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        srv.server.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("error page", "text/plain");
        });
        srv.server.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(Repeated(kBigSize), "application/octet-stream"); });
        srv.server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(16 * 1024, 'z');
                return sink.write(chunk.data(), chunk.size());  // false once the client is gone
            });
        });
        srv.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        srv.server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        srv.server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            srv.Record(req);
            res.set_content("got " + std::to_string(req.body.size()), "text/plain");
        });
        srv.server.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            srv.Record(req);
            std::lock_guard<std::mutex> lock(partsMutex);
            for (const auto& [name, part] : req.files)
                parts[name] = part;
            res.set_content("stored", "text/plain");
        });
        srv.Start();
    }

    static constexpr size_t kBigSize = 300 * 1024;
    TTestHttpServer srv;
    std::mutex partsMutex;
    std::map<std::string, httplib::MultipartFormData> parts;
};

TEST_F(HttpTest, GetReturnsBodyAndStatus)
{
    const THttpResult r = HttpGet(srv.Url("/hello"));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("hello"));
    EXPECT_TRUE(r.error.isEmpty());
}

TEST_F(HttpTest, ErrorStatusIsAResultNotASuccess)
{
    struct Case {
        const char* what;
        const char* path;
        int status;
    };
    const Case cases[] = {
        {"not found", "/status/404", 404},
        {"server error", "/status/500", 500},
        {"unknown path", "/nowhere", 404},
    };
    for (const Case& c : cases) {
        const THttpResult r = HttpGet(srv.Url(c.path));
        EXPECT_TRUE(r.completed) << c.what;
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.error, QStringLiteral("HTTP %1").arg(c.status)) << c.what;
    }
}

TEST_F(HttpTest, FollowsRedirectsWithinHttp)
{
    const THttpResult r = HttpGet(srv.Url("/moved"));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.body, QByteArray("hello"));
}

TEST_F(HttpTest, RefusesOtherProtocolsAlsoAfterRedirect)
{
    const THttpResult direct = HttpGet(QStringLiteral("file:///etc/hostname"));
    EXPECT_FALSE(direct.completed);
    EXPECT_TRUE(direct.body.isEmpty());
    EXPECT_FALSE(direct.error.isEmpty());

    const THttpResult redirected = HttpGet(srv.Url("/to-file"));
    EXPECT_FALSE(redirected.ok());
    EXPECT_TRUE(redirected.body.isEmpty()) << redirected.body.toStdString();
}

TEST(Http, RefusedConnectionIsAResult)
{
    TTestSocket closed(/*listening=*/false);
    const THttpResult r = HttpGet(closed.Url("/"));
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(Http, EmptyAddressIsAResult)
{
    EXPECT_FALSE(HttpGet(QString()).completed);
    EXPECT_EQ(HttpPost(QString(), "a=1").error, QStringLiteral("No address"));
    EXPECT_FALSE(HttpPostMultipart(QString(), {}).completed);
}

TEST(Http, ServerThatNeverAnswersTimesOut)
{
    struct Case {
        const char* what;
        int readTimeoutMs;
        int totalTimeoutMs;
    };
    const Case cases[] = {
        {"read time-out", kShortTimeoutMs, 0},
        {"total time-out", 0, kShortTimeoutMs},
    };
    TTestSocket silent(/*listening=*/true);
    for (const Case& c : cases) {
        THttpOptions o;
        o.readTimeoutMs = c.readTimeoutMs;
        o.totalTimeoutMs = c.totalTimeoutMs;
        QElapsedTimer t;
        t.start();
        const THttpResult r = HttpGet(silent.Url("/"), o);
        EXPECT_LT(t.elapsed(), kHangBoundMs) << c.what;
        EXPECT_TRUE(r.timedOut) << c.what;
        EXPECT_FALSE(r.completed) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
    }
}

TEST_F(HttpTest, ProgressReportsReceivedAndTotal)
{
    qint64 lastReceived = -1, lastTotal = -1;
    int calls = 0;
    THttpOptions o;
    o.progress = [&](qint64 received, qint64 total) {
        EXPECT_GE(received, lastReceived);
        lastReceived = received;
        lastTotal = total;
        ++calls;
        return true;
    };
    const THttpResult r = HttpGet(srv.Url("/big"), o);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.body.size(), qsizetype(kBigSize));
    EXPECT_GT(calls, 0);
    EXPECT_EQ(lastReceived, qint64(kBigSize));
    EXPECT_EQ(lastTotal, qint64(kBigSize));
}

TEST_F(HttpTest, ProgressCallbackCancels)
{
    THttpOptions o;
    qint64 seen = 0;
    o.progress = [&](qint64 received, qint64) {
        seen = received;
        return received == 0;  // cancel once data flows
    };
    const THttpResult r = HttpGet(srv.Url("/endless"), o);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.completed);
    EXPECT_GT(seen, 0);
    EXPECT_EQ(r.error, QStringLiteral("Cancelled"));
}

TEST_F(HttpTest, ThrowingCallbackCancelsInsteadOfEscaping)
{
    THttpOptions o;
    o.progress = [](qint64 received, qint64) -> bool {
        if (received > 0)
            throw std::runtime_error("callback failed");
        return true;
    };
    THttpResult r;
    EXPECT_NO_THROW(r = HttpGet(srv.Url("/endless"), o));
    EXPECT_TRUE(r.cancelled);
}

TEST_F(HttpTest, SinkReceivesBodyAndCanStop)
{
    QByteArray collected;
    THttpOptions o;
    o.sink = [&](const char* data, qint64 size) {
        collected.append(data, size);
        return true;
    };
    const THttpResult r = HttpGet(srv.Url("/big"), o);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_EQ(collected, QByteArray::fromStdString(Repeated(kBigSize)));

    o.sink = [](const char*, qint64) { return false; };  // e.g. the disk is full
    const THttpResult stopped = HttpGet(srv.Url("/endless"), o);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.completed);
}

TEST_F(HttpTest, PostUrlEncodedSendsBodyAndHeaders)
{
    const THttpResult r = HttpPostUrlEncoded(srv.Url("/echo"), "a=1&b=x+y&");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.body, QByteArray("got 10"));
    const auto got = srv.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, "a=1&b=x+y&");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded; charset=UTF-8");
    EXPECT_EQ(got[0].acceptCharset, "UTF-8");
}

TEST_F(HttpTest, MultipartBodyArrivesWithTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("de.txt"));
    const QByteArray content("1001=Datei\n1002=\xC3\x96\x66\x66nen\n\0binary\xFF", 32);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const THttpResult r = HttpPostMultipart(srv.Url("/upload"),
                                            {THttpFormPart::Text(QStringLiteral("type"), QStringLiteral("Ledgerlift")),
                                             THttpFormPart::Text(QStringLiteral("language"), QStringLiteral("de")),
                                             THttpFormPart::File(QStringLiteral("file"), path)});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.body, QByteArray("stored"));
    std::lock_guard<std::mutex> lock(partsMutex);
    ASSERT_EQ(parts.count("file"), 1u);
    EXPECT_EQ(QByteArray::fromStdString(parts["file"].content), content);
    EXPECT_EQ(parts["file"].filename, "de.txt");
    EXPECT_EQ(parts["file"].content_type, "text/plain");
    EXPECT_EQ(parts["type"].content, "Ledgerlift");
    EXPECT_EQ(parts["language"].content, "de");
    EXPECT_EQ(srv.Requests().at(0).contentType.rfind("multipart/form-data; boundary=", 0), 0u);
}

TEST_F(HttpTest, MultipartWithUnreadableFileSendsNothing)
{
    const THttpResult r = HttpPostMultipart(srv.Url("/upload"), {THttpFormPart::File(QStringLiteral("file"), QStringLiteral("/nonexistent/de.lng"))});
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("/nonexistent/de.lng")));
    EXPECT_TRUE(srv.Requests().empty());
}

TEST(FormEncode, StandardFormEncoding)
{
    struct Case {
        const char* what;
        QString in;
        QByteArray out;
    };
    const Case cases[] = {
        {"letters, digits and *-._ stay", QStringLiteral("Ledgerlift-0.1.0_x*"), "Ledgerlift-0.1.0_x*"},
        {"blank becomes +", QStringLiteral("a b"), "a+b"},
        {"separators of the body are escaped", QStringLiteral("a&b=c+d"), "a%26b%3Dc%2Bd"},
        {"non-ASCII as UTF-8 bytes", QStringLiteral("\u00e9"), "%C3%A9"},
        {"tilde and percent are escaped", QStringLiteral("~%"), "%7E%25"},
        {"empty stays empty", QString(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormEncode(c.in), c.out) << c.what;
}

} // namespace
