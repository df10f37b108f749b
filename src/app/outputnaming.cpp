#include "app/outputnaming.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kIsoDates = QStringLiteral("YYYY-MM-DD");
const QString kMonthFirstDates = QStringLiteral("MM/DD/YYYY");
const QString kDayFirstDates = QStringLiteral("DD/MM/YYYY");

// The name proposed when the file box names no statement.
const QString kDefaultOutputBaseName = QStringLiteral("file1");
// Inserted before the extension when the proposal would overwrite the input.
const QString kNewFileSuffix = QStringLiteral("-new");

bool StartsWithLetter(const QString& s, QChar letter)
{
    return !s.isEmpty() && s.front().toUpper() == letter;
}

// QuickBooks Online and Xero read the day order of the user's system.
QString SystemOrderDates(const QString& current, const QString& shortDateFormat)
{
    if (!StartsWithLetter(current, u'Y'))
        return current;
    if (StartsWithLetter(shortDateFormat, u'M'))
        return kMonthFirstDates;
    if (StartsWithLetter(shortDateFormat, u'D'))
        return kDayFirstDates;
    return current;
}

} // namespace

QString OutputDateFormatForTarget(TCSVTarget target, const QString& current, const QString& shortDateFormat)
{
    switch (target) {
    case CSVTarget::RegularCSV:
    case CSVTarget::XLSX:
    case CSVTarget::XLS:
    case CSVTarget::Clipboard:
        return kIsoDates;
    case CSVTarget::QuickBooksOnline:
    case CSVTarget::Xero:
        return SystemOrderDates(current, shortDateFormat);
    case CSVTarget::Mint:
        return StartsWithLetter(current, u'Y') ? kMonthFirstDates : current;
    case CSVTarget::POSH:
        return StartsWithLetter(current, u'Y') ? kDayFirstDates : current;
    default:
        return current;
    }
}

QString TargetExtension(TCSVTarget target)
{
    if (target == CSVTarget::XLS)
        return QStringLiteral(".xls");
    if (target == CSVTarget::XLSX)
        return QStringLiteral(".xlsx");
    return QStringLiteral(".csv");
}

TSaveProposal ProposeOutputName(const QString& inputPath, TCSVTarget target, const QString& lastSaveFolder)
{
    TSaveProposal p;
    p.extension = TargetExtension(target);
    p.filter = QStringLiteral("(*") + p.extension + QStringLiteral(")|*") + p.extension;

    const QFileInfo input(inputPath);
    const QString base = inputPath.isEmpty() ? kDefaultOutputBaseName : input.completeBaseName();
    p.fileName = base + p.extension;
    if (!inputPath.isEmpty() && p.fileName.toUpper() == input.fileName().toUpper())
        p.fileName = base + kNewFileSuffix + p.extension;

    if (!lastSaveFolder.isEmpty())
        p.folder = lastSaveFolder;
    else if (!inputPath.isEmpty())
        p.folder = QDir::toNativeSeparators(input.absolutePath());
    return p;
}

QString ForceExtension(const QString& fileName, const QString& extension)
{
    const int slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(QDir::separator()));
    const int dot = fileName.lastIndexOf(u'.');
    if (dot > slash)
        return fileName.left(dot) + extension;
    return fileName + extension;
}
