// Entries for the readers of files that come from outside the program: the
// language files (a user may load one), the settings file (edited by hand,
// or left half-written by another program) and the update service's
// version file (sent over the network).
#include "fuzzentries.h"

#include "app/storage.h"
#include "i18n/languagefile.h"
#include "services/updateversion.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace {

QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace

int FuzzLanguageFile(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = SplitLanguageFileLines(Bytes(data, size));
    const TLanguageFileContent content = TLanguageFileContent::Parse(lines);
    for (const QString& name : content.SectionNames()) {
        const QStringList* section = content.Section(name);
        if (section == nullptr)
            continue;
        for (const QString& line : *section)
            ParseLanguageLine(line);
    }
    for (const QString& line : lines)
        SectionNameOfLine(line);
    return 0;
}

int FuzzSettingsFile(const std::uint8_t* data, std::size_t size)
{
    // One folder for the whole run: creating one per input would dominate
    // the time spent.
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("fuzz.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(Bytes(data, size));
    }
    TStorage storage;
    storage.AssignFile(path);
    // Keys of every type, under names a hand-edited file is likely to have.
    storage.ReadString(QStringLiteral("Language"), QString());
    storage.ReadInteger(QStringLiteral("Count"), 7);
    storage.ReadBoolean(QStringLiteral("Flag"), true);
    storage.ReadDate(QStringLiteral("Date"), 1.0);
    storage.ReadFloat(QStringLiteral("Float"), 0.5);
    QStringList list;
    storage.ReadStringList(QStringLiteral("List"), list);
    storage.ValueStored(QStringLiteral("a"));
    // Nothing was changed, so closing must not write: the file stays as read.
    storage.AssignFile(QString());
    return 0;
}

int FuzzVersionFile(const std::uint8_t* data, std::size_t size)
{
    const TVersionFile file = ParseVersionFile(QString::fromUtf8(Bytes(data, size)));
    IsNewerVersion(file.Version, QStringLiteral("3.9.507.0"));
    IsNewerVersion(QStringLiteral("3.9.507.0"), file.Version);
    return 0;
}
