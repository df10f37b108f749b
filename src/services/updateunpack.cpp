#include "services/updateunpack.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <zip.h>

namespace {

struct TZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); } // read-only: nothing to write back
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;
using TZipFile = std::unique_ptr<zip_file_t, TZipCloser>;

// Reads one entry completely into `out`; false on any error. The size in
// the directory is checked first and the bytes read must match it, so a
// damaged or lying entry is caught (libzip also checks the CRC at the end).
bool ReadEntry(zip_t* zip, const QString& name, QByteArray& out)
{
    const zip_int64_t index = zip_name_locate(zip, name.toUtf8().constData(), 0);
    if (index < 0)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    if (st.size > zip_uint64_t(kMaxUpdateEntryBytes))
        return false;
    TZipFile file(zip_fopen_index(zip, zip_uint64_t(index), 0));
    if (!file)
        return false;
    out.resize(qsizetype(st.size));
    zip_uint64_t done = 0;
    while (done < st.size) {
        const zip_int64_t n = zip_fread(file.get(), out.data() + done, st.size - done);
        if (n <= 0)
            return false;
        done += zip_uint64_t(n);
    }
    char extra;
    return zip_fread(file.get(), &extra, 1) == 0; // the end, with the CRC checked
}

} // namespace

QString UpdateExecutablePath(const QString& archivePath)
{
    const QFileInfo fi(archivePath);
    return fi.path() + u'/' + fi.completeBaseName() + QLatin1String(kExecutableSuffix);
}

TUpdatePackage ReadUpdatePackage(const QString& archivePath, const QString& executableName)
{
    TUpdatePackage package;
    if (executableName.isEmpty())
        return package;
    int error = 0;
    TZip zip(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip)
        return package;
    package.ok = ReadEntry(zip.get(), executableName, package.executable)
        && ReadEntry(zip.get(), executableName + QLatin1String(kSignatureSuffix), package.signature);
    if (!package.ok)
        package = TUpdatePackage();
    return package;
}
