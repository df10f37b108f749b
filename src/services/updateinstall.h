#pragma once
// The install step of a self-update and the starting of executables.
//
// The running program starts the new executable with administrator rights
// and the command line "setup" <installed path>. The new executable then
// copies itself over the installed one (CopyMe) and starts the installed
// copy (StartMe). Everything that touches the system is reached through a
// TInstallEnvironment, so tests can run the step in a temporary folder
// without being root and without starting anything.

#include <QString>
#include <QStringList>
#include <functional>

// Copy attempts of the install step, and the pause before each: the old
// program may still be ending and holding its file when the step begins.
inline constexpr int kInstallAttempts = 4;
inline constexpr int kInstallAttemptPauseMs = 1'000;
// StartMe's pause before it starts the installed copy, so the install step
// has ended its own writes.
inline constexpr int kStartPauseMs = 500;
// Appended to the backup's name, before the executable suffix.
inline constexpr const char* kPreviousSuffix = "_previous";

// Starts `program` with `arguments` and returns at once; true when it could
// be started.
using TStartProc = std::function<bool(const QString& program, const QStringList& arguments)>;

struct TInstallEnvironment {
    // Whether the process runs with administrator rights (effective user 0).
    std::function<bool()> isRoot;
    // Pauses the calling thread.
    std::function<void(int ms)> wait;
    // Ordinary start of an executable (StartMe).
    TStartProc start;

    // The real system: geteuid, QThread::msleep, StartAsInvokingUser.
    static TInstallEnvironment System();
};

// The backup of `installedPath`: "_previous" inserted before the platform's
// executable suffix, or appended when the name has none
// ("/usr/bin/ledgerlift" gives "/usr/bin/ledgerlift_previous").
QString PreviousBackupPath(const QString& installedPath);

// The install step. Without administrator rights false at once, nothing
// touched. Otherwise up to four attempts, each after a pause of a second:
// copy the installed `dest` to its backup (replacing an older backup), then
// copy `source` over `dest`. Each copy is written beside its target and
// renamed over it, so `dest` is always either the old or the new program,
// never half of one; the replaced file keeps the old one's permissions and
// owner. An attempt whose backup cannot be made replaces nothing. True at
// the first attempt that replaced `dest`.
bool CopyMe(const QString& source, const QString& dest,
    const TInstallEnvironment& env = TInstallEnvironment::System());

// After a pause of half a second: when `location` exists, start it without
// arguments and answer whether that worked; otherwise false.
bool StartMe(const QString& location, const TInstallEnvironment& env = TInstallEnvironment::System());

// The "setup" command line: install `runningExecutable` over `dest`, then
// start the installed copy. True when both worked and the process should
// end at once (exit code 0); false when the program should go on as an
// ordinary interactive start.
bool RunInstallStep(const QString& runningExecutable, const QString& dest,
    const TInstallEnvironment& env = TInstallEnvironment::System());

bool IsRunningAsRoot();

// A program and its arguments, as they will be started.
struct TCommand {
    QString program;
    QStringList arguments;
    bool operator==(const TCommand&) const = default;
};

// How to start `program` with administrator rights: as it is when already
// root; otherwise through pkexec (`pkexecPath`), kept in a shell that waits
// for it, because pkexec refuses to run for a caller that has already gone
// and a detached start leaves it without one. Arguments are passed as the
// shell's positional parameters, never as shell text. An empty `pkexecPath`
// without root gives an empty command: nothing can be started.
TCommand ElevatedCommand(
    const QString& program, const QStringList& arguments, bool isRoot, const QString& pkexecPath);

// How StartMe starts the installed copy. When the process runs as root on
// behalf of another user through pkexec (`pkexecUid`, from PKEXEC_UID, is
// that user's id), the copy is started as that user through setpriv
// (`setprivPath`), so the program's window never runs as root; otherwise it
// is started as it is. A pkexec user that is unknown, or no setpriv, gives
// an empty command.
TCommand UnprivilegedCommand(const QString& program, const QStringList& arguments, bool isRoot,
    const QString& pkexecUid, const QString& setprivPath);

// Starts `program` detached with administrator rights (ElevatedCommand).
bool StartElevated(const QString& program, const QStringList& arguments);
// Starts `program` detached as the user who asked for the elevation
// (UnprivilegedCommand).
bool StartAsInvokingUser(const QString& program, const QStringList& arguments);
