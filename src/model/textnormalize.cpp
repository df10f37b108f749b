#include "model/textnormalize.h"

#include <array>
#include <utility>

QString NormalizeText(const QString& text)
{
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

void RemovePhrases(QString& text, const QStringList& phrases)
{
    for (const QString& phrase : phrases)
        text.remove(phrase, Qt::CaseInsensitive);
}
