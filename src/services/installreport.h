#pragma once
// The one-time installation report: a form-encoded POST telling the maker's
// application service that the program was installed, with its name,
// version and installation identifier.
//
// This layer knows nothing of the settings: the caller decides that this is
// the first start and hands over the values (see app/firstrun.h).

#include "services/http.h"

#include <QList>
#include <QPair>
#include <QString>

// Name/value pairs in the order they are sent.
using TFormFields = QList<QPair<QString, QString>>;

// The report may delay the first appearance of the window by at most this
// long (connecting, sending and waiting for the answer together): long
// enough for a small POST over a slow link, short enough that a service
// that never answers does not hold up the start noticeably.
inline constexpr int kInstallReportTimeoutMs = 10'000;

// The value of the `os` field: "win", "mac" or "linux" for the system the
// program was built for.
QString InstallReportOs();

// The fields of the report in their order: app, version, cin (upper-cased
// and trimmed), installed "1", os.
TFormFields InstallReportFields(const QString& app, const QString& version, const QString& cin);

// The body: for every field with a non-empty value its name, "=", the
// form-encoded value and "&" (the last field too). Fields with an empty value
// are left out. For the report's values the encoding changes no byte; it
// keeps a value holding "&", "=" or a blank from breaking the body.
QByteArray FormBody(const TFormFields& fields);

// Posts the fields as "application/x-www-form-urlencoded" in UTF-8. True,
// with the response body in `response`, when the service answered with a
// 2xx status; false for an empty address, no connection, a time-out or an
// error status.
bool PostForm(const QString& address, const TFormFields& fields, QString& response, const THttpOptions& options = {});

// Builds and posts the report; never throws. An empty address means the
// service is switched off and nothing is sent. The answer is not looked at;
// the result says only whether the service took the report.
bool SendInstallReport(const QString& address, const QString& app, const QString& version, const QString& cin,
                       int timeoutMs = kInstallReportTimeoutMs);
