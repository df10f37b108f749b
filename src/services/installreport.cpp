#include "services/installreport.h"

QString InstallReportOs()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("win");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("mac");
#else
    return QStringLiteral("linux");
#endif
}

TFormFields InstallReportFields(const QString& app, const QString& version, const QString& cin)
{
    return {
        {QStringLiteral("app"), app},
        {QStringLiteral("version"), version},
        {QStringLiteral("cin"), cin.toUpper().trimmed()},
        {QStringLiteral("installed"), QStringLiteral("1")},
        {QStringLiteral("os"), InstallReportOs()},
    };
}

QByteArray FormBody(const TFormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (value.isEmpty())
            continue;
        body += FormEncode(name) + '=' + FormEncode(value) + '&';
    }
    return body;
}

bool PostForm(const QString& address, const TFormFields& fields, QString& response, const THttpOptions& options)
{
    if (address.isEmpty())
        return false;
    const THttpResult r = HttpPostUrlEncoded(address, FormBody(fields), options);
    if (!r.ok())
        return false;
    response = QString::fromUtf8(r.body);
    return true;
}

bool SendInstallReport(const QString& address, const QString& app, const QString& version, const QString& cin, int timeoutMs)
{
    try {
        THttpOptions options;
        options.connectTimeoutMs = timeoutMs;
        options.readTimeoutMs = timeoutMs;
        options.totalTimeoutMs = timeoutMs;
        QString response;
        return PostForm(address, InstallReportFields(app, version, cin), response, options);
    } catch (...) {
        return false;  // a report that cannot be built or sent is not worth a failed start
    }
}
