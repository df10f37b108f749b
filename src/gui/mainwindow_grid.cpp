// The review grid's model over the workflow's rows.

#include "gui/mainwindow_grid.h"

#include "app/converterworkflow.h"

#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QFont>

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
    // The screen view's columns, then the row's file.
    return parent.isValid() ? 0 : int(FHeader.size()) + 1;
}

QVariant TTransactionGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FWorkflow.RowCount())
        return {};
    const TTransactionRow& row = FWorkflow.Row(index.row());
    if (index.column() == FileColumn()) {
        if (role == Qt::DisplayRole)
            return QFileInfo(row.file).fileName();
        if (role == Qt::ToolTipRole && !row.file.isEmpty())
            return row.file;
        return {};
    }
    const std::optional<TEditField> field = FWorkflow.EditFieldOfColumn(index.column());
    const bool edited = field && FWorkflow.IsEdited(index.row(), *field);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < row.cells.size() ? row.cells.at(index.column()) : QString();
    case Qt::EditRole:
        return field ? FWorkflow.EditText(index.row(), *field) : QVariant();
    case Qt::ToolTipRole: {
        const auto refused = FRefused.find({ row.transaction, index.column() });
        if (refused != FRefused.end())
            return refused->second;
        // A row written to a statement format before says why it starts
        // unticked, one whose amount was read from a page image and stayed
        // doubtful says so; any other cell shows its whole text, which the
        // column may show cut short.
        if (row.exported)
            return QStringLiteral("Already exported");
        if (row.doubtful)
            return QStringLiteral("Amount read from a page image: please check it against the statement");
        const QString text = index.column() < row.cells.size() ? row.cells.at(index.column()) : QString();
        if (edited)
            return text + QStringLiteral(" (corrected)");
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::FontRole:
        if (edited) {
            QFont font;
            font.setItalic(true);
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        if (edited)
            return QBrush(QColor(255, 243, 196));
        if (FRefused.contains({ row.transaction, index.column() }))
            return QBrush(QColor(255, 214, 214));
        // An amount read from a page image that stayed doubtful.
        if (row.doubtful)
            return QBrush(QColor(255, 236, 179));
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
    default:
        return {};
    }
}

QVariant TTransactionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == FileColumn() && role == Qt::DisplayRole)
        return FFileTitle;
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
    if (index.isValid() && FWorkflow.EditFieldOfColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TTransactionGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && role == Qt::EditRole)
        return Edit(index, value.toString());
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // The workflow announces the change, which emits dataChanged.
    FWorkflow.SetTicked(index.row(), Qt::CheckState(value.toInt()) == Qt::Checked);
    return true;
}

void TTransactionGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column > FileColumn() || FWorkflow.RowCount() == 0)
        return;
    FWorkflow.SortRows(column, order == Qt::AscendingOrder);
}

void TTransactionGridModel::NotifyRowsChanged(int first, int last)
{
    if (first > last || columnCount() == 0)
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void TTransactionGridModel::SetFileTitle(const QString& title)
{
    FFileTitle = title;
    emit headerDataChanged(Qt::Horizontal, FileColumn(), FileColumn());
}

bool TTransactionGridModel::Edit(const QModelIndex& index, const QString& typed)
{
    const std::optional<TEditField> field = FWorkflow.EditFieldOfColumn(index.column());
    if (!field || index.row() >= FWorkflow.RowCount())
        return false;
    const std::pair<const void*, int> key { FWorkflow.Row(index.row()).transaction, index.column() };
    const QString why = FWorkflow.EditRow(index.row(), *field, typed);
    if (why.isEmpty()) {
        FRefused.erase(key);
        emit dataChanged(index, index);
        return true;
    }
    FRefused[key] = why;
    emit dataChanged(index, index);
    emit EditRefused(index, why);
    return false;
}
