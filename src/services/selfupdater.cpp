#include "services/selfupdater.h"

#include "services/http.h"
#include "services/log/applog.h"
#include "services/updatesignature.h"
#include "services/updateunpack.h"
#include "services/updateversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void QuitApplication()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

// Writes the verified bytes as the executable: beside its place, then
// renamed over it, readable and executable by its owner only.
bool WriteExecutable(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return false;
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    return out.commit();
}

} // namespace

TSelfUpdater::TSelfUpdater()
    : TSelfUpdater(TUpdaterEnvironment())
{
}

TSelfUpdater::TSelfUpdater(TUpdaterEnvironment environment)
    : FEnv(std::move(environment))
{
    if (!FEnv.startElevated)
        FEnv.startElevated = &StartElevated;
    if (!FEnv.terminate)
        FEnv.terminate = &QuitApplication;
    if (FEnv.publicKey.isEmpty())
        FEnv.publicKey = PublisherPublicKey();
}

quint16 TSelfUpdater::DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
    const QStringList& SpecialParams, const QString& SetupName, const QString& ProductURL)
{
    FSetupName = QFileInfo(SetupName).fileName();
    FSetupURL = SetupURL;
    FParameters = SpecialParams;

    THttpOptions options;
    options.readTimeoutMs = kVersionFileReadTimeoutMs;
    const THttpResult r = HttpGet(VersionURL, options);
    if (!r.ok()) {
        LogText("update: version file not fetched: ", r.error);
        return urNotChecked;
    }
    const TVersionFile file = ParseVersionFile(QString::fromUtf8(r.body));
    if (!IsNewerVersion(file.Version, Version))
        return urUpToDate;
    if (!FEnv.offer)
        return urNotChecked;
    const TUpdateProceedProc proceed
        = [this](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
              const TUpdateFailureProc& failure) { return Proceed(progress, cancel, failure); };
    switch (FEnv.offer(file.Version, file.Description, proceed, ProductURL, ProductURL)) {
    case uoStarted:
        return urStarted;
    case uoFailed:
        return urFailed;
    default:
        return urNotChecked;
    }
}

int TSelfUpdater::DownloadPosition(qint64 received, qint64 total)
{
    if (total <= 0 || total < received)
        return 100;
    return int(std::lround(double(received) * 100.0 / double(total)));
}

void TSelfUpdater::ReportFailure() const
{
    if (FFailureProc)
        FFailureProc();
}

bool TSelfUpdater::Proceed(const TUpdateProgressProc& aProgressProc, const TUpdateCancelProc& aCancelProc,
    const TUpdateFailureProc& aFailureProc)
{
    FProgressProc = aProgressProc;
    FCancelProc = aCancelProc;
    FFailureProc = aFailureProc;
    bool result = false;
    const QString folder = FEnv.workFolder.isEmpty()
        ? PrivateUpdateFolder(QFileInfo(FSetupName).completeBaseName())
        : FEnv.workFolder;
    if (folder.isEmpty() || FSetupName.isEmpty()) {
        LogText("update: no safe folder for the download");
        ReportFailure();
        return false;
    }
    FArchivePath = QDir(folder).filePath(FSetupName);
    if (QFileInfo::exists(FArchivePath) && !QFile::remove(FArchivePath))
        ReportFailure();
    const TDownload download = Download(FArchivePath);
    if (download == TDownload::Failed)
        ReportFailure();
    if (download != TDownload::Complete)
        QFile::remove(FArchivePath);
    else if (QFileInfo::exists(FArchivePath))
        result = StartFromArchive(FArchivePath);
    ReportFailure();
    return result;
}

TSelfUpdater::TDownload TSelfUpdater::Download(const QString& archivePath)
{
    // The archive is written beside its place and renamed into it only when
    // complete; a failed or cancelled transfer leaves no partial file.
    QSaveFile file(archivePath);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return TDownload::Failed;
    qint64 reported = -1;
    bool cancelled = false;
    THttpOptions options;
    options.sink = [&file](const char* data, qint64 size) {
        return file.size() + size <= kMaxUpdateArchiveBytes && file.write(data, size) == size;
    };
    options.progress = [&](qint64 received, qint64 total) {
        if (received > 0 && received != reported) { // a block arrived
            reported = received;
            if (FProgressProc)
                FProgressProc(DownloadPosition(received, total));
        }
        // Asked also while nothing arrives, so the window stays responsive
        // and "Later" works during a stall.
        cancelled = FCancelProc && FCancelProc();
        return !cancelled;
    };
    const THttpResult r = HttpGet(FSetupURL, options);
    if (cancelled) {
        file.cancelWriting();
        return TDownload::Cancelled;
    }
    if (!r.ok() || !file.commit()) {
        LogText("update: download failed: ", r.error);
        file.cancelWriting();
        return TDownload::Failed;
    }
    return TDownload::Complete;
}

bool TSelfUpdater::StartFromArchive(const QString& archivePath)
{
    const QString exePath = UpdateExecutablePath(archivePath);
    // An executable left by an earlier attempt must not be taken for this one.
    if (QFileInfo::exists(exePath) && !QFile::remove(exePath))
        return false;
    const TUpdatePackage package = ReadUpdatePackage(archivePath, QFileInfo(exePath).fileName());
    if (!package.ok) {
        LogText("update: the archive holds no executable with a signature");
        return false;
    }
    if (!VerifyUpdateSignature(package.executable, package.signature, FEnv.publicKey)) {
        LogText("update: the executable's signature does not verify; not started");
        return false;
    }
    if (!WriteExecutable(exePath, package.executable))
        return false;
    if (!FEnv.startElevated(exePath, FParameters)) {
        LogText("update: the new version could not be started");
        return false;
    }
    FEnv.terminate();
    return true;
}

QString PrivateUpdateFolder(const QString& name)
{
    if (name.isEmpty())
        return QString();
#if defined(Q_OS_UNIX)
    const QString path = QDir::tempPath() + u'/' + name + QStringLiteral("-update-%1").arg(::geteuid());
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat st;
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return QString();
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return QString();
    return path;
#else
    const QString path = QDir::tempPath() + u'/' + name + QStringLiteral("-update");
    return QDir().mkpath(path) ? path : QString();
#endif
}
