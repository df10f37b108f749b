// The settings the main window reads when it is created and writes when it
// closes.

#include "app/converterworkflow.h"

#include "app/firstrun.h"
#include "app/myapp.h"
#include "app/storage.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder of CSV mapping profiles beside the company settings file.
const QString kProfilesFolderName = QStringLiteral("CSV Mappings");
// A profile named N is the file N + this in the profiles folder.
const QString kProfileExtension = QStringLiteral(".csvmap");
// The profile list's first item: no profile, recognise the columns.
const QString kAutoProfile = QStringLiteral("[auto]");

// `value` when it is one of `items`, else the first item.
QString ItemOrFirst(const QStringList& items, const QString& value)
{
    return items.contains(value) ? value : items.front();
}

QString Key(const SettingsKeys::TKeyWithRuntimeDefault& k)
{
    return QString::fromLatin1(k.name);
}

} // namespace

bool TConverterWorkflow::StartUp()
{
    InitStorages(QString::fromLatin1(kProductName));
    const QString company = CompanyStorage().StorageFolder();
    FProfilesFolder.clear();
    if (!company.isEmpty()) {
        FProfilesFolder = company + kProfilesFolderName + u'/';
        QDir().mkpath(FProfilesFolder);
    }
    ReadSettings(AppStorage(), FProfilesFolder);

    TMyApp& app = MyApp();
    app.InitStorage(&AppStorage(), &CompanyStorage());
    app.Language = FStoredLanguage;
    app.LoadFromStorage();
    return RunFirstRunTest(AppStorage(), app);
}

void TConverterWorkflow::ReadSettings(const TStorage& app, const QString& profilesFolder)
{
    using namespace SettingsKeys;
    FStoredLanguage = app.ReadString(Key(Language), QString());
    const QString loadPath = app.Read(LoadPath);
    if (!loadPath.isEmpty() && QFileInfo(loadPath).isFile()) {
        FOpenFolder = QFileInfo(loadPath).absolutePath();
        FOpenName = QFileInfo(loadPath).fileName();
    }
    const QString savePath = app.Read(SettingsKeys::SavePath);
    FSavePath = !savePath.isEmpty() && QFileInfo(savePath).isFile() ? savePath : QString();

    FMappingTables.Load(app);
    FWindowState.payeeMappingHeight = app.Read(PayeeMappingHeight);
    FWindowState.categoryMappingHeight = app.Read(CategoryMappingHeight);

    FOptions.noBodyDetection = app.Read(NoBodyDetection);
    FOptions.creditCardSwitch = app.Read(CreditCardSwitch);
    FOptions.inputDateFormat = ItemOrFirst(InputDateFormats(), app.Read(InputDateFormat));
    FOptions.names.duplicateNameAsMemo = app.Read(PayeeMemoDuplicate);
    const int target = TargetNames().indexOf(app.Read(CsvTarget));
    FOptions.csvTarget = TCSVTarget(target < 0 ? 0 : target);
    FOptions.outputDateFormat = app.Read(CsvOutputDateFormat);
    FOptions.pdfLibrary = PDFLibraryIndexFromName(app.Read(PdfLib));
    FOptions.showDates = ItemOrFirst(ShowDateFormats(), app.Read(ShowDates));
    FOutput->SetViewDateFormat(TDateHelper::NormalizeDateFormat(FOptions.showDates));

    FOptions.year = Today().year();

    FOptions.openAfterSave = app.Read(OpenAfterSave);
    const QString profile = app.Read(CurrentProfile);
    const bool profileExists = !profile.isEmpty() && !profilesFolder.isEmpty()
        && QFileInfo(profilesFolder + profile + kProfileExtension).isFile();
    FOptions.currentProfile = profileExists ? profile : QString();

    FWindowState.placed = app.ValueStored(Key(FormTop)) && app.ValueStored(Key(FormLeft))
        && app.ValueStored(Key(FormWidth)) && app.ValueStored(Key(FormHeight));
    if (FWindowState.placed) {
        FWindowState.top = app.ReadInteger(Key(FormTop), 0);
        FWindowState.left = app.ReadInteger(Key(FormLeft), 0);
        FWindowState.width = app.ReadInteger(Key(FormWidth), 0);
        FWindowState.height = app.ReadInteger(Key(FormHeight), 0);
    }
}

void TConverterWorkflow::StoreSettings(TStorage& app)
{
    using namespace SettingsKeys;
    app.Write(InputDateFormat, FOptions.inputDateFormat);
    // An empty file box stores an empty path, so the next start does not
    // offer a file the user has moved away from.
    app.Write(LoadPath, FOptions.fileName);
    if (!FSavePath.isEmpty())
        app.Write(SettingsKeys::SavePath, FSavePath);
    app.Write(OpenAfterSave, FOptions.openAfterSave);
    app.Write(PayeeMemoDuplicate, FOptions.names.duplicateNameAsMemo);
    const QStringList targets = TargetNames();
    if (FOptions.csvTarget < targets.size())
        app.Write(CsvTarget, targets.at(FOptions.csvTarget));
    app.Write(CsvOutputDateFormat, FOptions.outputDateFormat);
    const QStringList engines = PDFLibraries();
    if (FOptions.pdfLibrary >= 0 && FOptions.pdfLibrary < engines.size())
        app.Write(PdfLib, engines.at(FOptions.pdfLibrary));
    app.Write(InputDateFormat, FOptions.inputDateFormat);
    app.WriteInteger(Key(FormTop), FWindowState.top);
    app.WriteInteger(Key(FormLeft), FWindowState.left);
    app.WriteInteger(Key(FormWidth), FWindowState.width);
    app.WriteInteger(Key(FormHeight), FWindowState.height);
    app.Write(Maximized, FWindowState.maximized);
    if (FOptions.currentProfile.isEmpty() || FOptions.currentProfile == kAutoProfile)
        app.DeleteValue(QString::fromLatin1(CurrentProfile.name));
    else
        app.Write(CurrentProfile, FOptions.currentProfile);
    app.Write(NoBodyDetection, FOptions.noBodyDetection);
    app.Write(CreditCardSwitch, FOptions.creditCardSwitch);
    FMappingTables.Store(app);
    app.Write(PayeeMappingHeight, FWindowState.payeeMappingHeight);
    app.Write(CategoryMappingHeight, FWindowState.categoryMappingHeight);
    app.Write(ShowDates, FOptions.showDates);
}
