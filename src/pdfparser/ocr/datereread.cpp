#include "pdfparser/ocr/datereread.h"

#include "pdfparser/ocr/amountreread.h"
#include "pdfparser/ocr/numericrepair.h"
#include "services/log/applog.h"

#include <algorithm>
#include <map>

namespace {

// A cell is read again only when it is about as wide as the column's
// dates: a description or a "Balance forward" that starts there is wider.
constexpr double kMinCellWidthShare = 0.7;
constexpr double kMaxCellWidthShare = 1.35;

// Below this the second reading is no better than guessing.
constexpr double kMinDateConfidence = 60;

using TLines = std::map<int, std::vector<size_t>>;

TLines LinesOf(const std::vector<TOcrWord>& words)
{
    TLines lines;
    for (size_t i = 0; i < words.size(); ++i)
        lines[words[i].Line].push_back(i);
    for (auto& [number, line] : lines)
        std::sort(line.begin(), line.end(), [&words](size_t a, size_t b) { return words[a].Left < words[b].Left; });
    return lines;
}

// "12.50" may be a date or an amount; a column of those is no date column.
bool IsPlainDate(const QString& text)
{
    return LooksLikeDate(text) && !LooksLikeAmount(text);
}

// The digits Tesseract's letters in a date's place stand for ("Li-21",
// "1l=25"), and the marks a date separator is read as.
QChar DigitLookAlike(QChar c)
{
    static const QString ones = QStringLiteral("lLiI|!tT]["), zeros = QStringLiteral("OoDQ");
    if (c.isDigit())
        return c;
    if (ones.contains(c))
        return u'1';
    if (zeros.contains(c))
        return u'0';
    if (c == u'S' || c == u's')
        return u'5';
    if (c == u'B')
        return u'8';
    if (c == u'Z' || c == u'z')
        return u'2';
    return QChar();
}

bool SeparatorLookAlike(QChar c, QChar separator)
{
    return c == separator || (separator == u'-' && (c == u'=' || c == u'~' || c == u'_'));
}

// "11-07" and "03/11/2026" as "dd-dd" and "dd/dd/dddd": dates of one
// column share it.
QString ShapeOf(const QString& text)
{
    QString shape = text;
    for (QChar& c : shape) {
        if (c.isDigit())
            c = u'd';
    }
    return shape;
}

// The dates that open a line or follow a date (a second date column).
std::vector<size_t> LeadingDates(const std::vector<TOcrWord>& words)
{
    std::vector<size_t> dates;
    for (const auto& [number, line] : LinesOf(words)) {
        for (size_t k = 0; k < line.size() && IsPlainDate(words[line[k]].Text); ++k)
            dates.push_back(line[k]);
    }
    std::sort(dates.begin(), dates.end(), [&words](size_t a, size_t b) { return words[a].Left < words[b].Left; });
    return dates;
}

QString CommonShape(const std::vector<TOcrWord>& words, const std::vector<size_t>& members)
{
    std::map<QString, int> shapes;
    for (size_t i : members)
        ++shapes[ShapeOf(words[i].Text)];
    return std::max_element(shapes.begin(), shapes.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    })->first;
}

struct TColumnShape {
    TDateColumn Column;
    QString Shape;
    int Width = 0;
};

std::vector<TColumnShape> ColumnShapes(const std::vector<TOcrWord>& words)
{
    std::vector<TColumnShape> columns;
    const std::vector<size_t> dates = LeadingDates(words);
    size_t first = 0;
    for (size_t k = 1; k <= dates.size(); ++k) {
        const TOcrWord& start = words[dates[first]];
        const int tolerance = std::max(start.Bottom - start.Top, 4);
        if (k < dates.size() && words[dates[k]].Left - start.Left <= tolerance)
            continue;
        const std::vector<size_t> members(dates.begin() + std::ptrdiff_t(first), dates.begin() + std::ptrdiff_t(k));
        first = k;
        if (int(members.size()) < kMinDatesInColumn)
            continue;
        TColumnShape column;
        column.Column.Left = words[members.front()].Left;
        std::vector<int> widths;
        for (size_t i : members) {
            column.Column.Right = std::max(column.Column.Right, words[i].Right);
            widths.push_back(words[i].Right - words[i].Left);
        }
        std::nth_element(widths.begin(), widths.begin() + std::ptrdiff_t(widths.size() / 2), widths.end());
        column.Width = widths[widths.size() / 2];
        column.Shape = CommonShape(words, members);
        columns.push_back(column);
    }
    return columns;
}

TOcrWord Joined(const std::vector<TOcrWord>& words, const std::vector<size_t>& cell)
{
    TOcrWord joined = words[cell.front()];
    joined.Text.clear();
    for (size_t i : cell) {
        joined.Text += (joined.Text.isEmpty() ? QString() : QStringLiteral(" ")) + words[i].Text;
        joined.Left = std::min(joined.Left, words[i].Left);
        joined.Top = std::min(joined.Top, words[i].Top);
        joined.Right = std::max(joined.Right, words[i].Right);
        joined.Bottom = std::max(joined.Bottom, words[i].Bottom);
    }
    return joined;
}

// `text` read in the column's shape: each figure a digit or a look-alike
// of one, each mark the column's mark or one it is read as. Empty when
// `text` does not have the shape.
QString InShape(QString text, const QString& shape)
{
    text.remove(u' ');
    if (text.size() != shape.size())
        return QString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = shape.at(i) == u'd' ? DigitLookAlike(text.at(i))
                                            : (SeparatorLookAlike(text.at(i), shape.at(i)) ? shape.at(i) : QChar());
        if (c.isNull())
            return QString();
        text[i] = c;
    }
    return LooksLikeDate(text) ? text : QString();
}

// The date a cell of `column` holds: read again from the image, else its
// letters read as the digits they look like; empty when neither gives a
// date of the column's shape.
QString DateOfCell(TTesseractReader& reader, const TGreyImage& image, const TOcrWord& cell,
    const TColumnShape& column, double& confidence)
{
    const QString again = reader.ReadDate(CutOut(image, cell), &confidence).remove(u' ');
    if (confidence >= kMinDateConfidence && LooksLikeDate(again) && ShapeOf(again) == column.Shape)
        return again;
    confidence = cell.Confidence;
    return InShape(cell.Text, column.Shape);
}

bool DateShaped(const TOcrWord& cell, const TColumnShape& column)
{
    const double width = cell.Right - cell.Left;
    return width >= kMinCellWidthShare * column.Width && width <= kMaxCellWidthShare * column.Width;
}

} // namespace

std::vector<TDateColumn> DateColumns(const std::vector<TOcrWord>& words)
{
    std::vector<TDateColumn> columns;
    for (const TColumnShape& c : ColumnShapes(words))
        columns.push_back(c.Column);
    return columns;
}

std::vector<size_t> UndatedCell(const std::vector<TOcrWord>& words, const std::vector<size_t>& line,
    const TDateColumn& column)
{
    std::vector<size_t> cell;
    for (size_t i : line) {
        const int middle = (words[i].Left + words[i].Right) / 2;
        if (middle < column.Left || middle > column.Right)
            continue;
        if (LooksLikeDate(words[i].Text))
            return {};
        cell.push_back(i);
    }
    return cell;
}

int RereadDates(TTesseractReader& reader, const TGreyImage& image, std::vector<TOcrWord>& words)
{
    const std::vector<TColumnShape> columns = ColumnShapes(words);
    if (columns.empty())
        return 0;
    std::vector<bool> gone(words.size(), false);
    int mended = 0;
    for (const auto& [number, line] : LinesOf(words)) {
        for (const TColumnShape& column : columns) {
            const std::vector<size_t> cell = UndatedCell(words, line, column.Column);
            if (cell.empty())
                continue;
            TOcrWord joined = Joined(words, cell);
            if (!DateShaped(joined, column))
                continue;
            double confidence = 0;
            const QString date = DateOfCell(reader, image, joined, column, confidence);
            if (date.isEmpty())
                continue;
            LogText("date ", joined.Text, " read again as ", date, " (", confidence, ")");
            joined.Text = date;
            joined.Confidence = confidence;
            words[cell.front()] = joined;
            for (size_t k = 1; k < cell.size(); ++k)
                gone[cell[k]] = true;
            ++mended;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (!gone[i])
            words[kept++] = std::move(words[i]);
    }
    words.resize(kept);
    return mended;
}
