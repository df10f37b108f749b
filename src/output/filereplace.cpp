#include "output/filereplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Tries for a free temporary name; a clash is all but impossible with 64
// random bits, so a few tries separate "taken" from "cannot create".
constexpr int kTempNameAttempts = 8;

// Removes the temporary file unless it was renamed into place.
class TTempFileGuard {
public:
    ~TTempFileGuard()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
    QString path;
};

std::filesystem::path nativePath(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

// Creates a new, empty file beside `target` (hidden, same folder, so the
// final rename stays on one file system) and answers its path; empty when
// the folder cannot take a new file.
QString createTempBeside(const QFileInfo& target)
{
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QString();
    for (int i = 0; i < kTempNameAttempts; ++i) {
        const QString name = QStringLiteral("%1/.%2.%3.tmp")
                                 .arg(folder, target.fileName())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(name))
            return QString();
    }
    return QString();
}

bool writeAll(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (f.write(content) != content.size() || !f.flush())
        return false;
    f.close();
    return f.error() == QFileDevice::NoError;
}

// The temporary file's content reaches the disk before it replaces the
// older file: renamed while still in the cache, a power cut could leave an
// empty file where the older one was. Also where a writer opened the file
// itself (the workbooks).
bool syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && ::fsync(f.handle()) == 0;
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace

bool WriteFileReplacing(const QString& fileName, const QByteArray& content)
{
    return WriteFileReplacing(fileName, [&](const QString& tempPath) { return writeAll(tempPath, content); });
}

bool WriteFileReplacing(
    const QString& fileName, const std::function<bool(const QString& tempPath)>& writeTemp)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo target(fileName);
    // A folder (or anything but a file) in the target's place stays.
    if (target.exists() && !target.isFile())
        return false;
    TTempFileGuard temp;
    temp.path = createTempBeside(target);
    if (temp.path.isEmpty() || !writeTemp(temp.path) || !syncToDisk(temp.path))
        return false;
    if (target.exists())
        QFile::setPermissions(temp.path, QFile::permissions(fileName));
    std::error_code ec;
    std::filesystem::rename(nativePath(temp.path), nativePath(target.absoluteFilePath()), ec);
    if (ec)
        return false;
    temp.path.clear();
    return true;
}
