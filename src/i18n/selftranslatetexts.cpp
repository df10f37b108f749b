#include "i18n/selftranslatetexts.h"

#include "i18n/languagekeys.h"

using namespace LanguageKeys;

bool TSelfTranslateTexts::Apply(quint16 key, const QString& value)
{
    QString* target = nullptr;
    switch (key) {
    case kEditorTitle:
        target = &Title;
        break;
    case kEditorCreateNew:
        target = &CreateNew;
        break;
    case kEditorEditExisting:
        target = &EditExisting;
        break;
    case kEditorBasedOn:
        target = &BasedOn;
        break;
    case kEditorTranslationLabel:
        target = &TranslationLabel;
        break;
    case kEditorSaveDialogTitle:
        target = &SaveDialogTitle;
        break;
    case kEditorLoad:
        target = &Load;
        break;
    case kEditorOriginalColumn:
        target = &OriginalColumn;
        break;
    case kEditorTranslationColumn:
        target = &TranslationColumn;
        break;
    case kEditorSave:
        target = &Save;
        break;
    case kEditorSaveFailed:
        target = &SaveFailed;
        break;
    case kEditorReceivedResponse:
        target = &ReceivedResponse;
        break;
    case kEditorSendFailed:
        target = &SendFailed;
        break;
    case kEditorSendQuestion:
        target = &SendQuestion;
        break;
    default:
        return false;
    }
    *target = value;
    return true;
}

QString TSelfTranslateTexts::ReceivedResponseMessage(const QString& response) const
{
    return ReceivedResponse + u'\n' + response;
}

QString TSelfTranslateTexts::SendFailedMessage(const QString& fileName, const QString& supportAddress) const
{
    return FillPlaceholders(SendFailed, { fileName, supportAddress });
}

QString FillPlaceholders(const QString& text, const QStringList& values)
{
    static const QString placeholder = QStringLiteral("%s");
    QString out;
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(placeholder, from);
        if (at < 0)
            break;
        out += QStringView(text).mid(from, at - from);
        out += v;
        from = at + placeholder.size();
    }
    out += QStringView(text).mid(from);
    return out;
}
