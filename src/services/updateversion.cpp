#include "services/updateversion.h"

#include <QStringList>

namespace {

const QLatin1StringView kVersionName("version");
const QLatin1StringView kDescriptionName("description");

} // namespace

TVersionFile ParseVersionFile(const QString& text)
{
    TVersionFile file;
    bool haveVersion = false;
    bool haveDescription = false;
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed(); // trimmed() also drops the CR of CR LF
        if (!haveVersion && name.compare(kVersionName, Qt::CaseInsensitive) == 0) {
            file.Version = value;
            haveVersion = true;
        } else if (!haveDescription && name.compare(kDescriptionName, Qt::CaseInsensitive) == 0) {
            file.Description = value;
            haveDescription = true;
        }
    }
    return file;
}

bool IsNewerVersion(const QString& offered, const QString& current)
{
    return QString::compare(offered, current, Qt::CaseSensitive) > 0;
}
