// Assembling one table row: the first element, the walk and the finishing.

#include "pdfparser/tables/rowassembly.h"

#include "pdfparser/elements/pageedit.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/tables/rowassembly_p.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "recognition/datehelper.h"
#include "services/log/applog.h"

#include <algorithm>
#include <vector>

int WidthShare(int width, qsizetype prefix, qsizetype whole)
{
    if (prefix <= 0 || whole <= 0)
        return 1;
    return static_cast<int>(static_cast<qint64>(width) * prefix / whole);
}

void JoinMonthAndDay(TPage& page, int p)
{
    TTextElement* t = ElementAt(page, p);
    const TTextElement* n = ElementAt(page, p + 1);
    if (!t || !n || !t->isText() || !MatchesIn(t->Value(), Keywords::MonthAbbreviations(), TMatchMode::Exact))
        return;
    if (!n->isWholeNumber() || n->Top != t->Top)
        return;
    const int day = QString(n->Value()).remove(u'^').remove(u'*').trimmed().toInt();
    if (day <= 0)
        return;
    t->SetValue(t->Value() + u' ' + n->Value());
    RemoveElement(page, p + 1);
}

namespace {

// Capital One prints the transaction number first and glues the date to the
// description after it: the date becomes a cell of its own and the
// description moves into its column.
void StartAtNumberWithGluedDate(TRowBuild& r, int ifirst)
{
    r.row.AddText(r.first);
    if (ifirst + 2 >= ElementCount(r.page))
        return;
    TTextElement* e = ElementAt(r.page, ifirst + 1);
    QString date;
    QString rest;
    if (!e->isText() || !e->ExtractDate(date, rest))
        return;
    TTextElement* cell = r.table.MakeElement(date, e->Top, e->Left, e->Height, 1);
    cell->SetYear(TDateHelper::YearForDatesWithoutOne(r.page.Context()));
    r.row.AddText(cell);
    e->SetValue(rest);
    const auto& titles = r.Header().Texts;
    if (titles.size() > 2
        && MatchesIn(titles[1]->Value(), Keywords::DateHeadersStrict(), TMatchMode::Contains)) {
        e->Left = titles[2]->Left;
        e->Width = titles[2]->Width;
    } else {
        int k = rest.isEmpty() ? e->Width - 1 : WidthShare(e->Width, date.length() + 1, rest.length());
        // The rest stays within the element's own box.
        k = std::clamp(k, 0, std::max(e->Width - 1, 0));
        e->Left += k;
        e->Width -= k;
    }
    e->SetYear(TDateHelper::YearForDatesWithoutOne(r.page.Context()));
}

// A date glued to the description in one element: the rest becomes a new
// element after it.
void SplitGluedDate(TRowBuild& r, int ifirst, const QString& date, const QString& rest)
{
    TTextElement* f = r.first;
    const int k = WidthShare(f->Width, date.length(), f->Value().length());
    InsertElement(r.page, ifirst + 1, rest, f->Top, f->Left + k, f->Height, std::max(f->Width - k - 1, 1));
    f->SetValue(date);
    f->Width = k;
    r.row.AddText(f);
}

// A row without a date under a date column gets the last date seen; a date
// under a title that stands for date and description gets a date title.
void StartAtOther(TRowBuild& r, int ifirst)
{
    TTextElement* f = r.first;
    const TTextElement* h0 = r.H0();
    if (!f->isDate() && r.HeaderCount() >= 2 && h0->Right() < f->Left
        && MatchesIn(h0->Value(), Keywords::DateHeadersShort(), TMatchMode::Starts)
        && !TTextElement::DateOnLine(f, ifirst, r.page)) {
        TTextElement* date
            = r.table.MakeElement(r.table.LastDate, f->Top, r.Header().Left, f->Height, h0->Width);
        date->SetIsArtificial(true);
        date->SetYear(TDateHelper::YearForDatesWithoutOne(r.page.Context()));
        r.row.AddText(date);
    } else if (f->isDate() && r.HeaderCount() >= 2
        && MatchesIn(h0->Value(), TableKeywords::MemoTitleWords(), TMatchMode::Exact)) {
        TLine& header = r.table.Header;
        TTextElement* former = header.Texts.front();
        TTextElement* title
            = r.table.MakeElement(QStringLiteral("DATE"), former->Top, former->Left, f->Height, f->Width);
        header.Texts.insert(header.Texts.begin(), title);
        former->Left += f->Width + 1;
        former->SetValue(QStringLiteral("MEMO"));
    }
    r.row.AddText(f);
}

// Step 1.
void StartRow(TRowBuild& r, int ifirst)
{
    TTextElement* f = r.first;
    f->SetYear(TDateHelper::YearForDatesWithoutOne(r.page.Context()));
    QString date;
    QString rest;
    if (f->ElementType() == tenumber && r.state.Profile().RowStartsWithNumberAndDate)
        StartAtNumberWithGluedDate(r, ifirst);
    else if (f->isText() && f->ExtractDate(date, rest))
        SplitGluedDate(r, ifirst, date, rest);
    else
        StartAtOther(r, ifirst);
    LogText("first to line: ", f->Value());
    JoinMonthAndDay(r.page, ifirst);
}

// Step 2: an amount title comes before a description title.
bool ReadAmountFirstLayout(const TLine& header)
{
    bool amountSeen = false;
    for (const TTextElement* title : header.Texts) {
        if (amountSeen && MatchesIn(title->Value(), Keywords::MemoHeaders(), TMatchMode::Exact))
            return true;
        if (MatchesIn(title->Value(), Keywords::AmountHeaders(), TMatchMode::Exact))
            amountSeen = true;
    }
    return false;
}

// Every row under a header asks about the same titles, and the answer
// depends on their texts alone: it is kept for the last titles asked about.
bool HasAmountFirstLayout(const TLine& header)
{
    struct TKept {
        std::vector<QString> titles;
        bool answer = false;
        bool used = false;
    };
    thread_local TKept kept;
    const auto sameTitles = [&header] {
        if (kept.titles.size() != header.Texts.size())
            return false;
        for (std::size_t i = 0; i < kept.titles.size(); ++i) {
            if (kept.titles[i] != header.Texts[i]->Value())
                return false;
        }
        return true;
    };
    if (kept.used && sameTitles())
        return kept.answer;
    kept.answer = ReadAmountFirstLayout(header);
    kept.titles.clear();
    for (const TTextElement* title : header.Texts)
        kept.titles.push_back(title->Value());
    kept.used = true;
    return kept.answer;
}

// Step 3: walks the elements after the first. Returns the position of the
// last element examined.
int Walk(TRowBuild& r, int ifirst)
{
    int lastExamined = ifirst;
    for (int p = ifirst + 1; p < ElementCount(r.page); ++p) {
        lastExamined = p;
        if (ExamineElement(r, p) == TWalk::Stop)
            break;
    }
    return std::min(lastExamined, std::max(ElementCount(r.page) - 1, 0));
}

// Step 4: the row's cells onto the header's columns; a "CR" or "DR" amount
// tells the table's direction.
void FinishRow(TRowBuild& r)
{
    LogText("line complete");
    SortTextElements(r.row.Texts, TextElementColumnComparer);
    TCompleteTable& table = r.table;
    if (r.HeaderCount() > 1) {
        const std::uint8_t map = table.HeaderMap();
        if ((map & ColumnCode::Date) == 0)
            table.AddDateToHeader(r.row);
        if ((map & ColumnCode::Amount) == 0)
            table.AddAmountToHeader(r.row);
    }
    if (r.HeaderCount() > 2)
        table.AdjustLineToHeader(r.row);
    if (!r.row.AmountText)
        return;
    const QString& amount = r.row.AmountText->Value();
    if (amount.contains(u"CR", Qt::CaseInsensitive))
        table.credits = true;
    else if (amount.contains(u"DR", Qt::CaseInsensitive))
        table.debits = true;
}

} // namespace

std::unique_ptr<TLine> FindLine(
    TCompleteTable& table, TPage& page, TTextElement* first, int& ifirst, const TParseState& state)
{
    auto row = std::make_unique<TLine>();
    if (!first || ElementAt(page, ifirst) != first)
        return row;
    TRowBuild r { table, page, state, first, *row };
    StartRow(r, ifirst);
    r.descriptionStart = first->Left;
    r.amountFirst = HasAmountFirstLayout(table.Header);
    ifirst = Walk(r, ifirst);
    FinishRow(r);
    return row;
}
