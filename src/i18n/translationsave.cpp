#include "i18n/translationsave.h"

#include "i18n/editorprompts.h"
#include "i18n/selftranslatetexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool WriteLanguageFile(const QString& fileName, const QStringList& lines)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isAbsolute() || !QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const QString& line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString SaveLanguageFileInteractive(const QStringList& lines, const QString& proposedFile,
    ISelfTranslatePrompts& prompts, const TSelfTranslateTexts& texts)
{
    QString file = proposedFile;
    for (;;) {
        if (!lines.isEmpty()) {
            if (WriteLanguageFile(file, lines))
                return file;
            prompts.ShowError(texts.SaveFailed);
        }
        file = prompts.AskSaveFileName(texts.SaveDialogTitle, file);
        if (file.isEmpty())
            return QString();
    }
}
