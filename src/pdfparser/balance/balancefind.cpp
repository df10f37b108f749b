#include "pdfparser/balance/balancefind.h"

#include "pdfparser/elements/textline.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "recognition/amounthelper.h"
#include "recognition/amountmark.h"
#include "recognition/datehelper.h"
#include "recognition/parallelparts.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <limits>

#include <cmath>
#include <optional>
#include <vector>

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
        R"("ALTER KONTOSTAND","ALTER SALDO","ANFANGSSALDO","SALDOVORTRAG","BALANCE LAST STATEMENT",)"
        R"("SALDO PRECEDENTE","VORIGE SALDO","VORIG SALDO","BEGINSALDO","SALDO POCZĄTKOWE","ВХОДЯЩИЙ ОСТАТОК",)"
        R"("ВХІДНИЙ ЗАЛИШОК")"));
    return list;
}

// Words that name the balance a statement ends with.
const TKeywordList& ClosingPhrases()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CLOSING BALANCE","ENDING BALANCE","NEW BALANCE","CLOSE BALANCE","SALDO FINALE",)"
        R"("SALDO FINAL","SALDO AKHIR","Afsluitingsaldo","NOUVEAU SOLDE","NEUER KONTOSTAND",)"
        R"("NEUER SALDO","ENDSALDO","BALANCE THIS STATEMENT","TOTAL AMOUNT DUE","NIEUWE SALDO","NIEUW SALDO","EINDSALDO","SALDO ATUAL",)"
        R"("SALDO KOŃCOWE","ИСХОДЯЩИЙ ОСТАТОК","ВИХІДНИЙ ЗАЛИШОК")"));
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

// Either kind of balance label: one test tells most lines that they name
// no balance at all.
const TKeywordList& BalanceLabels()
{
    static const TKeywordList list = TKeywordList::concat({ &OpeningPhrases(), &ClosingPhrases() });
    return list;
}

QString TextOf(const TLine& line, std::size_t first, std::size_t last)
{
    QString s;
    for (std::size_t k = first; k <= last && k < line.Texts.size(); ++k) {
        if (k > first)
            s += u' ';
        s += line.Texts[k]->Value();
    }
    return s;
}

QString TextUpTo(const TLine& line, std::size_t last)
{
    return TextOf(line, 0, last);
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

// The first element of the label that ends at `end`: a label printed in
// pieces ("Opening" "balance") spans them all. At most a few pieces back.
int PhraseStart(const TLine& line, int end, const TKeywordList& list)
{
    constexpr int kMaxLabelPieces = 6;
    const std::size_t last = static_cast<std::size_t>(end);
    for (int start = end; start >= 0 && start > end - kMaxLabelPieces; --start) {
        if (MatchesIn(TextOf(line, static_cast<std::size_t>(start), last), list, TMatchMode::Contains))
            return start;
    }
    return std::max(0, end - kMaxLabelPieces + 1);
}

// "1,234.56", "-$8,461.00", "12,50": an amount printed with its cents, not a
// count of items.
bool HasCents(const QString& text)
{
    static const QRegularExpression cents(QStringLiteral("\\d[.,]\\d\\d(?!\\d)"));
    return cents.match(text).hasMatch();
}

// An amount as printed: its value, and whether it shows cents (a balance
// of points or miles is printed without).
struct TPrinted {
    double Value = 0;
    bool Cents = false;
    // +1 "CR", -1 "DR" (or "OD"...), 0 without a mark (amountmark.h).
    int Mark = 0;
};

int MarkSign(const QString& text)
{
    switch (AmountMark(text)) {
    case TAmountMark::Credit:
        return 1;
    case TAmountMark::Debit:
        return -1;
    case TAmountMark::None:
        break;
    }
    return 0;
}

TPrinted PrintedAmount(const TTextElement& e)
{
    return { e.AmountValue(), HasCents(e.Value()), MarkSign(e.Value()) };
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

// The amount that belongs to the label ending at `labelEnd`, looking no
// further than `stop` (the start of another label on the line): the first
// amount after it and, when more amounts with cents follow it directly, the
// last of them. Else the label's own last word ("Opening balance 1,000.00"
// read as one piece).
std::optional<TPrinted> AmountAfter(const TLine& line, int labelEnd, std::size_t stop)
{
    std::optional<TPrinted> value;
    for (std::size_t k = static_cast<std::size_t>(labelEnd) + 1; k < stop; ++k) {
        const TTextElement& e = *line.Texts[k];
        if (!value) {
            if (e.isAmount())
                value = PrintedAmount(e);
        } else if (e.isAmount() && HasCents(e.Value())) {
            value = PrintedAmount(e);
        } else {
            break;
        }
    }
    if (value)
        return value;
    const TTextElement& label = *line.Texts[static_cast<std::size_t>(labelEnd)];
    const QString last = label.Value().section(u' ', -1);
    if (IsAmount(label.Context(), last))
        return TPrinted { AmountValue(label.Context(), last), HasCents(last), MarkSign(last) };
    return std::nullopt;
}

// A label of a label/value box: its value stands under it on one of the
// next lines of the page, the amount whose middle is nearest the label's
// among those in the label's column. The column reaches from a little left
// of the label to the next label on the line (`limit`), or to the page's
// edge after the last label, where a box prints its value right-aligned
// in a wide cell ("Neuer Kontostand" above "EUR  + 5.314,05"). A line that
// is a transaction row (`isRow`) ends the search: the label is then a
// column title.
std::optional<TPrinted> AmountBelow(const TPage& page, std::size_t lineIndex, int left, int right, int limit,
    const std::function<bool(const TLine&)>& isRow)
{
    constexpr std::size_t kLinesBelow = kBalanceLinesBelow;
    constexpr int kMaxGapInLines = 5;
    const TLine& labels = *page.Lines[lineIndex];
    const int reach = labels.Bottom + kMaxGapInLines * labels.Height();
    const int slack = (right - left) / 2;
    const int middle = (left + right) / 2;
    for (std::size_t i = lineIndex + 1; i < page.Lines.size() && i <= lineIndex + kLinesBelow; ++i) {
        const TLine& below = *page.Lines[i];
        if (below.Top <= labels.Top || below.Top > reach || isRow(below))
            break;
        const TTextElement* best = nullptr;
        for (const TTextElement* e : below.Texts) {
            if (!e->isAmount() || !HasCents(e->Value()) || e->Left + e->Width < left - slack
                || e->Left > std::max(right + slack, limit))
                continue;
            if (!best || std::abs(e->HMiddle() - middle) < std::abs(best->HMiddle() - middle))
                best = e;
        }
        if (best)
            return PrintedAmount(*best);
    }
    return std::nullopt;
}

// The value printed on the label's line but delivered as a line of its own
// (a label taller than its value): the nearest amount right of the label on
// a neighbouring line whose middle lies within the label's height.
std::optional<TPrinted> AmountBeside(const TPage& page, std::size_t lineIndex, const TTextElement& label)
{
    constexpr std::size_t kNeighbours = kBalanceLinesAbove;
    static_assert(kNeighbours <= kBalanceLinesBelow);
    const std::size_t from = lineIndex > kNeighbours ? lineIndex - kNeighbours : 0;
    const std::size_t to = std::min(page.Lines.size(), lineIndex + kNeighbours + 1);
    const TTextElement* best = nullptr;
    for (std::size_t i = from; i < to; ++i) {
        if (i == lineIndex)
            continue;
        for (const TTextElement* e : page.Lines[i]->Texts) {
            const int middle = e->Top + e->Height / 2;
            if (!e->isAmount() || e->Left <= label.Left + label.Width || middle < label.Top
                || middle > label.Top + label.Height)
                continue;
            if (!best || e->Left < best->Left)
                best = e;
        }
    }
    if (best)
        return PrintedAmount(*best);
    return std::nullopt;
}

struct TLabelAt {
    int Start = -1;
    int End = -1;
};

TLabelAt FindLabel(const TLine& line, const TKeywordList& list)
{
    TLabelAt at;
    at.End = PhraseEnd(line, list);
    if (at.End >= 0)
        at.Start = PhraseStart(line, at.End, list);
    return at;
}

std::optional<TPrinted> LabelValue(const TPage& page, std::size_t lineIndex, const TLabelAt& label, std::size_t stop,
    const std::function<bool(const TLine&)>& isRow)
{
    const TLine& line = *page.Lines[lineIndex];
    if (std::optional<TPrinted> v = AmountAfter(line, label.End, stop))
        return v;
    const TTextElement& first = *line.Texts[static_cast<std::size_t>(label.Start)];
    const TTextElement& last = *line.Texts[static_cast<std::size_t>(label.End)];
    if (std::optional<TPrinted> v = AmountBeside(page, lineIndex, last))
        return v;
    const std::size_t next = static_cast<std::size_t>(label.End) + 1;
    const int limit = next < line.Texts.size() ? line.Texts[next]->Left - 1 : std::numeric_limits<int>::max();
    return AmountBelow(page, lineIndex, first.Left, last.Left + last.Width, limit, isRow);
}

// The plain words without which a line holds no dated balance
// (ReadDatedBalance) and no account number (ReadAccount): rows are most of
// the lines with money, and most lines name no account, so a few plain
// searches spare them the expressions.
bool HasDatedBalanceWord(const QString& whole)
{
    static const QString words[]
        = { QStringLiteral("solde"), QStringLiteral("saldo"), QStringLiteral("stand"), QStringLiteral("balance") };
    return std::any_of(std::begin(words), std::end(words),
        [&whole](const QString& w) { return whole.contains(w, Qt::CaseInsensitive); });
}

bool HasAccountHint(const QString& whole)
{
    static const QString hints[] = { QStringLiteral("acc"), QStringLiteral("a/c"), QStringLiteral("onto"),
        QStringLiteral("iban"), QStringLiteral("ompte"), QStringLiteral("uenta"), QStringLiteral("rekening"),
        QStringLiteral("conta"), QString::fromUtf8("сч"), QString::fromUtf8("n°"), QString::fromUtf8("nº") };
    return std::any_of(std::begin(hints), std::end(hints),
        [&whole](const QString& h) { return whole.contains(h, Qt::CaseInsensitive); });
}

int DigitCount(const QString& whole)
{
    return static_cast<int>(std::count_if(whole.cbegin(), whole.cend(), [](QChar c) { return c.isDigit(); }));
}

class TFactReader {
public:
    TFactReader(std::vector<TBalanceFactAt>& out, TRowTops rows)
        : FOut(out)
        , FRows(std::move(rows))
    {
        std::sort(FRows.begin(), FRows.end());
    }

    // Could ReadLine find anything on `line`? The first test of each reader
    // below, which read the line's text alone and teach the context nothing;
    // a line none of them passes gives no fact and leaves the context as it
    // was, so it need not be read.
    static bool MayHoldFacts(const TLine& line)
    {
        if (line.Texts.empty())
            return false;
        const QString whole = TextUpTo(line, line.Texts.size());
        if (MatchesIn(whole, BalanceLabels(), TMatchMode::Contains))
            return true;
        if (line.AmountText != nullptr && HasDatedBalanceWord(whole))
            return true;
        if (MatchesIn(whole, CreditTotalPhrases(), TMatchMode::Starts)
            || MatchesIn(whole, DebitTotalPhrases(), TMatchMode::Starts))
            return true;
        if (line.AmountText == nullptr && DigitCount(whole) >= 2)
            return true;
        return !line.Texts.front()->isDate() && HasAccountHint(whole);
    }

    void ReadLine(const TPage& page, std::size_t lineIndex)
    {
        const TLine& line = *page.Lines[lineIndex];
        FLine = &line;
        FPage = page.Number;
        // Every reader starts from the whole line's text: made once.
        const QString whole = TextUpTo(line, line.Texts.size());
        if (MatchesIn(whole, BalanceLabels(), TMatchMode::Contains))
            ReadBalances(page, lineIndex);
        else if (line.AmountText != nullptr)
            ReadDatedBalance(page.Context(), whole);

        ReadTotal(whole, CreditTotalPhrases(), TBalanceFact::Credits);
        ReadTotal(whole, DebitTotalPhrases(), TBalanceFact::Debits);
        ReadPeriod(page.Context(), whole);
        ReadAccount(whole);
    }

private:
    TBalanceFactAt& Add(TBalanceFact fact, const TPrinted& printed)
    {
        TBalanceFactAt& f = Add(fact, printed.Value);
        f.Cents = printed.Cents;
        f.Mark = printed.Mark;
        return f;
    }

    TBalanceFactAt& Add(TBalanceFact fact, double value)
    {
        TBalanceFactAt& f = FOut.emplace_back();
        f.Fact = fact;
        f.Value = value;
        f.Page = FPage;
        f.Top = FLine->Top;
        return f;
    }

    // An opening and a closing label on one line each take their own value
    // (after them on the line, or under them in a box); the one further
    // left stops the other's search for a value on the line.
    void ReadBalances(const TPage& page, std::size_t lineIndex)
    {
        const TLabelAt opening = FindLabel(*FLine, OpeningPhrases());
        const TLabelAt closing = FindLabel(*FLine, ClosingPhrases());
        const std::size_t count = FLine->Texts.size();
        const auto stopFor = [count](const TLabelAt& self, const TLabelAt& other) {
            return other.Start > self.End ? static_cast<std::size_t>(other.Start) : count;
        };
        // Read in the order printed, so that facts keep reading order.
        const bool openingFirst = closing.End < 0 || (opening.End >= 0 && opening.End < closing.End);
        const TLabelAt& first = openingFirst ? opening : closing;
        const TLabelAt& second = openingFirst ? closing : opening;
        const TBalanceFact firstFact = openingFirst ? TBalanceFact::Opening : TBalanceFact::Closing;
        const TBalanceFact secondFact = openingFirst ? TBalanceFact::Closing : TBalanceFact::Opening;
        const auto isRow = [this](const TLine& l) { return IsRow(l); };
        if (first.End >= 0) {
            if (const std::optional<TPrinted> v = LabelValue(page, lineIndex, first, stopFor(first, second), isRow))
                Add(firstFact, *v);
        }
        if (second.End >= 0 && second.Start > first.End) {
            if (const std::optional<TPrinted> v = LabelValue(page, lineIndex, second, count, isRow))
                Add(secondFact, *v);
        }
    }

    // "Solde créditeur au 03/09/2012  1.968,07": a balance word, a word for
    // "at" and a date, then the amount. Not an average, a minimum or an
    // available balance.
    void ReadDatedBalance(TRecognitionContext& ctx, const QString& whole)
    {
        static const QRegularExpression dated(QString::fromUtf8(
            "(?i)\\b(?:solde|saldo|kontostand|balance)\\b[^0-9]{0,40}?\\b(?:au|as of|as at|on|am|al|per|del|à|zum|op|em)"
            "\\s+(\\d{1,2}[./-]\\d{1,2}[./-]\\d{2,4}|\\d{4}-\\d{2}-\\d{2}|\\d{1,2}\\.?\\s+\\p{L}+\\.?\\s+\\d{4}"
            "|\\p{L}+\\.?\\s+\\d{1,2},?\\s+\\d{4})"),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression other(QString::fromUtf8(
            "(?i)average|moyen|durchschnitt|medio|minimum|available|disponible|verfügbar"));
        // Rows are most of the lines with money: a plain search first.
        if (!HasDatedBalanceWord(whole))
            return;
        const QRegularExpressionMatch m = dated.match(whole);
        if (!m.hasMatch() || other.match(whole).hasMatch())
            return;
        double day = 0;
        if (!TDateHelper::FindDate(ctx, m.captured(1), day) || day <= 0)
            return;
        // The element the date ends in: the amount follows it.
        const qsizetype end = m.capturedEnd(1);
        qsizetype at = 0;
        std::size_t k = 0;
        for (; k < FLine->Texts.size(); ++k) {
            at += FLine->Texts[k]->Value().size() + 1;
            if (at > end)
                break;
        }
        if (k >= FLine->Texts.size())
            return;
        if (const std::optional<TPrinted> v = AmountAfter(*FLine, static_cast<int>(k), FLine->Texts.size()))
            Add(TBalanceFact::Dated, *v).Last = std::floor(day);
    }

    void ReadTotal(const QString& whole, const TKeywordList& labels, TBalanceFact fact)
    {
        // A line that begins with no label as a whole has no shorter start
        // that does: one match per line for most lines.
        if (!MatchesIn(whole, labels, TMatchMode::Starts))
            return;
        const int end = LeadingPhraseEnd(*FLine, labels);
        if (end < 0)
            return;
        if (const std::optional<double> total = TotalAfter(*FLine, end))
            Add(fact, *total);
    }

    void ReadPeriod(TRecognitionContext& ctx, const QString& whole)
    {
        // A range needs two dates, so at least two digits; and a line that
        // prints money is a row or a balance, not the period. Rows are most
        // of the lines of a long statement.
        if (FLine->AmountText != nullptr || DigitCount(whole) < 2)
            return;
        double d1 = 0;
        double d2 = 0;
        if (!TDateHelper::FindDateRange(ctx, whole, d1, d2))
            return;
        const double first = std::floor(d1);
        const double last = std::floor(d2);
        if (first <= 0 || last <= first || last - first > kMaxPeriodDays)
            return;
        Add(TBalanceFact::Period, first).Last = last;
    }

    void ReadAccount(const QString& whole)
    {
        // A transaction row names other accounts ("03/04 Transfer to acct #
        // 1234  200.00"), not the statement's.
        if (FLine->Texts.front()->isDate())
            return;
        // The label, then an optional ":" or "#", then the number: digits,
        // masked digits (x, *) and separators, ending in a digit; an IBAN
        // begins with its country code.
        static const QRegularExpression heading(QString::fromUtf8(
            "(?i)(?:\\b(?:account|acct|a/c)\\s*(?:number|no\\b\\.?|nr\\b\\.?|#)|\\bkonto\\s*-?\\s*(?:nummer|nr\\b\\.?)"
            "|\\biban\\b|\\bnum[ée]ro\\s+de\\s+compte|\\bn°\\s*de\\s+compte|\\bn[úu]mero\\s+de\\s+cuenta"
            "|\\bnumero\\s+(?:di\\s+)?conto|\\brekeningnummer|\\bn[úu]mero\\s+da\\s+conta|\\bномер\\s+сч[её]та"
            "|(?<bare>\\bN[°º](?=\\s*\\d{8})))"
            "\\s*[:#.]?\\s*(?<number>(?:[A-Z]{2}\\d{2}\\s?)?[0-9xX*•][0-9xX*• \\-]{2,40}\\d)"),
            QRegularExpression::UseUnicodePropertiesOption);
        // Most lines name no account: a few plain searches spare them the
        // expression.
        if (!HasAccountHint(whole))
            return;
        const QRegularExpressionMatch m = heading.match(whole);
        // "N°" alone names the account only on a line without money
        // ("Chèque N° 12345678  50,00" is a row).
        if (!m.hasMatch() || (m.capturedLength(u"bare") > 0 && FLine->AmountText != nullptr))
            return;
        const QString number = m.captured(u"number").simplified();
        if (std::count_if(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); }) < 4)
            return;
        TBalanceFactAt& f = Add(TBalanceFact::Account, 0);
        f.Number = number;
        f.Name = whole.left(m.capturedStart(0)).simplified();
    }

    // A row is printed on `line` of the current page: its top lies within
    // the line's upper half.
    bool IsRow(const TLine& line) const
    {
        const auto from = std::lower_bound(FRows.begin(), FRows.end(), std::make_pair(FPage, line.Top - line.Height() / 2));
        return from != FRows.end() && from->first == FPage && from->second <= line.Top + line.Height() / 2;
    }

    std::vector<TBalanceFactAt>& FOut;
    TRowTops FRows;
    const TLine* FLine = nullptr;
    int FPage = 0;
};

} // namespace

bool MayHoldBalanceFacts(const TLine& line)
{
    return TFactReader::MayHoldFacts(line);
}

namespace {

// Pages per thread below which the lines are looked through on one thread.
constexpr std::size_t kMinPagesPerPart = 50;

// TFactReader::MayHoldFacts of every line, worked out on several threads:
// it reads the pages and learns nothing.
std::vector<std::vector<bool>> LinesWithFacts(const TPageList& pages)
{
    std::vector<std::vector<bool>> may(pages.size());
    ForEachPart(pages.size(), kMinPagesPerPart, [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            const TPage& page = *pages[p];
            may[p].resize(page.Lines.size());
            for (std::size_t i = 0; i < page.Lines.size(); ++i)
                may[p][i] = TFactReader::MayHoldFacts(*page.Lines[i]);
        }
    });
    return may;
}

} // namespace

std::vector<TBalanceFactAt> ReadBalanceFacts(const TPageList& pages, TRowTops rows)
{
    const std::vector<std::vector<bool>> may = LinesWithFacts(pages);
    std::vector<TBalanceFactAt> out;
    TFactReader reader(out, std::move(rows));
    // The lines that may hold facts are read in page order: reading a date
    // teaches the statement's context.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (std::size_t i = 0; i < pages[p]->Lines.size(); ++i) {
            if (may[p][i])
                reader.ReadLine(*pages[p], i);
        }
    }
    return out;
}

namespace {

void KeepFirst(bool& has, double& value, double v)
{
    if (!has) {
        has = true;
        value = v;
    }
}

} // namespace

// A balance marked "CR" is in the holder's favour, one marked "DR" against
// it, whatever its printed sign: turned into the number the kind of
// statement prints for it (in credit positive on a bank statement, owed
// positive on a card).
double AsPrinted(const TStatementBalances& b, const TBalanceFactAt& fact)
{
    return fact.Mark == 0 ? fact.Value : b.PreferredSign * fact.Mark * std::fabs(fact.Value);
}

void TakeFirst(TStatementBalances& b, const TBalanceFactAt& fact)
{
    switch (fact.Fact) {
    case TBalanceFact::Opening:
        KeepFirst(b.HasOpening, b.Opening, AsPrinted(b, fact));
        break;
    case TBalanceFact::Closing:
        KeepFirst(b.HasClosing, b.Closing, AsPrinted(b, fact));
        break;
    case TBalanceFact::Credits:
        KeepFirst(b.HasCredits, b.Credits, fact.Value);
        break;
    case TBalanceFact::Debits:
        KeepFirst(b.HasDebits, b.Debits, fact.Value);
        break;
    case TBalanceFact::Period:
        if (b.PeriodStart == 0) {
            b.PeriodStart = fact.Value;
            b.PeriodEnd = fact.Last;
        }
        break;
    case TBalanceFact::Account:
    case TBalanceFact::Dated:
        break;
    }
}

TStatementBalances FindStatementBalances(const TPageList& pages, bool creditCard)
{
    TStatementBalances out;
    out.PreferredSign = creditCard ? -1 : 1;
    for (const TBalanceFactAt& fact : ReadBalanceFacts(pages))
        TakeFirst(out, fact);
    return out;
}
