#pragma once
// A small blocking HTTP client over libcurl: GET, POST of a form body, POST
// of a multipart body with files.
//
// Requests run on the calling thread and return when they complete, fail,
// time out or are cancelled. Nothing throws: every failure becomes a
// THttpResult with an error text. Only http and https are accepted, also
// after redirects; https peers are verified against the system's
// certificates.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// Default limits. The update check asks for its own read time-out.
// How long establishing the connection may take.
inline constexpr int kHttpDefaultConnectTimeoutMs = 10'000;
// How long the transfer may go without a single byte moving either way.
inline constexpr int kHttpDefaultReadTimeoutMs = 30'000;
// Redirects followed before giving up; enough for http -> https -> mirror.
inline constexpr int kHttpMaxRedirects = 5;

struct THttpOptions {
    int connectTimeoutMs = kHttpDefaultConnectTimeoutMs;
    // Ends the request when no byte was sent or received for this long
    // (from the start of the request until the end of the response).
    // 0 means no limit. libcurl checks roughly once a second, so the
    // request may run up to about a second longer.
    int readTimeoutMs = kHttpDefaultReadTimeoutMs;
    // Ends the request after this long in total; 0 means no limit.
    int totalTimeoutMs = 0;
    bool followRedirects = true;
    // Extra request headers, each "Name: value".
    QList<QByteArray> headers;
    // Called while the request runs with the bytes received so far and the
    // expected total (0 when unknown). Returning false cancels the request.
    std::function<bool(qint64 received, qint64 total)> progress;
    // When set, the response body goes here instead of THttpResult::body;
    // returning false cancels the request (for example a full disk).
    std::function<bool(const char* data, qint64 size)> sink;
};

struct THttpResult {
    // The server answered with a complete response (any status).
    bool completed = false;
    // HTTP status of the response; 0 when there was none.
    int status = 0;
    QByteArray body;
    // Empty when the request completed with a 2xx status; otherwise what
    // went wrong, in words ("HTTP 404", "Couldn't connect to server", ...).
    QString error;
    bool timedOut = false;
    bool cancelled = false;

    bool ok() const { return completed && status >= 200 && status < 300; }
};

// One field of a multipart body: a text value, or a file read from disk.
struct THttpFormPart {
    QString name;
    QString value;
    // When not empty, the part is this file's content; its file name is
    // sent as the part's file name.
    QString filePath;
    // MIME type of a file part; empty means derived from the file's name.
    QString contentType;

    static THttpFormPart Text(const QString& name, const QString& value) { return {name, value, {}, {}}; }
    static THttpFormPart File(const QString& name, const QString& path, const QString& type = {}) { return {name, {}, path, type}; }
};

THttpResult HttpGet(const QString& url, const THttpOptions& options = {});
// POSTs `body` as it is; the caller sets the content type in the options'
// headers (form bodies: see HttpPostUrlEncoded).
THttpResult HttpPost(const QString& url, const QByteArray& body, const THttpOptions& options = {});
// POSTs an already encoded form body as "application/x-www-form-urlencoded"
// in UTF-8.
THttpResult HttpPostUrlEncoded(const QString& url, const QByteArray& body, const THttpOptions& options = {});
// POSTs a "multipart/form-data" body. A file that cannot be read fails the
// request before anything is sent.
THttpResult HttpPostMultipart(const QString& url, const QList<THttpFormPart>& parts, const THttpOptions& options = {});

// Standard form encoding of one name or value
// (application/x-www-form-urlencoded): UTF-8, letters, digits and "*-._"
// kept, blank as "+", every other byte as "%XX".
QByteArray FormEncode(const QString& text);
