// Titles the table makes up: the header of a table printed without column
// titles, and a missing date or amount title.

#include "pdfparser/tables/completetable.h"

#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/knowledge/vocabulary.h"

#include <algorithm>

namespace {

// Made-up titles sit just above the row they were made from.
constexpr int kTitleAboveRow = 2;
// Made-up titles are one unit high: they stand for a column, not for text.
constexpr int kMadeUpTitleHeight = 1;
// A made-up title is never wider than this, so one long description cannot
// swallow the columns beside it.
constexpr int kMaxMadeUpTitleWidth = 100;
// A neighbour overlapping an element counts as the next column only when it
// starts more than this to the element's right.
constexpr int kNextColumnMinOffset = 2;
// A check number has fewer characters than this...
constexpr int kCheckNumberMaxLength = 7;
// ...and a row number fewer than this.
constexpr int kRowNumberMaxLength = 5;

// Counts of the titles made so far for one made-up header.
struct TTitleCounts {
    int amounts = 0;
    int dates = 0;
    int memos = 0;
};

// "Amount" for the first, "Amount 2", "Amount 3"... for the next ones.
QString Numbered(const QString& title, int count)
{
    return count <= 1 ? title : title + u' ' + QString::number(count);
}

// Does `e` stand under a title made so far? Titles are tested one by one
// rather than as one span: with remembered debit and credit columns on the
// right, the span of "Date" ... "Credit" would cover the description too.
bool UnderATitle(const TTextElement& e, const TLine& header)
{
    return std::any_of(header.Texts.begin(), header.Texts.end(),
        [&e](const TTextElement* t) { return e.FitsElementVertically(*t); });
}

// The width of the title made for row[i]: its own width, cut where an
// overlapping neighbour to its right begins, at most kMaxMadeUpTitleWidth.
int TitleWidth(const std::vector<TTextElement*>& row, size_t i)
{
    const TTextElement* e = row[i];
    int width = e->Width;
    if (i + 1 < row.size()) {
        const TTextElement* next = row[i + 1];
        const bool overlaps = e->Right() >= next->Left && next->Top < e->Bottom();
        if (overlaps && next->Left - e->Left > kNextColumnMinOffset)
            width = next->Left - e->Left - 1;
    }
    return std::min(width, kMaxMadeUpTitleWidth);
}

} // namespace

namespace {

// The title for row[i] of a headerless table, or an empty text when the
// element gets none. Updates the counts.
QString ArtificialTitle(const TCompleteTable& table, const std::vector<TTextElement*>& row, size_t i,
    const TParseState& state, TTitleCounts& counts)
{
    const TTextElement* e = row[i];
    const int length = static_cast<int>(e->Value().length());
    const TTextElement* next = i + 1 < row.size() ? row[i + 1] : nullptr;
    const TTextElement* afterNext = i + 2 < row.size() ? row[i + 2] : nullptr;
    const bool checkContext = MatchesIn(table.HeaderText, Sections::CheckSections(), TMatchMode::Starts)
        || (next && next->isDate() && afterNext && afterNext->isAmount());
    if (e->isWholeNumber() && length < kCheckNumberMaxLength && !state.Profile().NumbersNotChecks
        && state.StatementType != StatementTypeCreditCard && checkContext)
        return QStringLiteral("Check");
    if (i == 0 && e->isWholeNumber() && length < kRowNumberMaxLength)
        return QStringLiteral("Row #");
    if (e->isAmount())
        return Numbered(QStringLiteral("Amount"), ++counts.amounts);
    if (!e->isDate() || (state.Profile().OneDateColumn && counts.dates > 0))
        return ++counts.memos == 1 ? QStringLiteral("Memo") : QString();
    return Numbered(QStringLiteral("Date"), ++counts.dates);
}

} // namespace

void TCompleteTable::ArtificialHeader(const TLine& line, const TParseState& state)
{
    if (HeaderFound())
        return;
    const int top = Header.Texts.empty() ? line.Top - kTitleAboveRow : Header.Top;
    Header.Clear();
    TTitleCounts counts;
    const std::vector<TTextElement*> row = line.Texts;
    for (size_t i = 0; i < row.size(); ++i) {
        const TTextElement* e = row[i];
        if (e->Value() == u"^" || e->Value() == u"*" || UnderATitle(*e, Header))
            continue;
        const QString title = ArtificialTitle(*this, row, i, state, counts);
        if (!title.isEmpty())
            Header.AddText(MakeElement(title, top, e->Left, kMadeUpTitleHeight, TitleWidth(row, i)));
    }
    SortTextElements(Header.Texts, TextElementColumnComparer);
    IsHeaderArtificial = true;
}

namespace {

// The height for a title added to `header`: that of its first title, or
// `fallback` when it has none.
int TitleHeight(const TLine& header, int fallback)
{
    return header.Texts.empty() ? fallback : header.Texts.front()->Height;
}

} // namespace

void TCompleteTable::AddDateToHeader(const TLine& line)
{
    if (line.Texts.size() < 2 || !line.Texts.front()->isDate())
        return;
    const TTextElement* rowFirst = line.Texts[0];
    if (Header.Texts.empty()) {
        Header.AddText(MakeElement(
            QStringLiteral("Date"), rowFirst->Top, rowFirst->Left, rowFirst->Height, rowFirst->Width));
        return;
    }
    TTextElement* formerFirst = Header.Texts.front();
    TTextElement* date
        = MakeElement(QStringLiteral("Date"), Header.Top, Header.Left, formerFirst->Height, rowFirst->Width);
    Header.Texts.insert(Header.Texts.begin(), date);
    Header.Right = std::max(Header.Right, date->Right());
    Header.Bottom = std::max(Header.Bottom, date->Bottom());
    formerFirst->Left = line.Texts[1]->Left;
}

void TCompleteTable::AddAmountToHeader(const TLine& line)
{
    if (line.Texts.size() < 2 || !line.Texts.back()->isAmount())
        return;
    const TTextElement* amount = line.Texts.back();
    const int top = Header.Texts.empty() ? amount->Top : Header.Top;
    Header.AddText(MakeElement(
        QStringLiteral("Amount"), top, amount->Left, TitleHeight(Header, amount->Height), amount->Width));
}
