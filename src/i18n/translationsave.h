#pragma once
// Saving the translation editor's table as a language file.

#include <QString>
#include <QStringList>

class ISelfTranslatePrompts;
struct TSelfTranslateTexts;

// Writes the lines as UTF-8 (no byte-order mark, LF line ends) through a
// temporary file in the same folder renamed into place, creating the folder
// when missing. False when `fileName` is not an absolute path or anything
// fails; an old file is then left as it was.
bool WriteLanguageFile(const QString& fileName, const QStringList& lines);

// Tries `proposedFile`; when the table is empty or the write fails (then
// after the save-failure message), asks for another file with the save
// dialog and tries again, until a write succeeds or the dialog is
// cancelled. Returns the file written, or empty when the user cancelled.
QString SaveLanguageFileInteractive(const QStringList& lines, const QString& proposedFile,
    ISelfTranslatePrompts& prompts, const TSelfTranslateTexts& texts);
