#include "i18n/translationtable.h"

#include "i18n/languagefile.h"
#include "i18n/translator.h"

namespace {

// The values of a file by section (lower-cased) and key text; the first
// value of a key within a section wins.
using TValueIndex = QHash<QString, QHash<QString, QString>>;

TValueIndex IndexValues(const QStringList& lines)
{
    TValueIndex index;
    QString section = QString::fromLatin1(kDefaultSectionName).toLower();
    for (const QString& line : lines) {
        if (IsSectionHeaderLine(line)) {
            section = SectionNameOfLine(line).toLower();
            continue;
        }
        if (!line.contains(u'='))
            continue;
        QHash<QString, QString>& values = index[section];
        const QString key = EntryKeyText(line);
        if (!values.contains(key))
            values.insert(key, ParseLanguageLine(line).Value);
    }
    return index;
}

} // namespace

TTranslationTableModel::TTranslationTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TTranslationTableModel::Load(
    const TTolvaneTranslator& translator, const QString& baseLanguage, const QString& targetLanguage)
{
    const bool baseAvailable = !baseLanguage.isEmpty() && translator.IsTranslationAvailable(baseLanguage);
    const QStringList baseLines = baseAvailable ? translator.GetLanguageFile(baseLanguage) : QStringList();
    QStringList lines;
    if (!targetLanguage.isEmpty() && translator.IsTranslationAvailable(targetLanguage))
        lines = translator.GetLanguageFile(targetLanguage);
    if (lines.isEmpty())
        lines = baseLines;
    SetLines(lines, baseLines);
}

void TTranslationTableModel::SetLines(const QStringList& lines, const QStringList& baseLines)
{
    const TValueIndex base = IndexValues(baseLines);
    QList<TRow> rows;
    QString section = QString::fromLatin1(kDefaultSectionName).toLower();
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        TRow row;
        row.Line = line;
        if (IsSectionHeaderLine(line))
            section = SectionNameOfLine(line).toLower();
        if (IsSectionHeaderLine(line) || !line.contains(u'=')) {
            row.Original = line;
            row.ReadOnly = true;
        } else {
            row.KeyText = EntryKeyText(line);
            row.Value = ParseLanguageLine(line).Value;
            const auto sectionValues = base.constFind(section);
            const bool inBase = sectionValues != base.cend() && sectionValues->contains(row.KeyText);
            row.Original = inBase ? sectionValues->value(row.KeyText) : row.Value;
        }
        rows.append(row);
    }
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

QStringList TTranslationTableModel::Lines() const
{
    QStringList lines;
    for (const TRow& row : FRows)
        lines.append(row.ReadOnly ? row.Line : row.KeyText + u'=' + row.Value);
    return lines;
}

void TTranslationTableModel::SetTitles(const QString& original, const QString& translation)
{
    FOriginalTitle = original;
    FTranslationTitle = translation;
    emit headerDataChanged(Qt::Horizontal, ColOriginal, ColTranslation);
}

int TTranslationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TTranslationTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TTranslationTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FRows.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const TRow& row = FRows[index.row()];
    if (index.column() == ColOriginal)
        return row.Original;
    return row.ReadOnly ? row.Line : row.Value;
}

bool TTranslationTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    TRow& row = FRows[index.row()];
    QString text = value.toString();
    // A line break would end the entry in the file and make the rest a line
    // of its own; a "[" anywhere turns the whole line into a section header
    // when the file is read again, losing the entry and hiding every entry
    // after it. Neither can be written as it is.
    text.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'[', u'(').replace(u']', u')');
    if (text == row.Value)
        return true;
    row.Value = text;
    FDirty = true;
    emit dataChanged(index, index, { Qt::DisplayRole, Qt::EditRole });
    return true;
}

Qt::ItemFlags TTranslationTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= FRows.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ColTranslation && !FRows[index.row()].ReadOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TTranslationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == ColOriginal)
        return FOriginalTitle;
    if (section == ColTranslation)
        return FTranslationTitle;
    return {};
}
