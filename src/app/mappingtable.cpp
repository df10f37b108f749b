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

TMappingTable::TInputKey TMappingTable::KeyOf(const QString& input)
{
    // The values QString::compare(..., Qt::CaseInsensitive) compares, unit
    // by unit: a low surrogate after a high one counts as the folded code
    // point of the pair, every other unit as its own folded value.
    TInputKey key;
    key.reserve(size_t(input.size()));
    char16_t last = 0;
    for (const QChar c : input) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            // ASCII folds to itself but for the capitals.
            key.push_back(unit >= u'A' && unit <= u'Z' ? char32_t(unit + (u'a' - u'A')) : char32_t(unit));
        } else {
            char32_t ucs4 = unit;
            if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
                ucs4 = QChar::surrogateToUcs4(last, unit);
            key.push_back(QChar::toCaseFolded(ucs4));
        }
        last = unit;
    }
    return key;
}

int TMappingTable::IndexOf(const QString& input) const
{
    const auto found = FIndex.find(KeyOf(input));
    return found == FIndex.end() ? -1 : found->second;
}

bool TMappingTable::HasInput(const QString& input) const
{
    return IndexOf(input) >= 0;
}

namespace {

// A row's input taken apart: the text to find and where the stars were.
// False for a row that never matches (blank input or empty output).
bool ParsePattern(const TMappingRow& row, TMappingPattern& p)
{
    p.key = row.input.trimmed();
    if (p.key.isEmpty() || row.output.isEmpty())
        return false;
    p.leadingStar = p.key.startsWith(u'*');
    p.trailingStar = p.key.endsWith(u'*');  // tested before the leading star goes
    if (p.leadingStar)
        p.key.remove(0, 1);
    if (p.trailingStar && !p.key.isEmpty())
        p.key.chop(1);
    p.output = row.output;
    return true;
}

} // namespace

void TMappingTable::Append(TMappingRow row, TInputKey key)
{
    FIndex.try_emplace(std::move(key), RowCount());
    TMappingPattern p;
    if (ParsePattern(row, p))
        FPatterns.push_back(std::move(p));
    FRows.push_back(std::move(row));
}

void TMappingTable::Reindex()
{
    FIndex.clear();
    FPatterns.clear();
    std::vector<TMappingRow> rows;
    rows.swap(FRows);
    FRows.reserve(rows.size());
    for (TMappingRow& r : rows) {
        TInputKey key = KeyOf(r.input);
        Append(std::move(r), std::move(key));
    }
}

bool TMappingTable::AddRow(const QString& input, const QString& output)
{
    TInputKey key = KeyOf(input);
    if (!input.isEmpty() && FIndex.count(key) != 0)
        return false;
    if (FRows.size() == 1 && FRows.front().IsBlank()) {
        FRows.clear();
        Reindex();
    }
    Append({ input, output }, std::move(key));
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
    Reindex();
    return true;
}

void TMappingTable::DeleteRow(int i)
{
    if (i >= 0 && i < RowCount()) {
        FRows.erase(FRows.begin() + i);
        Reindex();
    }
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
    Reindex();
}

namespace {

QString Apply(const TMappingPattern& p, qsizetype pos, const QString& output, const QString& source, const QString& aDefault, bool wholeValue)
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
    for (const TMappingPattern& p : table.Patterns()) {
        if (p.key.isEmpty())
            return p.output;
        const qsizetype pos = source.indexOf(p.key, 0, Qt::CaseInsensitive);
        if (pos < 0)
            continue;
        return Apply(p, pos, p.output, source, aDefault, wholeValue);
    }
    return aDefault;
}
