#pragma once
// The first-run test made once the settings and the application descriptor
// are ready: the first start of a product settings file records the day and
// sends the installation report.

#include "services/installreport.h"

class TMyApp;
class TStorage;

// When `installed` is empty in `appStorage`: writes today's day number
// there (days since 30 December 1899, from the program's clock), lets
// pending events run, sends the installation report to `app.ActivateURL`
// with `app`'s name, version and identifier, and answers true (this is the
// first run). Otherwise answers false and sends nothing.
//
// The report's outcome is swallowed: a refused connection, an error status
// or a time-out (`reportTimeoutMs`) leave the start to go on, and the report
// is never retried, because `installed` is already written.
bool RunFirstRunTest(TStorage& appStorage, const TMyApp& app, int reportTimeoutMs = kInstallReportTimeoutMs);

// Today's day number as `installed` stores it.
qint64 InstalledDayNumber();
