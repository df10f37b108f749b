// Replays saved inputs through a fuzz entry without libFuzzer, so the
// ordinary build keeps every fixed crash fixed:
//   fuzz_replay <target> <file or folder>...
// A folder is replayed file by file (sorted, not recursive). Fails when a
// name is unknown or nothing at all was replayed; a crash or a sanitizer
// report ends the process, which fails the test.
#include "fuzzentries.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

bool ReplayFile(const TFuzzEntry& entry, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = f.readAll();
    std::fprintf(stderr, "%s: %s (%lld bytes)\n", entry.name, qPrintable(path), static_cast<long long>(bytes.size()));
    entry.proc(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    return true;
}

// The files a command-line argument stands for.
QStringList FilesOf(const QString& arg)
{
    const QFileInfo info(arg);
    if (!info.isDir())
        return {arg};
    QStringList files;
    const QDir dir(arg);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!name.startsWith(u'.'))
            files << dir.filePath(name);
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
        return 2;
    }
    const TFuzzEntry* entry = FindFuzzEntry(argv[1]);
    if (entry == nullptr) {
        std::fprintf(stderr, "unknown target %s\n", argv[1]);
        return 2;
    }
    FuzzInitialize();
    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        for (const QString& path : FilesOf(QString::fromLocal8Bit(argv[i]))) {
            if (!ReplayFile(*entry, path))
                return 1;
            ++replayed;
        }
    }
    std::fprintf(stderr, "%s: %d inputs replayed\n", entry->name, replayed);
    return replayed > 0 ? 0 : 1;
}
