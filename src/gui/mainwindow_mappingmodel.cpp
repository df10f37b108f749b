// An editable model over one mapping table.

#include "gui/mainwindow_mappingmodel.h"

#include "app/mappingtable.h"

TMappingTableModel::TMappingTableModel(
    TMappingTable& table, QString inputTitle, QString outputTitle, QObject* parent)
    : QAbstractTableModel(parent)
    , FTable(table)
    , FTitles { std::move(inputTitle), std::move(outputTitle) }
{
}

int TMappingTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FTable.RowCount();
}

int TMappingTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TMappingTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FTable.RowCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const TMappingRow& row = FTable.Row(index.row());
    return index.column() == 0 ? row.input : row.output;
}

QVariant TMappingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return FTitles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TMappingTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool TMappingTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= FTable.RowCount())
        return false;
    TMappingRow row = FTable.Row(index.row());
    (index.column() == 0 ? row.input : row.output) = value.toString().trimmed();
    if (!FTable.SetRow(index.row(), row.input, row.output))
        return false;
    emit dataChanged(index, index);
    return true;
}

int TMappingTableModel::AppendRow()
{
    const int n = FTable.RowCount();
    if (n > 0 && FTable.Row(n - 1).IsBlank())
        return n - 1;
    beginResetModel();
    const bool added = FTable.AddRow(QString(), QString());
    endResetModel();
    return added ? FTable.RowCount() - 1 : -1;
}

void TMappingTableModel::Reload()
{
    beginResetModel();
    endResetModel();
}
