// ledgerlift-transactions: the transactions the statement parser finds in a
// PDF, as CSV, for checking a statement against what it prints; with
// --balances also the statement's balance check (what the corpus harness in
// tools/corpus/ runs).
//
//     ledgerlift-transactions FILE.pdf [--engine 0|1] [--date-order M/D/Y|D/M/Y|Y/M/D] [--year YYYY] [--balances]
//                             [--ocr auto|always|never] [--ocr-lang LANGS]
//
// Prints the header "date,amount,description,check,balance,account" and one line per
// transaction: the date as YYYY-MM-DD, the signed amount with "." as decimal
// separator (money in positive), the description (the memo as read), the
// check number, the running balance (empty when the statement prints
// none) and the label of the account the row is filed under. --date-order is the input date order a user would choose (default:
// the one of the regional settings); --year the year the window's year box
// would hold (default: this year). --balances writes the balance check's
// line ("Balances check: OK", the difference and the first row that breaks,
// or "no balances found", balancestatement.h) to standard error, then the
// opening, closing and period it found, and a line "doubtful amount TEXT on
// page N (confidence C)" for every amount read from a page image that
// stays doubtful after it was read again. --ocr and --ocr-lang choose when
// and in which languages pages are read from their image, as the program's
// options of the same names (default: auto, eng). Like the program, the
// tool starts itself again with OMP_THREAD_LIMIT=1 unless it is set.
//
// A protected file's password comes from LEDGERLIFT_PDF_PASSWORD.
// LEDGERLIFT_LOG=<path> writes the parser's trace to a file.
//
// Exit status: 0 done, 1 the engine raised an error (message on standard
// error), 2 wrong arguments.

#include "model/accountregistry.h"
#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"
#include "cli/threadlimit.h"
#include "pdfparser/balance/balancestatement.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/ocr/ocroptions.h"
#include "pdfparser/parsedstatement.h"
#include "recognition/clock.h"
#include "recognition/regional.h"
#include "recognition/datehelper.h"
#include "services/log/applog.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace {

struct TOptions {
    QString File;
    int Engine = kMuPDFLibrary;
    QString DateOrder;
    int Year = 0;
    bool Balances = false;
    TOcrOptions Ocr;
};

constexpr const char* kUsage
    = "Usage: ledgerlift-transactions FILE.pdf [--engine 0|1] [--date-order M/D/Y|D/M/Y|Y/M/D] [--year YYYY] "
      "[--balances] [--ocr auto|always|never] [--ocr-lang LANGS]\n";
constexpr int kMaxEngine = 255;

bool ReadNumber(const QString& text, int& value, int low, int high)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

std::optional<TOptions> ReadOptions(const QStringList& args)
{
    TOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--engine") && hasValue) {
            if (!ReadNumber(args[++i], options.Engine, 0, kMaxEngine))
                return std::nullopt;
        } else if (a == QLatin1String("--year") && hasValue) {
            if (!ReadNumber(args[++i], options.Year, 1, 9999))
                return std::nullopt;
        } else if (a == QLatin1String("--balances")) {
            options.Balances = true;
        } else if (a == QLatin1String("--ocr") && hasValue) {
            const std::optional<TOcrMode> mode = OcrModeFromName(args[++i]);
            if (!mode)
                return std::nullopt;
            options.Ocr.Mode = *mode;
        } else if (a == QLatin1String("--ocr-lang") && hasValue) {
            options.Ocr.Languages = args[++i];
            if (!IsOcrLanguageList(options.Ocr.Languages))
                return std::nullopt;
        } else if (a == QLatin1String("--date-order") && hasValue) {
            options.DateOrder = args[++i];
        } else if (!a.startsWith(u'-') && options.File.isEmpty()) {
            options.File = a;
        } else {
            return std::nullopt;
        }
    }
    if (options.File.isEmpty())
        return std::nullopt;
    return options;
}

std::optional<QString> PasswordFromEnvironment(const QString&)
{
    const QByteArray value = qgetenv("LEDGERLIFT_PDF_PASSWORD");
    if (value.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(value);
}

QString CsvField(const QString& s)
{
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\n'))
        return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString CsvLine(const TParsedTransaction& t)
{
    const QDate date = TDateHelper::ToQDate(t.Date());
    QStringList fields;
    fields << (date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString())
           << QString::number(t.Amount(), 'f', 2) << CsvField(t.RawMemo()) << CsvField(t.CheckNum())
           << (t.Balance() != 0 ? QString::number(t.Balance(), 'f', 2) : QString())
           << CsvField(t.Account() ? t.Account()->AccountLabel() : QString());
    return fields.join(u',');
}

QString DayText(double day)
{
    return TDateHelper::ToQDate(day).toString(QStringLiteral("yyyy-MM-dd"));
}

QString BalancesFound(const TStatementBalances& b)
{
    QStringList parts;
    parts << (b.HasOpening ? QStringLiteral("opening %1").arg(b.Opening, 0, 'f', 2) : QStringLiteral("no opening"))
          << (b.HasClosing ? QStringLiteral("closing %1").arg(b.Closing, 0, 'f', 2) : QStringLiteral("no closing"))
          << (b.PeriodStart > 0 ? QStringLiteral("period %1 to %2").arg(DayText(b.PeriodStart), DayText(b.PeriodEnd))
                                : QStringLiteral("no period"));
    return parts.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char* argv[])
{
    RestartWithThreadLimit("/proc/self/exe", argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::optional<TOptions> options = ReadOptions(app.arguments().mid(1));
    if (!options) {
        err << kUsage;
        return 2;
    }
    SetLogSink(LogSinkFromEnvironment());
    TRecognitionContext start(Regional(), Today());
    if (options->Year > 0) {
        TDateHelper::SetCurrentYear(start, options->Year);
        TDateHelper::SetStatementYear(start, options->Year);
    }
    if (!options->DateOrder.isEmpty())
        TDateHelper::SetPreferredDateFormat(start, options->DateOrder);

    TTransactionList transactions;
    {
        TParseRequest request;
        request.FileName = options->File;
        request.PDFLibrary = static_cast<std::uint8_t>(options->Engine);
        request.Ocr = options->Ocr;
        request.Password = PasswordFromEnvironment;
        TParsedStatement statement;
        try {
            statement = ParseStatement(request, start);
        } catch (const EPdfError& e) {
            err << e.Message() << "\n";
            return 1;
        }
        if (options->Balances) {
            // A statement without rows is checked too: the balances it prints
            // are worth seeing when the rows were missed.
            const TStatementCheck check = statement.Transactions.empty()
                ? CheckParsedStatement(statement.Pages, statement.State, statement.Transactions)
                : statement.Check;
            err << check.Text << "\n" << BalancesFound(check.Balances) << "\n";
        }
        // The amounts the recognition of page images stays unsure of.
        for (const TDoubtfulAmount& d : statement.Ocr.Doubtful)
            err << "doubtful amount " << d.Text << " on page " << d.Page << " (confidence " << qRound(d.Confidence)
                << ")\n";
        transactions = std::move(statement.Transactions);
    }
    out << "date,amount,description,check,balance,account\n";
    for (const std::unique_ptr<TParsedTransaction>& t : transactions)
        out << CsvLine(*t) << "\n";
    transactions.clear();
    Accounts().Clear();
    return 0;
}
