#pragma once
// The translator: knows the current language, finds its language file and
// pushes the file's texts into every window that implements ITranslatable.
//
// A language file is looked for in the folders of PathList, in order (the
// settings folder first, then the executable's folder), and otherwise among
// the language files embedded in the program (Qt resources). The file is
// read again on every translation pass, so a file saved by the translation
// editor takes effect at once.
//
// Remembered windows are not owned: a window calls RemoveForm before it is
// destroyed. Used from the user-interface thread only.

#include "i18n/languagecode.h"
#include "i18n/languagefile.h"
#include "i18n/translatable.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Where a language's texts come from.
enum TTranlationLanguageFileType { tlftFile, tlftResource, tlftNotAvailable };

// The embedded language files live under this resource folder, one per
// resource name ("LNG_DE").
inline constexpr const char* kLanguageResourceFolder = ":/ledgerlift/languages/";
// Extension of a language file on disk.
inline constexpr const char* kLanguageFileExtension = ".lng";
// Language files are a few dozen kilobytes; a file beyond this is not one
// and is not read into memory.
inline constexpr qint64 kMaxLanguageFileBytes = 4 * 1024 * 1024;
// On Linux an installer leaves its language (a locale name such as "fr_CA")
// in the environment variable named by the application name, upper-cased,
// followed by this suffix: LEDGERLIFT_INSTALLER_LANGUAGE.
inline constexpr const char* kInstallerLanguageSuffix = "_INSTALLER_LANGUAGE";

class TTolvaneTranslator {
public:
    // Empty lists, language "default", the user's locale from the system.
    explicit TTolvaneTranslator(const QString& appName);
    TTolvaneTranslator(const TTolvaneTranslator&) = delete;
    TTolvaneTranslator& operator=(const TTolvaneTranslator&) = delete;

    QString AppName() const { return FAppName; }
    QString Language() const { return FLanguage; }
    // Sets the code and translates every remembered window again, in the
    // order they were first translated.
    void SetLanguage(const QString& value);

    // Folders searched for language files, each with a trailing separator.
    const QStringList& PathList() const { return FPathList; }
    // Puts `folder` in front of the list unless it is already in it.
    void AddTranslationPath(const QString& folder);
    // Puts `folder` at the end of the list unless it is already in it.
    void AppendTranslationPath(const QString& folder);

    // The locale the defaults come from (the user's locale).
    QLocale CurrentLocale() const { return FCurrentLocale; }
    void SetCurrentLocale(const QLocale& locale) { FCurrentLocale = locale; }

    // Translates one window with the current file's lines of its section and
    // remembers it; returns true.
    bool Translate(ITranslatable* O);
    // Forgets a window.
    void RemoveForm(ITranslatable* O);
    bool IsRemembered(const ITranslatable* O) const
    {
        return FTranslatedForms.contains(const_cast<ITranslatable*>(O));
    }

    // Reads and parses the current language's file.
    void LoadLanguageFile();
    const TLanguageFileContent& LanguageFileContent() const { return FLanguageFileContent; }
    // The raw lines of a language's file: disk first, else embedded; empty
    // when there is neither.
    QStringList GetLanguageFile(const QString& aLanguage) const;
    // Reloads the current file and returns the lines of section `name`, else
    // those of "---default---", else none.
    QStringList GetTranslateStrings(const QString& name);

    // With a folder: folder + code + ".lng". Without: that file in the first
    // folder of PathList that has it, else the candidate in the last folder.
    // An empty code means the current language. Empty for "default", for a
    // code that is not a usable code, and without any folder.
    QString GetFileName(const QString& aLang, const QString& aPath = QString()) const;
    // Where the translation editor saves: the first folder of PathList.
    QString GetPathToWrite() const;
    TTranlationLanguageFileType GetTranslationType(const QString& aLanguage) const;
    bool IsTranslationAvailable(const QString& aLanguage) const;

    static QString GetResourceLanguageName(const QString& aLang) { return ResourceLanguageName(aLang); }
    static QString GetResourceLanguageFileName(const QString& aLang)
    {
        return ResourceLanguageFileName(aLang);
    }
    static bool IsResourceLanguageFileAvailable(const QString& aLang);
    static QString GetLanguageForLocale(const QLocale& locale, bool addCountry)
    {
        return LanguageForLocale(locale, addCountry);
    }

    // Language with country of the current locale ("en-ca").
    QString GetDefaultLanguage() const;
    // Country code of the current locale ("ca").
    QString GetDefaultCountry() const;
    // The installer's locale: the environment variable above when it names
    // a known locale, else the current locale.
    QLocale GetInstallerLocale() const;
    QString InstallerLanguageVariable() const;
    // The start language: for the installer's locale, then for the current
    // locale, the code with country, then without; the first with a
    // translation wins; otherwise "default".
    QString GetDefaultAvailableLanguage() const;

private:
    QString FirstAvailable(const QLocale& locale) const;

    QString FLanguage;
    QLocale FCurrentLocale;
    QString FAppName;
    QList<ITranslatable*> FTranslatedForms;
    TLanguageFileContent FLanguageFileContent;
    QStringList FPathList;
};

// Reads a language file from disk or resources; empty when it cannot be
// read or is larger than kMaxLanguageFileBytes.
QStringList ReadLanguageFileLines(const QString& fileName);

// The process-wide translator, created on first use for "Ledgerlift" with
// the executable's folder in its path list (when an application object
// exists) and the start language set.
TTolvaneTranslator& Translator();
