#include "pdfparser/balance/balancefind.h"

#include "pdfparser/elements/textline.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "recognition/amounthelper.h"
#include "recognition/datehelper.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

// Words that name the balance a statement starts from, in the languages of
// the balance vocabulary.
const TKeywordList& OpeningPhrases()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("OPENING BALANCE","BEGINNING BALANCE","STARTING BALANCE","START BALANCE","OPEN BALANCE",)"
        R"("PREVIOUS BALANCE","PREVIOUS STATEMENT BALANCE","BALANCE BROUGHT FORWARD","BALANCE FORWARD",)"
        R"("LAST MONTHS BALANCE","LAST MONTH'S BALANCE",)"
        R"("LAST STATEMENT BALANCE","SALDO ANTERIOR","SALDO INICIAL","SALDO INIZIALE","SALDO AWAL",)"
        R"("Openingsaldo","Saldo oorgebring","ANCIEN SOLDE","SOLDE PRECEDENT","SOLDE PRÉCÉDENT",)"
        R"("ALTER KONTOSTAND","ALTER SALDO","ANFANGSSALDO")"));
    return list;
}

// Words that name the balance a statement ends with.
const TKeywordList& ClosingPhrases()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CLOSING BALANCE","ENDING BALANCE","NEW BALANCE","CLOSE BALANCE","SALDO FINALE",)"
        R"("SALDO FINAL","SALDO AKHIR","Afsluitingsaldo","NOUVEAU SOLDE","NEUER KONTOSTAND",)"
        R"("NEUER SALDO","ENDSALDO")"));
    return list;
}

// Labels a line of money in begins with: labels of all money in. A
// section's own total ("Total deposits" above a separate "Total other
// credits") is no total of the statement and is left out. Matching drops
// "&" from the text, so "Deposits & Credits" is listed without it.
const TKeywordList& CreditTotalPhrases()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("TOTAL CREDITS","TOTAL MONEY IN","DEPOSITS AND OTHER CREDITS","TOTAL DEPOSITS AND OTHER CREDITS",)"
        R"("DEPOSITS AND OTHER ADDITIONS","TOTAL DEPOSITS AND OTHER ADDITIONS","DEPOSITS AND ADDITIONS",)"
        R"("TOTAL DEPOSITS AND ADDITIONS","TOTAL DEPOSITS CREDITS","TOTAL DEPOSITS AND CREDITS",)"
        R"("PAYMENTS AND OTHER CREDITS","PAYMENTS AND CREDITS","PAYMENTS CREDITS")"));
    return list;
}

// Labels a line of money out begins with, in the same way.
const TKeywordList& DebitTotalPhrases()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("TOTAL DEBITS","TOTAL MONEY OUT","WITHDRAWALS AND OTHER DEBITS","TOTAL WITHDRAWALS AND OTHER DEBITS",)"
        R"("WITHDRAWALS AND OTHER SUBTRACTIONS","TOTAL WITHDRAWALS AND OTHER SUBTRACTIONS",)"
        R"("WITHDRAWALS AND SUBTRACTIONS","TOTAL WITHDRAWALS DEBITS","TOTAL WITHDRAWALS AND DEBITS")"));
    return list;
}

QString TextUpTo(const TLine& line, std::size_t last)
{
    QString s;
    for (std::size_t k = 0; k <= last && k < line.Texts.size(); ++k) {
        if (k > 0)
            s += u' ';
        s += line.Texts[k]->Value();
    }
    return s;
}

// Index of the first element k for which the line's text up to k matches;
// -1 when even the whole line does not. A longer start of the line is
// cleaned into a longer text that begins with the shorter one's, so once a
// start contains (or begins with) a phrase every longer start does too, and
// the first such k is found by halving. A line of thousands of one-letter
// pieces (a page whose every glyph is placed on its own) then costs a few
// dozen matches instead of one per piece over an ever longer text.
int FirstMatchingEnd(const TLine& line, const TKeywordList& list, TMatchMode mode)
{
    if (line.Texts.empty())
        return -1;
    std::size_t low = 0;
    std::size_t high = line.Texts.size() - 1;
    if (!MatchesIn(TextUpTo(line, high), list, mode))
        return -1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (MatchesIn(TextUpTo(line, middle), list, mode))
            high = middle;
        else
            low = middle + 1;
    }
    return static_cast<int>(high);
}

// Index of the element that completes the first phrase of `list` on the
// line; -1 when the line holds none.
int PhraseEnd(const TLine& line, const TKeywordList& list)
{
    return FirstMatchingEnd(line, list, TMatchMode::Contains);
}

// Index of the element that completes a phrase of `list` the line begins
// with; -1 when it begins with none.
int LeadingPhraseEnd(const TLine& line, const TKeywordList& list)
{
    return FirstMatchingEnd(line, list, TMatchMode::Starts);
}

// "1,234.56", "-$8,461.00", "12,50": an amount printed with its cents, not a
// count of items.
bool HasCents(const QString& text)
{
    static const QRegularExpression cents(QStringLiteral("\\d[.,]\\d\\d(?!\\d)"));
    return cents.match(text).hasMatch();
}

// The first amount with cents after the label (or the label's own last
// word), as a magnitude.
std::optional<double> TotalAfter(const TLine& line, int labelEnd)
{
    for (std::size_t k = static_cast<std::size_t>(labelEnd) + 1; k < line.Texts.size(); ++k) {
        const TTextElement& e = *line.Texts[k];
        if (e.isAmount() && HasCents(e.Value()))
            return std::fabs(e.AmountValue());
    }
    const TTextElement& label = *line.Texts[static_cast<std::size_t>(labelEnd)];
    const QString last = label.Value().section(u' ', -1);
    if (IsAmount(label.Context(), last) && HasCents(last))
        return std::fabs(AmountValue(label.Context(), last));
    return std::nullopt;
}

// `whole` is the line's text, TextUpTo its last element.
void ReadTotal(const TLine& line, const QString& whole, const TKeywordList& labels, bool& has, double& value)
{
    // A line that begins with no label as a whole has no shorter start
    // that does: one match per line for most lines.
    if (has || !MatchesIn(whole, labels, TMatchMode::Starts))
        return;
    const int end = LeadingPhraseEnd(line, labels);
    if (end < 0)
        return;
    if (const std::optional<double> total = TotalAfter(line, end)) {
        has = true;
        value = *total;
    }
}

// The first amount after the label (a summary line may go on with another
// label and its value), or else the label's own last word ("Opening balance
// 1,000.00" read as one piece).
std::optional<double> AmountAfter(const TLine& line, int labelEnd)
{
    for (std::size_t k = static_cast<std::size_t>(labelEnd) + 1; k < line.Texts.size(); ++k) {
        if (line.Texts[k]->isAmount())
            return line.Texts[k]->AmountValue();
    }
    const TTextElement& label = *line.Texts[static_cast<std::size_t>(labelEnd)];
    const QString last = label.Value().section(u' ', -1);
    if (IsAmount(label.Context(), last))
        return AmountValue(label.Context(), last);
    return std::nullopt;
}

void ReadBalanceLine(const TLine& line, const QString& whole, TStatementBalances& out)
{
    if (line.Texts.empty() || !MatchesIn(whole, Sections::BalancePhrases(), TMatchMode::Contains))
        return;
    const int opening = PhraseEnd(line, OpeningPhrases());
    const int closing = PhraseEnd(line, ClosingPhrases());
    if ((opening < 0) == (closing < 0))
        return;
    bool& has = opening >= 0 ? out.HasOpening : out.HasClosing;
    if (has)
        return;
    const std::optional<double> value = AmountAfter(line, opening >= 0 ? opening : closing);
    if (!value)
        return;
    has = true;
    (opening >= 0 ? out.Opening : out.Closing) = *value;
}

void ReadPeriod(TRecognitionContext& ctx, const QString& whole, TStatementBalances& out)
{
    double d1 = 0;
    double d2 = 0;
    if (!TDateHelper::FindDateRange(ctx, whole, d1, d2))
        return;
    const double first = std::floor(d1);
    const double last = std::floor(d2);
    if (first <= 0 || last <= first || last - first > kMaxPeriodDays)
        return;
    out.PeriodStart = first;
    out.PeriodEnd = last;
}

} // namespace

TStatementBalances FindStatementBalances(const TPageList& pages, bool creditCard)
{
    TStatementBalances out;
    out.PreferredSign = creditCard ? -1 : 1;
    for (const std::unique_ptr<TPage>& page : pages) {
        for (const std::unique_ptr<TLine>& line : page->Lines) {
            if (line->Texts.empty())
                continue;
            // Every reader starts from the whole line's text: made once.
            const QString whole = TextUpTo(*line, line->Texts.size());
            ReadBalanceLine(*line, whole, out);
            ReadTotal(*line, whole, CreditTotalPhrases(), out.HasCredits, out.Credits);
            ReadTotal(*line, whole, DebitTotalPhrases(), out.HasDebits, out.Debits);
            if (out.PeriodStart == 0)
                ReadPeriod(page->Context(), whole, out);
        }
    }
    return out;
}
