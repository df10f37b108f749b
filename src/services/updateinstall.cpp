#include "services/updateinstall.h"

#include "services/log/applog.h"
#include "services/updateunpack.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Copies are streamed in blocks of this size; the program is tens of
// megabytes and need not sit in memory twice.
constexpr qint64 kCopyBlockBytes = 1024 * 1024;

// The shell that keeps pkexec company; `"$0" "$@"` runs the positional
// parameters as one command, and the `exit` after it keeps the shell from
// replacing itself with pkexec.
const char* const kShell = "/bin/sh";
const char* const kShellKeepParent = "\"$0\" \"$@\"; exit $?";

#if defined(Q_OS_UNIX)
// Gives the written file the owner of the file it replaces: the step runs
// as root, the installed program may belong to someone else.
bool CopyOwner(const QSaveFile& out, const QFileInfo& like)
{
    const int fd = out.handle();
    return fd >= 0 && ::fchown(fd, like.ownerId(), like.groupId()) == 0;
}
#endif

// Writes `source`'s bytes to a file beside `target` and renames it over
// `target`. The new file gets `like`'s permissions (and owner, when it
// exists), else `source`'s.
bool CopyOver(const QString& source, const QString& target, const QFileInfo& like)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    out.setDirectWriteFallback(false); // never write into the target itself
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    while (!(block = in.read(kCopyBlockBytes)).isEmpty()) {
        if (out.write(block) != block.size())
            return false;
    }
    if (in.error() != QFileDevice::NoError)
        return false;
    const QFileInfo permissionsFrom = like.exists() ? like : QFileInfo(source);
    if (!out.setPermissions(permissionsFrom.permissions()))
        return false;
#if defined(Q_OS_UNIX)
    if (like.exists() && !CopyOwner(out, like))
        return false;
#endif
    return out.commit();
}

// One attempt of the install step.
bool InstallOnce(const QString& source, const QString& dest)
{
    QFileInfo installed(dest);
    if (installed.exists() && !CopyOver(dest, PreviousBackupPath(dest), installed)) {
        LogText("update: cannot back up ", dest);
        return false;
    }
    installed.refresh();
    if (!CopyOver(source, dest, installed)) {
        LogText("update: cannot replace ", dest);
        return false;
    }
    return true;
}

bool StartDetached(const TCommand& command)
{
    return !command.program.isEmpty() && QProcess::startDetached(command.program, command.arguments);
}

} // namespace

TInstallEnvironment TInstallEnvironment::System()
{
    return { &IsRunningAsRoot, [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); },
        &StartAsInvokingUser };
}

QString PreviousBackupPath(const QString& installedPath)
{
    const QString suffix = QLatin1String(kExecutableSuffix);
    QString base = installedPath;
    if (!suffix.isEmpty() && base.endsWith(suffix, Qt::CaseInsensitive))
        base.chop(suffix.size());
    return base + QLatin1String(kPreviousSuffix) + suffix;
}

bool CopyMe(const QString& source, const QString& dest, const TInstallEnvironment& env)
{
    if (!env.isRoot()) {
        LogText("update: install step needs administrator rights");
        return false;
    }
    for (int attempt = 0; attempt < kInstallAttempts; ++attempt) {
        env.wait(kInstallAttemptPauseMs);
        if (InstallOnce(source, dest))
            return true;
    }
    return false;
}

bool StartMe(const QString& location, const TInstallEnvironment& env)
{
    env.wait(kStartPauseMs);
    if (!QFileInfo(location).isFile())
        return false;
    return env.start(location, {});
}

bool RunInstallStep(const QString& runningExecutable, const QString& dest, const TInstallEnvironment& env)
{
    return CopyMe(runningExecutable, dest, env) && StartMe(dest, env);
}

bool IsRunningAsRoot()
{
#if defined(Q_OS_UNIX)
    return ::geteuid() == 0;
#else
    return false;
#endif
}

TCommand ElevatedCommand(
    const QString& program, const QStringList& arguments, bool isRoot, const QString& pkexecPath)
{
    if (isRoot)
        return { program, arguments };
    if (pkexecPath.isEmpty())
        return {};
    return { QLatin1String(kShell),
        QStringList { QStringLiteral("-c"), QLatin1String(kShellKeepParent), pkexecPath, program }
            + arguments };
}

TCommand UnprivilegedCommand(const QString& program, const QStringList& arguments, bool isRoot,
    const QString& pkexecUid, const QString& setprivPath)
{
    if (!isRoot || pkexecUid.isEmpty())
        return { program, arguments };
#if defined(Q_OS_UNIX)
    bool ok = false;
    const uint uid = pkexecUid.toUInt(&ok);
    const passwd* user = ok ? ::getpwuid(uid) : nullptr;
    if (!user || setprivPath.isEmpty())
        return {};
    return { setprivPath,
        QStringList { QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(user->pw_gid),
            QStringLiteral("--init-groups"), QStringLiteral("--reset-env"), QStringLiteral("--"), program }
            + arguments };
#else
    Q_UNUSED(setprivPath);
    return { program, arguments };
#endif
}

bool StartElevated(const QString& program, const QStringList& arguments)
{
    const bool root = IsRunningAsRoot();
    const QString pkexec = root ? QString() : QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    return StartDetached(ElevatedCommand(program, arguments, root, pkexec));
}

bool StartAsInvokingUser(const QString& program, const QStringList& arguments)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    return StartDetached(UnprivilegedCommand(
        program, arguments, IsRunningAsRoot(), qEnvironmentVariable("PKEXEC_UID"), setpriv));
}
