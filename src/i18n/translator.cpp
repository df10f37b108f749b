#include "i18n/translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The embedded language files are compiled into this static library; a
// static library's resources register only when something calls their
// initialiser, which must happen outside any namespace.
static void InitLanguageResources()
{
    Q_INIT_RESOURCE(languages);
}

namespace {

// The product whose installer language the process-wide translator reads.
constexpr const char* kTranslatorAppName = "Ledgerlift";

void EnsureLanguageResources()
{
    static const bool done = (InitLanguageResources(), true);
    Q_UNUSED(done);
}

QString WithTrailingSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder;
    return folder + u'/';
}

QString ResourcePath(const QString& code)
{
    return QLatin1String(kLanguageResourceFolder) + ResourceLanguageFileName(code);
}

QString EnvironmentName(const QString& appName)
{
    QString name = appName.toUpper();
    for (QChar& c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80))
            c = u'_';
    }
    return name + QLatin1String(kInstallerLanguageSuffix);
}

} // namespace

QStringList ReadLanguageFileLines(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxLanguageFileBytes)
        return {};
    return SplitLanguageFileLines(f.read(kMaxLanguageFileBytes));
}

TTolvaneTranslator::TTolvaneTranslator(const QString& appName)
    : FLanguage(QLatin1String(kNoLanguage))
    , FCurrentLocale(QLocale::system())
    , FAppName(appName)
{
    EnsureLanguageResources();
}

void TTolvaneTranslator::SetLanguage(const QString& value)
{
    FLanguage = value;
    const QList<ITranslatable*> forms = FTranslatedForms;
    for (ITranslatable* form : forms) {
        if (FTranslatedForms.contains(form)) // a window may have gone meanwhile
            Translate(form);
    }
}

void TTolvaneTranslator::AddTranslationPath(const QString& folder)
{
    const QString f = WithTrailingSeparator(folder);
    if (!f.isEmpty() && !FPathList.contains(f))
        FPathList.prepend(f);
}

void TTolvaneTranslator::AppendTranslationPath(const QString& folder)
{
    const QString f = WithTrailingSeparator(folder);
    if (!f.isEmpty() && !FPathList.contains(f))
        FPathList.append(f);
}

bool TTolvaneTranslator::Translate(ITranslatable* O)
{
    if (!O)
        return true;
    for (const QString& line : GetTranslateStrings(O->GetTranslateSectionName())) {
        const TLanguageEntry e = ParseLanguageLine(line);
        O->Translate(e.Key, e.Value);
    }
    O->PostTranslate();
    if (!FTranslatedForms.contains(O))
        FTranslatedForms.append(O);
    return true;
}

void TTolvaneTranslator::RemoveForm(ITranslatable* O)
{
    FTranslatedForms.removeAll(O);
}

void TTolvaneTranslator::LoadLanguageFile()
{
    FLanguageFileContent = TLanguageFileContent::Parse(GetLanguageFile(FLanguage));
}

QStringList TTolvaneTranslator::GetLanguageFile(const QString& aLanguage) const
{
    const QString code = aLanguage.isEmpty() ? FLanguage : aLanguage;
    if (!IsLanguageCodeUsable(code))
        return {};
    const QString fileName = GetFileName(code);
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        const QStringList lines = ReadLanguageFileLines(fileName);
        if (!lines.isEmpty())
            return lines;
        // An unreadable or empty file on disk: the embedded texts still serve.
    }
    if (IsResourceLanguageFileAvailable(code))
        return ReadLanguageFileLines(ResourcePath(code));
    return {};
}

QStringList TTolvaneTranslator::GetTranslateStrings(const QString& name)
{
    LoadLanguageFile();
    if (const QStringList* lines = FLanguageFileContent.Section(name))
        return *lines;
    if (const QStringList* lines = FLanguageFileContent.Section(QLatin1String(kDefaultSectionName)))
        return *lines;
    return {};
}

QString TTolvaneTranslator::GetFileName(const QString& aLang, const QString& aPath) const
{
    const QString code = aLang.isEmpty() ? FLanguage : aLang;
    if (!IsLanguageCodeUsable(code))
        return QString();
    const QString leaf = code + QLatin1String(kLanguageFileExtension);
    if (!aPath.isEmpty())
        return WithTrailingSeparator(aPath) + leaf;
    for (const QString& folder : FPathList) {
        if (QFileInfo::exists(folder + leaf))
            return folder + leaf;
    }
    return FPathList.isEmpty() ? QString() : FPathList.last() + leaf;
}

QString TTolvaneTranslator::GetPathToWrite() const
{
    return FPathList.isEmpty() ? QString() : FPathList.first();
}

TTranlationLanguageFileType TTolvaneTranslator::GetTranslationType(const QString& aLanguage) const
{
    const QString code = aLanguage.isEmpty() ? FLanguage : aLanguage;
    const QString fileName = GetFileName(code);
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        return tlftFile;
    if (IsResourceLanguageFileAvailable(code))
        return tlftResource;
    return tlftNotAvailable;
}

bool TTolvaneTranslator::IsTranslationAvailable(const QString& aLanguage) const
{
    return GetTranslationType(aLanguage) != tlftNotAvailable;
}

bool TTolvaneTranslator::IsResourceLanguageFileAvailable(const QString& aLang)
{
    if (!IsLanguageCodeUsable(aLang))
        return false;
    EnsureLanguageResources();
    return QFile::exists(ResourcePath(aLang));
}

QString TTolvaneTranslator::GetDefaultLanguage() const
{
    return LanguageForLocale(FCurrentLocale, true);
}

QString TTolvaneTranslator::GetDefaultCountry() const
{
    return CountryCodeOf(FCurrentLocale);
}

QString TTolvaneTranslator::InstallerLanguageVariable() const
{
    return EnvironmentName(FAppName);
}

QLocale TTolvaneTranslator::GetInstallerLocale() const
{
    const QString value = qEnvironmentVariable(InstallerLanguageVariable().toLatin1().constData()).trimmed();
    if (value.isEmpty())
        return FCurrentLocale;
    const QLocale locale(QString(value).replace(u'-', u'_'));
    // An unknown name gives the C locale: the value names no language.
    return locale.language() == QLocale::C ? FCurrentLocale : locale;
}

QString TTolvaneTranslator::FirstAvailable(const QLocale& locale) const
{
    for (const bool addCountry : { true, false }) {
        const QString code = LanguageForLocale(locale, addCountry);
        if (IsTranslationAvailable(code))
            return code;
    }
    return QString();
}

QString TTolvaneTranslator::GetDefaultAvailableLanguage() const
{
    QString code = FirstAvailable(GetInstallerLocale());
    if (code.isEmpty())
        code = FirstAvailable(FCurrentLocale);
    return code.isEmpty() ? QString::fromLatin1(kNoLanguage) : code;
}

TTolvaneTranslator& Translator()
{
    static TTolvaneTranslator translator(QString::fromLatin1(kTranslatorAppName));
    static const bool ready = [] {
        if (QCoreApplication::instance())
            translator.AppendTranslationPath(QCoreApplication::applicationDirPath());
        translator.SetLanguage(translator.GetDefaultAvailableLanguage());
        return true;
    }();
    Q_UNUSED(ready);
    return translator;
}
