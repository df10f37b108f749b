#pragma once
// The review grid's model: the workflow's rows as a table, the first column
// carrying the row's check box, the last one the row's file. The model holds no rows of its own; the
// window forwards the workflow's change notifications to it.

#include <QAbstractTableModel>
#include <QStringList>

#include <map>
#include <utility>

class TConverterWorkflow;

class TTransactionGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTransactionGridModel(TConverterWorkflow& workflow, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Header clicks: the workflow sorts its rows (by value for dates and
    // amounts) and announces the new order as a reset.
    void sort(int column, Qt::SortOrder order) override;

    // The column titles changed (a translation, or creation).
    void RebuildColumns();
    // Forwarded from the workflow's listener.
    void BeginRowsReset()
    {
        beginResetModel();
        FRefused.clear();
    }
    void EndRowsReset() { endResetModel(); }
    void NotifyRowsChanged(int first, int last);
    // The last column: the file of the row's statement.
    int FileColumn() const { return int(FHeader.size()); }
    void SetFileTitle(const QString& title);

signals:
    // A correction typed into `index` was refused, for `why`; the cell's
    // tool tip says so until the cell is corrected.
    void EditRefused(const QModelIndex& index, const QString& why);

private:
    bool Edit(const QModelIndex& index, const QString& typed);
    // Refusals by transaction and column.
    std::map<std::pair<const void*, int>, QString> FRefused;
    QString FFileTitle = QStringLiteral("File");
    TConverterWorkflow& FWorkflow;
    QStringList FHeader;
    QList<bool> FRight;
};
