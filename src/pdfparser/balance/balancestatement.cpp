#include "pdfparser/balance/balancestatement.h"

#include "model/parsedtransaction.h"
#include "pdfparser/knowledge/bankdetect.h"

#include <QStringList>

#include <cmath>

namespace {

// The section's own period, else the file's.
void FillPeriod(TStatementBalances& b, const TStatementBalances& whole)
{
    if (b.PeriodStart <= 0 && whole.PeriodStart > 0) {
        b.PeriodStart = whole.PeriodStart;
        b.PeriodEnd = whole.PeriodEnd;
    }
}

QString SectionName(const TStatementSection& s, std::size_t index)
{
    QString name = QStringLiteral("account %1").arg(index + 1);
    const QString label = QStringList { s.Name, s.Number }.join(u' ').simplified();
    if (!label.isEmpty())
        name += QStringLiteral(" (%1)").arg(label);
    return name;
}

TSectionCheck CheckSection(TStatementSection section, const std::vector<TBalanceRow>& all)
{
    TSectionCheck out;
    // A section of every row (most statements) is checked on the rows as
    // they are, without a copy.
    std::vector<TBalanceRow> some;
    const bool whole = section.Rows.size() == all.size();
    if (!whole) {
        some.reserve(section.Rows.size());
        for (std::size_t i : section.Rows)
            some.push_back(all[i]);
    }
    const std::vector<TBalanceRow>& rows = whole ? all : some;
    out.Check = CheckBalances(section.Balances, rows);
    out.Text = BalanceCheckText(out.Check, rows);
    out.Section = std::move(section);
    return out;
}

// The summary line of several sections.
QString SummaryLine(const std::vector<TSectionCheck>& sections)
{
    int checked = 0;
    int failing = 0;
    std::size_t firstFailing = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!sections[i].Check.HasBalances)
            continue;
        ++checked;
        if (!sections[i].Check.Reconciles() && failing++ == 0)
            firstFailing = i;
    }
    const int count = static_cast<int>(sections.size());
    if (checked == 0)
        return QStringLiteral("no balances found (%1 accounts)").arg(count);
    const QString unchecked = checked < count
        ? QStringLiteral("; %1 without balances").arg(count - checked)
        : QString();
    if (failing == 0)
        return QStringLiteral("Balances check: OK (%1 accounts%2)").arg(count).arg(unchecked);
    return QStringLiteral("Balances check: %1 of %2 accounts off (first: %3)%4")
        .arg(failing)
        .arg(count)
        .arg(SectionName(sections[firstFailing].Section, firstFailing))
        .arg(unchecked);
}

TRowTops RowTopsOf(const TTransactionList& transactions, std::size_t first)
{
    TRowTops tops;
    for (std::size_t i = first; i < transactions.size(); ++i) {
        const TParsedTransaction::TSource& at = transactions[i]->Source();
        if (at.Page > 0)
            tops.emplace_back(at.Page, at.Top);
    }
    return tops;
}

} // namespace

TStatementCheck CheckParsedStatement(const TPageList& pages, const TParseState& state,
    const TTransactionList& transactions, std::size_t first, double periodFrom, double periodTo)
{
    return CheckAgainstFacts(
        ReadBalanceFacts(pages, RowTopsOf(transactions, first)), state, transactions, first, periodFrom, periodTo);
}

TStatementCheck CheckAgainstFacts(std::vector<TBalanceFactAt> facts, const TParseState& state,
    const TTransactionList& transactions, std::size_t first, double periodFrom, double periodTo)
{
    TStatementCheck out;
    const bool card = state.StatementType == StatementTypeCreditCard;
    out.Balances.PreferredSign = card ? -1 : 1;
    std::vector<TRowPlace> places;
    // A row per transaction: the lists are made at their size, not grown to
    // up to twice it (the rows stay with the statement's check).
    const std::size_t count = transactions.size() > first ? transactions.size() - first : 0;
    out.Rows.reserve(count);
    places.reserve(count);
    for (std::size_t i = first; i < transactions.size(); ++i) {
        const TParsedTransaction& t = *transactions[i];
        TBalanceRow row { t.Date(), t.Amount(), t.Balance() != 0, t.Balance(), t.RawMemo() };
        row.Number = static_cast<int>(i - first) + 1;
        out.Rows.push_back(row);
        places.push_back({ t.Source().Page, t.Source().Top, row.HasBalance, row.Balance, row.Date });
    }
    for (const TBalanceFactAt& fact : facts)
        TakeFirst(out.Balances, fact);
    if (out.Balances.PeriodStart <= 0 && periodFrom > 0 && periodTo >= periodFrom) {
        out.Balances.PeriodStart = std::floor(periodFrom);
        out.Balances.PeriodEnd = std::floor(periodTo);
    }
    for (TStatementSection& section : SplitIntoSections(facts, places, card)) {
        FillPeriod(section.Balances, out.Balances);
        out.Sections.push_back(CheckSection(std::move(section), out.Rows));
    }
    out.Facts = std::move(facts);
    out.FactsRead = true;
    out.Reconciles = true;
    out.SignsAsPrinted = true;
    bool any = false;
    for (const TSectionCheck& s : out.Sections) {
        if (!s.Check.HasBalances)
            continue;
        any = true;
        if (s.Check.Sign != s.Section.Balances.PreferredSign)
            out.SignsAsPrinted = false;
        if (!s.Check.Reconciles() && out.Reconciles) {
            out.Reconciles = false;
            out.Check = s.Check;
        }
    }
    out.Reconciles = out.Reconciles && any;
    if (out.Reconciles || !any)
        out.Check = out.Sections.front().Check;
    if (out.Sections.size() == 1) {
        out.Text = out.Sections.front().Text;
        return out;
    }
    QStringList lines { SummaryLine(out.Sections) };
    for (std::size_t i = 0; i < out.Sections.size(); ++i)
        lines << SectionName(out.Sections[i].Section, i) + QStringLiteral(": ") + out.Sections[i].Text;
    out.Text = lines.join(u'\n');
    return out;
}

void AppendToFirstLine(QString& text, const QString& note)
{
    const qsizetype end = text.indexOf(u'\n');
    if (end < 0)
        text += note;
    else
        text.insert(end, note);
}
