#include "model/textnormalize.h"

#include <array>
#include <utility>

namespace {

// Every text NormalizeText rewrites holds one of these; no other unit folds
// to any of them, so a text without them is left as it is.
bool HasRewrittenCharacter(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'\u00B7' || u == u'\u2022' || u == u'\u2018')
            return true;
    }
    return false;
}

} // namespace

QString NormalizeText(const QString& text)
{
    if (!HasRewrittenCharacter(text))
        return text;
    static const std::array<std::pair<QString, QString>, 5> replacements { {
        { QStringLiteral(u"\u00B7"), QStringLiteral("-") },
        { QStringLiteral(" &amp; "), QStringLiteral(" and ") },
        { QStringLiteral("&amp;"), QStringLiteral("and") },
        { QStringLiteral(u"\u2022"), QStringLiteral("-") },
        { QStringLiteral(u"\u2018"), QStringLiteral("'") },
    } };
    QString result = text;
    for (const auto& [from, to] : replacements)
        result.replace(from, to, Qt::CaseInsensitive);
    return result;
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text.at(first).unicode() <= u' ')
        ++first;
    while (last >= first && text.at(last).unicode() <= u' ')
        --last;
    return text.mid(first, last - first + 1);
}

void RemovePhrases(TFoldedText& text, const TPhraseList& phrases)
{
    for (const TPhrase& phrase : phrases)
        phrase.RemoveFrom(text);
}

void RemovePhrases(QString& text, const TPhraseList& phrases)
{
    TFoldedText folded(text);
    RemovePhrases(folded, phrases);
    text = folded.Text();
}
