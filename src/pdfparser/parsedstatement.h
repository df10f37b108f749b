#pragma once
// One PDF statement in, one parsed statement out.
//
// ParseStatement extracts the file with the chosen engine, walks its pages
// (statementparser.h), emits the transactions (emission.h) and checks them
// against the balances the statement prints (balancestatement.h). Everything
// it learnt comes back in the result; nothing is left behind in the process,
// so two statements parsed one after the other (or at once on two threads)
// give what two separate runs give.
//
// Errors: the extraction's, passed on as they are; "Failure:" in
// pdfextractor.h is the contract for both engines (when an EPdfError leaves
// here, and why a caller that gets a result still runs CheckPdfFile on the
// file). A document without text is no error: the result has pages (or
// none) and no transactions.

#include "model/parsedtransaction.h"
#include "pdfparser/balance/balancestatement.h"
#include "pdfparser/period/statementperiod.h"
#include "pdfparser/tables/completetable.h"
#include "pdfparser/emission/emission.h"
#include "pdfparser/knowledge/parsestate.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "recognition/recognitioncontext.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Progress report: a stage number and its name. ParseStatement calls it with
// (1, "extract") between the extraction and the page walk of each reading of
// the file (once, unless the balance check reads the file again), and with
// (2, "recognise page N") before each page read from its image, so a
// window can let pending messages run.
using TPDFParserCallback = std::function<void(int stage, const QString& text)>;

inline constexpr int kParserStageExtract = 1;
// Before each page read from its image: (2, "recognise page N").
inline constexpr int kParserStageRecognise = 2;

// Thrown out of ParseStatement when TParseRequest::Cancelled answered true;
// nothing of the parse is kept.
class EParseCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "parse cancelled"; }
};

// What to parse and how.
struct TParseRequest {
    QString FileName;
    // The engine number of pdflibraries.h: the index of "Poppler" selects
    // Poppler, any other value MuPDF.
    std::uint8_t PDFLibrary = 0;
    // The prompt for password-protected files; none counts as a cancelled
    // prompt.
    TPDFPasswordCallback Password;
    TPDFParserCallback Progress;
    TPDFVisualParseCallback Visual;
    // Read the statement as this kind (parsestate.h) instead of learning it
    // from its pages; StatementTypeUnknown learns it.
    int StatementType = StatementTypeUnknown;
    // When the balance check fails, try the other readings (see
    // ParseStatement) and keep the first that reconciles.
    bool SelfCheck = true;
    // Threads that lay out the pages' text (TPDFExtractor::SetPageThreads):
    // 0 one per core, kPageThreadsForScans one unless the statement is a
    // scan; the result is the same for every number.
    int PageThreads = 0;
    // When pages are recognised from their image (ocr/ocroptions.h).
    TOcrOptions Ocr;
    // Told before the engine reads each page ("page n of N"); called on the
    // parsing thread.
    TPDFPageCallback PageProgress;
    // Asked before each page is read and before each page is walked; true
    // stops the parse with EParseCancelled. Called on the parsing thread,
    // and also on the page workers while they read a page from its image
    // (TOcrOptions::Cancelled), so it must be safe to call from any thread.
    std::function<bool()> Cancelled;
};

struct TParsedStatement {
    // The context the statement was read in, with all it learnt (the
    // statement year, the day/month order, the dot). The pages' elements
    // are typed in it; it lives as long as the statement.
    std::unique_ptr<TRecognitionContext> Context;
    // The pages as the walk left them; the tables refer to their elements.
    TPageList Pages;
    // Every table the walk opened, in opening order.
    TCompleteTableList Tables;
    // The bank and the kind of statement.
    TParseState State;
    // The statement was printed from a web page.
    bool WebPrinted = false;
    // The date the statement was drawn up (day count), 0 when not printed.
    double StatementDate = 0;
    // The period settled from the statement before its rows were dated.
    TStatementPeriod Period;
    // Rows were printed without a year and the statement told none: their
    // year is the year box's or the clock's, and the check text says so.
    bool YearAssumed = false;
    // One per usable row, in table order; each filed under the registry
    // account of the account heading printed above it (statementaccounts.h),
    // else under the account labelled "Default".
    TTransactionList Transactions;
    // The printed balances (with the period) against the transactions; its
    // text ends with a note when the year was assumed.
    TStatementCheck Check;
    // The engine the transactions were read with, and how the reading
    // differs from the one asked for ("read with engine 1", "read as a card
    // statement", "signs of rows 5-8 turned"); empty when it does not.
    std::uint8_t PDFLibrary = 0;
    QString Reading;
    // The pages read from their image and the amounts read there that stay
    // doubtful (ocr/amountreread.h).
    TOcrFindings Ocr;

    int StatementYear() const;
    // Some page holds text: a statement without transactions is then one
    // whose tables were not recognised, not a scanned one.
    bool HasText() const;
    // Frees the pages and the tables, which a caller that keeps only the
    // transactions, the check and the context no longer needs; HasText
    // still answers as before.
    void ReleasePages();
    // Tables refer to the pages' elements, the elements to the context:
    // destroyed in that order.
    TParsedStatement() = default;
    TParsedStatement(TParsedStatement&&) = default;
    TParsedStatement& operator=(TParsedStatement&&) = default;
    ~TParsedStatement();

private:
    // Set by ReleasePages: what HasText answered before.
    std::optional<bool> FHadText;
};

// Parses `request.FileName` starting from a copy of `start` (the settings'
// regional conventions, today, the year box and the preferred date order).
//
// A statement that does not reconcile is read again the ways the general
// rules leave open, and the first reading that reconciles without losing a
// row is kept, its check text saying which ("Balances check: OK (read with
// engine 1)"):
//   1. the other kind of statement, which turns the sign convention;
//   2. the other engine, with the kind learnt and then with the other kind;
//   3. one table's signs turned (a table without a section title that says
//      which way its money goes, read the wrong way), tried on the rows
//      first read.
// A reading that reconciles with the balances taken as its kind of
// statement prints them (in credit positive on a bank statement, owed
// positive on a card) comes before one that reconciles only with them
// turned. A statement that reconciles, but only with its balances turned,
// had every sign read the wrong way round: its rows are turned back when
// they then reconcile as printed ("signs of all rows turned"). These run only for a statement that fails, so a statement that
// reconciles costs one reading. A statement in which the first reading
// finds no balances at all is read again with the other engine only (the
// other readings read the same lines): it may find the balances there.
// When no reading reconciles, the reading asked for is kept with its check
// naming the first row that breaks. A password the user gave is handed to
// the readings again; it stays in memory only while this runs.
TParsedStatement ParseStatement(const TParseRequest& request, const TRecognitionContext& start);
