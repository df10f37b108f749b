// Settings of the main window: read when the workflow starts, written when
// the window closes, restored at the next start.

#include "app/myapp.h"
#include "app/storage.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "testenv.h"
#include "workflowtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Fixture for a program that is closed and started again. The settings go to a private
// configuration folder, StoreSettings plays the closing window, and NextStart creates a second
// workflow that has to recover its options from the store. StartUp must run before restored
// options are checked, since that is where they are read.
class WorkflowSettings : public WorkflowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.IsValid());
        // No installation report leaves the machine.
        env.Set("LEDGERLIFT_SERVICE_BASE_URL", QByteArray());
        env.Set("LEDGERLIFT_ACTIVATE_URL", QByteArray());
        // Runs last, so the base setup already sees the private folder and the two emptied
        // variables.
        WorkflowTest::SetUp();
    }

    // A workflow as the next start of the program would create it.
    std::unique_ptr<TConverterWorkflow> NextStart(bool& firstRun)
    {
        auto next = std::make_unique<TConverterWorkflow>(messages);
        // StartUp reads the stored settings and returns whether this is a first run; the flag
        // travels by reference because the workflow itself is the return value.
        firstRun = next->StartUp();
        return next;
    }

    // The keys of section [main] of the product file, in file order.
    QStringList MainKeys() const
    {
        // Reads the raw file because looking up single values would not reveal their order.
        QFile f(AppStorage().FileName());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList keys;
        bool inMain = false;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QString l = line.trimmed();
            // A header line switches collecting on or off, so keys of other sections are skipped.
            if (l.startsWith(u'[')) {
                inMain = l == QStringLiteral("[main]");
                continue;
            }
            const int eq = l.indexOf(u'=');
            // A line without = gives -1 and one starting with = gives 0; neither has a key.
            // "formtop=11" yields "formtop".
            if (inMain && eq > 0)
                keys << l.left(eq).trimmed();
        }
        return keys;
    }

    TConfigHome home;
    TEnvGuard env;
};

TEST_F(WorkflowSettings, WrittenAtCloseAndRestoredAtTheNextStart)
{
    EXPECT_TRUE(workflow->StartUp()) << "a fresh folder is a first run";
    EXPECT_TRUE(QFileInfo(workflow->ProfilesFolder()).isDir());
    // The closing slash matters: a file name is appended to the folder directly, as the profile
    // test does.
    EXPECT_TRUE(workflow->ProfilesFolder().endsWith(QStringLiteral("CSV Mappings/")));

    // Has to live until the next start below, because a stored save path that no longer exists is
    // ignored.
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("statement.pdf") }));
    ASSERT_EQ(workflow->Convert([&](const TSaveProposal&) {
        return std::optional<QString>(out.filePath(QStringLiteral("saved.csv")));
    }),
        TConvertOutcome::Written);
    const QString saved = workflow->SavePath();

    // D/M/Y, Poppler and POSH are not the first items, which are selected when nothing valid is
    // stored, so a value that was not restored shows up.
    ASSERT_TRUE(workflow->SetInputDateFormat(QStringLiteral("D/M/Y")));
    ASSERT_TRUE(workflow->SetPDFLibrary(kPopplerLibrary));
    workflow->SetCSVTarget(CSVTarget::POSH);
    workflow->SetOutputDateFormat(QStringLiteral("DD-MM-YYYY"));
    workflow->SetShowDates(QStringLiteral("YYYY-MM-DD"));
    workflow->SetOpenAfterSave(true);
    workflow->SetDuplicatePayeeMemo(false);
    workflow->SetNoBodyDetection(true);
    workflow->SetCreditCardSwitch(1);
    workflow->MappingTables().payee.AddRow(QStringLiteral("COFFEE*"), QStringLiteral("Cafe"));
    workflow->MappingTables().category.AddRow(QStringLiteral("*"), QStringLiteral("Misc"));
    TWindowState& w = workflow->WindowState();
    // Filled in field order: placed, top, left, width and height come first, and the heights of
    // the payee and category tables last.
    w = { true, 11, 22, 900, 600, true, 140, 99 };
    workflow->StoreSettings(AppStorage());

    bool firstRun = true;
    auto next = NextStart(firstRun);
    EXPECT_FALSE(firstRun);
    const TWorkflowOptions& o = next->Options();
    EXPECT_EQ(o.inputDateFormat, QStringLiteral("D/M/Y"));
    EXPECT_EQ(o.pdfLibrary, kPopplerLibrary);
    EXPECT_EQ(o.csvTarget, CSVTarget::POSH);
    EXPECT_EQ(o.outputDateFormat, QStringLiteral("DD-MM-YYYY"));
    EXPECT_EQ(o.showDates, QStringLiteral("YYYY-MM-DD"));
    // The grid format also goes to the view's static formats, there in normalised form, while the
    // option keeps the text as chosen.
    EXPECT_EQ(TParsedTransactionView::ViewFormats().date,
        TDateHelper::NormalizeDateFormat(QStringLiteral("YYYY-MM-DD")));
    EXPECT_TRUE(o.openAfterSave);
    EXPECT_FALSE(o.names.duplicateNameAsMemo);
    EXPECT_TRUE(o.noBodyDetection);
    EXPECT_EQ(o.creditCardSwitch, 1);
    EXPECT_EQ(o.year, TestToday().year()) << "the year box always starts at the current year";
    EXPECT_TRUE(o.fileName.isEmpty()) << "the file box starts empty";
    EXPECT_EQ(next->SavePath(), saved);
    // The stored load path is not put in the file box but split into folder and name for the open
    // dialog.
    const TOpenProposal open = next->ProposeOpenDialog(QString());
    EXPECT_EQ(open.folder, QFileInfo(PdfFixture("statement.pdf")).absolutePath());
    EXPECT_EQ(open.fileName, QStringLiteral("statement.pdf"));
    EXPECT_TRUE(next->MappingTables().payee.HasInput(QStringLiteral("COFFEE*")));
    EXPECT_EQ(next->MappingTables().payee.RowCount(), 1) << "rows without output were cleaned away";
    EXPECT_TRUE(next->MappingTables().category.HasInput(QStringLiteral("*")));
    const TWindowState& r = next->WindowState();
    EXPECT_TRUE(r.placed);
    EXPECT_EQ(r.top, 11);
    EXPECT_EQ(r.left, 22);
    EXPECT_EQ(r.width, 900);
    EXPECT_EQ(r.height, 600);
    EXPECT_EQ(r.payeeMappingHeight, 140);
    EXPECT_EQ(r.categoryMappingHeight, 99);
}

TEST_F(WorkflowSettings, ClosingWritesTheKeysInTheirOrder)
{
    ASSERT_TRUE(workflow->StartUp());
    workflow->SetFileName(PdfFixture("statement.pdf"));
    workflow->SetCurrentProfile(QStringLiteral("Bank A"));
    workflow->MappingTables().payee.AddRow(QStringLiteral("A"), QStringLiteral("B"));
    workflow->StoreSettings(AppStorage());

    const QStringList order = { "inputdateformat", "loadpath", "OpenAfterSave", "payeememoduplicate",
        "csvtarget", "csvoutpudateformat", "pdflib", "formtop", "formleft", "formwidth", "formheight",
        "Maximized", "CurrentProfile", "nobodydetection", "creditcardswitch", "payeemapping",
        "PayeeMapping.height", "CategoryMapping.height", "showdates" };
    QStringList keys = MainKeys();
    // Other keys of the section are dropped before comparing, so new ones may be added anywhere. A
    // listed key that is missing, repeated or moved still fails.
    keys.removeIf([&](const QString& k) { return !order.contains(k); });
    EXPECT_EQ(keys, order);
    EXPECT_EQ(AppStorage().Read(SettingsKeys::LoadPath), PdfFixture("statement.pdf"));
    // Target and engine are stored by name, not by number. Both were left untouched, so defaults
    // are written too.
    EXPECT_EQ(AppStorage().Read(SettingsKeys::CsvTarget), QStringLiteral("Regular CSV"));
    EXPECT_EQ(AppStorage().Read(SettingsKeys::PdfLib), QStringLiteral("MuPDF"));
    // Without a save the key is left out altogether, not written empty.
    EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("savepath"))) << "nothing saved yet";
}

TEST_F(WorkflowSettings, UnknownStoredValuesSelectTheFirstItem)
{
    struct Case {
        const char* what;
        const char* key;
        QString stored;
        std::function<bool(const TWorkflowOptions&)> check;
    };
    // Unknown names fall back to a default, but not all odd values are unknown: PDFium is
    // translated to Poppler, and the free-text output format is taken as it is. Values stay in the
    // store for later cases, which does not disturb them because each check reads a single option.
    const Case cases[] = {
        { "input date order", "inputdateformat", "X/Y/Z",
            [](const TWorkflowOptions& o) { return o.inputDateFormat == QStringLiteral("M/D/Y"); } },
        { "target", "csvtarget", "CSV Nowhere", [](const TWorkflowOptions& o) { return o.csvTarget == 0; } },
        { "grid dates", "showdates", "D-M-Y",
            [](const TWorkflowOptions& o) { return o.showDates == QStringLiteral("MM/DD/YYYY"); } },
        { "engine", "pdflib", "Ghostscript",
            [](const TWorkflowOptions& o) { return o.pdfLibrary == kMuPDFLibrary; } },
        { "engine of an older version: PDFium", "pdflib", "PDFium",
            [](const TWorkflowOptions& o) { return o.pdfLibrary == kPopplerLibrary; } },
        { "target by its exact name", "csvtarget", "CSV Xero",
            [](const TWorkflowOptions& o) { return o.csvTarget == CSVTarget::Xero; } },
        { "output date format is free text", "csvoutpudateformat", "D.M.YY",
            [](const TWorkflowOptions& o) { return o.outputDateFormat == QStringLiteral("D.M.YY"); } },
        { "recognition mode", "ocr", "sometimes", [](const TWorkflowOptions& o) { return o.ocr.Mode == TOcrMode::Auto; } },
        { "recognition mode, any case", "ocr", "NEVER",
            [](const TWorkflowOptions& o) { return o.ocr.Mode == TOcrMode::Never; } },
    };
    ASSERT_TRUE(workflow->StartUp());
    for (const Case& c : cases) {
        AppStorage().WriteString(QString::fromLatin1(c.key), c.stored);
        bool firstRun = true;
        auto next = NextStart(firstRun);
        EXPECT_TRUE(c.check(next->Options())) << c.what;
    }
}

TEST_F(WorkflowSettings, RecognitionLanguagesFollowTheInterfaceUnlessStored)
{
    ASSERT_TRUE(workflow->StartUp());
    AppStorage().WriteString(QStringLiteral("language"), QStringLiteral("de"));
    bool firstRun = true;
    // The interface language de is turned into Tesseract's three-letter code deu, with English
    // added.
    EXPECT_EQ(NextStart(firstRun)->Options().ocr.Languages, QStringLiteral("deu+eng"));
    AppStorage().WriteString(QStringLiteral("ocrlang"), QStringLiteral("fra+eng"));
    EXPECT_EQ(NextStart(firstRun)->Options().ocr.Languages, QStringLiteral("fra+eng"));
    // A hand-edited value that is no list of names never reaches Tesseract.
    AppStorage().WriteString(QStringLiteral("ocrlang"), QStringLiteral("../../tmp/x"));
    // The interface language is still de, so the fallback is derived from it again and is not the
    // earlier fra+eng.
    EXPECT_EQ(NextStart(firstRun)->Options().ocr.Languages, QStringLiteral("deu+eng"));
}

TEST_F(WorkflowSettings, RecognitionChoicesAreStoredAtClose)
{
    ASSERT_TRUE(workflow->StartUp());
    EXPECT_EQ(workflow->Options().ocr.Mode, TOcrMode::Auto);
    EXPECT_FALSE(workflow->Options().ocr.KeepEmbeddedLayer);
    ASSERT_TRUE(workflow->SetOcrMode(TOcrMode::Always));
    workflow->SetOcrLanguages(QStringLiteral("pol+eng"));
    workflow->StoreSettings(AppStorage());
    // Stored as a lower-case word; reading accepts other cases, as the NEVER case above shows.
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("ocr"), QString()), QStringLiteral("always"));
    AppStorage().WriteBoolean(QStringLiteral("ocrkeeplayer"), true);
    bool firstRun = true;
    auto next = NextStart(firstRun);
    EXPECT_EQ(next->Options().ocr.Mode, TOcrMode::Always);
    EXPECT_EQ(next->Options().ocr.Languages, QStringLiteral("pol+eng"));
    EXPECT_TRUE(next->Options().ocr.KeepEmbeddedLayer);
}

TEST_F(WorkflowSettings, ProfileIsKeptOnlyWhenItsFileExists)
{
    ASSERT_TRUE(workflow->StartUp());
    AppStorage().Write(SettingsKeys::CurrentProfile, QStringLiteral("Bank A"));
    bool firstRun = true;
    EXPECT_TRUE(NextStart(firstRun)->Options().currentProfile.isEmpty()) << "no Bank A.csvmap yet";

    // An empty file is enough: its existence is what counts at start, not its content.
    QFile profile(workflow->ProfilesFolder() + QStringLiteral("Bank A.csvmap"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.close();
    // The stored name survived the start that ignored it, otherwise it could not be picked up now.
    auto next = NextStart(firstRun);
    EXPECT_EQ(next->Options().currentProfile, QStringLiteral("Bank A"));

    // Choosing [auto] makes StoreSettings remove the key left from Bank A, so the next start has
    // no profile to look for.
    next->SetCurrentProfile(QStringLiteral("[auto]"));
    next->StoreSettings(AppStorage());
    EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("CurrentProfile")));
}

TEST_F(WorkflowSettings, MissingLoadAndSavePathsAreIgnored)
{
    ASSERT_TRUE(workflow->StartUp());
    AppStorage().Write(SettingsKeys::LoadPath, QStringLiteral("/nonexistent/in.pdf"));
    AppStorage().Write(SettingsKeys::SavePath, QStringLiteral("/nonexistent/out.csv"));
    TEnvGuard homeEnv;
    QTemporaryDir userHome;
    ASSERT_TRUE(userHome.isValid());
    ASSERT_TRUE(QDir(userHome.path()).mkdir(QStringLiteral("Downloads")));
    // The fallback folder is Downloads below the home folder, so HOME is redirected to make the
    // result independent of the machine.
    homeEnv.Set("HOME", userHome.path().toUtf8());

    bool firstRun = true;
    auto next = NextStart(firstRun);
    EXPECT_TRUE(next->SavePath().isEmpty());
    const TOpenProposal open = next->ProposeOpenDialog(QString());
    EXPECT_EQ(open.folder, QDir(userHome.path()).filePath(QStringLiteral("Downloads")));
    EXPECT_TRUE(open.fileName.isEmpty());
}

TEST_F(WorkflowSettings, AnEmptyFileBoxStoresAnEmptyLoadPath)
{
    ASSERT_TRUE(workflow->StartUp());
    // An earlier path is stored first, so the empty box has to overwrite it and not merely skip
    // the key.
    AppStorage().Write(SettingsKeys::LoadPath, PdfFixture("statement.pdf"));
    workflow->SetFileName(QString());
    workflow->StoreSettings(AppStorage());
    EXPECT_EQ(AppStorage().Read(SettingsKeys::LoadPath), QString());
}

} // namespace
