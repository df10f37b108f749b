#pragma once
// One mapping table (input, output) as an editable two-column model over a
// TMappingTable that the workflow owns. An edit that would repeat another
// row's input is refused and the cell keeps its text.

#include <QAbstractTableModel>

class TMappingTable;

class TMappingTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TMappingTableModel(
        TMappingTable& table, QString inputTitle, QString outputTitle, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Insert or Down Arrow on the last row: a new empty row at the end.
    // Answers its index; -1 when the table already ends with an empty row.
    int AppendRow();
    // The table changed behind the model (loading, clean-up).
    void Reload();

private:
    TMappingTable& FTable;
    QString FTitles[2];
};
