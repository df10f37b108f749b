#include "pdfparser/headermatch.h"

#include "pdfparser/textelement.h"
#include "pdfparser/vocabulary.h"

namespace {

// Longest text HeaderMatch still reads as a column title; longer texts are
// running prose that merely mentions a title word.
constexpr qsizetype MaxTitleLength = 45;
// Longest text HeaderMatchSure accepts as the first title of a header row:
// a first title is one or two words, and a stricter limit keeps sentences
// that begin with "Date" or "Amount" out.
constexpr qsizetype MaxFirstTitleLength = 30;
// NCB statements can begin a header row with their balance column.
constexpr int BankCodeNCB = 11;

bool IsCheckTitleInSection(const QString& v, const QString& lastheader)
{
    if (!MatchesIn(v, Keywords::CheckHeaders(), TMatchMode::Exact))
        return false;
    return MatchesIn(lastheader, Sections::CheckSections(), TMatchMode::Starts)
        || MatchesIn(lastheader, Sections::CreditSections(), TMatchMode::Starts)
        || MatchesIn(lastheader, Sections::ActivitySections(), TMatchMode::Starts);
}

// Rule A: the text alone opens a header row.
bool OpensHeaderAlone(const QString& v, int statement, const QString& lastheader)
{
    const bool title = MatchesIn(v, Keywords::TableHeaders(), TMatchMode::Starts)
        || IsCheckTitleInSection(v, lastheader)
        || (statement == BankCodeNCB && MatchesIn(v, Keywords::BalanceHeaders(), TMatchMode::Exact));
    // A section title ("DEBITS", "DAILY BALANCE") often begins with a column
    // title word; it opens a section, not a table.
    return title && !MatchesIn(v, Sections::NonTransactionPhrases(), TMatchMode::Starts);
}

// Rule B: the text and the next element form a title pair.
bool OpensHeaderWithNext(const QString& v, const QString& next)
{
    using namespace Keywords;
    constexpr TMatchMode Exact = TMatchMode::Exact;
    return (MatchesIn(v, InstrumentHeaders(), Exact) && MatchesIn(next, TableHeaders(), TMatchMode::Starts))
        || (MatchesIn(v, DebitHeaders(), Exact) && MatchesIn(next, CreditHeaders(), Exact))
        || (MatchesIn(v, CreditHeaders(), Exact) && MatchesIn(next, DebitHeaders(), Exact));
}

} // namespace

bool HeaderMatch(const QString& s)
{
    if (s.length() > MaxTitleLength)
        return false;
    return MatchesIn(s, Keywords::AllHeaders(), TMatchMode::Contains)
        && !MatchesIn(s, Sections::TitleExclusions(), TMatchMode::Exact);
}

bool HeaderMatchSure(
    const TTextElement& t, const TTextElement* tnext, int statement, const QString& lastheader)
{
    const QString& v = t.Value();
    if (v.length() > MaxFirstTitleLength)
        return false;
    if (MatchesIn(v, Sections::TitleExclusions(), TMatchMode::Starts))
        return false;
    // A title followed by a date is the text of a row, not a header.
    if (tnext && tnext->isDate())
        return false;
    return OpensHeaderAlone(v, statement, lastheader) || (tnext && OpensHeaderWithNext(v, tnext->Value()));
}
