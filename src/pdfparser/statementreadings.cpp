#include "pdfparser/statementreadings.h"

#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/tables/completetable.h"

#include <QStringList>

#include <algorithm>

namespace {

// Turns the signs of every row of table `table`.
void TurnTable(TTransactionList& rows, int table)
{
    for (const std::unique_ptr<TParsedTransaction>& t : rows) {
        if (t->Source().Table == table)
            t->SetAmount(-t->Amount());
    }
}

// The tables the rows came from, in table order.
std::vector<int> RowTables(const TTransactionList& rows)
{
    std::vector<int> tables;
    for (const std::unique_ptr<TParsedTransaction>& t : rows) {
        if (t->Source().Table >= 0)
            tables.push_back(t->Source().Table);
    }
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    return tables;
}

QString TurnedRowsText(const TTransactionList& rows, int table)
{
    int first = 0;
    int last = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->Source().Table != table)
            continue;
        if (first == 0)
            first = static_cast<int>(i) + 1;
        last = static_cast<int>(i) + 1;
    }
    return first == last ? QStringLiteral("sign of row %1 turned").arg(first)
                         : QStringLiteral("signs of rows %1-%2 turned").arg(first).arg(last);
}

QString KindReading(int type)
{
    return type == StatementTypeCreditCard ? QStringLiteral("read as a card statement")
                                           : QStringLiteral("read as a bank statement");
}

int OtherKind(int type)
{
    return type == StatementTypeCreditCard ? StatementTypeBankAccount : StatementTypeCreditCard;
}

} // namespace

TStatementCheck CheckRows(const TParsedStatement& s)
{
    const double from = s.Period.Printed() ? s.Period.From : 0;
    const double to = s.Period.Printed() ? s.Period.To : 0;
    if (s.Check.FactsRead)
        return CheckAgainstFacts(s.Check.Facts, s.State, s.Transactions, 0, from, to);
    return CheckParsedStatement(s.Pages, s.State, s.Transactions, 0, from, to);
}

bool PrintsBalances(const TStatementCheck& check)
{
    for (const TSectionCheck& s : check.Sections) {
        if (s.Check.HasBalances)
            return true;
    }
    return false;
}

// The last reading: the one table whose signs, turned, make the statement
// reconcile. A table of every row is no candidate (turning all signs is
// what the check's own sign choice already tries), and neither is a table
// whose section title says which way its money goes ("Deposits",
// "Withdrawals"). Turning one of two tables reconciles both ways round
// when the balances' sign is left open: the table whose turn reconciles
// with the balances printed as the statement kind prints them (in credit
// positive on a bank statement) is taken first.
bool TurnOneTable(TParsedStatement& s)
{
    const std::vector<int> tables = RowTables(s.Transactions);
    if (tables.size() < 2)
        return false;
    int fallback = -1;
    for (const int table : tables) {
        const TCompleteTable& t = *s.Tables[static_cast<std::size_t>(table)];
        if (t.debits || t.credits)
            continue;
        TurnTable(s.Transactions, table);
        const TStatementCheck check = CheckRows(s);
        TurnTable(s.Transactions, table);
        if (!check.Reconciles)
            continue;
        if (check.SignsAsPrinted) {
            fallback = table;
            break;
        }
        if (fallback < 0)
            fallback = table;
    }
    if (fallback < 0)
        return false;
    TurnTable(s.Transactions, fallback);
    s.Reading = TurnedRowsText(s.Transactions, fallback);
    return true;
}

// "Balances check: OK" becomes "Balances check: OK (READING)", and
// "Balances check: OK (2 accounts)" "Balances check: OK (2 accounts,
// READING)".
QString WithReading(const QString& text, const QString& reading)
{
    static const QString ok = QStringLiteral("Balances check: OK");
    if (reading.isEmpty() || !text.startsWith(ok))
        return text;
    QString out = text;
    if (out.mid(ok.size(), 2) == QLatin1String(" (")) {
        out.insert(out.indexOf(u')', ok.size()), QStringLiteral(", ") + reading);
    } else {
        out.insert(ok.size(), QStringLiteral(" (") + reading + u')');
    }
    return out;
}

// The readings 2 and 3 that ParseStatement tries, in order.
std::vector<TParseRequest> OtherReadings(const TParseRequest& asked, const TParsedStatement& first)
{
    std::vector<TParseRequest> out;
    TParseRequest r = asked;
    // Each reading reports its extraction, so that a window stays
    // responsive over a long statement read again.
    r.Visual = {};
    r.SelfCheck = false;
    const int kind = first.State.StatementType;
    // The other kind reads the same lines, so it finds no balances where
    // the first reading found none; the other engine may.
    const bool balances = PrintsBalances(first.Check);
    if (balances) {
        r.StatementType = OtherKind(kind);
        out.push_back(r);
    }
    r.PDFLibrary = asked.PDFLibrary == kPopplerLibrary ? kMuPDFLibrary : kPopplerLibrary;
    r.StatementType = StatementTypeUnknown;
    out.push_back(r);
    if (balances) {
        r.StatementType = OtherKind(kind);
        out.push_back(r);
    }
    return out;
}

QString ReadingText(const TParseRequest& asked, const TParseRequest& r, const TParsedStatement& s)
{
    QStringList parts;
    if (r.PDFLibrary != asked.PDFLibrary)
        parts << QStringLiteral("read with engine %1").arg(r.PDFLibrary);
    if (r.StatementType != StatementTypeUnknown)
        parts << KindReading(s.State.StatementType);
    return parts.join(QStringLiteral(", "));
}

bool TurnAllRows(TParsedStatement& s)
{
    const auto turn = [&s] {
        for (const std::unique_ptr<TParsedTransaction>& t : s.Transactions)
            t->SetAmount(-t->Amount());
    };
    turn();
    const TStatementCheck check = CheckRows(s);
    if (check.Reconciles && check.SignsAsPrinted) {
        s.Reading = QStringLiteral("signs of all rows turned");
        return true;
    }
    turn();
    return false;
}
