#pragma once
// Taking the new executable and its signature out of the update archive, a
// standard ZIP file (entries stored or Deflate-compressed).

#include <QByteArray>
#include <QString>

// The platform's executable suffix: none on Linux and macOS, ".exe" on
// Windows.
#if defined(Q_OS_WIN)
inline constexpr const char* kExecutableSuffix = ".exe";
#else
inline constexpr const char* kExecutableSuffix = "";
#endif
// The signature entry's name is the executable's name plus this.
inline constexpr const char* kSignatureSuffix = ".sig";
// An entry larger than this is refused: the program is a few tens of
// megabytes, and a hostile archive must not fill the memory.
inline constexpr qint64 kMaxUpdateEntryBytes = 512LL * 1024 * 1024;

// Where the executable unpacked from `archivePath` goes: the archive's path
// with its extension replaced by the platform's executable suffix
// ("/tmp/x/Ledgerlift.zip" gives "/tmp/x/Ledgerlift" on Linux).
QString UpdateExecutablePath(const QString& archivePath);

struct TUpdatePackage {
    // Both entries were found and read completely.
    bool ok = false;
    QByteArray executable;
    QByteArray signature;
};

// Reads the entry named `executableName` and the entry `executableName` +
// ".sig" from the archive. Names are compared exactly. Any problem (no file,
// not a ZIP, a missing, damaged or oversized entry) gives a package that is
// not ok; nothing throws.
TUpdatePackage ReadUpdatePackage(const QString& archivePath, const QString& executableName);
