#include "pdfparser/parsedstatement.h"

#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/walk/statementparser.h"
#include "recognition/datehelper.h"

TParsedStatement::~TParsedStatement()
{
    Tables.clear();
    Pages.clear();
}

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
    // A statement without rows has nothing to check, and reading its
    // balances' dates would only teach the context what no row uses.
    if (!out.Transactions.empty())
        out.Check = CheckParsedStatement(out.Pages, out.State, out.Transactions);
    return out;
}
