#include "pdfparser/parsedstatement.h"

#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/statementaccounts.h"
#include "pdfparser/walk/statementparser.h"
#include "recognition/datehelper.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "services/log/applog.h"

#include <QStringList>

#include <algorithm>
#include <optional>

TParsedStatement::~TParsedStatement()
{
    Tables.clear();
    Pages.clear();
}

namespace {

// Does a row of `tables` print a date without its year? Read in a copy of
// `ctx`, so that the question teaches the statement's context nothing.
bool RowDateWithoutYear(const TRecognitionContext& ctx, const TCompleteTableList& tables)
{
    TRecognitionContext look(ctx);
    for (const std::unique_ptr<TCompleteTable>& table : tables) {
        for (const std::unique_ptr<TLine>& line : table->Lines) {
            for (const TTextElement* e : line->Texts) {
                double d = 0;
                if (e->isDate() && !TDateHelper::ConvertDate(look, e->Value(), d, -1))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

bool TParsedStatement::HasText() const
{
    return std::any_of(Pages.begin(), Pages.end(), [](const std::unique_ptr<TPage>& p) { return !p->Texts.empty(); });
}

int TParsedStatement::StatementYear() const
{
    return Context ? TDateHelper::StatementYear(*Context) : 0;
}

namespace {

QString WithReading(const QString& text, const QString& reading);

// The check of the rows as they now are.
void Recheck(TParsedStatement& out)
{
    const TStatementPeriod& period = out.Period;
    out.Check = CheckParsedStatement(out.Pages, out.State, out.Transactions, 0,
        period.Printed() ? period.From : 0, period.Printed() ? period.To : 0);
    out.YearAssumed = !period.Known() && RowDateWithoutYear(*out.Context, out.Tables);
    out.Check.Text = WithReading(out.Check.Text, out.Reading);
    if (out.YearAssumed)
        AppendToFirstLine(out.Check.Text,
            QStringLiteral("; year %1 assumed: the statement prints none").arg(TDateHelper::StatementYear(*out.Context)));
}

TParsedStatement ParseOnce(const TParseRequest& request, const TRecognitionContext& start)
{
    TParsedStatement out;
    out.PDFLibrary = request.PDFLibrary;
    out.Context = std::make_unique<TRecognitionContext>(start);
    std::unique_ptr<TPDFExtractor> extractor = CreatePDFExtractor(request.PDFLibrary);
    extractor->SetPasswordCallback(request.Password);
    extractor->Process(*out.Context, request.FileName, out.Pages, request.Visual);
    if (request.Progress)
        request.Progress(kParserStageExtract, QStringLiteral("extract"));

    TPDFStatementParser walk(*out.Context);
    walk.ForceStatementType(request.StatementType);
    walk.Run(out.Pages, out.Transactions);
    out.Tables = walk.TakeTables();
    out.State = walk.State();
    out.WebPrinted = walk.WebPrinted();
    out.StatementDate = walk.StatementDate();
    out.Period = walk.SettledPeriod();
    // A statement without rows has nothing to check, and reading its
    // balances' dates would only teach the context what no row uses.
    if (out.Transactions.empty())
        return out;
    Recheck(out);
    return out;
}

bool PrintsBalances(const TStatementCheck& check)
{
    for (const TSectionCheck& s : check.Sections) {
        if (s.Check.HasBalances)
            return true;
    }
    return false;
}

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
        const TStatementCheck check = CheckParsedStatement(s.Pages, s.State, s.Transactions, 0,
            s.Period.Printed() ? s.Period.From : 0, s.Period.Printed() ? s.Period.To : 0);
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

QString KindReading(int type)
{
    return type == StatementTypeCreditCard ? QStringLiteral("read as a card statement")
                                           : QStringLiteral("read as a bank statement");
}

int OtherKind(int type)
{
    return type == StatementTypeCreditCard ? StatementTypeBankAccount : StatementTypeCreditCard;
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

// The statement in the first reading that reconciles (see ParseStatement).
TParsedStatement ReadStatement(const TParseRequest& request, const TRecognitionContext& start)
{
    // The password the user gives is kept for the other readings, so that
    // they do not ask again; a second question (a wrong password) is
    // answered as cancelled.
    std::optional<QString> given;
    TParseRequest asked = request;
    if (request.Password) {
        asked.Password = [&given, ask = request.Password](const QString& fileName) {
            given = ask(fileName);
            return given;
        };
    }
    TParsedStatement out = ParseOnce(asked, start);
    if (!request.SelfCheck || out.Transactions.empty() || out.Check.Reconciles)
        return out;
    LogText("balance check failed; trying the other readings");
    // A reading that reconciles only with its balances' sign turned is kept
    // in case no reading reconciles with them as printed.
    std::optional<TParsedStatement> fallback;
    for (TParseRequest r : OtherReadings(request, out)) {
        bool replayed = false;
        r.Password = [&given, &replayed](const QString&) -> std::optional<QString> {
            if (replayed)
                return std::nullopt;
            replayed = true;
            return given;
        };
        try {
            TParsedStatement other = ParseOnce(r, start);
            if (!other.Check.Reconciles || other.Transactions.size() < out.Transactions.size())
                continue;
            other.Reading = ReadingText(request, r, other);
            Recheck(other);
            if (other.Check.SignsAsPrinted) {
                LogText("balance check: kept the reading", other.Reading);
                return other;
            }
            if (!fallback)
                fallback = std::move(other);
        } catch (const EPdfError& e) {
            LogText("reading", r.PDFLibrary, "failed:", e.Message());
        }
    }
    if (PrintsBalances(out.Check) && TurnOneTable(out)) {
        Recheck(out);
        if (out.Check.SignsAsPrinted || !fallback) {
            LogText("balance check: kept the reading", out.Reading);
            return out;
        }
    }
    if (fallback) {
        LogText("balance check: kept the reading", fallback->Reading);
        return std::move(*fallback);
    }
    return out;
}

} // namespace

TParsedStatement ParseStatement(const TParseRequest& request, const TRecognitionContext& start)
{
    TParsedStatement out = ReadStatement(request, start);
    FileUnderPrintedAccounts(out.Check, out.Transactions, 0, request.FileName);
    return out;
}
