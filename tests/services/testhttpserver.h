#pragma once
// HTTP peers for tests, all on 127.0.0.1 and all started by the test itself:
// a cpp-httplib server on its own thread that records what it received, a
// port that listens but never answers, and a port that refuses connections.

#include <httplib.h>

#include <QString>
#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct TRecordedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    std::string acceptCharset;
};

class TTestHttpServer {
public:
    httplib::Server server;

    // Start after the handlers are registered.
    void Start()
    {
        FPort = server.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~TTestHttpServer()
    {
        server.stop();
        if (FThread.joinable())
            FThread.join();
    }

    QString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(QLatin1String(path)); }
    int Port() const { return FPort; }

    // Handlers call this to keep what arrived.
    void Record(const httplib::Request& req)
    {
        std::lock_guard<std::mutex> lock(FMutex);
        FRequests.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"), req.get_header_value("Accept-Charset")});
    }
    std::vector<TRecordedRequest> Requests()
    {
        std::lock_guard<std::mutex> lock(FMutex);
        return FRequests;
    }

private:
    int FPort = 0;
    std::thread FThread;
    std::mutex FMutex;
    std::vector<TRecordedRequest> FRequests;
};

// A bound socket on 127.0.0.1. Listening, the kernel completes connections
// into its backlog and nobody ever answers; not listening, connections are
// refused. The port stays taken while the object lives, so no other
// program can take it in between.
class TTestSocket {
public:
    explicit TTestSocket(bool listening)
    {
        FFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(FFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        if (listening)
            ::listen(FFd, 8);
        socklen_t len = sizeof a;
        ::getsockname(FFd, reinterpret_cast<sockaddr*>(&a), &len);
        FPort = ntohs(a.sin_port);
    }
    ~TTestSocket() { ::close(FFd); }
    TTestSocket(const TTestSocket&) = delete;
    TTestSocket& operator=(const TTestSocket&) = delete;

    QString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(QLatin1String(path)); }

private:
    int FFd = -1;
    int FPort = 0;
};
