#include "app/myapp.h"

#include "app/settingskeys.h"
#include "app/storage.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>
#include <optional>

#ifndef LEDGERLIFT_VERSION
#error "LEDGERLIFT_VERSION must be defined by the build (src/CMakeLists.txt)"
#endif
#ifndef LEDGERLIFT_SERVICE_BASE_URL
#error "LEDGERLIFT_SERVICE_BASE_URL must be defined by the build (src/CMakeLists.txt)"
#endif

namespace {

// The base address of all services, and every service below it.
const TServiceAddress kBaseAddress{"LEDGERLIFT_SERVICE_BASE_URL", SettingsKeys::ServiceBaseUrl.name, ""};
const TServiceAddress kVersionAddress{"LEDGERLIFT_VERSION_URL", SettingsKeys::VersionUrl.name, "update/ledgerlift.inf"};
const TServiceAddress kDownloadAddress{"LEDGERLIFT_DOWNLOAD_URL", SettingsKeys::DownloadUrl.name, "update/ledgerlift.zip"};
const TServiceAddress kDownloadWebAddress{"LEDGERLIFT_DOWNLOAD_WEB_URL", SettingsKeys::DownloadWebUrl.name, "download/"};
const TServiceAddress kManualAddress{"LEDGERLIFT_MANUAL_URL", SettingsKeys::ManualUrl.name, "manual/"};
const TServiceAddress kActivateAddress{"LEDGERLIFT_ACTIVATE_URL", SettingsKeys::ActivateUrl.name, "app/activate"};
const TServiceAddress kTranslateAddress{"LEDGERLIFT_TRANSLATE_URL", SettingsKeys::TranslateUrl.name, "lib/translate.php"};

// The value from the environment or the settings file, when either holds
// one (an empty one included).
std::optional<QString> Configured(const TServiceAddress& a, const TStorage* appStorage)
{
    if (qEnvironmentVariableIsSet(a.envName))
        return qEnvironmentVariable(a.envName).trimmed();
    const QString key = QString::fromLatin1(a.keyName);
    if (appStorage && appStorage->ValueStored(key))
        return appStorage->ReadString(key, QString()).trimmed();
    return std::nullopt;
}

QString Resolve(const TServiceAddress& a, const QString& base, const TStorage* appStorage)
{
    if (const auto configured = Configured(a, appStorage))
        return *configured;
    if (base.isEmpty())
        return QString();  // no base: the service is off
    return (base.endsWith(u'/') ? base : base + u'/') + QLatin1String(a.pathBelowBase);
}

} // namespace

TMyApp::TMyApp()
    : Name(QString::fromLatin1(kProductName)),
      SetupFileName(QString::fromLatin1(kSetupFileName))
{
    const QString exeFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    Version = ComposeVersion(BuildVersion(), exeFolder);
    ResolveServiceAddresses(nullptr);
}

QString TMyApp::BuildVersion()
{
    return QStringLiteral(LEDGERLIFT_VERSION);
}

QString TMyApp::ComposeVersion(const QString& fileVersion, const QString& executableFolder)
{
    if (executableFolder.isEmpty())
        return fileVersion;
    QFile f(executableFolder + u'/' + QLatin1String(kOriginFileName));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return fileVersion;
    // Read a bounded first line: the file is not ours to trust in size.
    const QString line = QString::fromUtf8(f.readLine(4096)).remove(u'\n').remove(u'\r');
    const QString suffix = line.left(kOriginMaxLength).trimmed();
    return suffix.isEmpty() ? fileVersion : fileVersion + u'-' + suffix;
}

void TMyApp::ResolveServiceAddresses(const TStorage* appStorage)
{
    const QString base = Configured(kBaseAddress, appStorage).value_or(QStringLiteral(LEDGERLIFT_SERVICE_BASE_URL).trimmed());
    VersionURL = Resolve(kVersionAddress, base, appStorage);
    DownloadURL = Resolve(kDownloadAddress, base, appStorage);
    DownloadWebURL = Resolve(kDownloadWebAddress, base, appStorage);
    ManualURL = Resolve(kManualAddress, base, appStorage);
    ActivateURL = Resolve(kActivateAddress, base, appStorage);
    TranslateURL = Resolve(kTranslateAddress, base, appStorage);
}

void TMyApp::InitStorage(TStorage* appStorage, TStorage* companyStorage)
{
    FAppStorage = appStorage;
    FCompanyStorage = companyStorage;
}

void TMyApp::LoadFromStorage()
{
    MachineID = FCompanyStorage ? FCompanyStorage->Read(SettingsKeys::Cin) : QString();
    if (MachineID.isEmpty())
        SetMachineID();
    ResolveServiceAddresses(FAppStorage);
}

void TMyApp::SetMachineID()
{
    // Id128 is the GUID's 32 hexadecimal digits without braces or dashes.
    MachineID = QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)).toUpper();
    if (FCompanyStorage)
        FCompanyStorage->Write(SettingsKeys::Cin, MachineID);
}

QString TMyApp::Caption() const
{
    return Name + QLatin1String(" (") + Version + u')';
}

TMyApp& MyApp()
{
    static TMyApp app;
    return app;
}
