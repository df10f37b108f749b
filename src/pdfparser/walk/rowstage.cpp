// Building rows: under a table header the rows follow its columns; without
// one the walk looks for a header row first and otherwise takes every line
// that begins with a date as a table of its own, with a header made from the
// row itself. A listing that repeats the full account listing (a debits or
// checks table after an account activity table with balances) is skipped.

#include "pdfparser/walk/rowstage.h"

#include "pdfparser/tables/headersearch.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/tables/rowassembly.h"
#include "pdfparser/knowledge/titlekinds.h"
#include "services/log/applog.h"

#include <algorithm>

using Walk::At;
using Walk::HasDigit;

namespace {

const QString& BalanceTitle()
{
    static const QString title = QStringLiteral("Balance");
    return title;
}

// The latest date of the rows of `table`, 0 when none.
double LastRowDate(const TCompleteTable& table)
{
    double last = 0;
    for (const std::unique_ptr<TLine>& row : table.Lines) {
        for (const TTextElement* e : row->Texts) {
            if (e->isDate())
                last = std::max(last, e->DateValue());
        }
    }
    return last;
}

// Does a row without titles above it carry on `listing` (a page that goes on
// without repeating the column titles)? Its money stands under the listing's
// money titles, and it is dated on or after the listing's last row: a
// listing printed again starts over from the period's first day.
bool CarriesOn(const TLine& row, const TCompleteTable& listing)
{
    const TTextElement* date = nullptr;
    bool money = false;
    for (const TTextElement* e : row.Texts) {
        if (date == nullptr && e->isDate())
            date = e;
        if (!e->isAmount())
            continue;
        const bool underMoney = std::any_of(listing.Header.Texts.begin(), listing.Header.Texts.end(),
            [e](const TTextElement* title) { return TitleKinds(title->Value()).amount && e->FitsElementVertically(*title); });
        if (!underMoney)
            return false;
        money = true;
    }
    const double last = LastRowDate(listing);
    return money && date != nullptr && last > 0 && date->DateValue() >= last;
}

} // namespace

TFlow TRowStage::Run(TPage& page, int& i)
{
    if (FWalk.CurrentTable->HeaderFound())
        return RowsUnderHeader(page, i);
    return RowsWithoutHeader(page, i);
}

TFlow TRowStage::RowsUnderHeader(TPage& page, int& i)
{
    TCompleteTable& table = *FWalk.CurrentTable;
    TTextElement* g = At(page, i);
    TTextElement* firstTitle = table.Header.Texts.front();
    // Dates printed left of the date title: the column starts at them.
    if (g->isDate() && g->Right() < table.Header.Left
        && MatchesIn(firstTitle->Value(), Keywords::DateHeadersShort(), TMatchMode::Contains)) {
        firstTitle->Left = g->Left;
        table.Header.Left = g->Left;
    }
    if (!g->UnderLine(table.Header) || table.InLines(g))
        return TFlow::Next;
    if (g->isDate())
        table.LastDate = g->Value();
    if (FWalk.State.Profile().RowsStartAtDates && !g->isDate())
        return TFlow::Next;
    int index = i;
    AddRowUnderHeader(FindLine(table, page, g, index, FWalk.State));
    i = index;
    return TFlow::Resume;
}

void TRowStage::AddRowUnderHeader(std::unique_ptr<TLine> row)
{
    TCompleteTable& table = *FWalk.CurrentTable;
    table.AddLine(std::move(row));
    if (table.skip)
        return;
    if (!table.HeaderText.isEmpty()) {
        FWalk.LastGoodTable = &table;
    } else if (FWalk.LastGoodTable != nullptr) {
        table.HeaderText = FWalk.LastGoodTable->HeaderText;
        table.debits = FWalk.LastGoodTable->debits;
        table.credits = FWalk.LastGoodTable->credits;
        table.checks = FWalk.LastGoodTable->checks;
    }
}

TFlow TRowStage::RowsWithoutHeader(TPage& page, int& i)
{
    PrepareHeaderCandidate(page, i);
    const TFlow flow = SearchHeader(page, i);
    if (flow != TFlow::Continue)
        return flow;
    if (!StartsHeaderlessRow(page, i))
        return TFlow::Next;
    int index = i;
    AddHeaderlessRow(FindLine(*FWalk.CurrentTable, page, At(page, i), index, FWalk.State));
    i = index;
    return TFlow::Resume;
}

// Titles glued into one element are broken apart before the header search,
// unless the element is a label with its amount beside it.
void TRowStage::PrepareHeaderCandidate(TPage& page, int i)
{
    TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if (MatchesIn(g->Value(), WalkKeywords::SerialSequence(), TMatchMode::Contains))
        return;
    if (n != nullptr && n->isAmount() && n->Top == g->Top)
        return;
    if (g->Value().contains(QLatin1Char('.')) && !HasDigit(g->Value())
        && MatchesIn(g->Value(), Keywords::TableHeaders(), TMatchMode::Contains))
        g->SetValue(QString(g->Value()).replace(QLatin1Char('.'), QLatin1Char(' ')));
    if (n == nullptr || !n->isAmount())
        TTextElement::BreakHeader(g, i, page);
}

// Continue: no header search was due. Next: a search found no header.
// Resume: a header was found and `i` is the element after it.
TFlow TRowStage::SearchHeader(TPage& page, int& i)
{
    TCompleteTable& table = *FWalk.CurrentTable;
    TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    if ((FWalk.Switches.CheckTablesOnly && !table.checks) || n == nullptr || !FWalk.HeaderSure(*g, n) || FWalk.State.Profile().NoHeaderSearch)
        return TFlow::Continue;
    int index = i;
    if (!FindHeader(page, table, index, g, FWalk.State))
        return TFlow::Next;
    const bool balance = table.Header.HasText(BalanceTitle());
    if (balance && !table.checks)
        table.alltransactions = true;
    if (!FWalk.IsCreditCard() && !table.alltransactions && !balance && FWalk.RepeatsFullListing(true))
        table.skip = true;
    i = index;
    return TFlow::Resume;
}

bool TRowStage::StartsHeaderlessRow(const TPage& page, int i)
{
    const TCompleteTable& table = *FWalk.CurrentTable;
    TTextElement* g = At(page, i);
    const TTextElement* n = At(page, i + 1);
    const bool dateFollows = n != nullptr && n->isDate();
    if (!g->isDate() && !g->StartsWithDate() && !table.checks && !(g->isWholeNumber() && dateFollows))
        return false;
    const bool inRow = table.InLines(g);
    const bool firstInLine = table.FirstInLine(page, g, i);
    // A date followed by one much later is a statement period.
    const bool period = dateFollows && g->DateValue() > 0
        && Walk::DaysBetween(g->DateValue(), n->DateValue()) > Walk::kPeriodMinDays;
    if ((table.Lines.empty() || !inRow) && firstInLine && !period)
        return true;
    // A check number or row number before the row's date.
    return g->isWholeNumber() && !inRow && firstInLine && n != nullptr && (n->isDate() || n->StartsWithDate());
}

// A headerless row is a table of its own: it gets a header made from itself
// and is closed at once, passing its skip flag on.
void TRowStage::AddHeaderlessRow(std::unique_ptr<TLine> row)
{
    TCompleteTable& table = *FWalk.CurrentTable;
    TLine* line = table.AddLine(std::move(row));
    if (!table.HeaderText.isEmpty()) {
        FWalk.LastGoodTable = &table;
    } else if (FWalk.LastGoodTable != nullptr && !FWalk.LastGoodTable->skip) {
        table.HeaderText = FWalk.LastGoodTable->HeaderText;
        table.debits = FWalk.LastGoodTable->debits;
        table.credits = FWalk.LastGoodTable->credits;
        table.checks = FWalk.LastGoodTable->checks;
    }
    const TCompleteTable* listing = FWalk.IsCreditCard() ? nullptr : FWalk.FullListing(true);
    if (listing != nullptr && CarriesOn(*line, *listing)) {
        table.Header = listing->Header;
        table.HeaderText = listing->HeaderText;
        table.debits = listing->debits;
        table.credits = listing->credits;
        table.reversed = listing->reversed;
        LogText("carries on ", listing->HeaderText);
    } else {
        table.ArtificialHeader(*line, FWalk.State);
        if (listing != nullptr)
            table.skip = true;
    }
    SortTextElements(line->Texts, TextElementColumnComparer);
    table.AdjustLineToHeader(*line);
    FWalk.FlushTable(false, table.HeaderText, true);
}
