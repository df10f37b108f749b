// The page preview beside (or under) the grid: the selected row's page with
// its source area, a click on an area selecting its row.

#include "gui/mainwindow.h"

#include "gui/pagepreview.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

QSplitter* TfmMain::BuildPreview(QWidget* parent)
{
    FGridSplitter = new QSplitter(Qt::Horizontal, parent);
    FGridSplitter->setObjectName(QStringLiteral("GridSplitter"));
    FGridSplitter->setChildrenCollapsible(false);
    FPreview = new TPagePreview(FGridSplitter);
    FGridSplitter->addWidget(lvImport);
    FGridSplitter->addWidget(FPreview);
    FGridSplitter->setStretchFactor(0, 3);
    FGridSplitter->setStretchFactor(1, 2);
    connect(FPreview, &TPagePreview::RowClicked, this, &TfmMain::PreviewRowClicked);
    connect(FPreview->BelowButton(), &QToolButton::toggled, this, &TfmMain::SetPreviewBelow);
    return FGridSplitter;
}

void TfmMain::SetPreviewBelow(bool below)
{
    FWorkflow->WindowState().previewBelow = below;
    FGridSplitter->setOrientation(below ? Qt::Vertical : Qt::Horizontal);
    if (FPreview->BelowButton()->isChecked() != below)
        FPreview->BelowButton()->setChecked(below);
}

void TfmMain::SetPreviewShown(bool shown)
{
    FWorkflow->WindowState().previewShown = shown;
    FPreview->setVisible(shown);
    if (cbPreview->isChecked() != shown)
        cbPreview->setChecked(shown);
    UpdatePreview();
}

void TfmMain::UpdatePreview()
{
    // Hidden by the user: nothing is drawn.
    if (FPreview->isHidden())
        return;
    const QModelIndex current = lvImport->selectionModel()->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    const std::optional<TConverterWorkflow::TRowPlace> place = FWorkflow->PlaceOfRow(row);
    if (!place) {
        FPreview->Clear();
        return;
    }
    std::vector<TPagePreview::TRowBox> boxes;
    for (int r : FWorkflow->RowsOnPage(place->file, place->page)) {
        const std::optional<TConverterWorkflow::TRowPlace> other = FWorkflow->PlaceOfRow(r);
        if (other)
            boxes.push_back(
                { r, QRect(QPoint(other->left, other->top), QPoint(other->right, other->bottom)) });
    }
    FPreview->ShowPage(place->file, place->engine, place->page, std::move(boxes), row);
}

void TfmMain::PreviewRowClicked(int row)
{
    if (row < 0 || row >= FWorkflow->RowCount())
        return;
    const QModelIndex cell = lvImport->model()->index(row, 0);
    lvImport->selectionModel()->setCurrentIndex(
        cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvImport->scrollTo(cell);
}
