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
    case CSVTarget::QIF:
        // QIF names no date order; month first is what importers assume.
        return StartsWithLetter(current, u'Y') ? kMonthFirstDates : current;
    default:
        return current;
    }
}

namespace {

struct TTargetExtension {
    TCSVTarget target;
    const char* extension;
};

// The first extension of a target is the one it writes; the others are
// read as that target too.
constexpr TTargetExtension kExtensions[] = {
    { CSVTarget::XLSX, ".xlsx" },
    { CSVTarget::XLS, ".xls" },
    { CSVTarget::OFX, ".ofx" },
    { CSVTarget::QFX, ".qfx" },
    { CSVTarget::QIF, ".qif" },
    { CSVTarget::CAMT053, ".xml" },
    { CSVTarget::HledgerJournal, ".journal" },
    { CSVTarget::HledgerJournal, ".ledger" },
    { CSVTarget::HledgerJournal, ".hledger" },
    { CSVTarget::Beancount, ".beancount" },
};

} // namespace

QString TargetExtension(TCSVTarget target)
{
    for (const TTargetExtension& e : kExtensions) {
        if (e.target == target)
            return QString::fromLatin1(e.extension);
    }
    return QStringLiteral(".csv");
}

std::optional<TCSVTarget> TargetOfExtension(const QString& extension)
{
    for (const TTargetExtension& e : kExtensions) {
        if (extension.compare(QLatin1StringView(e.extension), Qt::CaseInsensitive) == 0)
            return e.target;
    }
    return std::nullopt;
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
