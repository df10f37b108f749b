#pragma once
// Pieces shared by the stages of the page walk (statementparser_*.cpp): how a
// step tells the walk where to go on, element access that tolerates missing
// neighbours, the in-place join of two elements, and the keyword lists that
// only the walk uses. Not part of the parser's interface.

#include "pdfparser/elements/page.h"
#include "pdfparser/knowledge/vocabulary.h"

#include <QString>

#include <vector>

// What a step of a pass tells the walk.
enum class TFlow {
    // Go on with the next step for the same element (after the last step:
    // the next index).
    Continue,
    // Skip the remaining steps; go on at the next index.
    Next,
    // Look at the same index again (the element there was removed or split).
    Again,
    // The step has set the index itself; go on there.
    Resume,
};

namespace Walk {

// Two dates on one line more than this many days apart are a statement
// period, not the dates of one transaction (transaction and posting dates
// lie a few days apart at most).
inline constexpr double kPeriodMinDays = 20;

// The element at `k`, or null when `k` lies outside page.Texts: every rule
// that reads a neighbour (N, Q, the element before g) tests for null first.
TTextElement* At(const TPage& page, int k);
int Count(const TPage& page);
// Removes page.Texts[k] and frees it.
void RemoveAt(TPage& page, int k);
// Joins the element after `i` into page.Texts[i]: value "g N", width up to
// N's right edge (N.Right - g.Left, as the walk has always measured it), N
// removed and freed. Nothing happens when there is no element after `i`.
void JoinNext(TPage& page, int i);
// `g` is there and its value matches `list` in `mode`.
bool Matches(const TTextElement* g, const TKeywordList& list, TMatchMode mode);
// `v` holds a digit.
bool HasDigit(const QString& v);
// `g` and `n` are on the same printed line: the same Top.
bool SameTop(const TTextElement* g, const TTextElement* n);
// The calendar year of a day count; 0 for no date.
int YearOf(double day);
// The number of whole days from `a` to `b`.
double DaysBetween(double a, double b);

} // namespace Walk

// Keyword lists of the walk: composites of the column-title vocabulary
// (matchhelper.h) and the section vocabulary (vocabulary.h), and the short
// lists and single words its rules test. Each is built once.
namespace WalkKeywords {

// CreditSections, then CheckSections.
const TKeywordList& CheckOrCreditSections();
// DebitSections, CreditSections, ActivitySections.
const TKeywordList& SectionTitles();
// DebitSections, CheckSections.
const TKeywordList& DebitOrCheckSections();
// DebitSections, CreditSections, CheckSections.
const TKeywordList& AllMoneySections();
// TableHeaders, CheckHeaders.
const TKeywordList& TableAndCheckHeaders();
// DateHeadersShort, CheckHeaders.
const TKeywordList& DateOrCheckHeaders();
// MonthAbbreviations, then the twelve English month names.
const TKeywordList& MonthNames();
// Lines after which a table does not go on ("continued on", "NEW BALANCE").
const TKeywordList& TableStopPhrases();
// Statement and account information lines.
const TKeywordList& StatementInfoPhrases();
// Titles that always end the table before them.
const TKeywordList& HardBreakPhrases();
// Words that make a section title something else ("RATES", "CARD").
const TKeywordList& NotSectionWords();

// Single words and short lists the rules name.
const TKeywordList& CreditWord();          // "CREDIT"
const TKeywordList& LimitWord();           // "LIMIT"
const TKeywordList& SerialSequence();      // "SERIAL SEQUENCE"
const TKeywordList& TransfersWord();       // "TRANSFERS"
const TKeywordList& PaymentsWord();        // "PAYMENTS"
const TKeywordList& StatementWord();       // "STATEMENT"
const TKeywordList& ContinuedWord();       // "CONTINUED"
const TKeywordList& EndingOrBalance();     // "ENDING", "BALANCE"
const TKeywordList& CheckImagesTitle();    // "IMAGES FOR YOUR PLATINUM BUSINESS CHECKING ACCOUNT"
const TKeywordList& ThroughOrTo();         // "THROUGH", "TO"
const TKeywordList& FromOrDu();            // "FROM", "DU"
const TKeywordList& ToOrAu();              // "TO", "AU"
const TKeywordList& YearHintWords();       // "as of", "year", "TO", "THROUGH", "TOTAL"

// Two words that print apart but form one title ("Daily" "Balance").
struct TTitlePair {
    const TKeywordList* First;
    const TKeywordList* Second;
};
const std::vector<TTitlePair>& TwoWordTitles();

// Single-word phrase joins of the main pass.
const TKeywordList& TransactionWord();     // "Transaction"
const TKeywordList& DetailsWord();         // "details"
const TKeywordList& BalanceWord();         // "Balance"
const TKeywordList& ForwardWord();         // "forward"
const TKeywordList& TransactionsByWords(); // "Transactions by"
const TKeywordList& DateWord();            // "date"
const TKeywordList& YourTransactionWords(); // "Your Transaction"

} // namespace WalkKeywords
