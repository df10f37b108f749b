// Before the passes over a page: the page-start log lines, learning the bank
// and the kind of statement from the first page, and clearing page markers
// and dot leaders from the later pages.

#include "pdfparser/walk/pagestartstage.h"

#include "pdfparser/knowledge/bankdetect.h"
#include "services/log/applog.h"

using Walk::At;

namespace {

// Width of the rule of "=" written twice before each page in the log.
constexpr int kPageRuleWidth = 77;
// The bank prints its name in the page head, before the transaction list
// begins: text is read for the bank only above the middle of page 1 and
// before its tenth date.
constexpr int kBankTextMaxDates = 10;
// A page marker some banks print in the page margin ("RBPDA" and a long
// code) that would otherwise be read as text: longer than this.
constexpr int kPageMarkerMinLength = 20;
// When page 1 does not tell the kind of statement, the bank is looked for in
// the text of this many last pages (the small print at the end).
constexpr int kLastPagesForBank = 3;

const QString& WebPrefix()
{
    static const QString prefix = QStringLiteral("https://");
    return prefix;
}

bool IsPageMarker(const TTextElement& g)
{
    return g.Value().startsWith(QLatin1String("RBPDA")) && g.Value().length() > kPageMarkerMinLength;
}

// A run of dots that leads the eye from a title to its value.
bool IsDotLeader(const TTextElement& g)
{
    return QString(g.Value()).remove(QStringLiteral("..")).isEmpty();
}

// Is element `i` on a transaction row: a line that begins with a printed date
// and holds an amount? What a row says is about one transaction (a payment to
// a card issuer), not about the statement.
bool OnTransactionRow(const TPage& page, int i)
{
    const TTextElement& e = *At(page, i);
    int first = i;
    while (first > 0 && OnSameLine(*At(page, first - 1), e))
        --first;
    const TTextElement& start = *At(page, first);
    if (!start.isDate() && !start.StartsWithDate())
        return false;
    for (int k = first; k < Walk::Count(page) && OnSameLine(*At(page, k), e); ++k) {
        if (At(page, k)->isAmount())
            return true;
    }
    return false;
}

const char* KindName(int type)
{
    if (type == StatementTypeCreditCard)
        return "card";
    return type == StatementTypeBankAccount ? "bank account" : "unknown";
}

} // namespace

void TPageStartStage::Start(const TPage& page)
{
    const QString rule(kPageRuleWidth, QLatin1Char('='));
    LogText(rule);
    LogText(rule);
    LogText("processing page:", page.Number);
    FWalk.Switches.DateHeader = false;
    FWalk.Switches.PageStop = false;
}

void TPageStartStage::LearnFromFirstPage(TPage& page, const TPageList& pages)
{
    // The file name itself may name the bank.
    FWalk.State.BankCode = DetermineBank(page.Filename, FWalk.State.BankCode);
    FKindFixed = false;
    TKindEvidence kind;
    int dates = 0;
    for (int i = 0; i < Walk::Count(page);) {
        if (FirstPageElement(page, i, dates, kind) != TFlow::Again)
            ++i;
    }
    if (!FKindFixed) {
        FWalk.State.StatementType = kind.Decide();
        if (FWalk.State.StatementType == StatementTypeUnknown)
            LearnFromLastPages(pages, kind);
        LogText("statement kind:", kind.Describe(), "->", KindName(FWalk.State.StatementType));
    }
    if (FForcedKind != StatementTypeUnknown) {
        FWalk.State.StatementType = FForcedKind;
        LogText("statement kind: read as", KindName(FForcedKind));
    }
}

TFlow TPageStartStage::FirstPageElement(TPage& page, int i, int& dates, TKindEvidence& kind)
{
    TTextElement* g = At(page, i);
    if (g->isDate())
        ++dates;
    if (i == 0 && g->Value().startsWith(WebPrefix()))
        FWalk.WebPrinted = true;
    TTextElement* n = At(page, i + 1);
    if (n != nullptr && g->Value() == QLatin1String("TD") && n->Value() == QLatin1String("CANADA")) {
        g->SetValue(QStringLiteral("TD CANADA"));
        Walk::RemoveAt(page, i + 1);
    }
    if (IsPageMarker(*g)) {
        Walk::RemoveAt(page, i);
        return TFlow::Again;
    }
    n = At(page, i + 1);
    if (n != nullptr && MatchesIn(g->Value(), WalkKeywords::CreditWord(), TMatchMode::Exact)
        && MatchesIn(n->Value(), WalkKeywords::LimitWord(), TMatchMode::Starts)) {
        g->SetValue(g->Value() + QLatin1Char(' ') + n->Value());
        Walk::RemoveAt(page, i + 1);
    }
    if (LearnBankFromText(*g, dates, page))
        FKindFixed = true;
    if (!OnTransactionRow(page, i))
        kind.Weigh(g->Value());
    return TFlow::Continue;
}

bool TPageStartStage::LearnBankFromText(const TTextElement& g, int dates, const TPage& page)
{
    if (dates >= kBankTextMaxDates || g.Top >= page.Height / 2 || !FWalk.State.Profile().BankMayBeRefined)
        return false;
    FWalk.State.BankCode = DetermineBank(g.Value(), FWalk.State.BankCode);
    const TBankProfile& bank = FWalk.State.Profile();
    if (bank.NewHeaderPerSection)
        FWalk.Switches.KeepHeader = false;
    if (bank.HeaderSearchInCheckTablesOnly)
        FWalk.Switches.CheckTablesOnly = true;
    if (bank.AlwaysCard)
        FWalk.State.StatementType = StatementTypeCreditCard;
    if (bank.AlwaysBankAccount)
        FWalk.State.StatementType = StatementTypeBankAccount;
    return bank.AlwaysCard || bank.AlwaysBankAccount;
}

// The small print at the end names the bank, and its texts may tell the kind.
void TPageStartStage::LearnFromLastPages(const TPageList& pages, TKindEvidence& kind)
{
    int taken = 0;
    for (size_t p = pages.size(); p-- > 1 && taken < kLastPagesForBank; ++taken) {
        const TPage& page = *pages[p];
        for (int i = 0; i < Walk::Count(page); ++i) {
            const TTextElement* e = At(page, i);
            if (!e->isText())
                continue;
            FWalk.State.BankCode = DetermineBank(e->Value(), FWalk.State.BankCode);
            if (!OnTransactionRow(page, i))
                kind.Weigh(e->Value());
        }
    }
    FWalk.State.StatementType = kind.Decide();
}

void TPageStartStage::CleanLaterPage(TPage& page)
{
    for (int i = 0; i < Walk::Count(page);) {
        TTextElement* g = At(page, i);
        if (IsPageMarker(*g) || IsDotLeader(*g)) {
            Walk::RemoveAt(page, i);
            continue;
        }
        if (i == 0 && g->Value().startsWith(WebPrefix())) {
            FWalk.WebPrinted = true;
            return;
        }
        ++i;
    }
}
