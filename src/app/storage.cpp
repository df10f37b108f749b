#include "app/storage.h"

// Plain char storage: the files are UTF-8 and the library passes the bytes
// through; key comparison folds ASCII case like the platform's INI functions.
// Debian's header hides the template bodies behind SI_IMPLEMENTATION (its
// shared library carries the ICU build); compiling them here keeps the
// program free of ICU.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <cmath>
#include <map>
#include <string>
#include <utility>

struct TStorage::TIni {
    CSimpleIniA ini{/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false};
    TIni() { ini.SetSpaces(false); }
};

namespace {

// Day counts start on 30 December 1899, as everywhere in the program.
const QDate kDayZero(1899, 12, 30);
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QByteArray Utf8(const QString& s)
{
    return s.toUtf8();
}

QByteArray ListSection(const QString& key)
{
    return QByteArray(kListSectionPrefix) + Utf8(key);
}

// A value must stay on its line; see WriteString.
QString OneLine(const QString& value)
{
    QString s = value;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

// Settings are INI text in UTF-8. A file with NUL bytes (UTF-16, binary
// garbage) or bytes that are not UTF-8 is something else, however much of
// it the INI reader would accept.
bool IsSettingsText(const QByteArray& data)
{
    if (data.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder reports errors once the text has been made.
    [[maybe_unused]] const QString text = utf8(data);
    return !utf8.hasError();
}

} // namespace

TStorage::TStorage() = default;

TStorage::~TStorage()
{
    Flush();
}

void TStorage::AssignFile(const QString& aFileName)
{
    Flush();
    FIniFileName = aFileName;
    FIni = std::make_unique<TIni>();
    FPending = false;
    FWriteBlocked = false;
    LoadFromDisk();
}

QString TStorage::StorageFolder() const
{
    if (FIniFileName.isEmpty())
        return QString();
    return QDir::toNativeSeparators(QFileInfo(FIniFileName).absolutePath() + u'/');
}

void TStorage::LoadFromDisk()
{
    FIni->ini.Reset();
    QFile f(FIniFileName);
    if (!f.open(QIODevice::ReadOnly))
        return;  // missing or unreadable: empty
    const QByteArray data = f.readAll();
    f.close();
    if (!IsSettingsText(data) || FIni->ini.LoadData(data.constData(), size_t(data.size())) < 0) {
        FIni->ini.Reset();
        SetAside();
    }
}

void TStorage::SetAside()
{
    const QString aside = FIniFileName + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFile::rename(FIniFileName, aside)) {
        FUnreadableNote = QStringLiteral("The settings file %1 could not be read; it was kept as %2 and the "
                                         "settings start afresh.")
                              .arg(QDir::toNativeSeparators(FIniFileName), QDir::toNativeSeparators(aside));
        return;
    }
    FWriteBlocked = true;
    FUnreadableNote = QStringLiteral("The settings file %1 could not be read; it is left as it is and no "
                                     "setting will be saved.")
                          .arg(QDir::toNativeSeparators(FIniFileName));
}

QString TStorage::TakeUnreadableNote()
{
    return std::exchange(FUnreadableNote, QString());
}

bool TStorage::SaveToDisk()
{
    if (FWriteBlocked)
        return false;
    std::string text;
    if (FIni->ini.Save(text, /*a_bAddSignature=*/false) < 0)
        return false;
    QSaveFile f(FIniFileName);
    // Unbuffered, so a short write (full disk, file-size limit) shows in
    // write()'s count: through the buffer, Qt reports the full count and
    // commit() renames the truncated file into place.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (f.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        f.cancelWriting();
        return false;
    }
    return f.commit();  // syncs the temporary file, then renames it into place
}

template <class F>
void TStorage::Change(F&& change)
{
    if (!FIni)
        return;
    if (!FPending)
        LoadFromDisk();
    if (!change(FIni->ini))
        return;  // nothing changed
    FPending = !SaveToDisk();
}

QString TStorage::ReadString(const QString& key, const QString& aDefault) const
{
    if (!FIni)
        return aDefault;
    const char* v = FIni->ini.GetValue(kMainSection, Utf8(key).constData(), nullptr);
    return v ? QString::fromUtf8(v) : aDefault;
}

void TStorage::WriteString(const QString& key, const QString& value)
{
    const QByteArray k = Utf8(key), v = Utf8(OneLine(value));
    Change([&](CSimpleIniA& ini) {
        ini.SetValue(kMainSection, k.constData(), v.constData());
        return true;
    });
}

int TStorage::ReadInteger(const QString& key, int aDefault) const
{
    bool ok = false;
    const int v = ReadString(key, QString()).trimmed().toInt(&ok, 10);
    return ok ? v : aDefault;
}

void TStorage::WriteInteger(const QString& key, int value)
{
    WriteString(key, QString::number(value));
}

bool TStorage::ReadBoolean(const QString& key, bool aDefault) const
{
    bool ok = false;
    const int v = ReadString(key, QString()).trimmed().toInt(&ok, 10);
    return ok ? v != 0 : aDefault;
}

void TStorage::WriteBoolean(const QString& key, bool value)
{
    WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TStorage::ReadDate(const QString& key, double aDefault) const
{
    const QDate d = QDate::fromString(ReadString(key, QString()).trimmed(), kDateFormat);
    return d.isValid() ? double(kDayZero.daysTo(d)) : aDefault;
}

void TStorage::WriteDate(const QString& key, double value)
{
    if (!std::isfinite(value))
        return;
    WriteString(key, kDayZero.addDays(qint64(std::floor(value))).toString(kDateFormat));
}

double TStorage::ReadFloat(const QString& key, double aDefault) const
{
    bool ok = false;
    const double v = ReadString(key, QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : aDefault;
}

void TStorage::WriteFloat(const QString& key, double value)
{
    WriteString(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void TStorage::ReadStringList(const QString& key, QStringList& list) const
{
    if (!FIni)
        return;
    list.clear();
    const int count = ReadInteger(key, 0);
    // Walk the stored items rather than the count: a damaged count of two
    // billion must not mean two billion look-ups.
    CSimpleIniA::TNamesDepend keys;
    FIni->ini.GetAllKeys(ListSection(key).constData(), keys);
    std::map<int, QString> items;
    for (const auto& entry : keys) {
        bool ok = false;
        const int index = QByteArray(entry.pItem).toInt(&ok);
        if (!ok || index < 0 || index >= count || QByteArray::number(index) != entry.pItem)
            continue;
        const QString item = QString::fromUtf8(FIni->ini.GetValue(ListSection(key).constData(), entry.pItem, ""));
        if (!item.isEmpty())
            items.emplace(index, item);
    }
    for (const auto& [index, item] : items)
        list.append(item);
}

void TStorage::WriteStringList(const QString& key, const QStringList& list)
{
    const QByteArray k = Utf8(key), section = ListSection(key);
    Change([&](CSimpleIniA& ini) {
        if (list.isEmpty())
            ini.Delete(kMainSection, k.constData());
        else
            ini.SetValue(kMainSection, k.constData(), QByteArray::number(list.size()).constData());
        ini.Delete(section.constData(), nullptr);
        for (int i = 0; i < list.size(); ++i)
            ini.SetValue(section.constData(), QByteArray::number(i).constData(), Utf8(OneLine(list[i])).constData());
        return true;
    });
}

void TStorage::DeleteValue(const QString& key)
{
    const QByteArray k = Utf8(key);
    Change([&](CSimpleIniA& ini) { return ini.Delete(kMainSection, k.constData()); });
}

bool TStorage::ValueStored(const QString& key) const
{
    return FIni && FIni->ini.KeyExists(kMainSection, Utf8(key).constData());
}

bool TStorage::Flush()
{
    if (FIni && FPending)
        FPending = !SaveToDisk();
    return !FPending;
}

void TStorage::Reload()
{
    if (!FIni)
        return;
    Flush();
    FPending = false;
    LoadFromDisk();
}

// --- Placing the files ------------------------------------------------------

QString ApplicationDataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return folder;  // no home folder: nowhere to keep settings
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

namespace {

// An old file directly in the folder stays in use; otherwise the file lives
// in the maker's subfolder, created when missing.
QString PlaceFile(const QString& folder, const QString& fileName)
{
    if (QFileInfo::exists(folder + fileName))
        return folder + fileName;
    const QString sub = folder + QLatin1String(kCompanyFolderName);
    QDir().mkpath(sub);  // a failure shows later as writes that are not kept
    return sub + u'/' + fileName;
}

} // namespace

void InitStorages(const QString& appName)
{
    const QString folder = ApplicationDataFolder();
    if (folder.isEmpty())
        return;  // the storages keep answering defaults
    AppStorage().AssignFile(PlaceFile(folder, appName + QLatin1String(".ini")));
    CompanyStorage().AssignFile(PlaceFile(folder, QLatin1String(kCompanyFileName)));
}

TStorage& AppStorage()
{
    static TStorage storage;
    return storage;
}

TStorage& CompanyStorage()
{
    static TStorage storage;
    return storage;
}
