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
    int dates = 0;
    for (int i = 0; i < Walk::Count(page);) {
        if (FirstPageElement(page, i, dates) != TFlow::Again)
            ++i;
    }
    if (FWalk.State.StatementType == StatementTypeUnknown)
        LearnBankFromLastPages(pages);
}

TFlow TPageStartStage::FirstPageElement(TPage& page, int i, int& dates)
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
    LearnBankFromText(*g, dates, page);
    // A bank that prints both kinds of marker has its type learnt anew from
    // element to element, and the last element decides.
    if (FWalk.State.StatementType == StatementTypeUnknown || FWalk.State.Profile().TypeFromLastMarker)
        FWalk.State.StatementType = DetermineType(g->Value(), FWalk.State.StatementType);
    return TFlow::Continue;
}

void TPageStartStage::LearnBankFromText(const TTextElement& g, int dates, const TPage& page)
{
    if (dates >= kBankTextMaxDates || g.Top >= page.Height / 2 || !FWalk.State.Profile().BankMayBeRefined)
        return;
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
}

void TPageStartStage::LearnBankFromLastPages(const TPageList& pages)
{
    int taken = 0;
    for (size_t p = pages.size(); p-- > 1 && taken < kLastPagesForBank; ++taken) {
        for (const std::unique_ptr<TTextElement>& e : pages[p]->Texts) {
            if (e->isText())
                FWalk.State.BankCode = DetermineBank(e->Value(), FWalk.State.BankCode);
        }
    }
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
