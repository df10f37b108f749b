#pragma once
// The self-update engine: asks the maker's update service for the newest
// version, offers it, and on acceptance downloads the update archive, takes
// the new executable out of it, verifies its signature and starts it with
// administrator rights and the "setup" command line (see updateinstall.h);
// the running program then ends.
//
// Everything runs on the calling (user-interface) thread; the transfers
// block it, and the offer window stays responsive through the progress and
// cancel callbacks, which let pending messages run. Nothing throws: network
// and file errors become result codes and the failure callback.
//
// This layer shows no window. The offer window is handed in as a function,
// and so is everything that starts a process or ends this one, which is how
// tests run a whole update against a local server without starting
// anything.

#include "services/updateinstall.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The window's callbacks: the download position 0..100; whether the user
// cancelled; the attempt failed.
using TUpdateProgressProc = std::function<void(int position)>;
using TUpdateCancelProc = std::function<bool()>;
using TUpdateFailureProc = std::function<void()>;
// Download, unpack, verify, start: what "Update Now" runs. True when the new
// version was started and this program is ending.
using TUpdateProceedProc = std::function<bool(const TUpdateProgressProc& aProgressProc,
    const TUpdateCancelProc& aCancelProc, const TUpdateFailureProc& aFailureProc)>;
// Shows the offer modally and answers its modal result (TUpdateOfferResult).
using TUpdateOfferProc = std::function<int(const QString& aVersion, const QString& Description,
    const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel, const QString& ProductURL)>;

// Modal results of the offer window.
enum TUpdateOfferResult : int {
    // "Update Now" worked: the new version runs.
    uoStarted = 1,
    // "Later", or the window was closed.
    uoLater = 2,
    // "Update Now" failed or was cancelled.
    uoFailed = 3,
};

// Results of DoUpdate.
enum TUpdateResult : quint16 {
    // The service's version is not newer.
    urUpToDate = 0,
    // The new version was started; the program is ending.
    urStarted = 1,
    // The user accepted, but the download, unpacking or verification failed.
    urFailed = 2,
    // The version file could not be fetched, or the user chose "Later".
    urNotChecked = 3,
};

// Read time-out of the version file: no byte for this long ends the check.
inline constexpr int kVersionFileReadTimeoutMs = 15'000;
// The archive is refused beyond this size; a hostile or broken server must
// not fill the disk.
inline constexpr qint64 kMaxUpdateArchiveBytes = 1024LL * 1024 * 1024;

// What the updater uses from the outside world. Empty members take the
// real ones (see TSelfUpdater::Create).
struct TUpdaterEnvironment {
    // The offer window. Without one the offer counts as declined.
    TUpdateOfferProc offer;
    // Starts the verified executable with administrator rights
    // (default: StartElevated).
    TStartProc startElevated;
    // Asks the application to end (default: a queued QCoreApplication::quit,
    // which ends the event loops once the offer window has closed).
    std::function<void()> terminate;
    // The folder the archive is downloaded to (default: a folder of this
    // user's own in the temporary folder, see PrivateUpdateFolder, named
    // after the archive).
    QString workFolder;
    // The key the executable's signature must verify against
    // (default: PublisherPublicKey()).
    QByteArray publicKey;
};

class TSelfUpdater {
public:
    TSelfUpdater();
    explicit TSelfUpdater(TUpdaterEnvironment environment);

    // The check and the offer. `SpecialParams` is the new executable's
    // command line, one argument per item (no quoting to get wrong).
    // `SetupName` is the archive's local file name; only its file-name part
    // is used. Returns a TUpdateResult.
    quint16 DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
        const QStringList& SpecialParams, const QString& SetupName, const QString& ProductURL);

    // Downloads the archive with progress and cancel, unpacks and verifies
    // the executable and starts it. Ends, whatever happened, by calling the
    // failure callback (the window replaces that result when this returns
    // true). A partial or cancelled download is deleted.
    bool Proceed(const TUpdateProgressProc& aProgressProc, const TUpdateCancelProc& aCancelProc,
        const TUpdateFailureProc& aFailureProc);

    // The install step and the start of the installed copy, for the
    // command line; see updateinstall.h.
    static bool CopyMe(const QString& source, const QString& dest) { return ::CopyMe(source, dest); }
    static bool StartMe(const QString& location) { return ::StartMe(location); }

    // The download position for `received` of `total` bytes: rounded
    // percentage when the total is known (not 0) and not smaller than what
    // arrived, else 100.
    static int DownloadPosition(qint64 received, qint64 total);

    // The archive's local path of the last Proceed (empty before).
    QString ArchivePath() const { return FArchivePath; }

private:
    enum class TDownload { Complete, Cancelled, Failed };

    TDownload Download(const QString& archivePath);
    // Unpacks, verifies and starts; true when the new version runs.
    bool StartFromArchive(const QString& archivePath);
    void ReportFailure() const;

    TUpdaterEnvironment FEnv;
    QString FSetupName;
    QString FSetupURL;
    QStringList FParameters;
    QString FArchivePath;
    TUpdateProgressProc FProgressProc;
    TUpdateCancelProc FCancelProc;
    TUpdateFailureProc FFailureProc;
};

// A folder of this user's own below the temporary folder
// ("<temp>/<name>-update-<uid>", mode 0700), created when missing. The
// verified executable is started from there with administrator rights, so
// no other user may be able to swap it. Empty when the folder cannot be made
// safe (it exists but is a link, belongs to someone else, or cannot be
// restricted).
QString PrivateUpdateFolder(const QString& name);
