// Splitting elements that hold several words or several column titles, and
// the short look-ahead scans along a page that rely on that splitting.

#include "pdfparser/elements/page.h"
#include "pdfparser/elements/textelement.h"
#include "pdfparser/elements/wordsplit.h"
#include "recognition/matchhelper.h"

#include <algorithm>

namespace {

// How far the look-ahead scans reach along page.Texts: a statement line
// rarely has more than 21 cells after its first.
constexpr int kLineScanLimit = 21;
// How many neighbours on each side decide whether a heading stands alone on
// its line.
constexpr int kNeighbourScanLimit = 4;
// A header element is split when at least this many kinds of column title
// occur in it.
constexpr int kTitleKindsForBreak = 2;

bool HoldsAt(const TPage& page, int index, const TTextElement* t)
{
    return t && index >= 0 && index < static_cast<int>(page.Texts.size()) && page.Texts[index].get() == t;
}

// A share of `total` in proportion to `part` of `whole` (truncated).
int Proportion(int total, qsizetype part, qsizetype whole)
{
    return static_cast<int>(static_cast<long long>(total) * part / whole);
}

bool IsDateOrAmount(TRecognitionContext& ctx, const QString& s)
{
    return TTextElement::CheckIfDate(ctx, s) || TTextElement::CheckIfAmount(ctx, s);
}

// Joins words[i] with the `count` - 1 words after it (separated by
// `separator`), in place.
void JoinWords(QStringList& words, qsizetype i, qsizetype count, const QString& separator)
{
    words[i] = words.mid(i, count).join(separator);
    words.remove(i + 1, count - 1);
}

// Dates and amounts written with blanks ("12 Jan 2024", "1 234.50") become
// one word again; the longer group wins.
void RegroupDatesAndAmounts(TRecognitionContext& ctx, QStringList& words)
{
    const QString blank = QStringLiteral(" ");
    qsizetype i = 0;
    while (i < words.size()) {
        if (words.size() - i >= 3 && IsDateOrAmount(ctx, words.mid(i, 3).join(blank)))
            JoinWords(words, i, 3, blank);
        else if (words.size() - i >= 2 && IsDateOrAmount(ctx, words.mid(i, 2).join(blank)))
            JoinWords(words, i, 2, blank);
        else
            ++i;
    }
}

// Column titles of several words that the vocabulary knows ("Date of
// transaction") become one word, without blanks.
void RejoinTitles(QStringList& words)
{
    const TKeywordList& all = Keywords::AllHeaders();
    qsizetype b = 0;
    while (b + 1 < words.size()) {
        if (TMatchHelper::Match(words[b] + words[b + 1], all, true))
            JoinWords(words, b, 2, QString());
        else if (words.size() - b >= 3
            && TMatchHelper::Match(words[b] + words[b + 1] + words[b + 2], all, true))
            JoinWords(words, b, 3, QString());
        else
            ++b;
    }
}

bool Contains(const QString& s, const TKeywordList& list)
{
    return TMatchHelper::Match(s, list);
}

// Does the text hold titles of several columns?
bool HoldsSeveralTitles(const QString& s)
{
    static const TKeywordList transPost(QStringLiteral("\"TRANSPOST\""));
    if (Contains(s, Keywords::MemoHeaders()))
        return true;
    const int kinds = int(Contains(s, Keywords::DateHeadersShort()))
        + int(TMatchHelper::Match(s, transPost, true)) + int(Contains(s, Keywords::AmountHeaders()))
        + int(Contains(s, Keywords::DebitHeaders())) + int(Contains(s, Keywords::CreditHeaders()))
        + int(Contains(s, Keywords::CheckHeaders()));
    return kinds >= kTitleKindsForBreak;
}

bool ShouldBreakHeader(const QString& s)
{
    if (s.isEmpty() || TMatchHelper::Match(s, Keywords::NoBreakPhrases(), false, true))
        return false;
    return TMatchHelper::Match(s, Keywords::TableHeaders(), true) || HoldsSeveralTitles(s);
}

// A line of running text: six words or more, most of them starting with a
// small letter. Column titles are capitalised or upper case; a sentence
// above them ("Payments made to your account are listed below ...") is not
// a title row even where it holds title words.
constexpr int kSentenceMinWords = 6;

bool IsRunningText(const QStringList& words)
{
    if (words.size() < kSentenceMinWords)
        return false;
    const auto small = std::count_if(
        words.begin(), words.end(), [](const QString& w) { return !w.isEmpty() && w.at(0).isLower(); });
    return small * 2 > words.size();
}

// Puts a new element for `word` at the right end of what is left of `t`,
// directly after `t` in the page.
TTextElement* InsertSplitOff(TTextElement* t, int tindex, TPage& page, const QString& word, int width)
{
    auto piece = std::make_unique<TTextElement>(t->Context(), word, t->Top, t->Right() - width, t->Height, width);
    TTextElement* raw = piece.get();
    page.Texts.insert(page.Texts.begin() + tindex + 1, std::move(piece));
    return raw;
}

} // namespace

void TTextElement::BreakIt(TTextElement* t, int tindex, TPage& page)
{
    if (!HoldsAt(page, tindex, t) || t->FValue.isEmpty() || !t->FValue.contains(u' '))
        return;
    QStringList words = SplitWords(t->FValue);
    if (words.isEmpty())
        return;
    const int W = t->Width;
    const qsizetype L = t->FValue.size();
    const bool sentence = t->FFromSentence || IsRunningText(words);
    RegroupDatesAndAmounts(t->Context(), words);
    for (qsizetype k = words.size() - 1; k >= 1; --k) {
        const int w = Proportion(W, words[k].size(), L);
        TTextElement* piece = InsertSplitOff(t, tindex, page, words[k], w);
        piece->SetBroken(true);
        piece->FFromSentence = sentence;
        t->Width -= w;
    }
    t->FFromSentence = sentence;
    t->SetValue(words.first());
    t->Width = Proportion(W, t->FValue.size(), L);
}

void TTextElement::BreakHeader(TTextElement* t, int tindex, TPage& page)
{
    if (!HoldsAt(page, tindex, t) || !ShouldBreakHeader(t->FValue))
        return;
    QStringList words = SplitWords(t->FValue);
    if (words.isEmpty())
        return;
    const int W = t->Width;
    const qsizetype L = t->FValue.size();
    const bool sentence = t->FFromSentence || IsRunningText(words);
    RejoinTitles(words);
    qsizetype remaining = L;
    for (qsizetype k = words.size() - 1; k >= 1; --k) {
        InsertSplitOff(t, tindex, page, words[k], Proportion(W, words[k].size(), L))->FFromSentence = sentence;
        remaining -= words[k].size() + 1;
        t->Width = Proportion(W, remaining, L);
    }
    t->FFromSentence = sentence;
    t->SetValue(words.first());
    t->Width = Proportion(W, t->FValue.size(), L);
}

bool TTextElement::AmountOnLine(TTextElement* tfirst, int tindex, TPage& page)
{
    if (!HoldsAt(page, tindex, tfirst))
        return false;
    for (int j = tindex + 1, seen = 0; j < static_cast<int>(page.Texts.size()) && seen < kLineScanLimit;
         ++j, ++seen) {
        TTextElement* e = page.Texts[j].get();
        if (e->isText() && e->FValue.contains(u' '))
            BreakIt(e, j, page);
        if (e->Top >= tfirst->Bottom())
            return false;
        if (e->isAmount())
            return true;
    }
    return false;
}

bool TTextElement::DateOnLine(TTextElement* tfirst, int tindex, TPage& page)
{
    if (!HoldsAt(page, tindex, tfirst))
        return false;
    for (int j = tindex + 1, seen = 0; j < static_cast<int>(page.Texts.size()) && seen < kLineScanLimit;
         ++j, ++seen) {
        TTextElement* e = page.Texts[j].get();
        if (e->isText())
            BreakIt(e, j, page);
        if (e->Top > tfirst->Bottom())
            return false;
        if (e->isDate())
            return true;
    }
    return false;
}

bool TTextElement::TextOnlyOnLine(TTextElement* tfirst, int tindex, TPage& page)
{
    if (!HoldsAt(page, tindex, tfirst))
        return false;
    const int count = static_cast<int>(page.Texts.size());
    for (int j = tindex + 1; j < count && j <= tindex + kNeighbourScanLimit; ++j) {
        const TTextElement* e = page.Texts[j].get();
        if (e->Top > tfirst->Bottom())
            break;
        if (!e->isText())
            return false;
    }
    for (int j = tindex - 1; j >= 0 && j >= tindex - kNeighbourScanLimit; --j) {
        const TTextElement* e = page.Texts[j].get();
        if (e->Bottom() < tfirst->Bottom())
            break;
        if (!e->isText())
            return false;
    }
    return true;
}
