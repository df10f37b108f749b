#include "pdfparser/elements/textline.h"

#include "pdfparser/elements/wordsplit.h"
#include "recognition/matchhelper.h"

#include <QHash>

#include <algorithm>

namespace {

// Callers pass a handful of fixed word lists, so parsed lists are kept by
// their text. The bound only guards against a caller that passes ever new
// texts; the cache then starts over.
constexpr qsizetype kWordListCacheLimit = 256;

// The words of `s` in upper case, empty words left out (they never match).
const QStringList& UpperWords(const QString& s)
{
    thread_local QHash<QString, QStringList> cache;
    auto it = cache.constFind(s);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= kWordListCacheLimit)
        cache.clear();
    QStringList words;
    for (const QString& word : SplitCommaList(s)) {
        if (!word.isEmpty())
            words.append(word.toUpper());
    }
    return *cache.insert(s, words);
}

// The words of `s` as a keyword list for TMatchHelper::Match.
const TKeywordList& MatchWords(const QString& s)
{
    thread_local QHash<QString, TKeywordList> cache;
    auto it = cache.constFind(s);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= kWordListCacheLimit)
        cache.clear();
    QStringList quoted;
    for (QString word : SplitCommaList(s)) {
        if (TrimBlanksAndControls(word).isEmpty())
            continue;
        word.replace(u'"', QStringLiteral("\"\""));
        quoted.append(u'"' + word + u'"');
    }
    return *cache.insert(s, TKeywordList(quoted.join(u',')));
}

} // namespace

void TLine::AddText(TTextElement* T)
{
    if (!T)
        return;
    if (T->isDate() && !DateText)
        DateText = T;
    if (T->ElementType() == tenumber && !T->isWholeNumber() && !AmountText)
        AmountText = T;
    Texts.push_back(T);
    if (Texts.size() == 1) {
        Top = T->Top;
        Bottom = T->Bottom();
        Left = T->Left;
        Right = T->Right();
    } else {
        Top = std::min(Top, T->Top);
        Bottom = std::max(Bottom, T->Bottom());
        Left = std::min(Left, T->Left);
        Right = std::max(Right, T->Right());
    }
    Middle = Bottom - T->Height / 2;
    LastLineHeight = T->Height;
}

void TLine::Clear()
{
    Texts.clear();
    Top = 0;
    Left = 0;
    Bottom = 0;
    Right = 0;
}

int TLine::Height() const
{
    return std::max(Bottom - Top, 1);
}

// The last position to look at: all elements for a negative `checkuntil`,
// and never past the end.
static int LastChecked(const std::vector<TTextElement*>& texts, int checkuntil)
{
    const int last = static_cast<int>(texts.size()) - 1;
    return checkuntil < 0 ? last : std::min(checkuntil, last);
}

bool TLine::HasText(const QString& s, int checkuntil) const
{
    const QStringList& words = UpperWords(s);
    if (words.isEmpty())
        return false;
    const int last = LastChecked(Texts, checkuntil);
    for (int i = 0; i <= last; ++i) {
        const QString text = Texts[i]->Value().toUpper();
        for (const QString& word : words) {
            if (text.contains(word))
                return true;
        }
    }
    return false;
}

bool TLine::HasTextMatch(const QString& s, int checkuntil) const
{
    return HasTextMatch(MatchWords(s), checkuntil);
}

bool TLine::HasTextMatch(const TKeywordList& words, int checkuntil) const
{
    if (words.isEmpty())
        return false;
    const int last = LastChecked(Texts, checkuntil);
    for (int i = 0; i <= last; ++i) {
        if (TMatchHelper::Match(Texts[i]->Value(), words))
            return true;
    }
    return false;
}
