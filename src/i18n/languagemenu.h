#pragma once
// What the Language menu and the translation editor's language lists show,
// built without any widget: captions, the code behind each, the tick.

#include "i18n/languagecode.h"

#include <QList>
#include <QLocale>
#include <QString>

class TTolvaneTranslator;

// One entry of a language list: the code and its visible caption.
struct TLanguageItem {
    QString Language;
    QString Caption;
};

struct TLanguageMenuItem {
    QString Caption;
    QString Language;
    bool Checked = false;
};

// The variable part of the Language menu (the fixed items "Add/Edit
// translation..." and "Submit selected translation" stay in the window).
struct TLanguageMenu {
    // Sorted by caption, one per caption.
    QList<TLanguageMenuItem> Items;
    // "Submit selected translation" is enabled only for a file on disk.
    bool SubmitEnabled = false;
};

// For every locale: the description with country when that code has a
// translation, else the one without country when that has one, else none;
// the first item of each caption is kept; the current language is ticked.
TLanguageMenu BuildLanguageMenu(const TTolvaneTranslator& translator, const QList<QLocale>& locales);

// The languages that have a translation (file or embedded): for every locale
// first its description without country, then with country; one per
// caption; sorted by caption.
QList<TLanguageItem> ExistingLanguageItems(
    const TTolvaneTranslator& translator, const QList<QLocale>& locales);
// The same over every locale, translation or not.
QList<TLanguageItem> AllLanguageItems(const QList<QLocale>& locales);

// The index of the item with code `language` (any case), or -1.
int IndexOfLanguage(const QList<TLanguageItem>& items, const QString& language);

// Caption order of the menu and the lists: without regard to case first,
// so "de - Deutsch" and "de - deutsch" stay neighbours.
bool CaptionLess(const QString& a, const QString& b);
