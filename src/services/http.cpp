#include "services/http.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <curl/curl.h>
#include <memory>

namespace {

// A response kept in memory beyond this size is refused: the services
// answer a few lines, and large downloads go to a sink. Keeps a broken or
// hostile server from filling the memory.
constexpr qint64 kMaxInMemoryBody = 64 * 1024 * 1024;

const char* const kAllowedProtocols = "http,https";

void EnsureCurlInitialised()
{
    // curl_global_init is not thread-safe; the static makes it run once.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

// What the callbacks share during one request.
struct TTransfer {
    const THttpOptions& options;
    QByteArray body;
    QElapsedTimer sinceActivity;
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    bool timedOut = false;
    bool cancelled = false;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<TTransfer*>(user);
    const size_t n = size * count;
    try {
        if (t->options.sink) {
            if (!t->options.sink(data, qint64(n))) {
                t->cancelled = true;
                return 0;
            }
            return n;
        }
        if (t->body.size() + qint64(n) > kMaxInMemoryBody) {
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, qint64(n));
        return n;
    } catch (...) {  // nothing may unwind through libcurl
        t->cancelled = true;
        return 0;
    }
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t /*ulTotal*/, curl_off_t ulNow)
{
    auto* t = static_cast<TTransfer*>(user);
    if (dlNow != t->lastDown || ulNow != t->lastUp) {
        t->lastDown = dlNow;
        t->lastUp = ulNow;
        t->sinceActivity.restart();
    } else if (t->options.readTimeoutMs > 0 && t->sinceActivity.elapsed() >= t->options.readTimeoutMs) {
        t->timedOut = true;
        return 1;
    }
    if (!t->options.progress)
        return 0;
    try {
        if (!t->options.progress(qint64(dlNow), qint64(dlTotal))) {
            t->cancelled = true;
            return 1;
        }
    } catch (...) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

struct TCurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
using TCurlHandle = std::unique_ptr<CURL, TCurlDeleter>;
using TCurlHeaders = std::unique_ptr<curl_slist, TCurlDeleter>;
using TCurlMime = std::unique_ptr<curl_mime, TCurlDeleter>;

THttpResult Failure(const QString& error)
{
    THttpResult r;
    r.error = error;
    return r;
}

void SetCommonOptions(CURL* c, const QByteArray& url, const THttpOptions& o, TTransfer& t, char* errorBuffer)
{
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(kHttpMaxRedirects));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(o.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(o.totalTimeoutMs));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
}

QString ErrorText(CURLcode code, const char* errorBuffer, const TTransfer& t)
{
    if (t.timedOut)
        return QStringLiteral("Timed out: no data for %1 ms").arg(t.options.readTimeoutMs);
    if (t.tooLarge)
        return QStringLiteral("Response too large");
    if (t.cancelled)
        return QStringLiteral("Cancelled");
    if (errorBuffer[0])
        return QString::fromUtf8(errorBuffer);
    return QString::fromUtf8(curl_easy_strerror(code));
}

// Runs a prepared request and turns every outcome into a result.
THttpResult Perform(CURL* c, TTransfer& t, const char* errorBuffer)
{
    t.sinceActivity.start();
    const CURLcode code = curl_easy_perform(c);
    THttpResult r;
    r.timedOut = t.timedOut || code == CURLE_OPERATION_TIMEDOUT;
    r.cancelled = t.cancelled;
    if (code != CURLE_OK) {
        r.error = ErrorText(code, errorBuffer, t);
        return r;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.completed = true;
    r.status = int(status);
    r.body = std::move(t.body);
    if (!r.ok())
        r.error = QStringLiteral("HTTP %1").arg(r.status);
    return r;
}

// Everything a request needs besides its method: the handle, the header
// list and the error buffer, alive until the request ends.
struct TRequest {
    TCurlHandle handle;
    TCurlHeaders headers;
    TTransfer transfer;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray url;

    TRequest(const QString& aUrl, const THttpOptions& options, const QList<QByteArray>& extraHeaders)
        : transfer{options, {}, {}}, url(aUrl.toUtf8())
    {
        EnsureCurlInitialised();
        handle.reset(curl_easy_init());
        if (!handle)
            return;
        SetCommonOptions(handle.get(), url, options, transfer, errorBuffer);
        for (const QByteArray& h : options.headers + extraHeaders)
            AddHeader(h);
        if (headers)
            curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
    }

    void AddHeader(const QByteArray& h)
    {
        curl_slist* l = curl_slist_append(headers.get(), h.constData());
        if (l) {
            (void)headers.release();
            headers.reset(l);
        }
    }

    THttpResult Run() { return handle ? Perform(handle.get(), transfer, errorBuffer) : Failure(QStringLiteral("HTTP client unavailable")); }
};

THttpResult PostBody(const QString& url, const QByteArray& body, const THttpOptions& options, const QList<QByteArray>& extraHeaders)
{
    if (url.isEmpty())
        return Failure(QStringLiteral("No address"));
    try {
        TRequest req(url, options, extraHeaders);
        if (req.handle) {
            curl_easy_setopt(req.handle.get(), CURLOPT_POST, 1L);
            curl_easy_setopt(req.handle.get(), CURLOPT_POSTFIELDS, body.constData());
            curl_easy_setopt(req.handle.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        }
        return req.Run();
    } catch (...) {
        return Failure(QStringLiteral("HTTP request failed"));
    }
}

QString MimeTypeOf(const THttpFormPart& part)
{
    if (!part.contentType.isEmpty())
        return part.contentType;
    return QMimeDatabase().mimeTypeForFile(part.filePath, QMimeDatabase::MatchExtension).name();
}

// Adds the parts; answers an error text, empty when every part was added.
QString AddParts(curl_mime* mime, const QList<THttpFormPart>& parts)
{
    for (const THttpFormPart& p : parts) {
        curl_mimepart* mp = curl_mime_addpart(mime);
        if (!mp)
            return QStringLiteral("Out of memory");
        curl_mime_name(mp, p.name.toUtf8().constData());
        if (p.filePath.isEmpty()) {
            const QByteArray v = p.value.toUtf8();
            curl_mime_data(mp, v.constData(), size_t(v.size()));
            continue;
        }
        if (!QFileInfo(p.filePath).isFile() || !QFileInfo(p.filePath).isReadable())
            return QStringLiteral("Cannot read %1").arg(p.filePath);
        if (curl_mime_filedata(mp, QFile::encodeName(p.filePath).constData()) != CURLE_OK)
            return QStringLiteral("Cannot read %1").arg(p.filePath);
        curl_mime_type(mp, MimeTypeOf(p).toUtf8().constData());
    }
    return QString();
}

} // namespace

THttpResult HttpGet(const QString& url, const THttpOptions& options)
{
    if (url.isEmpty())
        return Failure(QStringLiteral("No address"));
    try {
        TRequest req(url, options, {});
        if (req.handle)
            curl_easy_setopt(req.handle.get(), CURLOPT_HTTPGET, 1L);
        return req.Run();
    } catch (...) {
        return Failure(QStringLiteral("HTTP request failed"));
    }
}

THttpResult HttpPost(const QString& url, const QByteArray& body, const THttpOptions& options)
{
    return PostBody(url, body, options, {});
}

THttpResult HttpPostUrlEncoded(const QString& url, const QByteArray& body, const THttpOptions& options)
{
    return PostBody(url, body, options,
                    {QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded; charset=UTF-8"),
                     QByteArrayLiteral("Accept-Charset: UTF-8")});
}

THttpResult HttpPostMultipart(const QString& url, const QList<THttpFormPart>& parts, const THttpOptions& options)
{
    if (url.isEmpty())
        return Failure(QStringLiteral("No address"));
    try {
        TRequest req(url, options, {});
        if (!req.handle)
            return req.Run();
        TCurlMime mime(curl_mime_init(req.handle.get()));
        if (!mime)
            return Failure(QStringLiteral("Out of memory"));
        const QString error = AddParts(mime.get(), parts);
        if (!error.isEmpty())
            return Failure(error);
        curl_easy_setopt(req.handle.get(), CURLOPT_MIMEPOST, mime.get());
        THttpResult r = req.Run();
        // The handle must not point at the body when the body is freed.
        curl_easy_setopt(req.handle.get(), CURLOPT_MIMEPOST, static_cast<curl_mime*>(nullptr));
        return r;
    } catch (...) {
        return Failure(QStringLiteral("HTTP request failed"));
    }
}

QByteArray FormEncode(const QString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' || c == '.' || c == '_') {
            out.append(char(c));
        } else if (c == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(kHex[c >> 4]);
            out.append(kHex[c & 0x0F]);
        }
    }
    return out;
}
