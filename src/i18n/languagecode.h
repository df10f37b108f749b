#pragma once
// Language codes and the system's locales.
//
// A language code is the lower-case ISO 639 language ("de"), optionally
// followed by "-" and the lower-case ISO 3166 country ("en-ca"). Codes name
// files ("de.lng") and embedded resources ("LNG_DE"), and they arrive from
// the settings file, so a code is checked for that shape before it is ever
// used to build a path.
//
// Locales are Qt's: the Linux build has no numeric locale identifiers. The
// locales "the system lists" are those Qt knows (QLocale::matchingLocales),
// which is the full CLDR set whatever the machine has installed.

#include <QList>
#include <QLocale>
#include <QString>

// The language that means "no translation": windows keep their own texts.
inline constexpr const char* kNoLanguage = "default";

// Letters and digits in "-"-separated parts, starting with a 2- or 3-letter
// language; nothing that could step out of a folder. "default" is not a
// usable code.
bool IsLanguageCodeUsable(const QString& code);

// The embedded resource of a code: "LNG_" + upper-cased code with its first
// "-" replaced by "_" ("en-ca" -> "LNG_EN_CA").
QString ResourceLanguageName(const QString& code);
QString ResourceLanguageFileName(const QString& code);

// The locale's language code; the C locale counts as English.
QString LanguageCodeOf(const QLocale& locale);
// The locale's lower-case country code; empty when it names none.
QString CountryCodeOf(const QLocale& locale);
// Language, plus "-" and country when `addCountry` and the locale has one.
QString LanguageForLocale(const QLocale& locale, bool addCountry);

// The name of a language in that language, the same for all its locales:
// the name most of its locales use ("English", not "Canadian English"),
// built once from Qt's locale data.
QString NativeLanguageName(QLocale::Language language);

// Every locale Qt knows except the C locale, in Qt's order.
QList<QLocale> SystemLocales();

// One system locale as the Language menu and the translation editor show it.
struct TMyLocaleInfo {
    QLocale Locale;
    QString Language; // "en"
    QString Country; // "ca"; empty when the locale names none
    QString CountryLanguage; // the code looked up: "en-ca", or "en" without country
    QString Caption; // "en - English ( Canada )" or "en - English"
};

// With `captionCountry` (and a locale that names a country): code language-
// country and the caption "%s - %s ( %s )" (language code, native language
// name, native country name); otherwise the language alone and "%s - %s".
TMyLocaleInfo GetMyLocaleInfo(const QLocale& locale, bool captionCountry);

// One locale text from the platform; `aDefault` when it has none.
enum class TLocaleString { LanguageCode, CountryCode, NativeLanguageName, NativeCountryName };
QString MyGetLocaleStr(const QLocale& locale, TLocaleString type, const QString& aDefault);
