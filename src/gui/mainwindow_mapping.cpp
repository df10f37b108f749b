// The page "Payee and Category Mapping": three editable tables, their
// heights, and the grid refill when the focus leaves a table.

#include "gui/mainwindow.h"

#include "gui/mainwindow_mappingmodel.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The middle table's share when no heights were stored.
constexpr int kDefaultTableHeight = 150;

QTableView* MappingView(QWidget* parent, const char* name, TMappingTableModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    return view;
}

} // namespace

QWidget* TfmMain::BuildMappingPage()
{
    TMappingTables& tables = FWorkflow->MappingTables();
    FPayeeModel = new TMappingTableModel(
        tables.payee, QStringLiteral("Input Payee"), QStringLiteral("Output Payee"), this);
    FPayeeCategoryModel = new TMappingTableModel(
        tables.payeeCategory, QStringLiteral("Input Payee"), QStringLiteral("Output Category"), this);
    FCategoryModel = new TMappingTableModel(
        tables.category, QStringLiteral("Input Category"), QStringLiteral("Output Category"), this);

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsPayeeMapping"));
    auto* box = new QVBoxLayout(page);
    FMappingSplitter = new QSplitter(Qt::Vertical, page);
    FMappingSplitter->setChildrenCollapsible(false);
    PayeeMapping = MappingView(FMappingSplitter, "PayeeMapping", FPayeeModel);
    PayeeCategoryMapping = MappingView(FMappingSplitter, "PayeeCategoryMapping", FPayeeCategoryModel);
    CategoryMapping = MappingView(FMappingSplitter, "CategoryMapping", FCategoryModel);
    for (QTableView* view : { PayeeMapping, PayeeCategoryMapping, CategoryMapping })
        FMappingSplitter->addWidget(view);
    box->addWidget(FMappingSplitter, 1);
    laMappingNote
        = new QLabel(QStringLiteral("Press Insert or Down Arrow button to add a line. Supported forms "
                                    "for \"Input\": Payee, Payee*, *Payee, *Payee*"),
            page);
    laMappingNote->setWordWrap(true);
    box->addWidget(laMappingNote);
    return page;
}

void TfmMain::ReloadMappingTables()
{
    FPayeeModel->Reload();
    FPayeeCategoryModel->Reload();
    FCategoryModel->Reload();
}

void TfmMain::MappingTablesChanged()
{
    ReloadMappingTables();
}

// The top and bottom tables keep their stored heights; the middle one takes
// the rest.
void TfmMain::ApplyMappingHeights()
{
    const TWindowState& state = FWorkflow->WindowState();
    const int top = state.payeeMappingHeight > 0 ? state.payeeMappingHeight : kDefaultTableHeight;
    const int bottom = state.categoryMappingHeight > 0 ? state.categoryMappingHeight : kDefaultTableHeight;
    FMappingSplitter->setSizes({ top, kDefaultTableHeight, bottom });
}

void TfmMain::RememberMappingHeights()
{
    TWindowState& state = FWorkflow->WindowState();
    state.payeeMappingHeight = PayeeMapping->height();
    state.categoryMappingHeight = CategoryMapping->height();
}

// Leaving a table (not into its own cell editor) refills the grid, so that
// what the user typed shows at once.
void TfmMain::FocusChanged(QWidget* old, QWidget* now)
{
    for (QTableView* view : { PayeeMapping, PayeeCategoryMapping, CategoryMapping }) {
        const bool wasIn = old && (old == view || view->isAncestorOf(old));
        const bool isIn = now && (now == view || view->isAncestorOf(now));
        if (wasIn && !isIn) {
            FWorkflow->PayeeMappingExit();
            return;
        }
    }
}

// Insert anywhere, or Down Arrow on the last row, adds a row and moves there
// — also while the user is typing in a cell (`editor`): what was typed goes
// into the table first, so the new row follows it.
bool TfmMain::MappingTableKey(QTableView* view, QKeyEvent* key, QWidget* editor)
{
    auto* model = static_cast<TMappingTableModel*>(view->model());
    const QModelIndex current = view->currentIndex();
    const bool onLastRow = !current.isValid() || current.row() == model->rowCount() - 1;
    if (key->key() != Qt::Key_Insert && !(key->key() == Qt::Key_Down && onLastRow))
        return false;
    if (editor) {
        emit view->itemDelegate()->commitData(editor);
        emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    const int row = model->AppendRow();
    if (row >= 0) {
        // The new row may be below the table's end: bring it into view, so
        // that what the user types next is seen.
        const QModelIndex added = model->index(row, 0);
        view->setCurrentIndex(added);
        view->scrollTo(added);
    }
    return true;
}
