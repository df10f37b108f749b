// The header search after the title row is collected: titles printed above
// it, completeness, merging and relabelling, duplicate titles.

#include "pdfparser/tables/completetable.h"
#include "pdfparser/tables/headersearch_p.h"
#include "pdfparser/elements/pageedit.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/knowledge/titlekinds.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "services/log/applog.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace HeaderWords;

// Debit, credit and description titles: all a header needs but the date.
constexpr std::uint8_t kAllButDate = ColumnCode::Amount | ColumnCode::Description;

bool Match(const TTextElement& e, const TKeywordList& list, TMatchMode mode)
{
    return MatchesIn(e.Value(), list, mode);
}

bool Exact(const TTextElement& e, const TKeywordList& list)
{
    return Match(e, list, TMatchMode::Exact);
}

bool Contains(const TTextElement& e, const TKeywordList& list)
{
    return Match(e, list, TMatchMode::Contains);
}

bool StartsWith(const TTextElement& e, const TKeywordList& list)
{
    return Match(e, list, TMatchMode::Starts);
}

// Does the walk up from the header stop at `e`: it reaches into the header,
// stands a line or more above it, or is a section title.
bool EndsTitlesAbove(const TTextElement& e, const TLine& header)
{
    return e.Bottom() >= header.Top || header.Top - e.Bottom() >= e.Height
        || StartsWith(e, Sections::NonTransactionPhrases());
}

void Join(TTextElement* t, const TTextElement* u)
{
    t->SetValue(t->Value() + u' ' + u->Value());
}

void SetValues(TTextElement* a, const char16_t* va, TTextElement* b, const char16_t* vb)
{
    a->SetValue(QString::fromUtf16(va));
    b->SetValue(QString::fromUtf16(vb));
}

} // namespace

TTextElement* MergeTitlesAbove(TPage& page, TCompleteTable& table, int ifirst)
{
    TLine& header = table.Header;
    TTextElement* looked = nullptr;
    for (int j = ifirst - 1; j >= 0; --j) {
        TTextElement* e = ElementAt(page, j);
        looked = e;
        if (EndsTitlesAbove(*e, header))
            break;
        if (!Exact(*e, Keywords::DateWords()))
            continue;
        auto fits = std::find_if(header.Texts.begin(), header.Texts.end(),
            [e](const TTextElement* h) { return e->FitsElementVertically(*h); });
        if (fits != header.Texts.end())
            (*fits)->SetValue(e->Value() + u' ' + (*fits)->Value());
        else
            header.AddText(e);
    }
    return looked;
}

bool CheckCompleteness(TCompleteTable& table, const TTextElement* lastAbove)
{
    bool result = table.HeaderComplete();
    if (!result && table.HeaderMap() == kAllButDate && lastAbove && lastAbove->isDate()) {
        const TTextElement* last = table.Header.Texts.back();
        table.Header.AddText(table.MakeElement(
            QStringLiteral("DETAILS"), last->Top, lastAbove->Left, lastAbove->Height, lastAbove->Width));
        result = table.HeaderComplete();
    }
    if (!result && table.skip && !table.Header.Texts.empty())
        result = true;
    if (!result)
        table.Header.Clear();
    return result;
}

namespace {

// Rules 2 to 9 of the relabelling: description and amount titles in their
// normal form, debit and credit titles side by side as "MONEY OUT" and
// "MONEY IN", a charge column beside a debit column as "FEE".
void RelabelPair(TTextElement* t, TTextElement* u)
{
    if (Exact(*t, PaymentsOrDebits()) && Exact(*u, ReceiptsOrCredits()))
        SetValues(t, u"MONEY OUT", u, u"MONEY IN");
    if (Contains(*t, Description()) && !t->Value().contains(u'#'))
        t->SetValue(QStringLiteral("DESCRIPTION"));
    if (Contains(*t, Amount()) && !Contains(*t, Tax()) && !t->Value().contains(u'#')
        && !Contains(*t, Keywords::DebitCreditHeaders()))
        t->SetValue(QStringLiteral("AMOUNT"));
    if (Exact(*t, MoneyOutTitles()) && Exact(*u, MoneyInTitles()))
        SetValues(t, u"MONEY OUT", u, u"MONEY IN");
    if (Contains(*t, Debit()) && Contains(*u, Credit()))
        SetValues(t, u"MONEY OUT", u, u"MONEY IN");
    if (Exact(*u, MoneyOutTitles()) && Exact(*t, MoneyInTitles()))
        SetValues(u, u"MONEY OUT", t, u"MONEY IN");
    if (Contains(*u, Debit()) && Contains(*t, Credit()))
        SetValues(u, u"MONEY OUT", t, u"MONEY IN");
    if (Contains(*t, Charge()) && Contains(*u, Debit()))
        t->SetValue(QStringLiteral("FEE"));
}

// Titles the emission knows by another name; each rule sees the values the
// rules before it left.
void Relabel(const TTextElement* p, TTextElement* t, TTextElement* u)
{
    if (p && StartsWith(*p, Keywords::DateHeadersShort())
        && (Exact(*t, TransactionWords()) || StartsWith(*t, PaymentType()))
        && StartsWith(*u, DataColumnHeaders()))
        t->SetValue(QStringLiteral("DESCRIPTION"));
    RelabelPair(t, u);
}

// Horizontally overlapping titles: the centre of one lies inside the other,
// or they share an edge.
bool OverlapHorizontally(const TTextElement& t, const TTextElement& u)
{
    const int tCentre = t.Left + t.Width / 2;
    const int uCentre = u.Left + u.Width / 2;
    return (u.Left < tCentre && tCentre < u.Right()) || (t.Left < uCentre && uCentre < t.Right())
        || t.Left == u.Left || t.Right() == u.Right();
}

bool IsMemoPiece(const TTextElement& e)
{
    return StartsWith(e, Keywords::MemoHeaders()) && !Contains(e, NonMemoHeaders());
}

// Stacked parts of one title, or two description words side by side.
bool MergeGeometrically(const TTextElement& t, const TTextElement& u)
{
    if (OverlapHorizontally(t, u))
        return std::abs(t.Top - u.Top) > t.Height / 2;
    return IsMemoPiece(t) && IsMemoPiece(u) && t.Right() < u.Left;
}

void EraseTitle(TLine& header, size_t k)
{
    header.Texts.erase(header.Texts.begin() + static_cast<std::ptrdiff_t>(k));
}

} // namespace

void DropSentenceTitles(TCompleteTable& table)
{
    std::vector<TTextElement*> kept;
    bool date = false;
    bool money = false;
    for (TTextElement* t : table.Header.Texts) {
        if (t->FromSentence())
            continue;
        kept.push_back(t);
        const TTitleKinds kinds = TitleKinds(t->Value());
        date = date || kinds.date;
        money = money || kinds.amount;
    }
    if (kept.size() == table.Header.Texts.size() || !date || !money)
        return;
    LogText("header: ", int(table.Header.Texts.size() - kept.size()), " words of a sentence above the titles dropped");
    table.Header.Clear();
    for (TTextElement* t : kept)
        table.Header.AddText(t);
}

void MergeHeaderTitles(TCompleteTable& table)
{
    TLine& header = table.Header;
    SortTextElements(header.Texts, TextElementColumnComparer);
    size_t k = 0;
    while (k + 1 < header.Texts.size()) {
        TTextElement* t = header.Texts[k];
        TTextElement* u = header.Texts[k + 1];
        const TTextElement* p = k > 0 ? header.Texts[k - 1] : nullptr;
        if (JoinsInHeader(*t, *u)) {
            Join(t, u);
            t->Width = u->Right() - t->Left;
            t->Height = u->Bottom() - t->Top;
            EraseTitle(header, k + 1);
            if (Exact(*t, DescriptionTitles()))
                t->SetValue(QStringLiteral("DESCRIPTION"));
            continue;
        }
        Relabel(p, t, u);
        if (MergeGeometrically(*t, *u)) {
            Join(t, u);
            t->Height = u->Bottom() - t->Top;
            u->SetValue(QString());
            EraseTitle(header, k + 1);
            continue;
        }
        ++k;
    }
}

void AddDescriptionTitle(TCompleteTable& table)
{
    TLine& header = table.Header;
    if ((table.HeaderMap() & ColumnCode::Description) != 0 || header.Texts.size() <= 1)
        return;
    const TTextElement* first = header.Texts.front();
    header.AddText(table.MakeElement(
        QStringLiteral("Description"), first->Top, first->Right() + 1, first->Height, first->Width));
    SortTextElements(header.Texts, TextElementColumnComparer);
}

namespace {

void RelabelCombinedColumns(TLine& header)
{
    for (size_t k = 0; k + 1 < header.Texts.size(); ++k) {
        TTextElement* t = header.Texts[k];
        TTextElement* u = header.Texts[k + 1];
        if (Exact(*t, MoneyInAndOut()))
            t->SetValue(QStringLiteral("AMOUNT"));
        if (Exact(*t, ChequesDebits()) && Exact(*u, DepositsCredits()))
            SetValues(t, u"MONEY OUT", u, u"MONEY IN");
    }
}

} // namespace

void FinalTitlePass(TCompleteTable& table)
{
    using namespace Keywords;
    LogText("final header");
    RelabelCombinedColumns(table.Header);
    TTextElement* c = nullptr;
    TTextElement* d = nullptr;
    TTextElement* m = nullptr;
    for (TTextElement* t : table.Header.Texts) {
        if (!c && Exact(*t, CreditHeaders()))
            c = t;
        else if (!d && Exact(*t, DebitHeaders()))
            d = t;
        else if (!m && Exact(*t, AmountHeaders()))
            m = t;
        // A date column whose title also names the description ("DATE
        // DESCRIPTION") keeps only the date; its left edge tells it apart.
        if (StartsWith(*t, DateHeadersStrict()) && Contains(*t, MemoHeaders()))
            t->SetValue(QStringLiteral("DATE #") + QString::number(t->Left));
        LogText(t->Value());
    }
    // A credit title beside a signed amount column is a note, not a column.
    if (c && m && !d) {
        LogText(c->Value(), " excluded");
        c->SetValue(QStringLiteral("NOISE"));
    }
    LogText("final header end");
}

void NumberDuplicateTitles(TCompleteTable& table)
{
    TLine& header = table.Header;
    for (int k = static_cast<int>(header.Texts.size()) - 1; k >= 1; --k) {
        TTextElement* t = header.Texts[static_cast<size_t>(k)];
        if (header.HasText(t->Value(), k - 1))
            t->SetValue(t->Value() + QStringLiteral(" #") + QString::number(k));
    }
}
