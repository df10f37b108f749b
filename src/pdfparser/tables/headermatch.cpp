#include "pdfparser/tables/headermatch.h"

#include "pdfparser/elements/textelement.h"
#include "pdfparser/knowledge/vocabulary.h"

// The page walk asks HeaderMatchSure of nearly every element, and one answer
// consults up to a dozen lists; each text is therefore cleaned once and the
// lists are asked with the cleaned form.

namespace {

// Longest text HeaderMatch still reads as a column title; longer texts are
// running prose that merely mentions a title word.
constexpr qsizetype MaxTitleLength = 45;
// Longest text HeaderMatchSure accepts as the first title of a header row:
// a first title is one or two words, and a stricter limit keeps sentences
// that begin with "Date" or "Amount" out.
constexpr qsizetype MaxFirstTitleLength = 30;

constexpr TMatchMode Exact = TMatchMode::Exact;
constexpr TMatchMode Starts = TMatchMode::Starts;

// A check-number title inside a section that lists checks: a check, credit or
// activity section (`lastheader` is that section's title).
bool IsCheckTitleInSection(const QString& v, const QString& lastheader)
{
    if (!MatchesCleaned(v, Keywords::CheckHeaders(), Exact) || lastheader.isEmpty())
        return false;
    const QString section = TMatchHelper::CleanValue(lastheader);
    return MatchesCleaned(section, Sections::CheckSections(), Starts)
        || MatchesCleaned(section, Sections::CreditSections(), Starts)
        || MatchesCleaned(section, Sections::ActivitySections(), Starts);
}

// Rule A: the (cleaned) text alone opens a header row.
bool OpensHeaderAlone(const QString& v, TBank bank, const QString& lastheader)
{
    const bool title = MatchesCleaned(v, Keywords::TableHeaders(), Starts)
        || IsCheckTitleInSection(v, lastheader)
        || (BankProfile(bank).BalanceTitleOpensHeader && MatchesCleaned(v, Keywords::BalanceHeaders(), Exact));
    // A section title ("DEBITS", "DAILY BALANCE") often begins with a column
    // title word; it opens a section, not a table.
    return title && !MatchesCleaned(v, Sections::NonTransactionPhrases(), Starts);
}

// Rule B: the (cleaned) text and the next element's text form a title pair.
bool OpensHeaderWithNext(const QString& v, const QString& nextValue)
{
    using namespace Keywords;
    const QString next = TMatchHelper::CleanValue(nextValue);
    return (MatchesCleaned(v, InstrumentHeaders(), Exact) && MatchesCleaned(next, TableHeaders(), Starts))
        || (MatchesCleaned(v, DebitHeaders(), Exact) && MatchesCleaned(next, CreditHeaders(), Exact))
        || (MatchesCleaned(v, CreditHeaders(), Exact) && MatchesCleaned(next, DebitHeaders(), Exact));
}

} // namespace

bool HeaderMatch(const QString& s)
{
    if (s.length() > MaxTitleLength)
        return false;
    const QString v = TMatchHelper::CleanValue(s);
    return MatchesCleaned(v, Keywords::AllHeaders(), TMatchMode::Contains)
        && !MatchesCleaned(v, Sections::TitleExclusions(), Exact);
}

bool HeaderMatchSure(
    const TTextElement& t, const TTextElement* tnext, TBank bank, const QString& lastheader)
{
    if (t.Value().length() > MaxFirstTitleLength)
        return false;
    // A title followed by a date is the text of a row, not a header.
    if (tnext && tnext->isDate())
        return false;
    const QString v = TMatchHelper::CleanValue(t.Value());
    if (MatchesCleaned(v, Sections::TitleExclusions(), Starts))
        return false;
    return OpensHeaderAlone(v, bank, lastheader) || (tnext && OpensHeaderWithNext(v, tnext->Value()));
}
