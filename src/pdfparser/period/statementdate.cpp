#include "pdfparser/period/statementdate.h"

#include "model/parsedtransaction.h"

#include "pdfparser/elements/textline.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "recognition/datehelper.h"
#include "recognition/parallelparts.h"
#include "services/log/applog.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const TKeywordList& StatementDateLabels()
{
    static const TKeywordList list(QStringLiteral(
        R"("STATEMENT DATE","STATEMENT CLOSING DATE","CLOSING DATE","DATE OF STATEMENT","STATEMENT ISSUE DATE",)"
        R"("STATEMENT ISSUED","STATEMENT ENDING","ENDING DATE","PERIOD ENDING","NEW BALANCE AS OF")"));
    return list;
}

// A date with its year in `e`'s text; 0 when none.
double FullDateIn(const TTextElement& e)
{
    double d = 0;
    if (TDateHelper::FindDate(e.Context(), e.Value(), d) && d > 0)
        return d;
    return 0;
}

// The date beside the label at `k` of `line`: in the label's own text or in
// a later element of the line.
double DateBeside(const TLine& line, std::size_t k)
{
    for (std::size_t j = k; j < line.Texts.size(); ++j) {
        if (const double d = FullDateIn(*line.Texts[j]); d > 0)
            return d;
    }
    return 0;
}

// The element of `line` that begins within the label's width, if any.
const TTextElement* ElementUnder(const TLine& line, const TTextElement& label)
{
    for (const TTextElement* e : line.Texts) {
        if (e->Left + e->Width > label.Left && e->Left < label.Left + label.Width)
            return e;
    }
    return nullptr;
}

// The date under the label: the element of the next line that begins
// within the label's width. A line beside the label's box that holds
// nothing under it (an address printed at the same height, whose lines
// fall between the label's and its value's once the page is read from its
// image) is passed over while the next line still starts within a line's
// height under the label.
// Does `e` name the statement's date ("Statement date", "Closing date")?
bool IsDateLabel(const TTextElement& e)
{
    return e.isText() && MatchesIn(e.Value(), StatementDateLabels(), TMatchMode::Contains);
}

int DateUnderReach(const TTextElement& label)
{
    return label.Top + 2 * label.Height;
}

double DateUnder(const TPage& page, std::size_t i, const TTextElement& label)
{
    const int reach = DateUnderReach(label);
    for (std::size_t n = i + 1; n < page.Lines.size(); ++n) {
        const TLine& next = *page.Lines[n];
        if (n > i + 1 && next.Top > reach)
            return 0;
        if (const TTextElement* e = ElementUnder(next, label))
            return e->isDate() ? FullDateIn(*e) : 0;
    }
    return 0;
}

double DateOfLabel(const TPage& page, std::size_t i)
{
    const TLine& line = *page.Lines[i];
    for (std::size_t k = 0; k < line.Texts.size(); ++k) {
        const TTextElement& label = *line.Texts[k];
        if (!IsDateLabel(label))
            continue;
        if (const double d = DateBeside(line, k); d > 0)
            return d;
        if (const double d = DateUnder(page, i, label); d > 0)
            return d;
    }
    return 0;
}

// Most statements print their date on the first pages, which are read in
// turn; the labels of the pages after them are looked for on several
// threads, each taking at least this many pages.
constexpr std::size_t kFirstPages = 50;
constexpr std::size_t kMinPagesPerPart = 50;

} // namespace

bool HasStatementDateLabel(const TLine& line)
{
    for (const TTextElement* label : line.Texts) {
        if (IsDateLabel(*label))
            return true;
    }
    return false;
}

std::size_t LastLineUnderDateLabel(const TPage& page, std::size_t i)
{
    int reach = 0;
    for (const TTextElement* label : page.Lines[i]->Texts) {
        if (IsDateLabel(*label))
            reach = std::max(reach, DateUnderReach(*label));
    }
    // DateUnder reads the next line always, then each line that starts
    // within the reach, and the first one past it only for its top.
    std::size_t last = i + 1;
    while (last + 1 < page.Lines.size() && page.Lines[last + 1]->Top <= reach)
        ++last;
    return std::min(last + 1, page.Lines.size() - 1);
}

namespace {

// For every page from `first` on, whether each of its lines holds a label.
// Looking for the labels reads the pages and learns nothing, so the pages
// are shared out among threads; reading a date teaches the statement's
// context and stays in page order (DatedLine).
std::vector<std::vector<bool>> LabelLines(const TPageList& pages, std::size_t first)
{
    std::vector<std::vector<bool>> labels(pages.size());
    ForEachPart(pages.size() - first, kMinPagesPerPart, [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = first + begin; p < first + end; ++p) {
            const TPage& page = *pages[p];
            labels[p].resize(page.Lines.size());
            for (std::size_t i = 0; i < page.Lines.size(); ++i)
                labels[p][i] = HasStatementDateLabel(*page.Lines[i]);
        }
    });
    return labels;
}

// The date of line `i` of `page` (DateOfLabel), 0 when none.
double DatedLine(const TPage& page, std::size_t i)
{
    return DateOfLabel(page, i);
}

} // namespace

double FindStatementDate(const TPageList& pages)
{
    const std::size_t first = std::min(pages.size(), kFirstPages);
    for (std::size_t p = 0; p < first; ++p) {
        for (std::size_t i = 0; i < pages[p]->Lines.size(); ++i) {
            if (const double d = DatedLine(*pages[p], i); d > 0)
                return std::floor(d);
        }
    }
    if (first == pages.size())
        return 0;
    // A line without a label gives no date (DateOfLabel), so of the later
    // pages only the lines with one are read, in page order.
    const std::vector<std::vector<bool>> labels = LabelLines(pages, first);
    for (std::size_t p = first; p < pages.size(); ++p) {
        for (std::size_t i = 0; i < pages[p]->Lines.size(); ++i) {
            if (!labels[p][i])
                continue;
            if (const double d = DatedLine(*pages[p], i); d > 0)
                return std::floor(d);
        }
    }
    return 0;
}

void KeepDatesBeforeStatementDate(TTransactionList& transactions, std::size_t first, double statementDate)
{
    if (statementDate <= 0)
        return;
    const QDate limit = TDateHelper::ToQDate(statementDate + kStatementDateSlackDays);
    for (std::size_t i = first; i < transactions.size(); ++i) {
        TParsedTransaction& t = *transactions[i];
        const QDate d = TDateHelper::ToQDate(t.Date());
        if (t.Date() <= 0 || !d.isValid() || d <= limit)
            continue;
        const QDate earlier = d.addYears(-1);
        if (earlier > limit)
            continue;
        LogText("after the statement date, a year earlier: ", t.RawMemo());
        // The day count keeps its time of day.
        t.SetDate(t.Date() + static_cast<double>(d.daysTo(earlier)));
    }
}
