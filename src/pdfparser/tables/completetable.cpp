/*
 * Turns column titles into bit codes, judges from the combined codes whether a header is usable,
 * and tests whether a page element opens a row. Titles are cleaned once and matched against the
 * vocabulary lists, from the strictest mode to the loosest. The row test rebuilds one printed line
 * from the page's elements, sorts it by column and looks at what comes first. Header and rows hold
 * plain pointers, while rows and made-up elements are owned by the table, so pointers handed out
 * here last as long as it does.
 */
#include "pdfparser/tables/completetable.h"

#include "pdfparser/elements/page.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/knowledge/titlekinds.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "recognition/matchhelper.h"

#include <algorithm>

namespace TableKeywords {

const TKeywordList& MemoTitleWords()
{
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers.
    static const TKeywordList list(QStringLiteral(
        R"("DETAILS","DESCRIPTION","TRANSACTION","ACTIVITY DESCRIPTION","eskrivning","Beskrivning","beskrywing")"));
    return list;
}

} // namespace TableKeywords

namespace {

// A row needs this many elements on its printed line to count as a row...
constexpr size_t kMinRowElements = 3;
// ...or this many when it starts with a date (a date and an amount).
constexpr size_t kMinDatedRowElements = 2;

bool MatchCleaned(QStringView cleaned, const TKeywordList& list, bool exact, bool start)
{
    return TMatchHelper::MatchCleaned(cleaned, list, exact, start);
}

bool ContainsItem(QStringView cleaned, const TKeywordList& list)
{
    return MatchCleaned(cleaned, list, false, false);
}

} // namespace

TCompleteTable::~TCompleteTable() = default;

// --- column codes -------------------------------------------------------------

std::uint8_t TCompleteTable::HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start)
{
    using namespace Keywords;
    const QString c = TMatchHelper::CleanValue(s);
    const auto in = [&](const TKeywordList& list) { return MatchCleaned(c, list, fullmatch, start); };
    // Must come first, because the tests below return narrower codes. A lone "DETAILS" gets 16 | 8
    // = 24, so with an amount title (6) the header reaches 30 without a date title. A title that
    // also holds a strict date word is left to the date test.
    if (fullmatch && in(TableKeywords::MemoTitleWords()) && !ContainsItem(c, DateHeadersStrict()))
        return ColumnCode::DateAndDescription;
    // Each mode has its own date list: the looser the match, the more selective the list has to
    // be.
    const bool date = (fullmatch && in(DateHeaders())) || (start && !fullmatch && in(DateHeadersShort()))
        || (!start && !fullmatch && ContainsItem(c, DateHeadersStrict()));
    if (date)
        return ColumnCode::Date;
    // The order settles titles found in several lists: one that matches both debit and amount
    // words is a debit.
    if (in(DebitHeaders()))
        return ColumnCode::Debit;
    if (in(CreditHeaders()))
        return ColumnCode::Credit;
    if (in(AmountHeaders()))
        return ColumnCode::Amount;
    if (in(BalanceHeaders()))
        return ColumnCode::Balance;
    if (in(MemoHeaders()) || in(CheckHeaders()) || in(TypeHeaders()))
        return ColumnCode::Description;
    return ColumnCode::None;
}

std::uint8_t TCompleteTable::HeaderTextMap(const QString& s)
{
    if (const std::uint8_t code = HeaderTextMapPrecise(s, true, false))
        return code;
    // Reached only when the exact mode gave 0, so a loose match cannot override a stricter one.
    if (const std::uint8_t code = HeaderTextMapPrecise(s, false, true))
        return code;
    return HeaderTextMapPrecise(s, false, false);
}

bool TCompleteTable::IsDateColumn(const QString& s)
{
    using namespace Keywords;
    const QString c = TMatchHelper::CleanValue(s);
    const bool date = MatchCleaned(c, DateHeaders(), true, false)
        || MatchCleaned(c, DateHeadersShort(), false, true) || ContainsItem(c, DateHeadersStrict());
    // One reference or description word anywhere in the title cancels even an exact date match.
    return date && !ContainsItem(c, ReferenceHeaders()) && !ContainsItem(c, MemoHeaders());
}

bool TCompleteTable::IsAmountColumn(const QString& s)
{
    using namespace Keywords;
    const QString c = TMatchHelper::CleanValue(s);
    const bool money = ContainsItem(c, MoneyHeaders()) || ContainsItem(c, BalanceHeaders());
    return money && !ContainsItem(c, MemoHeaders()) && !ContainsItem(c, ReferenceHeaders())
        && !IsDateColumn(s);
}

// --- the header -----------------------------------------------------------------

std::uint8_t TCompleteTable::HeaderMap() const
{
    std::uint8_t map = ColumnCode::None;
    // Codes are or-ed, not added: two amount titles still give 6, not 12.
    for (const TTextElement* title : Header.Texts)
        map |= TitleKinds(title->Value()).code;
    return map;
}

bool TCompleteTable::HeaderComplete() const
{
    // Without a date the map reaches at most 15, and without a description at most 23. Above 25
    // both are present with a debit or credit bit, as in 16 + 8 + 2 = 26.
    return HeaderMap() > HeaderCompleteAbove;
}

bool TCompleteTable::HeaderFound() const
{
    return Header.Texts.size() > 2;
}

TTextElement* TCompleteTable::MemoColumn() const
{
    for (TTextElement* title : Header.Texts) {
        if (MatchesIn(title->Value(), Keywords::MemoHeaders(), TMatchMode::Starts))
            return title;
    }
    return nullptr;
}

// --- rows -------------------------------------------------------------------------

TLine* TCompleteTable::AddLine(std::unique_ptr<TLine> row)
{
    if (!row)
        return nullptr;
    Lines.push_back(std::move(row));
    // The row stays at its address when Lines grows, since only the owning pointers move.
    return Lines.back().get();
}

bool TCompleteTable::InLines(const TTextElement* element) const
{
    if (!element)
        return false;
    const auto holds = [element](const TLine& line) {
        // Compares addresses, so another element with the same text does not count.
        return std::find(line.Texts.begin(), line.Texts.end(), element) != line.Texts.end();
    };
    if (holds(Header))
        return true;
    return std::any_of(Lines.begin(), Lines.end(), [&](const auto& row) { return row && holds(*row); });
}

namespace {

// The element that decides whether `first` continues a printed line: the one
// before it, or the one before that when the one before is a number (an
// amount printed between two texts of one line).
const TTextElement* ElementBefore(const TPage& page, int ifirst)
{
    if (ifirst <= 0)
        return nullptr;
    const TTextElement* before = page.Texts[ifirst - 1].get();
    // With a number at position 0 and `first` at 1, there is nothing earlier, so the number itself
    // decides.
    if (before->ElementType() == tenumber && ifirst > 1)
        before = page.Texts[ifirst - 2].get();
    return before;
}

} // namespace

bool TCompleteTable::FirstInLine(const TPage& page, const TTextElement* first, int ifirst) const
{
    const int count = static_cast<int>(page.Texts.size());
    if (!first || ifirst < 0 || ifirst >= count || page.Texts[ifirst].get() != first)
        return false;
    TLine line;
    // The page hands out the element it owns; `first` is that same element.
    line.AddText(page.Texts[ifirst].get());
    const TTextElement* before = ElementBefore(page, ifirst);
    const bool continuesLine = before && before->Middle() >= first->Top && first->Right() >= before->Left;
    // When `first` continues a line, `line` keeps that single element and fails the size test
    // below, which asks for at least two.
    if (!continuesLine) {
        // Stops at the first element whose middle lies below the line, so it relies on page order
        // keeping a printed line together.
        for (int i = ifirst + 1; i < count && page.Texts[i]->Middle() <= line.Bottom; ++i)
            line.AddText(page.Texts[i].get());
    }
    // Page order may differ from column order; unsorted, the front would always be `first`.
    SortTextElements(line.Texts, TextElementColumnComparer);
    const size_t needed = first->isDate() ? kMinDatedRowElements : kMinRowElements;
    if (line.Texts.size() < needed)
        return false;
    return line.Texts.front() == first;
}

TTextElement* TCompleteTable::MakeElement(const QString& value, int top, int left, int height, int width)
{
    FMadeUp.push_back(std::make_unique<TTextElement>(*FContext, value, top, left, height, width));
    return FMadeUp.back().get();
}
