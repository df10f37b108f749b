#include "pdfparser/parsedstatement.h"

#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/walk/statementparser.h"
#include "recognition/datehelper.h"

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

int TParsedStatement::StatementYear() const
{
    return Context ? TDateHelper::StatementYear(*Context) : 0;
}

TParsedStatement ParseStatement(const TParseRequest& request, const TRecognitionContext& start)
{
    TParsedStatement out;
    out.Context = std::make_unique<TRecognitionContext>(start);
    std::unique_ptr<TPDFExtractor> extractor = CreatePDFExtractor(request.PDFLibrary);
    extractor->SetPasswordCallback(request.Password);
    extractor->Process(*out.Context, request.FileName, out.Pages, request.Visual);
    if (request.Progress)
        request.Progress(kParserStageExtract, QStringLiteral("extract"));

    TPDFStatementParser walk(*out.Context);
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
    const TStatementPeriod& period = out.Period;
    out.Check = CheckParsedStatement(out.Pages, out.State, out.Transactions, 0,
        period.Printed() ? period.From : 0, period.Printed() ? period.To : 0);
    out.YearAssumed = !period.Known() && RowDateWithoutYear(*out.Context, out.Tables);
    if (out.YearAssumed)
        AppendToFirstLine(out.Check.Text,
            QStringLiteral("; year %1 assumed: the statement prints none").arg(TDateHelper::StatementYear(*out.Context)));
    return out;
}
