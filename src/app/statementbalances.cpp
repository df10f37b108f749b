/*
 * Runs the balance check of loaded statements against the rows that are ticked now, and turns the
 * outcome into text lines and per-account totals. KeepStatementCheck saves what a check needs at
 * load; StatementChecks later walks the one shared transaction list, cutting it into consecutive
 * slices by each statement's saved count. For each slice the ticked rows are lent to
 * CheckAgainstFacts and then returned. The statements must therefore be in the same order as their
 * rows, and the counts must match the list.
 */
#include "app/statementbalances.h"

#include "pdfparser/balance/balancestatement.h"
#include "pdfparser/parsedstatement.h"
#include "pdfparser/statementreadings.h"
#include "recognition/datehelper.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Moves the ticked rows of one statement into a list of their own for the
// check and puts them back in their places when it goes, so the caller's
// list is whole again whatever happens in between.
class TBorrowedRows {
public:
    TBorrowedRows(TTransactionList& all, std::size_t begin, std::size_t end,
        const std::function<bool(const TParsedTransaction&)>& ticked)
        : FAll(all)
        , FBegin(begin)
        , FEnd(end)
    {
        // A ticked row leaves a null pointer in its slot, and the destructor finds the places to
        // refill by those nulls. With rows 4 to 7 and row 5 unticked, FRows holds 4, 6 and 7 in
        // that order, and they go back into slots 4, 6 and 7. Nothing may reorder, fill or resize
        // the list meanwhile.
        for (std::size_t i = FBegin; i < FEnd; ++i) {
            if (ticked(*FAll[i]))
                FRows.push_back(std::move(FAll[i]));
        }
    }
    ~TBorrowedRows()
    {
        std::size_t next = 0;
        for (std::size_t i = FBegin; i < FEnd && next < FRows.size(); ++i) {
            if (!FAll[i])
                FAll[i] = std::move(FRows[next++]);
        }
    }
    TBorrowedRows(const TBorrowedRows&) = delete;
    TBorrowedRows& operator=(const TBorrowedRows&) = delete;

    const TTransactionList& Rows() const { return FRows; }

private:
    TTransactionList& FAll;
    std::size_t FBegin;
    std::size_t FEnd;
    TTransactionList FRows;
};

QString CheckText(const TLoadedStatement& s, const TStatementCheck& check, const TTransactionList& rows)
{
    if (rows.empty())
        return QStringLiteral("Balances check: no ticked rows");
    QString text = WithReading(check.Text, s.reading);
    if (s.yearAssumed) {
        // The year the rows now have: the year box may have moved them.
        const auto dated
            = std::find_if(rows.begin(), rows.end(), [](const auto& t) { return t->Date() > 0; });
        // Without a dated ticked row there is no year to name, so the note is left out.
        if (dated != rows.end()) {
            const int year = TDateHelper::ToQDate((*dated)->Date()).year();
            AppendToFirstLine(text, QStringLiteral("; year %1 assumed: the statement prints none").arg(year));
        }
    }
    return text;
}

QString AccountLabel(const QString& fileName, const TStatementSection& section, std::size_t index, std::size_t count)
{
    if (count < 2)
        return fileName;
    QString label = QStringLiteral("%1, account %2").arg(fileName).arg(index + 1);
    // Either part may be missing: the trim removes the blank the join then leaves, and with both
    // missing no brackets are added.
    const QString printed = QStringList { section.Number, section.Name }.join(u' ').trimmed();
    if (!printed.isEmpty())
        label += QStringLiteral(" (%1)").arg(printed);
    return label;
}

// One account's totals; `rows` are the statement's ticked rows the check
// ran over.
TAccountTotals AccountTotals(const TSectionCheck& s, const TTransactionList& rows)
{
    TAccountTotals a;
    const TStatementBalances& b = s.Section.Balances;
    // The sign goes on the printed balances and not on the rows. With sign -1, an opening of 500
    // and a closing of 450 become -500 and -450, which a net of +50 joins.
    const int sign = s.Check.Sign;
    a.hasOpening = b.HasOpening;
    a.opening = sign * b.Opening;
    a.hasClosing = b.HasClosing;
    a.closing = sign * b.Closing;
    for (std::size_t i : s.Section.Rows) {
        if (i < rows.size())
            a.net += rows[i]->Amount();
    }
    a.hasBalances = s.Check.HasBalances;
    a.reconciles = s.Check.HasBalances && s.Check.Reconciles();
    // Two steps of indexing: the broken row is a position in the section's Rows, whose entry is a
    // position among the ticked rows. With Rows {0, 2, 5} and 1 broken, the row is rows[2]. A
    // negative value means none. The pointer stays good after the rows are returned, because only
    // their ownership moves, but not beyond the life of the transaction.
    const int broken = s.Check.FirstBrokenRow;
    if (broken >= 0 && std::size_t(broken) < s.Section.Rows.size() && s.Section.Rows[std::size_t(broken)] < rows.size())
        a.firstBroken = rows[s.Section.Rows[std::size_t(broken)]].get();
    return a;
}

} // namespace

TLoadedStatement KeepStatementCheck(const QString& fileName, const TParsedStatement& statement)
{
    TLoadedStatement s;
    s.fileName = fileName;
    // Taken while the statement still has its transactions: a count of 0 here would shift the
    // slices of all statements after it.
    s.count = statement.Transactions.size();
    s.facts = statement.Check.Facts;
    s.state = statement.State;
    // Without a printed period both ends stay 0.
    if (statement.Period.Printed()) {
        s.periodFrom = statement.Period.From;
        s.periodTo = statement.Period.To;
    }
    s.reading = statement.Reading;
    s.yearAssumed = statement.YearAssumed;
    s.engine = statement.PDFLibrary;
    return s;
}

TStatementChecks StatementChecks(const std::vector<TLoadedStatement>& statements,
    TTransactionList& transactions, const std::function<bool(const TParsedTransaction&)>& ticked)
{
    TStatementChecks out;
    std::size_t begin = 0;
    for (const TLoadedStatement& s : statements) {
        // Counts of 3 and 5 give the slices [0, 3) and [3, 8). The limit keeps a slice inside a
        // list shorter than the counts add up to; a statement whose slice is empty adds neither
        // lines nor accounts.
        const std::size_t end = std::min(begin + s.count, transactions.size());
        if (end > begin) {
            const TBorrowedRows rows(transactions, begin, end, ticked);
            const QString name = QFileInfo(s.fileName).fileName();
            TStatementCheck check;
            // With no row ticked the check stays empty: the statement still gets its "no ticked
            // rows" line, but no account totals.
            if (!rows.Rows().empty())
                check = CheckAgainstFacts(s.facts, s.state, rows.Rows(), 0, s.periodFrom, s.periodTo);
            for (const QString& line : CheckText(s, check, rows.Rows()).split(u'\n'))
                out.lines << name + QStringLiteral(": ") + line;
            for (std::size_t i = 0; i < check.Sections.size(); ++i) {
                TAccountTotals a = AccountTotals(check.Sections[i], rows.Rows());
                a.label = AccountLabel(name, check.Sections[i].Section, i, check.Sections.size());
                out.accounts.push_back(std::move(a));
            }
        }
        begin = end;
    }
    return out;
}

QStringList StatementCheckLines(const std::vector<TLoadedStatement>& statements,
    TTransactionList& transactions, const std::function<bool(const TParsedTransaction&)>& ticked)
{
    return StatementChecks(statements, transactions, ticked).lines;
}
