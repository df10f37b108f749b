#pragma once
// Offering a language file to the maker: a multipart POST to the
// translation service with the fields `type` (application name), `version`,
// `language` (the code) and `file` (the language file).

#include "services/http.h"

#include <QString>

class ISelfTranslatePrompts;
struct TSelfTranslateTexts;

// What the editor sends with a file and where.
struct TTranslationServiceInfo {
    QString AppName; // "Ledgerlift"
    QString AppVersion;
    // The complete address of the service: the product's web address
    // followed by kTranslateServicePath (TMyApp::TranslateURL). Empty means
    // the service is switched off: sending fails without a request.
    QString SubmitUrl;
    // Where the user may e-mail a file when sending fails.
    QString SupportEmail;
};

// The service's path below the product's web address.
inline constexpr const char* kTranslateServicePath = "lib/translate.php";
// The longest service answer shown to the user; a thank-you note fits many
// times, a misbehaving server cannot fill the screen.
inline constexpr int kMaxShownResponseChars = 2000;

// Posts the file; never throws. Fails without a request for an empty
// address or a missing file.
THttpResult PostLanguageFile(const QString& aLanguage, const QString& aFileName,
    const TTranslationServiceInfo& info, const THttpOptions& options = {});

// Posts the file and tells the user the outcome: "Received response:" with
// the service's answer (information), or the send-failure message asking to
// e-mail the file (error). True when the service took the file (2xx).
bool SendLanguageFile(const QString& aLanguage, const QString& aFileName, const TTranslationServiceInfo& info,
    ISelfTranslatePrompts& prompts, const TSelfTranslateTexts& texts);
