// The review grid's model over the workflow's rows.

#include "gui/mainwindow_grid.h"

#include "app/converterworkflow.h"

#include <QBrush>
#include <QColor>

TTransactionGridModel::TTransactionGridModel(TConverterWorkflow& workflow, QObject* parent)
    : QAbstractTableModel(parent)
    , FWorkflow(workflow)
{
    RebuildColumns();
}

void TTransactionGridModel::RebuildColumns()
{
    beginResetModel();
    FHeader = FWorkflow.Header();
    const QStringList right = FWorkflow.RightColumns();
    FRight.clear();
    for (const QString& title : FHeader)
        FRight << right.contains(title);
    endResetModel();
}

int TTransactionGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FWorkflow.RowCount();
}

int TTransactionGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FHeader.size());
}

QVariant TTransactionGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FWorkflow.RowCount())
        return {};
    const TTransactionRow& row = FWorkflow.Row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < row.cells.size() ? row.cells.at(index.column()) : QString();
    case Qt::ToolTipRole:
        // A row written to a statement format before says why it starts
        // unticked, one whose amount was read from a page image and stayed
        // doubtful says so; any other cell shows its whole text, which the
        // column may show cut short.
        if (row.exported)
            return QStringLiteral("Already exported");
        if (row.doubtful)
            return QStringLiteral("Amount read from a page image: please check it against the statement");
        if (index.column() < row.cells.size() && !row.cells.at(index.column()).isEmpty())
            return row.cells.at(index.column());
        return {};
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return row.ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    // A row written to a statement format before is greyed.
    case Qt::ForegroundRole:
        return row.exported ? QVariant(QBrush(Qt::gray)) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() < FRight.size() && FRight.at(index.column()))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // An amount read from a page image that stayed doubtful.
    case Qt::BackgroundRole:
        return row.doubtful ? QVariant(QColor(255, 236, 179)) : QVariant();
    default:
        return {};
    }
}

QVariant TTransactionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FHeader.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return FHeader.at(section);
    if (role == Qt::TextAlignmentRole && FRight.at(section))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TTransactionGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TTransactionGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // The workflow announces the change, which emits dataChanged.
    FWorkflow.SetTicked(index.row(), Qt::CheckState(value.toInt()) == Qt::Checked);
    return true;
}

void TTransactionGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= FHeader.size() || FWorkflow.RowCount() == 0)
        return;
    FWorkflow.SortRows(column, order == Qt::AscendingOrder);
}

void TTransactionGridModel::NotifyRowsChanged(int first, int last)
{
    if (first > last || columnCount() == 0)
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}
