#include "i18n/languagemenu.h"

#include "i18n/translator.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Availability asks the disk; a menu asks about the same few codes for
// hundreds of locales, so each code is asked once per build.
class TAvailability {
public:
    explicit TAvailability(const TTolvaneTranslator& t)
        : FTranslator(t)
    {
    }
    bool operator()(const QString& code)
    {
        const auto it = FKnown.constFind(code);
        if (it != FKnown.cend())
            return *it;
        const bool available = FTranslator.IsTranslationAvailable(code);
        FKnown.insert(code, available);
        return available;
    }

private:
    const TTolvaneTranslator& FTranslator;
    QHash<QString, bool> FKnown;
};

template <class T> void SortByCaption(QList<T>& items)
{
    std::stable_sort(
        items.begin(), items.end(), [](const T& a, const T& b) { return CaptionLess(a.Caption, b.Caption); });
}

// Adds the description of `locale` unless its caption is already listed
// or `wanted` refuses its code.
template <class Wanted>
void AddUnique(
    QList<TLanguageItem>& items, QSet<QString>& captions, const TMyLocaleInfo& info, Wanted&& wanted)
{
    if (captions.contains(info.Caption) || !wanted(info.CountryLanguage))
        return;
    captions.insert(info.Caption);
    items.append({ info.CountryLanguage, info.Caption });
}

template <class Wanted> QList<TLanguageItem> LanguageItems(const QList<QLocale>& locales, Wanted&& wanted)
{
    QList<TLanguageItem> items;
    QSet<QString> captions;
    for (const QLocale& locale : locales) {
        AddUnique(items, captions, GetMyLocaleInfo(locale, false), wanted);
        AddUnique(items, captions, GetMyLocaleInfo(locale, true), wanted);
    }
    SortByCaption(items);
    return items;
}

} // namespace

bool CaptionLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

TLanguageMenu BuildLanguageMenu(const TTolvaneTranslator& translator, const QList<QLocale>& locales)
{
    TLanguageMenu menu;
    TAvailability available(translator);
    QSet<QString> captions;
    QSet<QString> codes;
    for (const QLocale& locale : locales) {
        // The "C" locale names no language of its own.
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        TMyLocaleInfo info = GetMyLocaleInfo(locale, true);
        if (!available(info.CountryLanguage))
            info = GetMyLocaleInfo(locale, false);
        // One item per language: two ticked items for one code would say
        // nothing the user could choose between.
        const QString code = info.CountryLanguage.toLower();
        if (!available(info.CountryLanguage) || captions.contains(info.Caption) || codes.contains(code))
            continue;
        captions.insert(info.Caption);
        codes.insert(code);
        const bool ticked = info.CountryLanguage.compare(translator.Language(), Qt::CaseInsensitive) == 0;
        menu.Items.append({ info.Caption, info.CountryLanguage, ticked });
    }
    SortByCaption(menu.Items);
    menu.SubmitEnabled = translator.GetTranslationType(translator.Language()) == tlftFile;
    return menu;
}

QList<TLanguageItem> ExistingLanguageItems(
    const TTolvaneTranslator& translator, const QList<QLocale>& locales)
{
    TAvailability available(translator);
    return LanguageItems(locales, available);
}

QList<TLanguageItem> AllLanguageItems(const QList<QLocale>& locales)
{
    return LanguageItems(locales, [](const QString&) { return true; });
}

int IndexOfLanguage(const QList<TLanguageItem>& items, const QString& language)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].Language.compare(language, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
