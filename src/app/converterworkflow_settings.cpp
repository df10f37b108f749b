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
#include <QLocale>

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

// The index of `value` among `items`, case ignored as for the engine's
// name; -1 when it is none of them.
int IndexIgnoringCase(const QStringList& items, const QString& value)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// A date format writes a date only with a day, a month or a year in it;
// without one every date of the output would be empty.
bool WritesADate(const QString& format)
{
    for (const QChar c : format) {
        const QChar u = c.toUpper();
        if (u == u'D' || u == u'M' || u == u'Y')
            return true;
    }
    return false;
}

QString Key(const SettingsKeys::TKeyWithRuntimeDefault& k)
{
    return QString::fromLatin1(k.name);
}

} // namespace

bool TConverterWorkflow::StartUp()
{
    InitStorages(QString::fromLatin1(kProductName));
    // A settings file that could not be read was kept aside, not replaced;
    // the user must hear that the mappings and choices start afresh.
    for (TStorage* storage : { &AppStorage(), &CompanyStorage() }) {
        const QString note = storage->TakeUnreadableNote();
        if (!note.isEmpty())
            FMessages.ShowError(note);
    }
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

// The target, the output date format and the engine: a stored value the
// program does not know is replaced by the default, and the user is told,
// instead of a conversion quietly writing something else than asked.
void TConverterWorkflow::ReadStoredChoices(const TStorage& app)
{
    using namespace SettingsKeys;
    const QString storedTarget = app.Read(CsvTarget);
    const int target = IndexIgnoringCase(TargetNames(), storedTarget);
    FOptions.csvTarget = TCSVTarget(target < 0 ? 0 : target);
    if (target < 0 && !storedTarget.trimmed().isEmpty())
        FMessages.ShowError(QStringLiteral("The stored target \"%1\" is unknown; \"%2\" is used.")
                                .arg(storedTarget, TargetNames().front()));
    FOptions.outputDateFormat = app.Read(CsvOutputDateFormat);
    if (!WritesADate(FOptions.outputDateFormat)) {
        const QString fallback = QString::fromUtf8(CsvOutputDateFormat.defaultValue);
        FMessages.ShowError(QStringLiteral("The stored output date format \"%1\" has no day, month or year; "
                                           "\"%2\" is used.")
                                .arg(FOptions.outputDateFormat, fallback));
        FOptions.outputDateFormat = fallback;
    }
    const QString storedEngine = app.Read(PdfLib);
    FOptions.pdfLibrary = PDFLibraryIndexFromName(storedEngine);
    QStringList engines;
    FillPDFLibraries(engines);
    if (!storedEngine.trimmed().isEmpty() && IndexIgnoringCase(engines, storedEngine) < 0)
        FMessages.ShowError(QStringLiteral("The stored PDF engine \"%1\" is unknown; \"%2\" is used.")
                                .arg(storedEngine, engines.value(FOptions.pdfLibrary)));
    ReadOcrChoices(app);
}

// The recognition settings; a stored language list that is no list of
// language names (a hand-edited file) falls back to the interface
// language's, since it would otherwise reach Tesseract as a file name.
void TConverterWorkflow::ReadOcrChoices(const TStorage& app)
{
    using namespace SettingsKeys;
    FOptions.ocr.Mode = OcrModeFromName(app.Read(Ocr)).value_or(TOcrMode::Auto);
    const QString interfaceLanguage = FStoredLanguage.isEmpty() ? QLocale::system().name() : FStoredLanguage;
    const QString fallback = DefaultOcrLanguages(interfaceLanguage);
    const QString stored = app.ReadString(Key(OcrLanguages), fallback).trimmed();
    FOptions.ocr.Languages = IsOcrLanguageList(stored) ? stored : fallback;
    FOptions.ocr.KeepEmbeddedLayer = app.Read(OcrKeepLayer);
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
    app.Read(SettingsKeys::RecentFiles, FRecentFiles);
    FRecentFiles = FRecentFiles.mid(0, kRecentFilesLimit);
    FWindowState.payeeMappingHeight = app.Read(PayeeMappingHeight);
    FWindowState.categoryMappingHeight = app.Read(CategoryMappingHeight);
    FWindowState.previewShown = app.Read(PreviewShown);
    FWindowState.previewBelow = app.Read(PreviewBelow);

    FOptions.noBodyDetection = app.Read(NoBodyDetection);
    FOptions.creditCardSwitch = app.Read(CreditCardSwitch);
    const int inputOrder = IndexIgnoringCase(InputDateFormats(), app.Read(InputDateFormat));
    FOptions.inputDateFormat = InputDateFormats().at(inputOrder < 0 ? 0 : inputOrder);
    FOptions.names.duplicateNameAsMemo = app.Read(PayeeMemoDuplicate);
    ReadStoredChoices(app);
    FOptions.showDates = ItemOrFirst(ShowDateFormats(), app.Read(ShowDates));
    FOutput->SetViewDateFormat(TDateHelper::NormalizeDateFormat(FOptions.showDates));

    FOptions.year = Today().year();

    FOptions.openAfterSave = app.Read(OpenAfterSave);
    FOptions.guardRegularCsv = app.Read(CsvFormulaGuard);
    FOptions.untickExported = app.Read(ExportedUnticked);
    FOptions.exportOptions.DefaultCurrency = app.Read(ExportCurrency).trimmed().toUpper();
    FOptions.exportOptions.BankId = app.Read(OfxBankId).trimmed();
    FOptions.exportOptions.Organisation = app.Read(QfxOrganisation).trimmed();
    FOptions.exportOptions.OrganisationId = app.Read(QfxOrganisationId).trimmed();
    FOptions.exportOptions.IntuBid = app.Read(QfxIntuBid).trimmed();
    const QString encoding = app.Read(CsvEncoding).trimmed();
    FOptions.utf8Output = encoding.compare(QLatin1StringView("UTF-8"), Qt::CaseInsensitive) == 0
        || encoding.compare(QLatin1StringView("UTF8"), Qt::CaseInsensitive) == 0;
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
    app.Write(CsvFormulaGuard, FOptions.guardRegularCsv);
    app.Write(CsvEncoding, FOptions.utf8Output ? QStringLiteral("UTF-8") : QString::fromUtf8(CsvEncoding.defaultValue));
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
    app.Write(Ocr, OcrModeName(FOptions.ocr.Mode));
    app.WriteString(Key(OcrLanguages), FOptions.ocr.Languages);
    app.Write(OcrKeepLayer, FOptions.ocr.KeepEmbeddedLayer);
    app.Write(SettingsKeys::RecentFiles, FRecentFiles);
    app.Write(PreviewShown, FWindowState.previewShown);
    app.Write(PreviewBelow, FWindowState.previewBelow);
}
