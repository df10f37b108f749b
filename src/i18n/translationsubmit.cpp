#include "i18n/translationsubmit.h"

#include "i18n/editorprompts.h"
#include "i18n/selftranslatetexts.h"

#include <QFileInfo>

THttpResult PostLanguageFile(const QString& aLanguage, const QString& aFileName,
    const TTranslationServiceInfo& info, const THttpOptions& options)
{
    THttpResult refused;
    if (info.SubmitUrl.trimmed().isEmpty()) {
        refused.error = QStringLiteral("No translation service is configured");
        return refused;
    }
    if (!QFileInfo(aFileName).isFile()) {
        refused.error = QStringLiteral("The language file does not exist");
        return refused;
    }
    const QList<THttpFormPart> parts {
        THttpFormPart::Text(QStringLiteral("type"), info.AppName),
        THttpFormPart::Text(QStringLiteral("version"), info.AppVersion),
        THttpFormPart::Text(QStringLiteral("language"), aLanguage),
        THttpFormPart::File(QStringLiteral("file"), aFileName),
    };
    return HttpPostMultipart(info.SubmitUrl.trimmed(), parts, options);
}

bool SendLanguageFile(const QString& aLanguage, const QString& aFileName, const TTranslationServiceInfo& info,
    ISelfTranslatePrompts& prompts, const TSelfTranslateTexts& texts)
{
    const THttpResult r = PostLanguageFile(aLanguage, aFileName, info);
    if (!r.ok()) {
        prompts.ShowError(texts.SendFailedMessage(aFileName, info.SupportEmail));
        return false;
    }
    const QString response = QString::fromUtf8(r.body).left(kMaxShownResponseChars);
    prompts.ShowInformation(texts.ReceivedResponseMessage(response));
    return true;
}
