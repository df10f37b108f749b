#pragma once
// Help > "Check For Updates...": the main window's update check without the
// widgets. The window hands in a view that shows the offer window and
// message boxes; this function decides what to show.

#include "services/selfupdater.h"

#include <QString>

class TMyApp;

// The texts the check may show, in information message boxes titled with
// the product name.
inline constexpr const char* kUpToDateMessage = "The application is up to date";
inline constexpr const char* kUpdateFailedMessage = "Updates are not available at this moment";

// What the check shows, implemented by the main window.
class IUpdateCheckView {
public:
    virtual ~IUpdateCheckView() = default;
    // The offer window, modal; answers its modal result (TUpdateOfferResult).
    virtual int ShowUpdateOffer(const QString& aVersion, const QString& Description,
        const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel, const QString& ProductURL)
        = 0;
    // An information message box.
    virtual void ShowInformation(const QString& title, const QString& text) = 0;
};

// The values the check needs, normally from the application descriptor.
struct TUpdateCheckSettings {
    QString ProductName;
    QString Version;
    QString VersionURL;
    QString DownloadURL;
    QString SetupFileName;
    QString DownloadWebURL;
    // Full path of the running executable: the new version installs itself
    // over it.
    QString RunningExecutable;

    // From the descriptor; `runningExecutable` is normally
    // QCoreApplication::applicationFilePath().
    static TUpdateCheckSettings FromApp(const TMyApp& app, const QString& runningExecutable);
};

// The new executable's command line: "setup" and the installed path.
QStringList UpdateSetupParameters(const QString& runningExecutable);

// Runs the check and the offer. Result 0 shows "The application is up to
// date", result 2 "Updates are not available at this moment"; results 1 (the
// new version is starting) and 3 (no answer from the service, or "Later")
// show nothing. `environment` replaces the updater's contact with the system
// (tests); its offer is always the view's. Returns the TUpdateResult.
quint16 RunUpdateCheck(IUpdateCheckView& view, const TUpdateCheckSettings& settings,
    TUpdaterEnvironment environment = TUpdaterEnvironment());
