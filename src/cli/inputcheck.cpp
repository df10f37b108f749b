#include "cli/inputcheck.h"

#include "app/usermessages.h"
#include "cli/exitcodes.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsPdfFileName(const QString& path)
{
    return path.endsWith(QLatin1StringView(".pdf"), Qt::CaseInsensitive);
}

// Why `path` cannot be read as a statement; empty when it can.
QString WhyUnreadable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("no such file");
    if (!info.isFile())
        return QStringLiteral("not a file");
    if (!IsPdfFileName(path))
        return QStringLiteral("not a PDF file");
    return {};
}

} // namespace

bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath()))
        return true;
    // Two names of one file (a link, "./x" and "x" in another spelling).
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

TInputCheck CheckInputs(const TCommandLine& line, IUserMessages& messages)
{
    TInputCheck check;
    for (const QString& f : line.files) {
        if (SameFile(f, line.output)) {
            // Reading it would be pointless and writing would destroy it.
            messages.ShowError(
                QStringLiteral("%1 is both an input and the output; choose another output name").arg(f));
            check.exitCode = kExitUsage;
            return check;
        }
    }
    for (const QString& f : line.files) {
        const QString why = WhyUnreadable(f);
        if (why.isEmpty())
            check.readable << f;
        else
            messages.ShowError(QStringLiteral("%1: %2; skipped").arg(f, why));
    }
    if (check.readable.isEmpty()) {
        messages.ShowError(
            QStringLiteral("no statement could be read; %1 was not written").arg(line.output));
        check.exitCode = kExitIncomplete;
    }
    return check;
}
