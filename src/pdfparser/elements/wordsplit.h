#pragma once
// Splitting element texts into words and caller-given word lists into words.
// Both honour double quotes: a quoted part is one word, without its quotes
// ("" inside quotes stands for one quote character).

#include <QChar>
#include <QString>
#include <QStringList>

// Blanks and control characters: what trimming removes and what separates
// words.
bool IsBlankOrControl(QChar c);
// `s` without leading and trailing blanks and control characters.
QString TrimBlanksAndControls(const QString& s);

// Words of `s`, separated by runs of blanks and control characters. Empty
// words (an empty pair of quotes) are left out.
QStringList SplitWords(const QString& s);

// Items of a comma-separated list such as `"Total", Balance due`: each item
// trimmed, a quoted item taken without its quotes and with its blanks kept.
// Empty items stay in the result (callers decide what an empty item means).
QStringList SplitCommaList(const QString& s);
