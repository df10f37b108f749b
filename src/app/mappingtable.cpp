#include "app/mappingtable.h"

TMappingTable TMappingTable::FromLines(const QStringList& lines)
{
    TMappingTable t;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            t.AddRow(line, QString());
        else
            t.AddRow(line.left(eq), line.mid(eq + 1));
    }
    return t;
}

QStringList TMappingTable::ToLines() const
{
    QStringList lines;
    for (const TMappingRow& r : FRows) {
        if (!r.IsBlank())
            lines.append(r.input + u'=' + r.output);
    }
    return lines;
}

int TMappingTable::IndexOf(const QString& input) const
{
    for (size_t i = 0; i < FRows.size(); ++i) {
        if (FRows[i].input.compare(input, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool TMappingTable::HasInput(const QString& input) const
{
    return IndexOf(input) >= 0;
}

bool TMappingTable::AddRow(const QString& input, const QString& output)
{
    if (!input.isEmpty() && HasInput(input))
        return false;
    if (FRows.size() == 1 && FRows.front().IsBlank())
        FRows.clear();
    FRows.push_back({input, output});
    return true;
}

bool TMappingTable::SetRow(int i, const QString& input, const QString& output)
{
    if (i < 0 || i >= RowCount())
        return false;
    const int other = input.isEmpty() ? -1 : IndexOf(input);
    if (other >= 0 && other != i)
        return false;
    FRows[size_t(i)] = {input, output};
    return true;
}

void TMappingTable::DeleteRow(int i)
{
    if (i >= 0 && i < RowCount())
        FRows.erase(FRows.begin() + i);
}

void TMappingTable::Cleanup()
{
    size_t i = 0;
    while (i < FRows.size()) {
        if (FRows[i].IsComplete()) {
            ++i;
        } else if (FRows.size() == 1) {
            FRows[i] = {};
            ++i;
        } else {
            FRows.erase(FRows.begin() + qsizetype(i));
        }
    }
}

namespace {

// One row's input taken apart: the text to find and where the stars were.
struct TPattern {
    QString key;
    bool leadingStar = false;
    bool trailingStar = false;
};

TPattern ParsePattern(const QString& input)
{
    TPattern p;
    p.key = input.trimmed();
    p.leadingStar = p.key.startsWith(u'*');
    p.trailingStar = p.key.endsWith(u'*');  // tested before the leading star goes
    if (p.leadingStar)
        p.key.remove(0, 1);
    if (p.trailingStar && !p.key.isEmpty())
        p.key.chop(1);
    return p;
}

QString Apply(const TPattern& p, qsizetype pos, const QString& output, const QString& source, const QString& aDefault, bool wholeValue)
{
    if (p.leadingStar && p.trailingStar)
        return output;
    if (p.leadingStar)
        return output + aDefault.mid(pos + p.key.size());
    if (p.trailingStar)
        return aDefault.left(pos) + output;
    if (wholeValue)
        return output;
    QString s = source;
    return s.replace(pos, p.key.size(), output);
}

} // namespace

// Occurrences are searched in the source itself, ignoring case, rather
// than in an upper-cased copy: upper-casing can change the length of a text
// ("ß" becomes "SS"), and positions must stay valid in the source.
QString MapValue(const QString& source, const TMappingTable& table, const QString& aDefault, bool wholeValue)
{
    for (const TMappingRow& row : table.Rows()) {
        if (row.input.trimmed().isEmpty() || row.output.isEmpty())
            continue;
        const TPattern p = ParsePattern(row.input);
        if (p.key.isEmpty())
            return row.output;
        const qsizetype pos = source.indexOf(p.key, 0, Qt::CaseInsensitive);
        if (pos < 0)
            continue;
        return Apply(p, pos, row.output, source, aDefault, wholeValue);
    }
    return aDefault;
}
