#include "app/firstrun.h"

#include "app/myapp.h"
#include "app/settingskeys.h"
#include "app/storage.h"
#include "recognition/clock.h"

#include <QCoreApplication>

qint64 InstalledDayNumber()
{
    return QDate(1899, 12, 30).daysTo(Today());
}

bool RunFirstRunTest(TStorage& appStorage, const TMyApp& app, int reportTimeoutMs)
{
    if (!appStorage.Read(SettingsKeys::Installed).isEmpty())
        return false;
    appStorage.Write(SettingsKeys::Installed, QString::number(InstalledDayNumber()));
    appStorage.Flush();
    // The window is being built; let it catch up before the network wait.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    SendInstallReport(app.ActivateURL, app.Name, app.Version, app.MachineID, reportTimeoutMs);
    return true;
}
