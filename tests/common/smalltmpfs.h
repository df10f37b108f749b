#pragma once
// A small tmpfs mounted on a folder for the length of a test, to make a
// disk that is full or read-only for real: the kernel refuses the writes,
// also those of root, whom file permissions do not stop. Mounting needs
// root (and a system that lets it mount); a test without it skips.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class TSmallTmpfs {
public:
    // Mounts a tmpfs of `kib` KiB on `folder`, which must exist.
    TSmallTmpfs(const QString& folder, int kib)
        : FFolder(folder)
    {
        if (geteuid() != 0) {
            FError = QStringLiteral("mounting a tmpfs needs root");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
            FError = QStringLiteral("mount -t tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        FMounted = true;
    }

    ~TSmallTmpfs()
    {
        if (FMounted)
            ::umount2(QFile::encodeName(FFolder).constData(), MNT_DETACH);
    }

    TSmallTmpfs(const TSmallTmpfs&) = delete;
    TSmallTmpfs& operator=(const TSmallTmpfs&) = delete;

    bool IsMounted() const { return FMounted; }
    // Why it is not mounted.
    const QString& Error() const { return FError; }

    // Makes the whole file system read-only.
    bool MakeReadOnly()
    {
        return ::mount(
                   "tmpfs", QFile::encodeName(FFolder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr)
            == 0;
    }

    // Fills the free space with the file `name`, then gives `leave` bytes
    // (rounded up to whole pages by the kernel) back. Answers false when
    // the disk did not fill up.
    bool Fill(const QString& name, qint64 leave)
    {
        const QByteArray path = QFile::encodeName(FFolder + u'/' + name);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const QByteArray chunk(4096, 'x');
        qint64 size = 0;
        ssize_t n = 0;
        while ((n = ::write(fd, chunk.constData(), size_t(chunk.size()))) > 0)
            size += n;
        const bool full = n < 0 && errno == ENOSPC;
        const bool shrunk = leave <= 0 || ::ftruncate(fd, size > leave ? size - leave : 0) == 0;
        ::close(fd);
        return full && shrunk;
    }

private:
    QString FFolder;
    QString FError;
    bool FMounted = false;
};
