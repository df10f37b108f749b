#pragma once
// TfmMain: the converter's window. A thin view over TConverterWorkflow
// (app/converterworkflow.h): the controls show the workflow's options and
// rows and forward the user's actions; the workflow tells the window what
// changed through IConverterWorkflowListener.
//
// Dialogs, message boxes and the browser go through TMainWindowServices so
// that tests can answer them; the defaults are the platform's dialogs.
//
// A statement is parsed on a worker thread while the window's event loop
// runs (TConverterWorkflow::SetParsesInBackground), so the window takes
// input throughout. While a parse runs, every action that would clear or
// reload the grid is disabled, and the status bar shows the file, "page n
// of N" and a Cancel button (Escape does the same): cancelling puts back
// what the grid held before the load. A close request made during a parse
// is carried out when the parse ends.
//
// The implementation is split by concern:
//   mainwindow.cpp            creation, closing, the listener, load and convert
//   mainwindow_layout.cpp     building the controls
//   mainwindow_options.cpp    option controls and their handlers
//   mainwindow_mapping.cpp    the mapping page and its tables
//   mainwindow_accounts.cpp   the "Map Accounts:" panel
//   mainwindow_menus.cpp      menus, About, the update check, languages
//   mainwindow_translate.cpp  ITranslatable and the help hints
//   mainwindow_grid.cpp       the grid's model
//   mainwindow_totals.cpp     the totals under the grid
//   mainwindow_preview.cpp    the page preview beside the grid
//   mainwindow_files.cpp      several statements: file column, removal, drops, recent files

#include "app/converterworkflow.h"
#include "app/hinthelper.h"
#include "app/workflowlistener.h"
#include "gui/firstnotice.h"
#include "gui/guimessages.h"
#include "gui/qtclipboard.h"
#include "i18n/translatable.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QModelIndex;
class QPoint;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QShortcut;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class TMappingTableModel;
class TPagePreview;
class TTransactionGridModel;

// Chooses the files to open: answers the chosen paths, empty when cancelled.
using TOpenFilesChooser
    = std::function<QStringList(const TOpenProposal& proposal, const QString& title, const QString& filter)>;
// Chooses the output file; nothing when cancelled.
using TSaveFileDialog = std::function<std::optional<QString>(
    const TSaveProposal& proposal, const QString& title, const QString& filter)>;

// What the window uses of the world outside; every member may be left empty
// for the platform's default.
struct TMainWindowServices {
    IUserMessages* messages = nullptr; // not owned; default: message boxes
    TOpenFilesChooser chooseOpenFiles; // default: QFileDialog
    TSaveFileDialog chooseSaveFile; // default: QFileDialog, asking before overwriting
    TUrlOpener openUrl; // addresses and documents; default: the desktop
    TPDFPasswordCallback askPassword; // protected PDFs; default: a password box
    // Read the settings at creation and write them at close (off in tests
    // that must not touch the user's settings files).
    bool useSettings = true;
    // On the first idle moment: the first-run notice and the open dialog.
    bool interactive = true;
    // Whether addresses and folders can be opened at all (a browser or file
    // manager is there to take them); default: asks the desktop. Menu items
    // that would open something are disabled without one.
    std::function<bool()> hasLauncher;
    // Language > "Add/Edit translation...": the editor over the current
    // language; answers the language to show. Default: the editor window.
    std::function<QString(const QString& language)> editTranslation;
};

class TfmMain : public QMainWindow, public ITranslatable, private IConverterWorkflowListener {
    Q_OBJECT
public:
    explicit TfmMain(TMainWindowServices services = {}, QWidget* parent = nullptr);
    ~TfmMain() override;

    TConverterWorkflow& Workflow() { return *FWorkflow; }

    // Browse: the open dialog, then the chosen files into a cleared grid.
    void Browse();
    // Convert: the ticked rows through the save dialog (or the clipboard).
    void Convert();
    // Files added to the loaded set (dropped on the window).
    void AddFiles(const QStringList& files);
    // Files named on the command line, loaded into one grid.
    void LoadFromCommandLine(const QStringList& files);
    // The help panel (see THintHelper::SetHint); answers the found hint.
    QString SetHint(const QString& s, bool AsIs);

    // ITranslatable
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;
    QString GetTranslateSectionName() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // IConverterWorkflowListener
    void RowsAboutToBeReset() override;
    void RowsReset() override;
    void RowsChanged(int first, int last) override;
    void BalanceChecksChanged() override;
    void AccountMappingCleared() override;
    void AccountSlotsAdded(const std::vector<TAccountSlot>& added) override;
    void MappingTablesChanged() override;
    void FileLoaded(const QString& path) override;
    void OptionsChanged() override;
    void BusyChanged(bool busy) override;
    void OpenDocument(const QString& path) override;

    // mainwindow.cpp
    void StartUp();
    void FirstIdle();
    void ParseProgress(int stage, const QString& text);
    void StoreSettings();
    QString FileBoxPath() const;
    void FileBoxEnter();
    void UpdateSelectionPanel();
    // The balance check lines of the loaded statements, under the grid.
    void ShowBalanceChecks();
    void GridDoubleClicked(const QModelIndex& index);
    std::vector<int> SelectedRows() const;
    void CheckSelected(bool ticked);
    void ChangeSelectedSigns();
    void FitColumns();

    // mainwindow_files.cpp
    void ShowFileColumn();
    void RemoveStatementOfRow(int row);
    void FillRecentMenu();
    void GridContextMenu(const QPoint& at);
    void AddGridMenuItems(QMenu& menu, const QModelIndex& index);
    void ShowRefusedEdit(const QModelIndex& index, const QString& why);

    // mainwindow_preview.cpp
    QSplitter* BuildPreview(QWidget* parent);
    void UpdatePreview();
    void PreviewRowClicked(int row);
    void SetPreviewBelow(bool below);
    void SetPreviewShown(bool shown);

    // mainwindow_totals.cpp
    QLabel* BuildTotals(QWidget* parent);
    void ShowTotals();
    void TotalsLinkActivated(const QString& link);

    // mainwindow_layout.cpp
    void BuildControls();
    QWidget* BuildFileBar();
    QWidget* BuildGridPage();
    QWidget* BuildGridOptions();
    QWidget* BuildOutputColumn();
    QWidget* BuildOutputSettings(QWidget* parent);
    QWidget* BuildConvertPanel(QWidget* parent);
    QWidget* BuildHelpPanel();
    void FitOutputColumn(QScrollArea* scroll);
    void ConnectControls();

    // mainwindow_options.cpp
    void ShowOptions();
    void InputDateFormatChanged(int index);
    void PDFLibraryChanged(int index);
    void OcrChanged(bool on);
    void YearChanged(int year);
    void ShowDatesChanged(int index);
    void TargetClicked(int target);
    void NameOptionClicked();
    void SetPlaceholderShown(bool shown);

    // mainwindow_mapping.cpp
    QWidget* BuildMappingPage();
    void ReloadMappingTables();
    void ApplyMappingHeights();
    void RememberMappingHeights();
    void FocusChanged(QWidget* old, QWidget* now);
    bool MappingTableKey(QTableView* view, QKeyEvent* key, QWidget* editor = nullptr);

    // mainwindow_accounts.cpp
    void AddAccountGroup(const TAccountSlot& slot);

    // mainwindow_menus.cpp
    void BuildMenus();
    void FillLanguageMenu();
    // Items that cannot work here (no address configured, nothing to open
    // addresses with) are disabled and say why in their tool tip.
    void UpdateMenuStates();
    bool HasLauncher() const;
    void ShowAbout();
    void CheckForUpdates();
    void OpenMappingFolder();
    void EditTranslation();
    void SubmitTranslation();

    // mainwindow_translate.cpp
    void ApplyTexts();
    void ApplyMenuTexts();
    void ApplyOutputTexts();
    // The caption of target `target`: its translation, else its own name.
    QString TargetCaption(int target) const;
    bool ShowHintFor(QWidget* widget, const QPoint& globalPos);
    QString OpenDialogFilter() const;

    TMainWindowServices FServices;
    TGuiMessages FGuiMessages;
    TQtClipboard FClipboard;
    std::unique_ptr<TConverterWorkflow> FWorkflow;
    TTransactionGridModel* FGridModel = nullptr;
    THintTexts FHintTexts;

    bool FFirstTime = false;
    bool FFirstTimeRun = false;
    bool FBusy = false;
    bool FCloseWhenIdle = false;
    bool FPlaceholderShown = false;
    bool FUpdatingControls = false;
    bool FShownOnce = false;
    // What the help panel shows, so that a new language shows it anew.
    QString FHintName;
    bool FHintAsIs = false;

    // The texts the language file may replace (English layout texts).
    struct TTexts {
        QString Browse = QStringLiteral("Browse");
        QString Transactions = QStringLiteral("Transactions");
        QString Mapping = QStringLiteral("Payee and Category Mapping");
        QString MenuFile = QStringLiteral("File");
        QString Load = QStringLiteral("Load...");
        QString Save = QStringLiteral("Save...");
        QString Exit = QStringLiteral("Exit");
        QString MenuLanguage = QStringLiteral("Language");
        QString AddTranslation = QStringLiteral("Add/Edit translation...");
        QString SubmitTranslation = QStringLiteral("Submit selected translation");
        QString Help = QStringLiteral("Help");
        QString About = QStringLiteral("About");
        QString OnlineHelp = QStringLiteral("Online Help");
        QString CheckForUpdates = QStringLiteral("Check For Updates...");
        QString OpenTitle = QStringLiteral("Select a transaction file(s)");
        QString SaveTitle = QStringLiteral("Save data to...");
        QString AllFiles = QStringLiteral("All Files");
        QString OpenAfterSave = QStringLiteral("Open After Save");
        QString ChangeSigns = QStringLiteral("Change + / -");
        QString Placeholder = QStringLiteral("Type a file name here or browse and load...");
        QString InputDates = QStringLiteral("Input Dates:");
        QString Year = QStringLiteral("Set year if missing:");
        QString Duplicate = QStringLiteral("Duplicate Name as Memo when missing");
        QString Convert = QStringLiteral("Convert");
        QString OpenMappingFolder = QStringLiteral("Open Mapping Folder");
        QString MapAccounts = QStringLiteral("Map Accounts:");
        QString AccountName = QStringLiteral("Account Name:");
        QString AccountType = QStringLiteral("Account Type:");
        QString Target = QStringLiteral("Target");
        QString DateFormat = QStringLiteral("Date Format:");
        QString SwitchPayeeMemo = QStringLiteral("Switch Payee and Memo");
        QString PDFLibrary = QStringLiteral("PDF Library:");
        QString Check = QStringLiteral("Check");
        QString Uncheck = QStringLiteral("Uncheck");
        QString OpenFolder = QStringLiteral("Open Folder");
        QString Cancel = QStringLiteral("Cancel");
        QString RecentFiles = QStringLiteral("Recent Files");
        QString RemoveStatement = QStringLiteral("Remove statement %1");
        QString EditCell = QStringLiteral("Edit");
        QString Undo = QStringLiteral("Undo");
        QString PagePreview = QStringLiteral("Page preview");
        QString PreviewBelow = QStringLiteral("Below the grid");
        QString ReadScanned = QStringLiteral("Read scanned pages");
        QString ReadScannedTip = QStringLiteral("Pages without a usable text layer are read from their image (OCR)");
        QString Redo = QStringLiteral("Redo");
        // By target number; an empty text keeps the target's own name.
        QStringList TargetNames;
    } FTexts;

    // Controls, named as the hints and the translation know them.
    QLineEdit* edFileName = nullptr;
    QPushButton* btReadFile = nullptr;
    QTabWidget* pcMain = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsPayeeMapping = nullptr;
    QTableView* lvImport = nullptr;
    QWidget* SelectedPanel = nullptr;
    QPushButton* btCheck = nullptr;
    QPushButton* btUncheck = nullptr;
    QPushButton* btAmountSign = nullptr;
    QComboBox* ShowDates = nullptr;
    QPushButton* btSave = nullptr;
    QLabel* laInputDateFormat = nullptr;
    QComboBox* cbInputDateFormat = nullptr;
    QLabel* laYear = nullptr;
    QSpinBox* edYear = nullptr;
    QLabel* laPDFLibrary = nullptr;
    QComboBox* PDFLibrary = nullptr;
    // Beside the engine: read pages without a usable text layer from their
    // image (unticked: never).
    QCheckBox* cbOcr = nullptr;
    QCheckBox* SwitchPayeeMemo = nullptr;
    QGroupBox* rgCSVTarget = nullptr;
    QButtonGroup* FTargetButtons = nullptr;
    QLabel* laOutputDateFormat = nullptr;
    QComboBox* edOutputCSVDateFormat = nullptr;
    QCheckBox* DuplicatePayeeMemo = nullptr;
    QCheckBox* OpenAfterSave = nullptr;
    QLabel* laHelpHint = nullptr;
    QLabel* laBalanceCheck = nullptr;
    QLabel* laTotals = nullptr;
    QSplitter* FGridSplitter = nullptr;
    TPagePreview* FPreview = nullptr;
    QCheckBox* cbPreview = nullptr;
    QPushButton* btHint = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FProgressText = nullptr;
    QPushButton* btCancelParse = nullptr;
    QShortcut* FCancelShortcut = nullptr;

    // The account mapping panel.
    QVBoxLayout* FAccountLayout = nullptr;
    QLabel* AccountMappingLabel = nullptr;
    QList<QWidget*> FAccountGroups;

    // The mapping page.
    QSplitter* FMappingSplitter = nullptr;
    QTableView* PayeeMapping = nullptr;
    QTableView* PayeeCategoryMapping = nullptr;
    QTableView* CategoryMapping = nullptr;
    TMappingTableModel* FPayeeModel = nullptr;
    TMappingTableModel* FPayeeCategoryModel = nullptr;
    TMappingTableModel* FCategoryModel = nullptr;
    QLabel* laMappingNote = nullptr;

    // Menus.
    QMenu* mnFile = nullptr;
    QAction* mnLoad = nullptr;
    QAction* mnSave = nullptr;
    QMenu* mnRecent = nullptr;
    QAction* FUndo = nullptr;
    QAction* FRedo = nullptr;
    QAction* mnOpenMappingFolder = nullptr;
    QAction* mnExit = nullptr;
    QMenu* mnLanguage = nullptr;
    QAction* mnAddTranslation = nullptr;
    QAction* mnSubmitTranslation = nullptr;
    QAction* FLanguageSeparator = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnOnlineHelp = nullptr;
    QAction* mnCheckForUpdates = nullptr;
    QAction* mnAbout = nullptr;
};
