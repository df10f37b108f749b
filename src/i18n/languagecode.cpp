#include "i18n/languagecode.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QString kResourcePrefix = QStringLiteral("LNG_");

// A 2- or 3-letter language, then parts of letters and digits: "de",
// "en-ca", "es-419". Longer parts than 8 exist in no locale.
const QRegularExpression& CodeShape()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{2,3}(-[A-Za-z0-9]{1,8})*$"));
    return re;
}

bool NamesCountry(const QLocale& locale)
{
    return locale.territory() != QLocale::AnyTerritory && !locale.nativeTerritoryName().isEmpty();
}

// The most frequent native name among a language's locales; ties go to the
// shorter, then the smaller name, so the choice does not depend on order.
QString MostCommon(const QHash<QString, int>& counts)
{
    QString best;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const bool better = it.value() > bestCount
            || (it.value() == bestCount
                && (it.key().size() < best.size() || (it.key().size() == best.size() && it.key() < best)));
        if (better) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

QHash<QLocale::Language, QString> BuildNativeNames()
{
    QHash<QLocale::Language, QHash<QString, int>> counts;
    for (const QLocale& l : SystemLocales()) {
        const QString name = l.nativeLanguageName();
        if (!name.isEmpty())
            ++counts[l.language()][name];
    }
    QHash<QLocale::Language, QString> names;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        names.insert(it.key(), MostCommon(it.value()));
    return names;
}

} // namespace

bool IsLanguageCodeUsable(const QString& code)
{
    return code.compare(QLatin1String(kNoLanguage), Qt::CaseInsensitive) != 0
        && CodeShape().match(code).hasMatch();
}

QString ResourceLanguageName(const QString& code)
{
    QString name = code.toUpper();
    const qsizetype dash = name.indexOf(u'-');
    if (dash >= 0)
        name[dash] = u'_';
    return name;
}

QString ResourceLanguageFileName(const QString& code)
{
    return kResourcePrefix + ResourceLanguageName(code);
}

QString LanguageCodeOf(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    QString code = QLocale::languageToCode(locale.language(), QLocale::ISO639Part1);
    if (code.isEmpty())
        code = QLocale::languageToCode(locale.language());
    return code.toLower();
}

QString CountryCodeOf(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory)
        return QString();
    return QLocale::territoryToCode(locale.territory()).toLower();
}

QString LanguageForLocale(const QLocale& locale, bool addCountry)
{
    const QString language = LanguageCodeOf(locale);
    const QString country = addCountry ? CountryCodeOf(locale) : QString();
    return country.isEmpty() ? language : language + u'-' + country;
}

QString NativeLanguageName(QLocale::Language language)
{
    static const QHash<QLocale::Language, QString> names = BuildNativeNames();
    return names.value(language);
}

QList<QLocale> SystemLocales()
{
    QList<QLocale> locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    locales.removeIf(
        [](const QLocale& l) { return l.language() == QLocale::C || l.language() == QLocale::AnyLanguage; });
    return locales;
}

TMyLocaleInfo GetMyLocaleInfo(const QLocale& locale, bool captionCountry)
{
    TMyLocaleInfo info;
    info.Locale = locale;
    info.Language = LanguageCodeOf(locale);
    info.Country = CountryCodeOf(locale);
    const QString languageName = MyGetLocaleStr(locale, TLocaleString::NativeLanguageName, info.Language);
    if (captionCountry && !info.Country.isEmpty() && NamesCountry(locale)) {
        info.CountryLanguage = info.Language + u'-' + info.Country;
        info.Caption
            = QStringLiteral("%1 - %2 ( %3 )").arg(info.Language, languageName, locale.nativeTerritoryName());
    } else {
        info.CountryLanguage = info.Language;
        info.Caption = QStringLiteral("%1 - %2").arg(info.Language, languageName);
    }
    return info;
}

QString MyGetLocaleStr(const QLocale& locale, TLocaleString type, const QString& aDefault)
{
    QString s;
    switch (type) {
    case TLocaleString::LanguageCode:
        s = LanguageCodeOf(locale);
        break;
    case TLocaleString::CountryCode:
        s = CountryCodeOf(locale);
        break;
    case TLocaleString::NativeLanguageName:
        s = locale.language() == QLocale::C ? QString() : NativeLanguageName(locale.language());
        break;
    case TLocaleString::NativeCountryName:
        s = locale.language() == QLocale::C ? QString() : locale.nativeTerritoryName();
        break;
    }
    return s.isEmpty() ? aDefault : s;
}
