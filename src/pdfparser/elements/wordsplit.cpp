#include "pdfparser/elements/wordsplit.h"

namespace {

constexpr QChar kQuote = u'"';

// Collects the characters of one word or item, handling quotes. Returns the
// position after the word: the separator that ended it, or the text's end.
template <typename IsSeparator>
qsizetype ReadToken(const QString& s, qsizetype i, QString& token, IsSeparator isSeparator)
{
    bool quoted = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (quoted) {
            if (c != kQuote)
                token += c;
            else if (i + 1 < s.size() && s.at(i + 1) == kQuote)
                token += s.at(++i);
            else
                quoted = false;
        } else if (c == kQuote) {
            quoted = true;
        } else if (isSeparator(c)) {
            break;
        } else {
            token += c;
        }
    }
    return i;
}

} // namespace

bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control;
}

QString TrimBlanksAndControls(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size() - 1;
    while (first <= last && IsBlankOrControl(s.at(first)))
        ++first;
    while (last >= first && IsBlankOrControl(s.at(last)))
        --last;
    if (first == 0 && last == s.size() - 1)
        return s;
    return s.mid(first, last - first + 1);
}

QStringList SplitWords(const QString& s)
{
    QStringList words;
    qsizetype i = 0;
    while (i < s.size()) {
        if (IsBlankOrControl(s.at(i))) {
            ++i;
            continue;
        }
        QString word;
        i = ReadToken(s, i, word, IsBlankOrControl);
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

QStringList SplitCommaList(const QString& s)
{
    QStringList items;
    if (s.isEmpty())
        return items;
    // Raw fields first (commas inside quotes do not separate), then each
    // field is trimmed and unquoted, so blanks around an item are layout while
    // blanks inside quotes belong to the item.
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s.at(i) == kQuote)
            quoted = !quoted;
        if (i < s.size() && (quoted || s.at(i) != u','))
            continue;
        const QString field = TrimBlanksAndControls(s.mid(start, i - start));
        QString item;
        ReadToken(field, 0, item, [](QChar) { return false; });
        items.append(item);
        start = i + 1;
    }
    return items;
}
