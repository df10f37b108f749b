// Building the main window's controls: the file bar, the grid page with its
// options, the output column on the right and the help panel.

#include "gui/mainwindow.h"

#include "gui/mainwindow_grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QAction>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window's size on a first start, before any size was stored.
constexpr int kDefaultWidth = 1100;
constexpr int kDefaultHeight = 680;
// The right-hand column of output settings: wide enough for the target
// names and the account groups.
constexpr int kOutputColumnWidth = 260;
// The help panel shows a hint of up to three lines.
constexpr int kHelpPanelLines = 3;

template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

void TfmMain::BuildControls()
{
    resize(kDefaultWidth, kDefaultHeight);
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildFileBar());
    pcMain = Named(new QTabWidget(central), "pcMain");
    tsGrid = BuildGridPage();
    tsPayeeMapping = BuildMappingPage();
    pcMain->addTab(tsGrid, FTexts.Transactions);
    pcMain->addTab(tsPayeeMapping, FTexts.Mapping);
    left->addWidget(pcMain, 1);
    left->addWidget(BuildHelpPanel());
    columns->addLayout(left, 1);
    columns->addWidget(BuildOutputColumn());
    setCentralWidget(central);

    FProgressText = Named(new QLabel(this), "laParseProgress");
    FProgress = Named(new QProgressBar(this), "ParseProgress");
    FProgress->setRange(0, 0); // until the parse tells its pages
    FProgress->setMaximumWidth(160);
    btCancelParse = Named(new QPushButton(FTexts.Cancel, this), "btCancelParse");
    statusBar()->addWidget(FProgressText);
    statusBar()->addWidget(FProgress);
    statusBar()->addWidget(btCancelParse);
    FProgress->hide();
    FProgressText->hide();
    btCancelParse->hide();
    // Escape cancels a parse wherever the focus is in the window; the key
    // is free otherwise (an open cell editor or dialog takes it first).
    FCancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    FCancelShortcut->setContext(Qt::WindowShortcut);
    FCancelShortcut->setEnabled(false);
}

QWidget* TfmMain::BuildFileBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    edFileName = Named(new QLineEdit(bar), "edFileName");
    btReadFile = Named(new QPushButton(FTexts.Browse, bar), "btReadFile");
    row->addWidget(edFileName, 1);
    row->addWidget(btReadFile);
    return bar;
}

QWidget* TfmMain::BuildGridPage()
{
    auto* page = Named(new QWidget(this), "tsGrid");
    auto* box = new QVBoxLayout(page);
    lvImport = Named(new QTableView(page), "lvImport");
    lvImport->setModel(FGridModel);
    lvImport->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvImport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // F2 (or the grid's menu) corrects a cell; a double click turns the
    // amount's sign, as it always has.
    lvImport->setEditTriggers(QAbstractItemView::EditKeyPressed);
    lvImport->setAlternatingRowColors(true);
    lvImport->setWordWrap(false);
    // A long description is cut with "..." (its whole text is the cell's
    // tool tip) rather than pushing the other columns off screen.
    lvImport->setTextElideMode(Qt::ElideRight);
    lvImport->verticalHeader()->hide();
    lvImport->verticalHeader()->setDefaultSectionSize(lvImport->fontMetrics().height() + 6);
    // The wheel scrolls one line per notch.
    lvImport->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lvImport->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    lvImport->horizontalHeader()->setSortIndicatorShown(true);
    lvImport->horizontalHeader()->setSectionsClickable(true);
    lvImport->setSortingEnabled(true);
    lvImport->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvImport, &QWidget::customContextMenuRequested, this, &TfmMain::GridContextMenu);
    connect(FGridModel, &TTransactionGridModel::EditRefused, this, &TfmMain::ShowRefusedEdit);
    // Undo and redo belong to the grid's page: the mapping tables' editors
    // keep their own.
    FUndo = new QAction(FTexts.Undo, page);
    FUndo->setObjectName(QStringLiteral("acUndo"));
    FUndo->setShortcut(QKeySequence::Undo);
    FUndo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(FUndo, &QAction::triggered, this, [this] { FWorkflow->Undo(); });
    FRedo = new QAction(FTexts.Redo, page);
    FRedo->setObjectName(QStringLiteral("acRedo"));
    // Ctrl+Y everywhere, besides the platform's own (Ctrl+Shift+Z); a key
    // listed twice would make both ambiguous.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
    FRedo->setShortcuts(redoKeys);
    FRedo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(FRedo, &QAction::triggered, this, [this] { FWorkflow->Redo(); });
    page->addAction(FUndo);
    page->addAction(FRedo);
    box->addWidget(BuildPreview(page), 1);

    // One line per loaded statement: its printed balances against the rows
    // found, so a dropped or mis-signed row shows before anything is written.
    laBalanceCheck = Named(new QLabel(page), "laBalanceCheck");
    laBalanceCheck->setTextFormat(Qt::PlainText);
    laBalanceCheck->setWordWrap(true);
    laBalanceCheck->setTextInteractionFlags(Qt::TextSelectableByMouse);
    laBalanceCheck->hide();
    box->addWidget(laBalanceCheck);
    box->addWidget(BuildTotals(page));

    SelectedPanel = Named(new QWidget(page), "SelectedPanel");
    auto* actions = new QHBoxLayout(SelectedPanel);
    actions->setContentsMargins(0, 0, 0, 0);
    btCheck = Named(new QPushButton(FTexts.Check, SelectedPanel), "btCheck");
    btUncheck = Named(new QPushButton(FTexts.Uncheck, SelectedPanel), "btUncheck");
    btAmountSign = Named(new QPushButton(FTexts.ChangeSigns, SelectedPanel), "btAmountSign");
    actions->addWidget(btCheck);
    actions->addWidget(btUncheck);
    actions->addWidget(btAmountSign);
    actions->addStretch(1);
    cbPreview = Named(new QCheckBox(FTexts.PagePreview, SelectedPanel), "cbPreview");
    cbPreview->setChecked(true);
    actions->addWidget(cbPreview);
    SelectedPanel->hide();
    box->addWidget(SelectedPanel);
    box->addWidget(BuildGridOptions());
    return page;
}

QWidget* TfmMain::BuildGridOptions()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    ShowDates = Named(new QComboBox(bar), "ShowDates");
    ShowDates->addItems(TConverterWorkflow::ShowDateFormats());
    laInputDateFormat = new QLabel(FTexts.InputDates, bar);
    cbInputDateFormat = Named(new QComboBox(bar), "cbInputDateFormat");
    cbInputDateFormat->addItems(TConverterWorkflow::InputDateFormats());
    laYear = new QLabel(FTexts.Year, bar);
    edYear = Named(new QSpinBox(bar), "edYear");
    edYear->setRange(TConverterWorkflow::MinYear(), TConverterWorkflow::MaxYear());
    edYear->setKeyboardTracking(false); // one change per typed year, not per digit
    laPDFLibrary = Named(new QLabel(FTexts.PDFLibrary, bar), "laPDFLibrary");
    PDFLibrary = Named(new QComboBox(bar), "PDFLibrary");
    PDFLibrary->addItems(TConverterWorkflow::PDFLibraries());
    laInputDateFormat->setBuddy(cbInputDateFormat);
    laYear->setBuddy(edYear);
    laPDFLibrary->setBuddy(PDFLibrary);
    cbOcr = Named(new QCheckBox(QStringLiteral("Read scanned pages"), bar), "cbOcr");
    cbOcr->setToolTip(QStringLiteral("Pages without a usable text layer are read from their image (OCR)"));

    row->addWidget(ShowDates);
    row->addSpacing(12);
    row->addWidget(laInputDateFormat);
    row->addWidget(cbInputDateFormat);
    row->addSpacing(12);
    row->addWidget(laYear);
    row->addWidget(edYear);
    row->addSpacing(12);
    row->addWidget(laPDFLibrary);
    row->addWidget(PDFLibrary);
    row->addWidget(cbOcr);
    row->addStretch(1);
    return bar;
}

// The output column: the settings, which scroll when the account groups
// make them taller than the window, over the panel with "Convert", which
// never scrolls, so it stays in view at every window size.
QWidget* TfmMain::BuildOutputColumn()
{
    auto* column = Named(new QWidget(this), "OutputColumn");
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    auto* scroll = Named(new QScrollArea(column), "OutputPanel");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The area itself is no control: Tab goes straight to the first one
    // inside it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(BuildOutputSettings(scroll));
    // Never narrower than its texts (which a translation may lengthen); the
    // account groups scroll downwards only.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->addWidget(scroll, 1);
    box->addWidget(BuildConvertPanel(column));
    FitOutputColumn(scroll);
    return column;
}

QWidget* TfmMain::BuildOutputSettings(QWidget* parent)
{
    auto* settings = new QWidget(parent);
    auto* box = new QVBoxLayout(settings);
    box->setContentsMargins(0, 0, 4, 0);

    // The account mapping panel stacks its groups here (mainwindow_accounts).
    FAccountLayout = new QVBoxLayout;
    box->addLayout(FAccountLayout);

    rgCSVTarget = Named(new QGroupBox(FTexts.Target, settings), "rgCSVTarget");
    auto* targets = new QVBoxLayout(rgCSVTarget);
    FTargetButtons = new QButtonGroup(rgCSVTarget);
    const QStringList names = FWorkflow->TargetNames();
    for (int i = 0; i < names.size(); ++i) {
        auto* button = new QRadioButton(names.at(i), rgCSVTarget);
        button->setObjectName(QStringLiteral("rgCSVTarget%1").arg(i));
        FTargetButtons->addButton(button, i);
        targets->addWidget(button);
    }
    box->addWidget(rgCSVTarget);

    laOutputDateFormat = Named(new QLabel(FTexts.DateFormat, settings), "laOutputDateFormat");
    edOutputCSVDateFormat = Named(new QComboBox(settings), "edOutputCSVDateFormat");
    edOutputCSVDateFormat->setEditable(true);
    edOutputCSVDateFormat->addItems(TConverterWorkflow::OutputDateFormats());
    laOutputDateFormat->setBuddy(edOutputCSVDateFormat);
    box->addWidget(laOutputDateFormat);
    box->addWidget(edOutputCSVDateFormat);

    SwitchPayeeMemo = Named(new QCheckBox(FTexts.SwitchPayeeMemo, settings), "SwitchPayeeMemo");
    SwitchPayeeMemo->setStyleSheet(QStringLiteral("QCheckBox { padding-right: 4px; }"));
    box->addWidget(SwitchPayeeMemo);
    box->addStretch(1);
    return settings;
}

QWidget* TfmMain::BuildConvertPanel(QWidget* parent)
{
    auto* panel = Named(new QWidget(parent), "ConvertPanel");
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 4, 4, 0);
    DuplicatePayeeMemo = Named(new QCheckBox(FTexts.Duplicate, panel), "DuplicatePayeeMemo");
    OpenAfterSave = Named(new QCheckBox(FTexts.OpenAfterSave, panel), "OpenAfterSave");
    for (QCheckBox* c : { DuplicatePayeeMemo, OpenAfterSave }) {
        c->setStyleSheet(QStringLiteral("QCheckBox { padding-right: 4px; }"));
        box->addWidget(c);
    }
    btSave = Named(new QPushButton(FTexts.Convert, panel), "btSave");
    btSave->setMinimumHeight(btSave->sizeHint().height() * 3 / 2);
    box->addWidget(btSave);
    return panel;
}

// The column is as wide as the widest of its settings (plus the scroll
// bar) and of the Convert panel, at least kOutputColumnWidth.
void TfmMain::FitOutputColumn(QScrollArea* scroll)
{
    QWidget* column = scroll->parentWidget();
    const QWidget* panel = column->findChild<QWidget*>(QStringLiteral("ConvertPanel"));
    const int settings = scroll->widget()->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
    column->setFixedWidth(std::max({ kOutputColumnWidth, settings, panel ? panel->sizeHint().width() : 0 }));
}

QWidget* TfmMain::BuildHelpPanel()
{
    auto* panel = Named(new QWidget(this), "HelpPanel");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    laHelpHint = Named(new QLabel(panel), "laHelpHint");
    laHelpHint->setWordWrap(true);
    laHelpHint->setTextFormat(Qt::PlainText);
    laHelpHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    laHelpHint->setMinimumHeight(laHelpHint->fontMetrics().lineSpacing() * kHelpPanelLines);
    btHint = Named(new QPushButton(FTexts.Help, panel), "btHint");
    btHint->hide();
    row->addWidget(laHelpHint, 1);
    row->addWidget(btHint, 0, Qt::AlignTop);
    return panel;
}

void TfmMain::ConnectControls()
{
    connect(btReadFile, &QPushButton::clicked, this, &TfmMain::Browse);
    connect(edFileName, &QLineEdit::returnPressed, this, &TfmMain::FileBoxEnter);
    connect(btSave, &QPushButton::clicked, this, &TfmMain::Convert);
    connect(btCancelParse, &QPushButton::clicked, this, [this] { FWorkflow->CancelParse(); });
    connect(FCancelShortcut, &QShortcut::activated, this, [this] { FWorkflow->CancelParse(); });
    connect(lvImport, &QTableView::doubleClicked, this, &TfmMain::GridDoubleClicked);
    connect(lvImport->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TfmMain::UpdateSelectionPanel);
    connect(lvImport->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfmMain::UpdatePreview);
    connect(FGridModel, &QAbstractItemModel::modelReset, this, &TfmMain::UpdatePreview);
    connect(cbPreview, &QCheckBox::toggled, this, &TfmMain::SetPreviewShown);
    connect(FGridModel, &QAbstractItemModel::modelReset, this, &TfmMain::UpdateSelectionPanel);
    connect(btCheck, &QPushButton::clicked, this, [this] { CheckSelected(true); });
    connect(btUncheck, &QPushButton::clicked, this, [this] { CheckSelected(false); });
    connect(btAmountSign, &QPushButton::clicked, this, &TfmMain::ChangeSelectedSigns);
    connect(cbInputDateFormat, &QComboBox::currentIndexChanged, this, &TfmMain::InputDateFormatChanged);
    connect(PDFLibrary, &QComboBox::currentIndexChanged, this, &TfmMain::PDFLibraryChanged);
    connect(cbOcr, &QCheckBox::toggled, this, &TfmMain::OcrChanged);
    connect(edYear, &QSpinBox::valueChanged, this, &TfmMain::YearChanged);
    connect(ShowDates, &QComboBox::currentIndexChanged, this, &TfmMain::ShowDatesChanged);
    connect(FTargetButtons, &QButtonGroup::idClicked, this, &TfmMain::TargetClicked);
    connect(SwitchPayeeMemo, &QCheckBox::clicked, this, &TfmMain::NameOptionClicked);
    connect(DuplicatePayeeMemo, &QCheckBox::clicked, this, &TfmMain::NameOptionClicked);
    connect(OpenAfterSave, &QCheckBox::clicked, this, [this](bool on) { FWorkflow->SetOpenAfterSave(on); });
    connect(edOutputCSVDateFormat, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!FUpdatingControls)
            FWorkflow->SetOutputDateFormat(text);
    });
    connect(btHint, &QPushButton::clicked, this,
        [this] { FServices.openUrl(QUrl(btHint->property("url").toString())); });
    connect(qApp, &QApplication::focusChanged, this, &TfmMain::FocusChanged);
    // One filter for the tool-tip hints, the year box's wheel, the file box's
    // placeholder and the mapping tables' keys.
    qApp->installEventFilter(this);
}
