// Assigning the cells of an assembled row to the header's columns.

#include "pdfparser/tables/completetable.h"

#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/knowledge/titlekinds.h"
#include "recognition/amounthelper.h"
#include "services/log/applog.h"

#include <algorithm>

namespace {

// A header title with the two column kinds the assignment asks about.
struct TColumn {
    TTextElement* title = nullptr;
    bool amount = false;
    bool date = false;
};

// The running state of one row's assignment.
struct TAssignment {
    // Position in the row where the next title starts looking.
    size_t start = 0;
    // The tallest element seen; empty cells get this height.
    int rowHeight = 0;
    bool severalInOneColumn = false;
    bool insertedEmpty = false;
};

// The neighbours of the title being filled: P, H and N.
struct TColumnContext {
    const TColumn* previous = nullptr;
    const TColumn* current = nullptr;
    const TColumn* next = nullptr;
};

std::vector<TColumn> Columns(const TLine& header)
{
    std::vector<TColumn> columns;
    columns.reserve(header.Texts.size());
    for (TTextElement* title : header.Texts) {
        const TTitleKinds kinds = TitleKinds(title->Value());
        columns.push_back({ title, kinds.amount, kinds.date });
    }
    return columns;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "4.993,97", "6,03": digits grouped by dots, a comma and two digits.
bool HasDecimalCommaShape(const QString& v)
{
    const qsizetype comma = v.size() - 3;
    if (comma < 1 || v.at(comma) != u',' || !IsDigit(v.at(comma + 1)) || !IsDigit(v.at(comma + 2)))
        return false;
    for (qsizetype i = 0; i < comma; ++i) {
        if (!IsDigit(v.at(i)) && !(v.at(i) == u'.' && i > 0))
            return false;
    }
    return true;
}

// A number without decimals that the amount recogniser reads ("5000"); a
// leading zero makes it a code or a reference.
bool IsWholeAmount(const TTextElement& e)
{
    const QString& v = e.Value();
    return e.ElementType() == tenumber && !e.isAmount() && !v.startsWith(u'0') && IsAmount(e.Context(), v);
}

// A row dated by the statement itself: footers and page numbers ("Page 6 of
// 6", "12345 - PAGE 1 OF 4") that reach a table get a made-up date at most.
bool HasPrintedDate(const TLine& line, const TTextElement* besides)
{
    return std::any_of(line.Texts.begin(), line.Texts.end(),
        [besides](const TTextElement* e) { return e != besides && e->isDate() && !e->IsArtificial(); });
}

// Under an amount title of a dated row, a whole number is money, and so is a
// "6,03" the date recogniser took for the sixth of March when the table
// prints its amounts with a decimal comma.
void MarkColumnAmounts(TCompleteTable& table, const TLine& line, const std::vector<TColumn>& columns)
{
    for (const TTextElement* e : line.Texts) {
        if (e->isAmount() && HasDecimalCommaShape(e->Value()))
            table.DecimalComma = true;
    }
    for (TTextElement* e : line.Texts) {
        if (!HasPrintedDate(line, e))
            continue;
        const bool commaDate = table.DecimalComma && e->isDate() && HasDecimalCommaShape(e->Value());
        if (!commaDate && !IsWholeAmount(*e))
            continue;
        const bool underAmount = std::any_of(columns.begin(), columns.end(),
            [e](const TColumn& c) { return c.amount && !c.date && e->FitsElementVertically(*c.title); });
        if (underAmount)
            e->SetTreatAsAmount();
    }
}

// The tests that let column H take element E (`after` is the element after
// E in the row, null when none; `amountFollows`: an amount stands further
// right in the row, under the columns after H); the first that holds decides.
bool TakeTests(
    const TColumnContext& c, const TTextElement& e, const TTextElement* after, int assigned, bool amountFollows)
{
    const TTextElement& h = *c.current->title;
    const TTextElement* n = c.next ? c.next->title : nullptr;
    const bool hAmount = c.current->amount;
    const bool hDate = c.current->date;
    const bool nAmount = c.next && c.next->amount;
    const bool rightOfH = h.Right() < e.Left;
    if (e.FitsElementVertically(h) && (!n || e.HMiddle() < n->Left))
        return true;
    // A description printed right of its title, before an amount column.
    if (rightOfH && !hAmount && !e.isAmount() && nAmount && (!after || after->isAmount()) && !hDate
        && e.Left < n->Right() && e.Right() < n->Left)
        return true;
    // A middle word of a description that was broken into words, right of a
    // text column that took the word before it: without this rule only the
    // last word (the one before the amount) is taken and the middle ones are
    // dropped from the row ("PAYMENT THANK YOU" became "PAYMENT YOU").
    if (rightOfH && !hAmount && !hDate && !e.isAmount() && assigned > 0 && nAmount && e.Right() < n->Left)
        return true;
    // An amount inside the description ("Card purchase GBP 40.00"), ending
    // before the amount column begins, with the row's own amount after it.
    if (rightOfH && !hAmount && !hDate && e.isAmount() && assigned > 0 && nAmount && e.Right() < n->Left
        && amountFollows)
        return true;
    if (e.FitsElementVertically(h) && hDate && e.isDate())
        return true;
    if (e.Left < h.Left && !hAmount)
        return true;
    if (hAmount && e.isAmount() && h.Left < e.HMiddle() && e.HMiddle() < h.Right() && assigned == 0)
        return true;
    if (rightOfH && hAmount && e.isAmount() && nAmount && e.Right() < n->Left)
        return true;
    return e.Left == h.Left;
}

bool Takes(
    const TColumnContext& c, const TTextElement& e, const TTextElement* after, int assigned, bool amountFollows)
{
    bool take = TakeTests(c, e, after, assigned, amountFollows);
    // A date column holds dates only; the last column takes what remains.
    if (c.current->date && !e.isDate() && !e.Value().isEmpty())
        take = false;
    if (!c.next)
        take = true;
    return take;
}

// Records that column H took row[i]. Returns whether H stops looking.
bool TakeElement(TLine& line, size_t i, const TColumnContext& c, int& assigned, TAssignment& a)
{
    TTextElement* e = line.Texts[i];
    TTextElement* h = c.current->title;
    a.start = i + 1;
    ++assigned;
    e->HeaderElement = h;
    LogText("for ", h->Value(), " found ", e->Value());
    if (assigned > 1)
        a.severalInOneColumn = true;
    const bool valueColumn = c.current->amount || c.current->date;
    if (valueColumn && e->Top > line.Top)
        e->Top = line.Top;
    if (!c.next || !valueColumn)
        return false;
    // A "0" before a number is a placeholder; the number after it may belong
    // here too.
    return !(e->Value() == u"0" && c.next->title->ElementType() == tenumber);
}

// Does an amount stand after row[i], under the columns after the current one?
bool AmountFollows(const TLine& line, size_t i, const TColumnContext& c)
{
    if (!c.next)
        return false;
    const int nextLeft = c.next->title->Left;
    return std::any_of(line.Texts.begin() + static_cast<std::ptrdiff_t>(i) + 1, line.Texts.end(),
        [nextLeft](const TTextElement* e) { return e->isAmount() && e->Right() >= nextLeft; });
}

// Looks through the row from the running start for the cells of one column.
// Returns how many it took.
int FillColumn(TLine& line, const TColumnContext& c, TAssignment& a)
{
    int assigned = 0;
    size_t i = a.start;
    while (i < line.Texts.size()) {
        TTextElement* e = line.Texts[i];
        a.rowHeight = std::max(a.rowHeight, e->Height);
        if (c.next && e->Left >= c.next->title->Left)
            break;
        if (c.current->amount && !e->isAmount() && !(c.previous && c.previous->amount)) {
            // Text under an amount title belongs to the column before, unless
            // that is a date column; then it belongs nowhere.
            if (c.previous && !c.previous->date) {
                e->HeaderElement = c.previous->title;
                // The column before now holds two pieces; they are joined below.
                a.severalInOneColumn = true;
                ++i;
            } else {
                line.Texts.erase(line.Texts.begin() + static_cast<std::ptrdiff_t>(i));
            }
            continue;
        }
        const TTextElement* after = i + 1 < line.Texts.size() ? line.Texts[i + 1] : nullptr;
        if (Takes(c, *e, after, assigned, AmountFollows(line, i, c)) && TakeElement(line, i, c, assigned, a))
            break;
        ++i;
    }
    return assigned;
}

TTextElement* EmptyCell(TCompleteTable& table, const TLine& line, TTextElement* title, int rowHeight)
{
    TTextElement* cell = table.MakeElement(QString(), line.Top, title->Left, rowHeight, 1);
    cell->HeaderElement = title;
    return cell;
}

void RemoveUnassigned(TLine& line)
{
    std::erase_if(line.Texts, [](const TTextElement* e) { return e->HeaderElement == nullptr; });
}

// The text of a cell with one more piece of its column: pieces are joined
// with a blank, and a piece that repeats the whole text so far (drawn twice)
// or is empty adds nothing.
void AppendPiece(QString& text, const QString& piece)
{
    if (piece.isEmpty() || piece == text)
        return;
    if (text.isEmpty())
        text = piece;
    else
        text += u' ' + piece;
}

// Several elements of one column become one cell: a description printed over
// two or three lines reads as one text. The cell is typed once, when all its
// pieces are in: typing the growing text after every piece made a column of
// thousands of pieces take time growing with the square of its length.
void JoinColumnCells(TLine& line)
{
    size_t kept = 0;
    for (size_t i = 0; i < line.Texts.size();) {
        TTextElement* cell = line.Texts[i];
        QString text = cell->Value();
        size_t next = i + 1;
        for (; next < line.Texts.size() && line.Texts[next]->HeaderElement == cell->HeaderElement; ++next) {
            TTextElement* later = line.Texts[next];
            AppendPiece(text, later->Value());
            if (later->Top > cell->Bottom())
                cell->SetWrapped(true);
            if (later->Bottom() > cell->Bottom()) {
                cell->Height = later->Bottom() - cell->Top;
                line.Bottom = std::max(line.Bottom, later->Bottom());
            }
            later->SetValue(QString());
        }
        if (next > i + 1) {
            if (text != cell->Value())
                cell->SetValue(text);
            LogText("joined: ", cell->Value());
        }
        line.Texts[kept++] = cell;
        i = next;
    }
    line.Texts.resize(kept);
}

} // namespace

void TCompleteTable::AdjustLineToHeader(TLine& line)
{
    const std::vector<TColumn> columns = Columns(Header);
    MarkColumnAmounts(*this, line, columns);
    TAssignment a;
    for (size_t k = 0; k < columns.size(); ++k) {
        const TColumnContext c { k > 0 ? &columns[k - 1] : nullptr, &columns[k],
            k + 1 < columns.size() ? &columns[k + 1] : nullptr };
        if (FillColumn(line, c, a) > 0)
            continue;
        LogText("inserting empty for ", c.current->title->Value());
        TTextElement* cell = EmptyCell(*this, line, c.current->title, a.rowHeight);
        line.Texts.insert(
            line.Texts.begin() + static_cast<std::ptrdiff_t>(std::min(a.start, line.Texts.size())), cell);
        ++a.start;
        a.insertedEmpty = true;
    }
    RemoveUnassigned(line);
    if (a.insertedEmpty || a.severalInOneColumn)
        SortTextElements(line.Texts, TextElementColumnComparer);
    if (a.severalInOneColumn)
        JoinColumnCells(line);
    while (line.Texts.size() < Header.Texts.size()) {
        TTextElement* title = Header.Texts[line.Texts.size()];
        line.Texts.push_back(EmptyCell(*this, line, title, a.rowHeight));
    }
}
