#include "pdfparser/parsedstatement.h"

#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/pageafterparse.h"
#include "pdfparser/statementaccounts.h"
#include "pdfparser/statementreadings.h"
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

void TParsedStatement::ReleasePages()
{
    FHadText = HasText();
    Tables.clear();
    Pages.clear();
}

bool TParsedStatement::HasText() const
{
    if (FHadText)
        return *FHadText;
    return std::any_of(Pages.begin(), Pages.end(), [](const std::unique_ptr<TPage>& p) { return !p->Texts.empty(); });
}

int TParsedStatement::StatementYear() const
{
    return Context ? TDateHelper::StatementYear(*Context) : 0;
}

namespace {

// The check of the rows as they now are.
void Recheck(TParsedStatement& out)
{
    const TStatementPeriod& period = out.Period;
    out.Check = CheckRows(out);
    out.YearAssumed = !period.Known() && RowDateWithoutYear(*out.Context, out.Tables);
    out.Check.Text = WithReading(out.Check.Text, out.Reading);
    if (out.YearAssumed)
        AppendToFirstLine(out.Check.Text,
            QStringLiteral("; year %1 assumed: the statement prints none").arg(TDateHelper::StatementYear(*out.Context)));
}

void ThrowIfCancelled(const TParseRequest& request)
{
    if (request.Cancelled && request.Cancelled())
        throw EParseCancelled();
}

TParsedStatement ParseOnce(const TParseRequest& request, const TRecognitionContext& start)
{
    TParsedStatement out;
    out.PDFLibrary = request.PDFLibrary;
    out.Context = std::make_unique<TRecognitionContext>(start);
    std::unique_ptr<TPDFExtractor> extractor = CreatePDFExtractor(request.PDFLibrary);
    extractor->SetPasswordCallback(request.Password);
    extractor->SetPageThreads(request.PageThreads);
    TOcrOptions ocr = request.Ocr;
    ocr.Cancelled = request.Cancelled;
    if (request.Progress) {
        ocr.PageProgress = [&request](int page) {
            request.Progress(kParserStageRecognise, QStringLiteral("recognise page %1").arg(page));
        };
    }
    extractor->SetOcrOptions(ocr);
    // What no stage after the merging reads goes as soon as a page is
    // merged: most of a long statement's raw pieces.
    extractor->SetPageMergedCallback(DropUnreadPieces);
    extractor->SetPageCallback([&request](int page, int count) {
        ThrowIfCancelled(request);
        if (request.PageProgress)
            request.PageProgress(page, count);
    });
    extractor->Process(*out.Context, request.FileName, out.Pages, request.Visual);
    out.Ocr = extractor->OcrFindings();
    if (request.Progress)
        request.Progress(kParserStageExtract, QStringLiteral("extract"));

    TPDFStatementParser walk(*out.Context);
    walk.ForceStatementType(request.StatementType);
    walk.SetPageCallback([&request](int, int) { ThrowIfCancelled(request); });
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
    if (!request.SelfCheck || out.Transactions.empty())
        return out;
    if (out.Check.Reconciles) {
        if (!out.Check.SignsAsPrinted && TurnAllRows(out))
            Recheck(out);
        return out;
    }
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
