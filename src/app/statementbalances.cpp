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

QString CheckText(const TLoadedStatement& s, const TTransactionList& rows)
{
    if (rows.empty())
        return QStringLiteral("Balances check: no ticked rows");
    const TStatementCheck check = CheckAgainstFacts(s.facts, s.state, rows, 0, s.periodFrom, s.periodTo);
    QString text = WithReading(check.Text, s.reading);
    if (s.yearAssumed) {
        // The year the rows now have: the year box may have moved them.
        const auto dated
            = std::find_if(rows.begin(), rows.end(), [](const auto& t) { return t->Date() > 0; });
        if (dated != rows.end()) {
            const int year = TDateHelper::ToQDate((*dated)->Date()).year();
            AppendToFirstLine(text, QStringLiteral("; year %1 assumed: the statement prints none").arg(year));
        }
    }
    return text;
}

} // namespace

TLoadedStatement KeepStatementCheck(const QString& fileName, const TParsedStatement& statement)
{
    TLoadedStatement s;
    s.fileName = fileName;
    s.count = statement.Transactions.size();
    s.facts = statement.Check.Facts;
    s.state = statement.State;
    if (statement.Period.Printed()) {
        s.periodFrom = statement.Period.From;
        s.periodTo = statement.Period.To;
    }
    s.reading = statement.Reading;
    s.yearAssumed = statement.YearAssumed;
    return s;
}

QStringList StatementCheckLines(const std::vector<TLoadedStatement>& statements,
    TTransactionList& transactions, const std::function<bool(const TParsedTransaction&)>& ticked)
{
    QStringList lines;
    std::size_t begin = 0;
    for (const TLoadedStatement& s : statements) {
        const std::size_t end = std::min(begin + s.count, transactions.size());
        if (end > begin) {
            const TBorrowedRows rows(transactions, begin, end, ticked);
            const QString name = QFileInfo(s.fileName).fileName();
            for (const QString& line : CheckText(s, rows.Rows()).split(u'\n'))
                lines << name + QStringLiteral(": ") + line;
        }
        begin = end;
    }
    return lines;
}
