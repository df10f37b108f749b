/*
 * Converts between the text form of the recognition settings and the values the program works
 * with, and checks or picks the language list.
 */
#include "pdfparser/ocr/ocroptions.h"

#include <QRegularExpression>

#include <array>
#include <utility>

std::optional<TOcrMode> OcrModeFromName(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == u"auto")
        return TOcrMode::Auto;
    if (n == u"always")
        return TOcrMode::Always;
    if (n == u"never")
        return TOcrMode::Never;
    return std::nullopt;
}

QString OcrModeName(TOcrMode mode)
{
    switch (mode) {
    case TOcrMode::Always:
        return QStringLiteral("always");
    case TOcrMode::Never:
        return QStringLiteral("never");
    // Leaves the switch for the shared return below, which also gives a value outside the enum a
    // name.
    case TOcrMode::Auto:
        break;
    }
    return QStringLiteral("auto");
}

bool IsOcrLanguageList(const QString& languages)
{
    // One to eight names of 2 to 32 characters each; an empty text, "eng+" and "deu eng" all fail.
    static const QRegularExpression list(QStringLiteral("^[A-Za-z0-9_]{2,32}(\\+[A-Za-z0-9_]{2,32}){0,7}$"));
    return list.match(languages).hasMatch();
}

QString DefaultOcrLanguages(const QString& interfaceLanguage)
{
    // The languages whose data the setup installs (scripts/setup-deps.sh).
    static const std::array<std::pair<const char*, const char*>, 7> kKnown { {
        { "de", "deu" },
        { "fr", "fra" },
        { "es", "spa" },
        { "it", "ita" },
        { "pt", "por" },
        { "nl", "nld" },
        { "pl", "pol" },
    } };
    // Two letters are enough to drop the region: "pt-BR" becomes "pt" and gives "por+eng".
    const QString code = interfaceLanguage.trimmed().toLower().left(2);
    for (const auto& [iso, tesseract] : kKnown) {
        if (code == QLatin1String(iso))
            return QLatin1String(tesseract) + QStringLiteral("+eng");
    }
    return QStringLiteral("eng");
}
