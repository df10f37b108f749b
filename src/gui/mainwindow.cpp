// The main window: creation, closing, the workflow's notifications, loading
// and converting.

#include "gui/mainwindow.h"

#include "app/myapp.h"
#include "app/storage.h"
#include "gui/mainwindow_grid.h"
#include "i18n/translator.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// "(label)|pattern|label|pattern" filters become Qt's "label (patterns)"
// lines; the patterns also match lower-case names, since the file system
// compares case.
QString QtFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(u'|', Qt::SkipEmptyParts);
    QStringList lines;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts.at(i).trimmed();
        if (label.startsWith(u'(') && label.endsWith(u')') && label.count(u'(') == 1)
            label = label.mid(1, label.size() - 2);
        const QString pattern = parts.at(i + 1);
        QStringList patterns { pattern };
        if (pattern.toLower() != pattern)
            patterns << pattern.toLower();
        lines << label + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return lines.join(QStringLiteral(";;"));
}

QStringList PlatformOpenFiles(
    QWidget* parent, const TOpenProposal& proposal, const QString& title, const QString& filter)
{
    const QString start = QDir(proposal.folder).filePath(proposal.fileName);
    return QFileDialog::getOpenFileNames(parent, title, start, QtFilter(filter));
}

// "PDF Password:" under the product's name, the typed text hidden.
std::optional<QString> PlatformPassword(QWidget* parent, const QString& fileName)
{
    bool ok = false;
    const QString title = MessageBoxTitle(QFileInfo(fileName).fileName());
    const QString password = QInputDialog::getText(
        parent, title, QStringLiteral("PDF Password:"), QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return password;
}

std::optional<QString> PlatformSaveFile(
    QWidget* parent, const TSaveProposal& proposal, const QString& title, const QString& filter)
{
    const QString start = QDir(proposal.folder).filePath(proposal.fileName);
    const QString chosen = QFileDialog::getSaveFileName(parent, title, start, QtFilter(filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

// How soon the first idle moment looks again while a parse runs.
constexpr int kFirstIdleRetryMs = 100;
// A column fitted to its contents is never wider than this share of the
// grid, so one long description cannot push the others out of view.
constexpr double kColumnMaxShare = 0.4;
constexpr int kColumnMinCap = 200;

} // namespace

TfmMain::TfmMain(TMainWindowServices services, QWidget* parent)
    : QMainWindow(parent)
    , FServices(std::move(services))
    , FGuiMessages(this)
{
    setObjectName(QStringLiteral("TfmMain"));
    if (!FServices.openUrl)
        FServices.openUrl = SystemUrlOpener();
    IUserMessages& messages = FServices.messages ? *FServices.messages : FGuiMessages;
    FGuiMessages.SetFolderOpener([this](const QUrl& folder) {
        if (HasLauncher())
            FServices.openUrl(folder);
    });
    FWorkflow = std::make_unique<TConverterWorkflow>(messages);
    FWorkflow->SetListener(this);
    FWorkflow->SetClipboard(&FClipboard);
    if (FServices.askPassword)
        FWorkflow->SetPasswordCallback(FServices.askPassword);
    else
        FWorkflow->SetPasswordCallback([this](const QString& file) { return PlatformPassword(this, file); });
    FWorkflow->SetProgressCallback([this](int stage, const QString& text) { ParseProgress(stage, text); });
    FWorkflow->SetParsesInBackground(true);
    FGridModel = new TTransactionGridModel(*FWorkflow, this);

    setAcceptDrops(true);
    BuildControls();
    BuildMenus();
    ConnectControls();
    StartUp();
}

TfmMain::~TfmMain()
{
    // Hiding the widgets below this destructor moves the focus; the slot must
    // not run on a window that is half destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    Translator().RemoveForm(this);
    FWorkflow->SetListener(nullptr);
    // The models ask the workflow for rows until it goes; detach them first.
    // A mapping table's open cell editor would otherwise hand its text to a
    // table that is gone when the window's widgets close.
    lvImport->setModel(nullptr);
    for (QTableView* view : { PayeeMapping, PayeeCategoryMapping, CategoryMapping })
        view->setModel(nullptr);
}

// The non-visual creation steps run in the workflow; the window then shows
// what they restored and translates itself.
void TfmMain::StartUp()
{
    setWindowTitle(MyApp().Caption());
    if (FServices.useSettings) {
        FFirstTimeRun = FWorkflow->StartUp();
        const QString language = FWorkflow->StoredLanguage();
        if (!language.isEmpty() && language.compare(Translator().Language(), Qt::CaseInsensitive) != 0)
            Translator().SetLanguage(language);
        const QString company = CompanyStorage().StorageFolder();
        if (!company.isEmpty())
            Translator().AddTranslationPath(company);
    } else {
        // Without settings files every option takes its default.
        const TStorage none;
        FWorkflow->ReadSettings(none, QString());
    }
    Translator().Translate(this);
    ShowOptions();
    ApplyMappingHeights();
    pcMain->setCurrentWidget(tsGrid);
    // The translation may have put the placeholder in already: it stays.
    SetPlaceholderShown(FPlaceholderShown || edFileName->text().trimmed().isEmpty());
    const TWindowState& state = FWorkflow->WindowState();
    if (state.placed && state.width > 0 && state.height > 0)
        setGeometry(state.left, state.top, state.width, state.height);
    if (state.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    SetHint(QString(), false);
    UpdateMenuStates();
    FillRecentMenu();
    ShowFileColumn();
    SetPreviewBelow(state.previewBelow);
    SetPreviewShown(state.previewShown);
    if (FServices.interactive) {
        FFirstTime = true;
        QTimer::singleShot(0, this, &TfmMain::FirstIdle);
    }
}

void TfmMain::FirstIdle()
{
    if (!FFirstTime)
        return;
    // Files of the command line may still be parsing: wait for the end.
    if (FBusy) {
        QTimer::singleShot(kFirstIdleRetryMs, this, &TfmMain::FirstIdle);
        return;
    }
    FFirstTime = false;
    if (FFirstTimeRun)
        TConverterFirstNotice::Show(this);
    if (FPlaceholderShown || edFileName->text().trimmed().isEmpty())
        Browse();
}

void TfmMain::LoadFromCommandLine(const QStringList& files)
{
    if (files.isEmpty())
        return;
    FWorkflow->AppendFiles(files);
    ShowOptions();
}

// The parse itself runs on a worker thread; between files pending events
// run here. The grid stays usable and the actions that would reload it are
// disabled (BusyChanged).
void TfmMain::ParseProgress(int stage, const QString& text)
{
    if (stage == kWorkflowStagePage) {
        // Told from the event loop that runs during the parse.
        FProgressText->setText(QFileInfo(FWorkflow->Options().fileName).fileName() + QStringLiteral(": ") + text);
        // The bar moves with the pages read.
        FProgress->setRange(0, FWorkflow->ParsePageCount());
        FProgress->setValue(FWorkflow->ParsePage());
        return;
    }
    if (stage == kWorkflowStageNextFile && FProgressText)
        FProgressText->setText(QFileInfo(text).fileName());
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TfmMain::Browse()
{
    if (FBusy)
        return;
    const QString boxText = FPlaceholderShown ? QString() : edFileName->text().trimmed();
    const TOpenProposal proposal = FWorkflow->ProposeOpenDialog(boxText);
    const QString filter = OpenDialogFilter();
    const QStringList files = FServices.chooseOpenFiles
        ? FServices.chooseOpenFiles(proposal, FTexts.OpenTitle, filter)
        : PlatformOpenFiles(this, proposal, FTexts.OpenTitle, filter);
    if (files.isEmpty())
        return;
    FWorkflow->LoadFiles(files);
    ShowOptions();
}

void TfmMain::FileBoxEnter()
{
    if (FBusy || FPlaceholderShown)
        return;
    if (!FWorkflow->EnterFileName(edFileName->text()))
        Browse();
}

void TfmMain::Convert()
{
    if (FBusy)
        return;
    FWorkflow->SetOutputDateFormat(edOutputCSVDateFormat->currentText());
    FWorkflow->Convert([this](const TSaveProposal& proposal) -> std::optional<QString> {
        if (FServices.chooseSaveFile)
            return FServices.chooseSaveFile(proposal, FTexts.SaveTitle, proposal.filter);
        return PlatformSaveFile(this, proposal, FTexts.SaveTitle, proposal.filter);
    });
}

QString TfmMain::FileBoxPath() const
{
    return FPlaceholderShown ? QString() : edFileName->text().trimmed();
}

// The file box shows its placeholder until the user goes there, so the
// first control to have the focus is "Browse" (the controls are visible
// only now, and a hidden control cannot take the focus).
void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FShownOnce) {
        FShownOnce = true;
        btReadFile->setFocus(Qt::OtherFocusReason);
    }
}

// --- Closing ---------------------------------------------------------------

void TfmMain::closeEvent(QCloseEvent* event)
{
    // The parse still uses the workflow: close as soon as it ends.
    if (FBusy) {
        FCloseWhenIdle = true;
        event->ignore();
        return;
    }
    StoreSettings();
    event->accept();
}

void TfmMain::StoreSettings()
{
    if (!FServices.useSettings)
        return;
    FWorkflow->SetFileName(FileBoxPath());
    FWorkflow->SetOutputDateFormat(edOutputCSVDateFormat->currentText());
    TWindowState& state = FWorkflow->WindowState();
    const QRect g = normalGeometry();
    state.placed = true;
    state.top = g.top();
    state.left = g.left();
    state.width = g.width();
    state.height = g.height();
    state.maximized = isMaximized();
    RememberMappingHeights();
    FWorkflow->StoreSettings(AppStorage());
}

// --- What the workflow tells the window -------------------------------------

void TfmMain::RowsAboutToBeReset()
{
    FGridModel->BeginRowsReset();
}

void TfmMain::RowsReset()
{
    FGridModel->EndRowsReset();
    ShowFileColumn();
    FitColumns();
    UpdateSelectionPanel();
    ShowBalanceChecks();
}

void TfmMain::BalanceChecksChanged()
{
    ShowBalanceChecks();
}

void TfmMain::ShowBalanceChecks()
{
    const QStringList& lines = FWorkflow->BalanceChecks();
    laBalanceCheck->setText(lines.join(QLatin1Char('\n')));
    laBalanceCheck->setVisible(!lines.isEmpty());
    ShowTotals();
}

void TfmMain::RowsChanged(int first, int last)
{
    FGridModel->NotifyRowsChanged(first, last);
}

void TfmMain::FileLoaded(const QString& path)
{
    Q_UNUSED(path);
    SetHint(QString(), true);
    ShowBalanceChecks();
}

void TfmMain::OptionsChanged()
{
    ShowOptions();
}

void TfmMain::BusyChanged(bool busy)
{
    FBusy = busy;
    // Everything that would clear or reload the rows waits for the parse;
    // ticking, signs and sorting stay available.
    const QList<QWidget*> reloading { edFileName, btReadFile, btSave, cbInputDateFormat, PDFLibrary, cbOcr, edYear,
        SwitchPayeeMemo, DuplicatePayeeMemo, ShowDates };
    for (QWidget* w : reloading)
        w->setEnabled(!busy);
    for (QAction* a : { mnLoad, mnSave })
        a->setEnabled(!busy);
    FProgress->setVisible(busy);
    FProgressText->setVisible(busy);
    btCancelParse->setVisible(busy);
    FCancelShortcut->setEnabled(busy);
    if (busy) {
        // Busy without a page count until the first page is told.
        FProgress->setRange(0, 0);
        FProgressText->setText(QFileInfo(FWorkflow->Options().fileName).fileName());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
        if (FCloseWhenIdle)
            QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TfmMain::OpenDocument(const QString& path)
{
    FServices.openUrl(QUrl::fromLocalFile(path));
}

// --- The grid ---------------------------------------------------------------

void TfmMain::FitColumns()
{
    if (FWorkflow->RowCount() == 0)
        return;
    lvImport->resizeColumnsToContents();
    const int cap = std::max(kColumnMinCap, int(lvImport->viewport()->width() * kColumnMaxShare));
    QHeaderView* header = lvImport->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->sectionSize(c) > cap)
            header->resizeSection(c, cap);
    }
}

std::vector<int> TfmMain::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : lvImport->selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

void TfmMain::UpdateSelectionPanel()
{
    SelectedPanel->setVisible(lvImport->selectionModel()->hasSelection());
}

void TfmMain::GridDoubleClicked(const QModelIndex& index)
{
    if (index.isValid())
        FWorkflow->FlipSign(index.row());
}

void TfmMain::CheckSelected(bool ticked)
{
    FWorkflow->SetTicked(SelectedRows(), ticked);
}

void TfmMain::ChangeSelectedSigns()
{
    FWorkflow->ChangeSigns(SelectedRows());
}
