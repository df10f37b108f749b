#include "app/updatecheck.h"

#include "app/myapp.h"

TUpdateCheckSettings TUpdateCheckSettings::FromApp(const TMyApp& app, const QString& runningExecutable)
{
    return { app.Name, app.Version, app.VersionURL, app.DownloadURL, app.SetupFileName, app.DownloadWebURL,
        runningExecutable };
}

QStringList UpdateSetupParameters(const QString& runningExecutable)
{
    return { QStringLiteral("setup"), runningExecutable };
}

quint16 RunUpdateCheck(
    IUpdateCheckView& view, const TUpdateCheckSettings& settings, TUpdaterEnvironment environment)
{
    environment.offer
        = [&view](const QString& aVersion, const QString& Description, const TUpdateProceedProc& aProceedProc,
              const QString& ProductURLLabel, const QString& ProductURL) {
              return view.ShowUpdateOffer(aVersion, Description, aProceedProc, ProductURLLabel, ProductURL);
          };
    TSelfUpdater updater(std::move(environment));
    const quint16 result = updater.DoUpdate(settings.Version, settings.VersionURL, settings.DownloadURL,
        UpdateSetupParameters(settings.RunningExecutable), settings.SetupFileName, settings.DownloadWebURL);
    if (result == urUpToDate)
        view.ShowInformation(settings.ProductName, QString::fromLatin1(kUpToDateMessage));
    else if (result == urFailed)
        view.ShowInformation(settings.ProductName, QString::fromLatin1(kUpdateFailedMessage));
    return result;
}
