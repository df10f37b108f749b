#pragma once
// The translation editor's table: one row per line of a language file, the
// first column the text of the base language, the second the translation.
//
// Loading (TTranslationTableModel::Load) follows these rules:
//  1. The base language's lines are read when it has a translation.
//  2. The target's lines fill the table when it has a translation; a table
//     still empty then takes the base language's lines.
//  3. An entry row ("key=value") shows in the first column the base
//     language's value of the same key in the same section when the base has
//     one, else its own value. A row without "=" (a section header) cannot
//     be edited.
//  4. Dirty() keeps its value from before the load: only an edit sets it.

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TTolvaneTranslator;

class TTranslationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { ColOriginal = 0, ColTranslation = 1, ColumnCount = 2 };

    explicit TTranslationTableModel(QObject* parent = nullptr);

    void Load(
        const TTolvaneTranslator& translator, const QString& baseLanguage, const QString& targetLanguage);
    // Fills the table from the lines of a file and a base file (rules 3, 4).
    void SetLines(const QStringList& lines, const QStringList& baseLines);

    // The user edited a cell since the table was first loaded (FDirty).
    bool Dirty() const { return FDirty; }
    // The lines to save: headers as they were, entries as "key=translation".
    QStringList Lines() const;
    void SetTitles(const QString& original, const QString& translation);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct TRow {
        QString Line; // the line as read, kept for headers
        QString KeyText; // entries: the trimmed text before "="
        QString Original; // first column
        QString Value; // second column: the translation
        bool ReadOnly = false;
    };

    bool FDirty = false;
    QList<TRow> FRows;
    QString FOriginalTitle = QStringLiteral("Original");
    QString FTranslationTitle = QStringLiteral("Translation");
};
