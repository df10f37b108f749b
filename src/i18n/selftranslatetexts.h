#pragma once
// The texts of the translation editor (section "TfmSelfTranslate"): English
// until a language file replaces them key by key.

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct TSelfTranslateTexts {
    QString Title = QStringLiteral("Translate yourself! (Thank you in advance!)");
    QString CreateNew = QStringLiteral("Create New Translation");
    QString EditExisting = QStringLiteral("Edit Existing Translation");
    QString BasedOn = QStringLiteral("Based on:");
    QString TranslationLabel = QStringLiteral("Translation:");
    QString SaveDialogTitle = QStringLiteral("Save the language file");
    QString Load = QStringLiteral("Load");
    QString OriginalColumn = QStringLiteral("Original");
    QString TranslationColumn = QStringLiteral("Translation");
    QString Save = QStringLiteral("Save");
    QString SaveFailed = QStringLiteral("Could not save the language file. Please select another location");
    QString ReceivedResponse = QStringLiteral("Received response:");
    // "%s": the language file, then the support address.
    QString SendFailed = QStringLiteral("Could not send the language file. Please e-mail the file %s to %s.");
    QString SendQuestion = QStringLiteral(
        "Would you like to send the language file to us to be included on the official release?");

    // Takes the text of one key; false for a key of no text here.
    bool Apply(quint16 key, const QString& value);

    // "Received response:", a line break and the service's answer.
    QString ReceivedResponseMessage(const QString& response) const;
    QString SendFailedMessage(const QString& fileName, const QString& supportAddress) const;
};

// Replaces each "%s" of `text`, in order, by the next of `values`; a "%s"
// beyond the values stays as it is. The values are inserted literally, so
// a "%s" inside a value is never replaced in turn.
QString FillPlaceholders(const QString& text, const QStringList& values);
